#pragma once
// What the windows' print jobs draw with: the line height and text placing.
#include "ui/ImpressaoTrabalho.h"

#include <QFont>

class QPaintDevice;
class QPainter;
class QString;

// A printed line: 1.1 times the full height of `fonte` on `dispositivo`
// (internal and external leading included), in device pixels.
int AlturaLinhaImpressao(const QFont& fonte, const QPaintDevice* dispositivo);

// Text drawn with its top-left corner at (x, y); right-aligned ending at x;
// centred on x. Never clipped.
void EscreveImpressao(QPainter& p, int x, int y, const QString& texto);
void EscreveDireitaImpressao(QPainter& p, int x, int y, const QString& texto);
void EscreveCentroImpressao(QPainter& p, int x, int y, const QString& texto);

/*
 * Computes printed line height and places unclipped text for print jobs.
 */
#include "ImpressaoJanela.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

int AlturaLinhaImpressao(const QFont& fonte, const QPaintDevice* dispositivo) {
  const QFontMetrics m(fonte, const_cast<QPaintDevice*>(dispositivo));
  // A pixel-sized font reports no point size, so 10 pt is assumed. Example: height 16 at 96 dpi
  // gives em 13.33, internal leading 2.67 and external leading 0, so 1.1 × 18.67 gives 20.
  const double pontos = fonte.pointSizeF() > 0 ? fonte.pointSizeF() : 10.0;
  const double em = pontos * dispositivo->logicalDpiY() / 72.0;
  const double interna = std::max(0.0, m.height() - em);
  return std::max(1, int(1.1 * (m.height() + interna + m.leading())));
}

void EscreveImpressao(QPainter& p, int x, int y, const QString& texto) {
  // The oversized rectangle only supplies the anchor; its alignment sets the text against x.
  p.drawText(QRect(x, y, 1 << 20, 1 << 16), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, texto);
}
void EscreveDireitaImpressao(QPainter& p, int x, int y, const QString& texto) {
  p.drawText(QRect(x - (1 << 20), y, 1 << 20, 1 << 16), Qt::AlignRight | Qt::AlignTop | Qt::TextDontClip, texto);
}
void EscreveCentroImpressao(QPainter& p, int x, int y, const QString& texto) {
  p.drawText(QRect(x - (1 << 19), y, 1 << 20, 1 << 16), Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, texto);
}

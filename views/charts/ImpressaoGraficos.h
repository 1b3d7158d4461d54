#pragma once
// The printed page of a window with two charts: its title (16 pt, bold,
// underlined, centred), "Modelo : <name>" beneath it, and the two charts one
// above the other in their print styles, 5,102 × 3,401 twips each.
#include <QString>

class CTChart;
class QPainter;
struct EstiloGrafico;
struct RetanguloImpressao;

void ImprimeDoisGraficos(QPainter& p, const RetanguloImpressao& area, const QString& familia, const QString& titulo,
                         const QString& modelo, CTChart& acima, const EstiloGrafico& estiloAcima, CTChart& abaixo,
                         const EstiloGrafico& estiloAbaixo);

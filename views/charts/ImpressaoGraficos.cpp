/*
 * Draws the two-chart print page in printer units. An 8.5-point line height L places every
 * vertical offset: the title at 4L, the model line at 9L and the charts from 12L. Each chart then
 * draws itself into its rectangle in the given style.
 */
#include "ImpressaoGraficos.h"

#include "views/charts/CTChart.h"
#include "views/charts/EstiloGrafico.h"

#include "controls/ImpressaoPagina.h"

#include <QFont>
#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QRect>
#include <algorithm>

namespace {
void Escreve(QPainter& p, int x, int y, const QString& texto) {
  p.drawText(QPoint(x, y + p.fontMetrics().ascent()), texto);
}
}  // namespace

void ImprimeDoisGraficos(QPainter& p, const RetanguloImpressao& area, const QString& familia, const QString& titulo,
                         const QString& modelo, CTChart& acima, const EstiloGrafico& estiloAcima, CTChart& abaixo,
                         const EstiloGrafico& estiloAbaixo) {
  QFont f8(familia), f8b(familia), f16(familia);
  f8.setPointSizeF(8.5);
  f8b.setPointSizeF(8.5);
  f8b.setBold(true);
  f16.setPointSize(16);
  f16.setBold(true);
  f16.setUnderline(true);
  const QFont anterior = p.font();
  // Building the font against the painter's device makes its point size resolve at the printer's
  // resolution, so L is in device pixels.
  p.setFont(QFont(f8, p.device()));
  const QFontMetrics fm = p.fontMetrics();
  // For example, a height of 100 plus a leading of 10 gives L = int(1.2 × 110) = 132; max keeps L
  // at least 1.
  const int L = std::max(1, int(1.2 * (fm.height() + fm.leading())));
  const int largura = area.Largura();
  p.setFont(QFont(f16, p.device()));
  Escreve(p, area.left + (largura - p.fontMetrics().horizontalAdvance(titulo)) / 2, area.top + 4 * L, titulo);
  p.setFont(QFont(f8b, p.device()));
  Escreve(p, area.left, area.top + 9 * L, QStringLiteral("Modelo : ") + modelo);
  // The caller's font is restored before the charts draw.
  p.setFont(anterior);
  const QPaintDevice* d = p.device();
  // Twips (1,440 per inch) become device pixels; at 288 dpi, w = 1,020 and h = 680.
  const int w = MulDiv(5102, d->logicalDpiX(), 1440), h = MulDiv(3401, d->logicalDpiY(), 1440);
  const QRect r1(area.left + largura / 2 - w / 2, area.top + 12 * L, w, h);
  // The lower chart starts a third of a chart height below the upper one's bottom; at 288 dpi that
  // is 680 + 226 = 906 pixels lower.
  const QRect r2 = r1.translated(0, h + h / 3);
  acima.DesenhaImpressao(p, r1, estiloAcima);
  abaixo.DesenhaImpressao(p, r2, estiloAbaixo);
}

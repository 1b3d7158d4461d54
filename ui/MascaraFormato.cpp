/*
 * Maps Qt character formats to the formatting bar's mask bits and builds the bar's default format.
 * MascaraDe checks only whether each property is present, never its value.
 */
#include "MascaraFormato.h"

#include <QFont>

namespace formatacao {

quint32 MascaraDe(const QTextCharFormat& f) {
  quint32 m = 0;
  // Presence alone sets the bit: a format with weight explicitly set to Normal still reports
  // Negrito, meaning "boldness is specified".
  if (f.hasProperty(QTextFormat::FontWeight)) m |= Negrito;
  if (f.hasProperty(QTextFormat::FontItalic)) m |= Italico;
  // Either underline property counts, because Qt may store the underline in either one.
  if (f.hasProperty(QTextFormat::FontUnderline) || f.hasProperty(QTextFormat::TextUnderlineStyle)) m |= Sublinhado;
  if (f.hasProperty(QTextFormat::FontStrikeOut)) m |= Riscado;
  if (f.hasProperty(PropProtegido)) m |= Protegido;
  if (f.hasProperty(PropConjuntoCaracteres)) m |= ConjuntoCaracteres;
  if (f.hasProperty(QTextFormat::TextVerticalAlignment)) m |= Deslocamento;
  if (f.hasProperty(QTextFormat::FontFamilies)) m |= Face;
  // Automatic colour counts as a colour even when no brush is set.
  if (f.hasProperty(QTextFormat::ForegroundBrush) || f.hasProperty(PropCorAutomatica)) m |= Cor;
  if (f.hasProperty(QTextFormat::FontPointSize) || f.hasProperty(QTextFormat::FontPixelSize)) m |= Tamanho;
  return m;
}

QTextCharFormat FormatoDezPontos(const QString& familia) {
  // Every part the bar knows (mask 0xF800001F): plain, unprotected, no offset,
  // automatic colour, the default character set.
  QTextCharFormat f;
  // Each setter below stores its property even when the value is false or normal, so MascaraDe on
  // this format reports every part.
  f.setFontFamilies({familia});
  f.setFontPointSize(10);
  f.setFontWeight(QFont::Normal);
  f.setFontItalic(false);
  f.setFontUnderline(false);
  f.setFontStrikeOut(false);
  f.setVerticalAlignment(QTextCharFormat::AlignNormal);
  f.setProperty(PropProtegido, false);
  // Colour is given as automatic rather than as a brush, so the text follows the window's text
  // colour.
  f.setProperty(PropCorAutomatica, true);
  f.setProperty(PropConjuntoCaracteres, 1);
  return f;
}

}  // namespace formatacao

/*
 * Compares grid cells by the number they show or by the double stored in their data word.
 * ValorMostrado trims the text, takes the longest prefix made of an optional sign, digits and the
 * user's decimal and thousands separators, and hands that prefix to ConverteStringNumero. A failed
 * conversion reads as 0. The cell comparers prefer the stored double and fall back to the text
 * only when the data word is zero.
 */
#include "ComparadoresValor.h"

#include "controls/CTableCellBase.h"
#include "controls/CTableCtrl.h"
#include "model/TextoNumero.h"
#include "platform/TextoNumerico.h"

#include <QString>
#include <bit>
#include <cmath>

namespace {
// Any comparison involving NaN is neither less nor greater, so it reports 0 (equal).
int Ordem(double x, double y) { return x < y ? -1 : (x > y ? 1 : 0); }
}  // namespace

double ValorMostrado(const QString& texto) {
  const QString t = texto.trimmed();
  const QChar decimal = plat::DecimalUsuario(), milhar = plat::MilharUsuario();
  qsizetype n = 0;
  if (n < t.size() && (t[n] == u'-' || t[n] == u'+')) ++n;
  while (n < t.size() && ((t[n] >= u'0' && t[n] <= u'9') || t[n] == decimal || t[n] == milhar)) ++n;
  double x = 0.0;
  return ConverteStringNumero(t.left(n), &x) ? x : 0.0;
}

int ComparaValor(const QString* a, const QString* b) {
  // A missing string ranks equal to everything, so it never moves in a sort.
  if (!a || !b) return 0;
  return Ordem(ValorMostrado(*a), ValorMostrado(*b));
}

int ComparaValorAbsoluto(const QString* a, const QString* b) {
  if (!a || !b) return 0;
  return Ordem(std::fabs(ValorMostrado(*a)), std::fabs(ValorMostrado(*b)));
}

// The double's bits ride in the cell's data word; 0 bits are 0.0, which is
// also what a cell without a kept value whose text shows 0 reads.
static_assert(sizeof(intptr_t) == sizeof(double));

void DefineValorCelula(CTableCtrl* grade, int row, int col, double x) {
  // The double's bits are stored as they are. A kept -0.0 has its sign bit set, so it is non-zero
  // and survives, while a kept +0.0 cannot be told apart from "no value".
  grade->SetCellData(row, col, std::bit_cast<intptr_t>(x));
}

double ValorCelula(const CTableCellBase* c) {
  if (!c) return 0.0;
  // A non-zero word is always taken as a stored double. Only a zero word falls back to parsing the
  // cell's text.
  if (const intptr_t d = c->Data()) return std::bit_cast<double>(d);
  return ValorMostrado(c->Text());
}

int ComparaCelulasValor(const CTableCellBase* a, const CTableCellBase* b, intptr_t) {
  if (!a || !b) return 0;
  return Ordem(ValorCelula(a), ValorCelula(b));
}

int ComparaCelulasValorAbsoluto(const CTableCellBase* a, const CTableCellBase* b, intptr_t) {
  if (!a || !b) return 0;
  return Ordem(std::fabs(ValorCelula(a)), std::fabs(ValorCelula(b)));
}

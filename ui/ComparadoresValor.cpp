#include "ComparadoresValor.h"

#include "model/TextoNumero.h"
#include "platform/TextoNumerico.h"

#include <QString>
#include <cmath>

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
  if (!a || !b) return 0;
  const double x = ValorMostrado(*a), y = ValorMostrado(*b);
  return x < y ? -1 : (x > y ? 1 : 0);
}

int ComparaValorAbsoluto(const QString* a, const QString* b) {
  if (!a || !b) return 0;
  const double x = std::fabs(ValorMostrado(*a)), y = std::fabs(ValorMostrado(*b));
  return x < y ? -1 : (x > y ? 1 : 0);
}

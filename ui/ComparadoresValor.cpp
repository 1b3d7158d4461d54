#include "ComparadoresValor.h"

#include "model/TextoNumero.h"

#include <QString>
#include <cmath>

int ComparaValor(const QString* a, const QString* b) {
  if (!a || !b) return 0;
  double x = 0, y = 0;
  ConverteStringNumero(*a, &x);
  ConverteStringNumero(*b, &y);
  return x < y ? -1 : (x > y ? 1 : 0);
}

int ComparaValorAbsoluto(const QString* a, const QString* b) {
  if (!a || !b) return 0;
  double x = 0, y = 0;
  ConverteStringNumero(*a, &x);
  ConverteStringNumero(*b, &y);
  x = std::fabs(x);
  y = std::fabs(y);
  return x < y ? -1 : (x > y ? 1 : 0);
}

#pragma once
// The transformations the search tries (codes 1 to 7) and the inverse it applies
// to fitted values of the dependent variable.
#include "model/Transformacoes.h"

namespace ostrimo {

// Value of x under code 1 (x), 2 (1/x), 3 (ln x), 4 (x²), 5 (√x), 6 (1/x²),
// 7 (1/√x), as the arithmetic gives it at 0 and below the domain; any other
// code, 0 among them, leaves x as it is, as a work value whose digit is
// exhausted keeps what it held.
inline double TransformaCodigo(double x, int codigo) {
  return codigo == TransfPotencia ? x : TransformaValor(x, codigo, 1.0, RegraDominio::Aritmetica);
}

// Back to original units for a fitted value f of the dependent transformed by
// `codigo`; the sign of f is carried through codes 4 to 7 so that an estimate on
// the wrong side of zero stays there instead of failing.
double InversaDependente(double f, int codigo);

}  // namespace ostrimo

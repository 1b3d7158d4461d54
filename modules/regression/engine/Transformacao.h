#pragma once
// The transformations the search tries (codes 1 to 7). Fitted values of the
// dependent go back to original units through the model's one inverse,
// DestransformaValor (code 0 there as x, with p = 1).
#include "model/Transformacoes.h"

namespace ostrimo {

// Value of x under code 1 (x), 2 (1/x), 3 (ln x), 4 (x²), 5 (√x), 6 (1/x²),
// 7 (1/√x), as the arithmetic gives it at 0 and below the domain; any other
// code, 0 among them, leaves x as it is, as a work value whose digit is
// exhausted keeps what it held.
inline double TransformaCodigo(double x, int codigo) {
  return codigo == TransfPotencia ? x : TransformaValor(x, codigo, 1.0, RegraDominio::Aritmetica);
}

}  // namespace ostrimo

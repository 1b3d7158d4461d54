/*
 * Takes a fitted value of the dependent back to original units by inverting codes 2 to 7.
 */
#include "modules/regression/engine/Transformacao.h"

#include <cmath>

namespace ostrimo {

double InversaDependente(double f, int codigo) {
  // Codes 4 to 7 reapply f's sign, so a negative fit stays negative.
  const double sinal = f < 0.0 ? -1.0 : 1.0;
  switch (codigo) {
    case 2: return 1.0 / f;
    case 3: return std::exp(f);
    case 4: return sinal * std::sqrt(std::fabs(f));
    case 5: return sinal * f * f;
    case 6: return sinal * std::sqrt(std::fabs(1.0 / f));
    case 7: { const double q = 1.0 / f; return sinal * q * q; }
    default: return f;
  }
}

}  // namespace ostrimo

/*
 * Holds the shared library names and the model lock check used before calculations.
 */
#include "ModulosCalculo.h"

#include "model/CabecalhoModelo.h"

namespace drivers {
namespace {
using C = CabecalhoModelo;
}  // namespace

NomesModulos& Modulos() {
  // A single instance that lives for the whole program, so names changed by tests stay in effect
  // for every later read.
  static NomesModulos m;
  return m;
}

bool Bloqueado(const CabecalhoModelo& cab) {
  // Locked only when the protected byte is non-zero and the unlocked byte is zero.
  return cab.U8(C::OffProtegido) != 0 && cab.U8(C::OffDesbloqueado) == 0;
}

}  // namespace drivers

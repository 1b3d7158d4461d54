#include "nucleo/ThreadsBlas.h"

#include "model/ThreadsCalculo.h"

#include <cblas.h>

#include <algorithm>
#include <cstdlib>

namespace nucleo {
namespace {

// Below this many records a whole fit is a few milliseconds on one thread.
constexpr int RegistrosPorThread = 200;

bool ThreadsDoAmbiente() {
  for (const char* v : {"OPENBLAS_NUM_THREADS", "GOTO_NUM_THREADS", "OMP_NUM_THREADS"}) {
    const char* s = std::getenv(v);
    if (s && *s) return true;
  }
  return false;
}

}  // namespace

int ThreadsPara(int n, int processadores, double carga) {
  return n < RegistrosPorThread ? 1 : ThreadsLivres(processadores, carga);
}

void FixaThreadsCalculo(int threads) { openblas_set_num_threads(std::max(1, threads)); }

void DefineThreadsCalculo(int n) {
  if (ThreadsDoAmbiente()) return;
  openblas_set_num_threads(n < RegistrosPorThread ? 1 : ThreadsCalculo());
}

}  // namespace nucleo

#pragma once
// The checks of a benchmark program: a case whose check fails is marked in
// the report and the program ends with status 1, so the test script's smoke
// run fails on it (State::SkipWithError alone leaves the status at 0).
#include <benchmark/benchmark.h>

#include <atomic>

namespace bench {

// Some check of this run failed.
inline std::atomic<bool> verificacaoFalhou{false};

// Ends the case `st` with `motivo`, and the program with status 1.
inline void FalhaVerificacao(benchmark::State& st, const char* motivo) {
  verificacaoFalhou = true;
  st.SkipWithError(motivo);
}

// What a benchmark program's main returns: 1 when a check failed.
inline int StatusVerificacoes() { return verificacaoFalhou ? 1 : 0; }

// The main of a benchmark program without widgets.
inline int ExecutaBenchmarks(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return StatusVerificacoes();
}

}  // namespace bench

#pragma once
// The main of a benchmark over widgets: the application lives in main, so it
// ends after every window of the run and before the process's static objects;
// 1 when a check failed.
#include "bench/support/Verificacao.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <functional>

inline int ExecutaBenchmarksComQt(int argc, char** argv, const std::function<void()>& aoTerminar = {}) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (aoTerminar) aoTerminar();  // windows the run kept go before the application
  return bench::StatusVerificacoes();
}

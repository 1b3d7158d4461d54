// Writes and reads a model of 64,000 records and 60 variables and copies the
// same file with cp, in one run. Reads and writes go by whole regions, so
// each should stay within twice the time of the copy.
//
// The files go to $TARSOLIN_BENCH_DIR (default: the system temporary folder).
#include "bench/support/Verificacao.h"
#include "model/ArquivoModelo.h"
#include "model/dado.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// 64,000 records; a thousand in a smoke run (TARSOLIN_BENCH_PEQUENO set),
// which only sees that every step runs and the program ends cleanly.
const int N = qEnvironmentVariableIsSet("TARSOLIN_BENCH_PEQUENO") ? 1000 : 64000;
// Each record holds 60 values, and the header marks the last of them (index 59) as the dependent
// variable.
constexpr int Variaveis = 60;

// The fixture every case shares. It holds a temporary folder that lives as long as the scenario,
// the model and copy paths inside it, a header describing N records of 60 variables, and N records
// where value v of record i is i * 0.5 + v (record 2, variable 3 holds 4.0).
struct Cenario {
  std::unique_ptr<QTemporaryDir> dir;
  std::unique_ptr<CabecalhoModelo> cab = std::make_unique<CabecalhoModelo>();
  std::vector<dado> dados = std::vector<dado>(N);
  QString modelo, copia;
  Cenario() {
    const QByteArray base = qgetenv("TARSOLIN_BENCH_DIR");
    // QTemporaryDir replaces the XXXXXX with a unique suffix; when TARSOLIN_BENCH_DIR is unset or
    // empty, the system temporary folder holds the run.
    dir = std::make_unique<QTemporaryDir>(base.isEmpty() ? QDir::tempPath() + "/bench_modelo_XXXXXX"
                                                         : QString::fromLocal8Bit(base) + "/bench_modelo_XXXXXX");
    modelo = dir->filePath("grande.tsn");
    copia = dir->filePath("copia.tsn");
    cab->Zera();
    cab->MarcaFormato();
    cab->SetNumVariaveis(Variaveis);
    cab->SetDependente(Variaveis - 1);
    cab->SetNumDados(N);
    cab->SetNumConsiderados(N);
    cab->SetU8(CabecalhoModelo::OffSemElementosW, 1);
    for (int i = 0; i < N; ++i)
      for (int v = 0; v < Variaveis; ++v) dados[i].valor[v] = i * 0.5 + v;
  }
};

// The scenario is built on the first call and kept for the whole run, so every case works on the
// same paths, and a later case finds the model file an earlier one wrote.
Cenario& Modelo() {
  static Cenario c;
  return c;
}

// Best seconds per operation, kept for the summary.
double g_grava = 0, g_le = 0, g_copia = 0, g_copiaSync = 0;

// Keeps the smallest time seen. 0 means nothing has been recorded yet, so the first sample always
// replaces it.
void Registra(double& melhor, double s) {
  if (melhor == 0 || s < melhor) melhor = s;
}

void BM_GravaArquivoModelo(benchmark::State& st) {
  Cenario& c = Modelo();
  NEWMAT::Matrix W;
  // Each iteration times one whole write with its own clock and hands the time to the library
  // through SetIterationTime, as the UseManualTime registration requires; a failed write marks the
  // case, and the loop ends at its next check.
  for (auto _ : st) {
    const auto t0 = std::chrono::steady_clock::now();
    if (!GravaArquivoModelo(c.modelo, c.cab.get(), c.dados.data(), nullptr, W)) bench::FalhaVerificacao(st, "write failed");
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    st.SetIterationTime(s);
    Registra(g_grava, s);
  }
  // Throughput is the expected file size from TamanhoEsperadoModelo for this header, times the
  // iterations run.
  st.SetBytesProcessed(st.iterations() * TamanhoEsperadoModelo(*c.cab, false));
}

void BM_LeArquivoModelo(benchmark::State& st) {
  Cenario& c = Modelo();
  NEWMAT::Matrix W;
  // When this case runs without the write case (under a filter, say), it writes the model first so
  // there is a file to read.
  if (!QFile::exists(c.modelo)) GravaArquivoModelo(c.modelo, c.cab.get(), c.dados.data(), nullptr, W);
  // A separate header and record buffer, so a read never overwrites the scenario's source records.
  auto cab = std::make_unique<CabecalhoModelo>();
  std::vector<dado> dados(N);
  for (auto _ : st) {
    const auto t0 = std::chrono::steady_clock::now();
    // Both the header and the records are read inside the timed span; the record read is given the
    // header that was just read.
    if (!LeCabecalhoModelo(c.modelo, cab.get()) || !LeRegistrosModelo(c.modelo, cab.get(), dados.data(), nullptr, W))
      bench::FalhaVerificacao(st, "read failed");
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    st.SetIterationTime(s);
    Registra(g_le, s);
    // DoNotOptimize keeps the compiler from treating the filled buffer as unused.
    benchmark::DoNotOptimize(dados.data());
  }
  st.SetBytesProcessed(st.iterations() * TamanhoEsperadoModelo(*c.cab, false));
}

void BM_CopiaCp(benchmark::State& st) {
  Cenario& c = Modelo();
  NEWMAT::Matrix W;
  if (!QFile::exists(c.modelo)) GravaArquivoModelo(c.modelo, c.cab.get(), c.dados.data(), nullptr, W);
  // Each path is wrapped in single quotes, so a folder name with spaces reaches cp as one
  // argument.
  const QByteArray comando = "cp '" + QFile::encodeName(c.modelo) + "' '" + QFile::encodeName(c.copia) + "'";
  for (auto _ : st) {
    // Removing the previous copy first makes every timed cp create a new file instead of
    // overwriting one.
    QFile::remove(c.copia);
    const auto t0 = std::chrono::steady_clock::now();
    if (std::system(comando.constData()) != 0) bench::FalhaVerificacao(st, "cp failed");
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    st.SetIterationTime(s);
    Registra(g_copia, s);
  }
  st.SetBytesProcessed(st.iterations() * TamanhoEsperadoModelo(*c.cab, false));
}

// The safe writer flushes the file to disk before renaming it over the
// model, so the fair copy to compare the write with is cp plus a flush.
void BM_CopiaCpSync(benchmark::State& st) {
  Cenario& c = Modelo();
  NEWMAT::Matrix W;
  if (!QFile::exists(c.modelo)) GravaArquivoModelo(c.modelo, c.cab.get(), c.dados.data(), nullptr, W);
  // sync with a file argument flushes only the copy, and && skips it when cp fails, so a nonzero
  // status covers either step failing.
  const QByteArray comando = "cp '" + QFile::encodeName(c.modelo) + "' '" + QFile::encodeName(c.copia) +
                             "' && sync '" + QFile::encodeName(c.copia) + "'";
  for (auto _ : st) {
    QFile::remove(c.copia);
    const auto t0 = std::chrono::steady_clock::now();
    if (std::system(comando.constData()) != 0) bench::FalhaVerificacao(st, "cp failed");
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    st.SetIterationTime(s);
    Registra(g_copiaSync, s);
  }
  st.SetBytesProcessed(st.iterations() * TamanhoEsperadoModelo(*c.cab, false));
}

// The copy cases are registered first, so their times exist before the write and read cases; each
// case runs exactly five iterations on manual time.
BENCHMARK(BM_CopiaCp)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopiaCpSync)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GravaArquivoModelo)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LeArquivoModelo)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The summary prints only when the plain cp ran, since every ratio divides by its time; each
  // other line also needs its own case to have recorded a time.
  if (g_copia > 0) {
    std::printf("\nModel of %d records, %d variables: %.1f MB\n", N, Variaveis,
                TamanhoEsperadoModelo(*Modelo().cab, false) / 1e6);
    std::printf("best cp      %8.1f ms\n", g_copia * 1e3);
    if (g_copiaSync > 0) std::printf("best cp+sync %8.1f ms\n", g_copiaSync * 1e3);
    if (g_grava > 0) {
      std::printf("best write   %8.1f ms  (%.2f x cp", g_grava * 1e3, g_grava / g_copia);
      if (g_copiaSync > 0) std::printf(", %.2f x cp+sync", g_grava / g_copiaSync);
      std::printf(")\n");
    }
    if (g_le > 0) std::printf("best read    %8.1f ms  (%.2f x cp)\n", g_le * 1e3, g_le / g_copia);
  }
  // Returns status 1 when any case failed a check, and 0 otherwise.
  return bench::StatusVerificacoes();
}

#pragma once
// The threads of a calculation on n records, for OpenBLAS and for the
// row-parallel loops that read its count: the one rule of the spatial fits
// and of the diagnostic pages' dense solve.
namespace nucleo {

// Sets the count for n records: one for a small problem, where waking
// threads costs more than it saves; otherwise ThreadsCalculo
// (model/ThreadsCalculo.h), the processors this process may run on less
// those the last minute's load average keeps busy, the rule the
// transformation search follows too. Threads that work in step stall on a
// crowded machine (a parallel inverse ran ten times slower than one
// thread), so only idle processors are taken. A count the user set in the
// environment (OPENBLAS_NUM_THREADS, GOTO_NUM_THREADS, OMP_NUM_THREADS) is
// left alone.
void DefineThreadsCalculo(int n);
// The count DefineThreadsCalculo chooses for n records on `processadores`
// processors under a load average `carga`.
int ThreadsPara(int n, int processadores, double carga);
// Sets the count outright (tests, benchmarks).
void FixaThreadsCalculo(int threads);

}  // namespace nucleo

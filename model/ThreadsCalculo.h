#pragma once
// The thread count of the parallel calculations (the transformation search,
// the spatial kernels): the processors this process may run on less those
// the last minute's load average keeps busy.
#include <string>
#include <vector>

// Processors this process may run on: its affinity mask, bounded by the CPU
// quota of its control group and of every group above it (cgroup v2
// cpu.max, rounded up); at least 1.
int ProcessadoresDisponiveis();
// The same from what the system says: the affinity mask's count (0 when
// unknown) and the cpu.max lines ("quota period" or "max period") of the
// process's group and those above it.
int ProcessadoresDe(int mascara, const std::vector<std::string>& cotas);

// Threads on `processadores` under a load average `carga`: the idle ones,
// at least one. Threads that work in step stall on a crowded machine.
int ThreadsLivres(int processadores, double carga);
// ThreadsLivres of this process's processors under the last minute's load.
int ThreadsCalculo();

#pragma once
// The process's resident memory as the kernel counts it, for the benchmarks
// that report what a step took and the tests that bound it; a limit on its
// address space, for the tests of a lack of memory.
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

// From /proc/self/status, in MB: "VmRSS" now or "VmHWM", the peak since the
// last ZeraPico().
inline double MemoriaMB(const char* campo) {
  std::ifstream f("/proc/self/status");
  std::string nome;
  while (f >> nome) {
    if (nome == std::string(campo) + ":") {
      double kb = 0.0;
      f >> kb;
      return kb / 1024.0;
    }
    f.ignore(1 << 20, '\n');
  }
  return 0.0;
}

// Resets the peak to the current resident size (Linux 4.0 on).
inline void ZeraPico() {
  std::ofstream f("/proc/self/clear_refs");
  f << "5";
}

// Limits the address space to what the process maps now, its heap trimmed
// first, plus `folgaMB` megabytes, so that a step that asks for more fails
// there; `antes` receives the limit in force. False when it cannot be set.
inline bool LimitaEnderecos(int folgaMB, rlim_t& antes) {
  rlimit lim{};
  if (getrlimit(RLIMIT_AS, &lim) != 0) return false;
  antes = lim.rlim_cur;
  malloc_trim(0);
  unsigned long paginas = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%lu", &paginas) != 1) paginas = 0;
    std::fclose(statm);
  }
  lim.rlim_cur = rlim_t(paginas) * rlim_t(sysconf(_SC_PAGESIZE)) + (rlim_t(folgaMB) << 20);
  return paginas != 0 && setrlimit(RLIMIT_AS, &lim) == 0;
}

// Puts back the limit LimitaEnderecos found.
inline bool RestauraEnderecos(rlim_t antes) {
  rlimit lim{};
  if (getrlimit(RLIMIT_AS, &lim) != 0) return false;
  lim.rlim_cur = antes;
  return setrlimit(RLIMIT_AS, &lim) == 0;
}

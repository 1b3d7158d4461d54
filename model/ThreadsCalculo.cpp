/*
 * Works out how many threads the parallel calculations use. The processor count comes from the
 * affinity mask and is capped by every cgroup v2 cpu.max quota, from the process's own group up to
 * the hierarchy root. The rounded one-minute load average is then taken off that count.
 * ProcessadoresDe and ThreadsLivres only do the arithmetic on the values they are given, while
 * ProcessadoresDisponiveis and ThreadsCalculo read them from the system.
 */
#include "ThreadsCalculo.h"

#include <sched.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <charconv>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

// The cpu.max files of the process's control group and of the groups above
// it, up to the root of the mounted hierarchy (a container's own root).
std::vector<std::string> CotasDoGrupo() {
  std::vector<std::string> cotas;
  std::string caminho;
  {
    std::ifstream f("/proc/self/cgroup");
    std::string linha;
    // Only the unified-hierarchy line, which starts with "0::", gives the path. With no such line,
    // caminho stays empty and only the root's cpu.max is read.
    while (std::getline(f, linha))
      if (linha.rfind("0::", 0) == 0) caminho = linha.substr(3);
  }
  if (!caminho.empty() && caminho.back() == '/') caminho.pop_back();
  for (;;) {
    std::ifstream f("/sys/fs/cgroup" + caminho + "/cpu.max");
    std::string linha;
    if (std::getline(f, linha)) cotas.push_back(linha);
    if (caminho.empty()) break;
    // Climbs one level: "/a/b" becomes "/a", then "", and the root file is read last.
    caminho.erase(caminho.rfind('/'));
  }
  return cotas;
}

}  // namespace

int ProcessadoresDe(int mascara, const std::vector<std::string>& cotas) {
  int k = mascara > 0 ? mascara : int(std::max(1u, std::thread::hardware_concurrency()));
  for (const std::string& linha : cotas) {
    std::istringstream campos(linha);
    std::string cota, periodo;
    if (!(campos >> cota >> periodo) || cota == "max") continue;
    long q = 0, p = 0;
    std::from_chars(cota.data(), cota.data() + cota.size(), q);
    std::from_chars(periodo.data(), periodo.data() + periodo.size(), p);
    // Rounds the quota up: "150000 100000" allows 2 processors.
    if (q > 0 && p > 0) k = int(std::min<long>(k, std::max(1L, (q + p - 1) / p)));
  }
  return std::max(k, 1);
}

int ProcessadoresDisponiveis() {
  int mascara = 0;
  cpu_set_t conjunto;
  if (sched_getaffinity(0, sizeof conjunto, &conjunto) == 0) mascara = CPU_COUNT(&conjunto);
  return ProcessadoresDe(mascara, CotasDoGrupo());
}

int ThreadsLivres(int processadores, double carga) {
  // A load of 2.4 counts as 2 busy processors, so 8 processors leave 6 threads.
  const int ocupados = carga > 0.0 ? int(carga + 0.5) : 0;
  return std::max(1, processadores - ocupados);
}

int ThreadsCalculo() {
  double carga[1] = {0.0};
  if (getloadavg(carga, 1) != 1) carga[0] = 0.0;
  return ThreadsLivres(ProcessadoresDisponiveis(), carga[0]);
}

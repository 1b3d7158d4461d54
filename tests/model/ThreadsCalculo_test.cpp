// The processors a calculation may take: the affinity mask bounded by every
// cgroup quota above the process, and the idle ones under a load.
#include "model/ThreadsCalculo.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(ThreadsCalculo, AffinityMaskBoundedByEveryQuotaRoundedUp) {
  struct Caso {
    int mascara;
    std::vector<std::string> cotas;
    int esperado;
  } casos[] = {
      {8, {}, 8},
      {8, {"max 100000"}, 8},
      {8, {"200000 100000"}, 2},
      {8, {"150000 100000"}, 2},
      {8, {"50000 100000"}, 1},
      {8, {"max 100000", "300000 100000", "max 100000"}, 3},
      {8, {"600000 100000", "250000 50000"}, 5},
      {2, {"400000 100000"}, 2},
      {8, {"", "abc def", "0 100000", "100000 0"}, 8},
  };
  for (const Caso& c : casos) {
    std::string nome;
    for (const std::string& s : c.cotas) nome += "[" + s + "]";
    EXPECT_EQ(ProcessadoresDe(c.mascara, c.cotas), c.esperado) << c.mascara << " " << nome;
  }
  // No mask: the processors the machine has, bounded alike.
  EXPECT_EQ(ProcessadoresDe(0, {}), int(std::max(1u, std::thread::hardware_concurrency())));
  EXPECT_EQ(ProcessadoresDe(0, {"100000 100000"}), 1);
}

TEST(ThreadsCalculo, IdleProcessorsAtLeastOne) {
  struct Caso {
    int processadores;
    double carga;
    int esperado;
  } casos[] = {{8, 0.0, 8}, {8, 2.4, 6}, {8, 2.6, 5}, {8, 7.6, 1}, {8, 25.0, 1}, {8, -1.0, 8}, {0, 0.0, 1}};
  for (const Caso& c : casos) EXPECT_EQ(ThreadsLivres(c.processadores, c.carga), c.esperado) << c.carga;
}

TEST(ThreadsCalculo, ThisProcessWithinItsAffinityMask) {
  cpu_set_t conjunto;
  ASSERT_EQ(sched_getaffinity(0, sizeof conjunto, &conjunto), 0);
  const int p = ProcessadoresDisponiveis();
  EXPECT_GE(p, 1);
  EXPECT_LE(p, CPU_COUNT(&conjunto));
  EXPECT_GE(ThreadsCalculo(), 1);
  EXPECT_LE(ThreadsCalculo(), p);
}

// A narrower mask (taskset, a container's cpuset) is what the process has.
TEST(ThreadsCalculo, OneProcessorMaskGivesOneThread) {
  cpu_set_t antes;
  ASSERT_EQ(sched_getaffinity(0, sizeof antes, &antes), 0);
  int primeiro = 0;
  while (!CPU_ISSET(primeiro, &antes)) ++primeiro;
  cpu_set_t um;
  CPU_ZERO(&um);
  CPU_SET(primeiro, &um);
  ASSERT_EQ(sched_setaffinity(0, sizeof um, &um), 0);
  const int p = ProcessadoresDisponiveis(), t = ThreadsCalculo();
  ASSERT_EQ(sched_setaffinity(0, sizeof antes, &antes), 0);
  EXPECT_EQ(p, 1);
  EXPECT_EQ(t, 1);
}

}  // namespace

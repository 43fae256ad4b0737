#pragma once
// The process's CPU time, so that a benchmark's figures hold however busy the machine is.

#include <ctime>

namespace trifront::bench {

inline double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

}  // namespace trifront::bench

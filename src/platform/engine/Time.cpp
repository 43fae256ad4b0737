#include "platform/engine/Time.h"

namespace trifront {

double SteadyClock::Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace trifront

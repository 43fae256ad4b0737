/*
 * Guards each change of state: the current state is tested first, then the conditions, which end
 * at the first refusal.
 */
#include "platform/fps/PlayerActivity.h"

namespace trifront::fps {

bool PlayerActivity::AllAllow(const std::vector<std::function<bool()>>& conditions) {
  for (const auto& allowed : conditions) {
    if (!allowed()) return false;
  }
  return true;
}

bool PlayerActivity::TryStart() {
  if (active || !AllAllow(startConditions)) return false;
  // Set before the listeners run, so a listener that asks Active() already sees the new state.
  active = true;
  startTime = clock ? *clock : 0;
  for (auto& l : startListeners) l();
  return true;
}

bool PlayerActivity::TryStop() {
  if (!active || !AllAllow(stopConditions)) return false;
  Stop();
  return true;
}

void PlayerActivity::ForceStop() {
  if (active) Stop();
}

void PlayerActivity::Stop() {
  active = false;
  for (auto& l : stopListeners) l();
}

}  // namespace trifront::fps

#pragma once
// The profile store the game's components read and write. The app always installs one;
// running the game without it is a setup mistake.

#include "platform/engine/Engine.h"
#include "platform/engine/PrefsStore.h"

#include <cassert>

namespace trifront {

inline PrefsStore& GamePrefs(const Engine& engine) {
  PrefsStore* prefs = engine.GetService<PrefsStore>();
  assert(prefs && "the profile store is installed before any scene loads");
  return *prefs;
}

}  // namespace trifront

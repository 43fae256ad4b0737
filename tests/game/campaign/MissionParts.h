#pragma once
// Pieces every mission scene built in code has: the selection holder the menus leave behind
// and the level manager with its shared sound source.

#include "game/flow/LevelManagerScript.h"
#include "game/profile/UserStatsHolder.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Scene.h"

namespace trifront::testing {

inline UserStatsHolder& AddSelectionHolder(trifront::Scene& s, int mode, int level) {
  SceneObject& holder = s.CreateObject("Holder");
  holder.SetTag(UserStatsHolder::kTag);
  auto& h = holder.AddComponent<UserStatsHolder>();
  h.selectedMode = mode;
  h.selectedLevelID = level;
  return h;
}

inline LevelManagerScript& AddLevelManager(trifront::Scene& s) {
  SceneObject& lm = s.CreateObject("LevelManager");
  lm.AddComponent<AudioSource>().playOnAwake = false;
  auto& l = lm.AddComponent<LevelManagerScript>();
  l.source = lm.GetComponent<AudioSource>();
  return l;
}

}  // namespace trifront::testing

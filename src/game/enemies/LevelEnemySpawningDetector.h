#pragma once
// A wave trigger on the player's path: the first time the player walks in, it shows its group
// of soldiers (which wakes them and starts its spawners) and removes itself.

#include "platform/engine/Registry.h"

namespace trifront {

class LevelEnemySpawningDetector : public Component {
  TRIFRONT_COMPONENT(LevelEnemySpawningDetector)
 public:
  static constexpr const char* kPlayerTag = "Player";

  ObjectHandle enemies;  // the group to show

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace trifront

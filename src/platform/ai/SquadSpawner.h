#pragma once
// Spawns a squad when it starts: `count` copies of a soldier template in rows behind its
// object, facing along its forward axis, all of one team. The first is the captain; the
// others follow it. Roster indices (SoldierHealth.killPerson) count from firstRosterIndex.

#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"

#include <vector>

namespace trifront {

class SquadSpawner : public Component {
  TRIFRONT_COMPONENT(SquadSpawner)
 public:
  TemplateRef soldier;
  int count = 4;                // [>= 0]
  int team = 0;                 // AiTarget.team of every member
  int firstRosterIndex = 0;
  float spacing = 2.0f;         // metres between members
  int combatStyle = -1;         // overrides the template's when 0 or above
  int idleBehaviour = -1;       // overrides the template's when 0 or above

  const std::vector<ObjectHandle>& Spawned() const { return spawned; }
  void Spawn();
  void OnStart() override { Spawn(); }

 private:
  std::vector<ObjectHandle> spawned;
};

}  // namespace trifront

/*
 * Places copies of a soldier template in a wedge, then gives each its team, roster index and squad
 * role. Followers are collected during the loop and handed to the captain after it, which links
 * both directions at once.
 */
#include "platform/ai/SquadSpawner.h"

#include "platform/ai/AiTarget.h"
#include "platform/ai/Soldier.h"
#include "platform/ai/SoldierHealth.h"
#include "platform/ai/SquadCaptain.h"
#include "platform/ai/SquadFollower.h"
#include "platform/engine/Log.h"

namespace trifront {

TRIFRONT_REGISTER(SquadSpawner, Component) {
  type.Field("soldier", &SquadSpawner::soldier);
  type.Field("count", &SquadSpawner::count);
  type.Field("team", &SquadSpawner::team);
  type.Field("firstRosterIndex", &SquadSpawner::firstRosterIndex);
  type.Field("spacing", &SquadSpawner::spacing);
  type.Field("combatStyle", &SquadSpawner::combatStyle);
  type.Field("idleBehaviour", &SquadSpawner::idleBehaviour);
  type.Operation("Spawn", &SquadSpawner::Spawn);
}

void SquadSpawner::Spawn() {
  const SceneObject* prototype = soldier.Get();
  if (!prototype) {
    Log::Error("SquadSpawner on '{}': no soldier template; nobody spawns", Object().Path());
    return;
  }
  const Transform& t = GetTransform();
  const Vec3 forward = t.Forward(), right = t.Right();
  SquadCaptain* captain = nullptr;
  std::vector<Handle<SquadFollower>> followers;
  for (int i = 0; i < count; ++i) {
    // The captain in front, the others in a wedge behind it.
    const int row = (i + 1) / 2;
    const float side = i == 0 ? 0.0f : (i % 2 == 1 ? -1.0f : 1.0f);
    const Vec3 offset = right * (side * spacing * float(row)) - forward * (spacing * float(row));
    SceneObject& copy = GetEngine().Spawn(*prototype, t.Position() + offset, t.Rotation());
    copy.SetName(Object().Name() + " " + std::to_string(i));
    if (auto* target = copy.GetComponent<AiTarget>()) target->team = team;
    if (auto* health = copy.GetComponent<SoldierHealth>()) {
      health->killByTeamID = team;
      health->killPerson = firstRosterIndex + i;
    }
    if (auto* s = copy.GetComponent<Soldier>()) {
      // A negative setting keeps the template's own value.
      if (combatStyle >= 0) s->combatStyle = combatStyle;
      if (idleBehaviour >= 0) s->idleBehaviour = idleBehaviour;
    }
    if (i == 0) {
      captain = &copy.AddComponent<SquadCaptain>();
    } else {
      auto& f = copy.AddComponent<SquadFollower>();
      // The same place as the world offset above, but in the captain's frame, so the formation can
      // turn with it.
      f.formationOffset = Vec3(side * spacing * float(row), 0, -spacing * float(row));
      followers.push_back(&f);
    }
    // The list is not cleared, so another Spawn call adds to it and uses the same roster indices
    // again.
    spawned.push_back(&copy);
  }
  // With a count of 0 or less there is no captain to link.
  if (captain) captain->SetSquadMembers(followers);
}

}  // namespace trifront

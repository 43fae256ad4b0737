/*
 * Builds the task list by scanning keys, the route's current waypoint, plant spots, detonation
 * spots and doors. Each scan leaves out what is inactive or already done, and Task fills in the
 * place, the reach and, for bombs, the button. The list order comes from the order of these blocks
 * alone, so moving one changes the order callers see.
 */
#include "game/objectives/ObjectiveTasks.h"

#include "game/objectives/BombAdjuster.h"
#include "game/objectives/BombTriggerScript.h"
#include "game/objectives/DoorOpeningScript.h"
#include "game/objectives/KeyCollectionScript.h"
#include "game/objectives/NavigationManager.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"

#include <algorithm>

namespace trifront {

namespace {

// Well inside the object's box trigger: a third of its smaller side across the floor.
float Reach(const SceneObject& o) {
  const auto* box = o.GetComponent<BoxCollider>();
  if (!box) return 0.5f;
  const Vec3 scale = o.GetTransform().LossyScale();
  // A 6 by 3 box at scale 1 gives 3 / 3 = 1 metre; a smaller side of 0.3 would give 0.1 and is
  // raised to 0.2.
  return std::max(0.2f, std::min(box->size.x * scale.x, box->size.z * scale.z) / 3);
}

ObjectiveTask Task(ObjectiveAction action, SceneObject& o, SceneObject* button = nullptr) {
  ObjectiveTask t;
  t.action = action;
  t.position = o.GetTransform().Position();
  t.reach = Reach(o);
  t.object = &o;
  t.button = button;
  return t;
}

// The button inside a piece of the HUD (the plant button inside its group), or the piece.
SceneObject* ButtonOf(SceneObject* piece) {
  // A null piece comes back as null, and a piece that is itself a button needs no search.
  if (!piece || piece->GetComponent<ui::Button>()) return piece;
  auto* button = piece->GetComponentInChildren<ui::Button>(true);
  return button ? &button->Object() : piece;
}

}  // namespace

std::vector<ObjectiveTask> PendingObjectives(const Engine& engine) {
  std::vector<ObjectiveTask> tasks;
  for (KeyCollectionScript* key : engine.FindObjectsOfType<KeyCollectionScript>()) {
    if (key->IsActiveAndEnabled() && !key->Collected()) tasks.push_back(Task(ObjectiveAction::Walk, key->Object()));
  }
  // passTargerts indexes targets below, so it must be at least 0 and, through RouteDone, less than
  // the size.
  if (const NavigationManager* route = NavigationManager::instance.Get();
      route && route->IsActiveAndEnabled() && !route->RouteDone() && route->passTargerts >= 0) {
    // Empty when this waypoint was passed out of turn and destroyed; the route then adds no task.
    if (SceneObject* next = route->targets[static_cast<size_t>(route->passTargerts)].Get()) {
      if (next->ActiveInHierarchy()) tasks.push_back(Task(ObjectiveAction::Walk, *next));
    }
  }
  for (BombAdjuster* spot : engine.FindObjectsOfType<BombAdjuster>()) {
    if (spot->IsActiveAndEnabled() && !spot->Planted()) {
      tasks.push_back(Task(ObjectiveAction::HoldPlant, spot->Object(), ButtonOf(spot->level_UI.Get())));
    }
  }
  for (BombTriggerScript* spot : engine.FindObjectsOfType<BombTriggerScript>()) {
    if (spot->IsActiveAndEnabled() && !spot->Detonated()) {
      tasks.push_back(Task(ObjectiveAction::TapDetonate, spot->Object(), ButtonOf(spot->bombTriggerUI.Get())));
    }
  }
  for (DoorOpeningScript* door : engine.FindObjectsOfType<DoorOpeningScript>()) {
    if (door->IsActiveAndEnabled() && door->allEnemyDie && !door->progressionDone) {
      tasks.push_back(Task(ObjectiveAction::Stand, door->Object()));
    }
  }
  return tasks;
}

}  // namespace trifront

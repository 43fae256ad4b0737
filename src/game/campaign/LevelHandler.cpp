/*
 * Sets up a campaign level when its root starts: the player goes to the start point, the optional
 * props are shown or hidden, and the soldiers under child 1 are counted. The count is handed to
 * the placement manager, whose update tests the remaining number for the win.
 */
#include "game/campaign/LevelHandler.h"

#include "game/campaign/LevelPlacementManager.h"
#include "game/campaign/PlayerPlacement.h"
#include "game/enemies/EnemyGenerator.h"
#include "game/flow/SceneUi.h"
#include "platform/ai/SoldierHealth.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"

#include <algorithm>

namespace trifront {

TRIFRONT_REGISTER(LevelHandler, Component) {
  type.Field("Player", &LevelHandler::Player);
  type.Field("playerPos", &LevelHandler::playerPos);
  type.Field("keysUIHolder", &LevelHandler::keysUIHolder);
  type.Field("isDoorOpen", &LevelHandler::isDoorOpen);
  type.Field("door", &LevelHandler::door);
  type.Field("isHeliShown", &LevelHandler::isHeliShown);
  type.Field("helicopter", &LevelHandler::helicopter);
  type.Field("PlayerAssignedPosition", &LevelHandler::PlayerAssignedPosition);
  type.Field("weaponSwitch", &LevelHandler::weaponSwitch);
  type.Field("bombCounter", &LevelHandler::bombCounter);
}

namespace {

bool IsEnemy(const SceneObject& o) { return o.GetComponent<SoldierHealth>() || o.GetComponent<EnemyGenerator>(); }

// Soldiers and spawners in the subtree, not looking inside a soldier.
int EnemiesIn(const SceneObject& o) {
  if (IsEnemy(o)) return 1;
  int n = 0;
  for (const auto& child : o.Children()) n += EnemiesIn(*child);
  return n;
}

}  // namespace

int LevelHandler::CountEnemies(const SceneObject& soldiers) {
  int n = 0;
  // A child without soldiers or spawners still counts as one. A lone soldier, a group of three
  // spawners and an empty object give 1 + 3 + 1 = 5.
  for (const auto& child : soldiers.Children()) n += std::max(1, EnemiesIn(*child));
  return n;
}

void LevelHandler::OnStart() {
  // Levels are made apart from the scene's player, so an empty Player means the one tagged so.
  if (!Player) Player = GetEngine().FindWithTag(kPlayerTag);
  SceneObject* player = Player.Get();
  const SceneObject* start = playerPos.Get();
  if (player && start) {
    PlacePlayer(*player, start->GetTransform().Position());
    PlayerAssignedPosition = true;
  }
  if (keysUIHolder) Show(keysUIHolder, true);
  if (helicopter) Show(helicopter, isHeliShown);
  // The door is only hidden here; with isDoorOpen false it stays as the scene has it, while the
  // helicopter is set either way.
  if (isDoorOpen) Show(door, false);

  const auto& children = Object().Children();
  // Index 1 needs at least two children. With fewer, the manager's counts are left untouched.
  if (children.size() <= static_cast<size_t>(kSoldiersChild)) {
    Log::Error("level '{}': no child {} holding its soldiers", Object().Name(), kSoldiersChild);
    return;
  }
  const int soldiers = CountEnemies(*children[kSoldiersChild]);
  if (LevelPlacementManager* manager = LevelPlacementManager::Find(GetEngine())) {
    // Both numbers start equal: the win check reads remainingEnemy, and the kill label shows
    // enemiesInLevel as its total.
    manager->remainingEnemy = soldiers;
    manager->enemiesInLevel = soldiers;
  }
}

}  // namespace trifront

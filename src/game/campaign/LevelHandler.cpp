#include "game/campaign/LevelHandler.h"

#include "game/campaign/LevelPlacementManager.h"
#include "game/campaign/PlayerPlacement.h"
#include "game/flow/SceneUi.h"
#include "platform/engine/Log.h"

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
  if (isDoorOpen) Show(door, false);

  const auto& children = Object().Children();
  if (children.size() <= static_cast<size_t>(kSoldiersChild)) {
    Log::Error("level '{}': no child {} holding its soldiers", Object().Name(), kSoldiersChild);
    return;
  }
  const int soldiers = static_cast<int>(children[kSoldiersChild]->Children().size());
  if (LevelPlacementManager* manager = LevelPlacementManager::Find(GetEngine())) {
    manager->remainingEnemy = soldiers;
    manager->enemiesInLevel = soldiers;
  }
}

}  // namespace trifront

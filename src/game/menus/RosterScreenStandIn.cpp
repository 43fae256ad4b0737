/*
 * Starts a match by turning the holder's selected environment into a scene name and handing that
 * to the main menu.
 */
#include "game/menus/RosterScreenStandIn.h"

#include "game/flow/MainMenuManager.h"
#include "game/profile/UserStatsHolder.h"
#include "platform/engine/Log.h"

namespace trifront {

TRIFRONT_REGISTER(RosterScreenStandIn, Component) {
  type.Field("envSceneNames", &RosterScreenStandIn::envSceneNames);
  type.Operation("BtnStartMatch", &RosterScreenStandIn::BtnStartMatch);
}

void RosterScreenStandIn::BtnStartMatch() {
  const UserStatsHolder* holder = UserStatsHolder::Instance.Get();
  MainMenuManager* menu = MainMenuManager::Instance.Get();
  if (!holder || !menu) return;
  // Environments count from 1, so 1 uses entry 0. An ID of 0 gives -1, which is caught before the
  // cast could make it a huge index.
  const int entry = holder->selectedEnvID - 1;
  if (entry < 0 || static_cast<size_t>(entry) >= envSceneNames.size()) {
    Log::Error("roster screen: no scene for environment {}", holder->selectedEnvID);
    return;
  }
  menu->btnTriggerGamePLay(envSceneNames[static_cast<size_t>(entry)]);
}

}  // namespace trifront

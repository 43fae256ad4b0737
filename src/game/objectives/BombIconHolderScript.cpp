/*
 * Decides once, at start, which bomb icons to show, and afterwards only hides them when a plant
 * spot calls HideIcon. The number of bombs comes from the authored list or, if that is empty, from
 * counting BombAdjuster components under the chosen level. Both routes depend on the selection
 * holder being found first.
 */
#include "game/objectives/BombIconHolderScript.h"

#include "game/campaign/LevelPlacementManager.h"
#include "game/flow/SceneUi.h"
#include "game/objectives/BombAdjuster.h"
#include "game/profile/UserStatsHolder.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace trifront {

TRIFRONT_REGISTER(BombIconHolderScript, Component) {
  TRIFRONT_FIELDS(bombIcons, bombPlantationInLevel, mainMenuData, SelectedLevel);
  TRIFRONT_OPERATIONS(HideIcon);
}

BombIconHolderScript* BombIconHolderScript::Find(const Engine& engine) {
  SceneObject* o = engine.FindWithTag(kTag);
  return o ? o->GetComponent<BombIconHolderScript>() : nullptr;
}

void BombIconHolderScript::OnStart() {
  SceneObject* holderObject = GetEngine().FindWithTag(UserStatsHolder::kTag);
  mainMenuData = holderObject ? holderObject->GetComponent<UserStatsHolder>() : nullptr;
  const UserStatsHolder* holder = mainMenuData.Get();
  if (!holder) {
    Log::Error("bomb icons '{}': no selection holder tagged {}", Object().Path(), UserStatsHolder::kTag);
    return;
  }
  SelectedLevel = holder->selectedLevelID - 1;
  // Modes other than 0 leave the icons untouched, though SelectedLevel has been set by then.
  if (holder->selectedMode != 0) return;
  if (bombPlantationInLevel.empty()) {
    ShowFor(PlantSpotsOfLevel());
    return;
  }
  // Level 3 gives index 2 and so needs at least three entries; a selectedLevelID of 0 gives -1 and
  // is rejected too.
  if (SelectedLevel < 0 || static_cast<size_t>(SelectedLevel) >= bombPlantationInLevel.size()) {
    Log::Error("bomb icons '{}': bombPlantationInLevel has no entry for level {} ({} entries)", Object().Path(),
               holder->selectedLevelID, bombPlantationInLevel.size());
    return;
  }
  ShowFor(bombPlantationInLevel[static_cast<size_t>(SelectedLevel)]);
}

// Without a list the strip counts the plant spots of the chosen level.
int BombIconHolderScript::PlantSpotsOfLevel() const {
  const LevelPlacementManager* manager = LevelPlacementManager::Find(GetEngine());
  // The manager's children must stand in level order, child 0 being level 1. A missing manager or
  // level counts as 0 bombs, which ShowFor ignores.
  if (!manager || SelectedLevel < 0 || static_cast<size_t>(SelectedLevel) >= manager->Object().Children().size()) return 0;
  const SceneObject& level = *manager->Object().Children()[static_cast<size_t>(SelectedLevel)];
  return static_cast<int>(level.GetComponentsInChildren<BombAdjuster>(true).size());
}

void BombIconHolderScript::ShowFor(int bombs) {
  // Other counts show nothing at all: a level with three spots gets no icons, not two.
  if (bombs != 1 && bombs != 2) return;
  if (bombIcons.size() < 2) Log::Error("bomb icons '{}': {} icons, 2 needed", Object().Path(), bombIcons.size());
  // Icon 0 belongs to the first of two plants and icon 1 to the last, matching the indexes
  // BombAdjuster passes to HideIcon.
  if (bombs == 2) SetIcon(0, true);
  SetIcon(1, true);
}

void BombIconHolderScript::HideIcon(int index) { SetIcon(index, false); }

void BombIconHolderScript::SetIcon(int index, bool shown) {
  // An index outside the list is ignored, so a strip with too few icons shows and hides those it
  // has.
  if (index >= 0 && static_cast<size_t>(index) < bombIcons.size()) Show(bombIcons[static_cast<size_t>(index)], shown);
}

}  // namespace trifront

/*
 * Runs a mission from picking its level to the victory screen. At the start it reads the chosen
 * mode, activates one level child or the team mode's manager, and schedules the kill label and the
 * win check. The level's LevelHandler fills in the soldier counts, kills arrive through
 * AddKillCount, and the update watches the remaining soldiers and bombs. When both are zero it
 * starts the closing sequence once.
 */
#include "game/campaign/LevelPlacementManager.h"

#include "game/audio/GamePlaySoundHandler.h"
#include "game/campaign/PlayerManager.h"
#include "game/campaign/TimeManagerScript.h"
#include "game/flow/LevelManagerScript.h"
#include "game/flow/SceneUi.h"
#include "game/profile/UserStatsHolder.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Log.h"
#include "platform/ui/Text.h"

#include <array>
#include <fmt/format.h>

namespace trifront {

namespace {
constexpr std::array<const char*, 3> kStickers{"1st", "2nd", "3rd"};
}

// OnStart hands "SetCount" and "CanBeFailed" to CallLater as text, so those names have to match
// the operations registered here.
TRIFRONT_REGISTER(LevelPlacementManager, Component) {
  type.Field("mainMenuData", &LevelPlacementManager::mainMenuData);
  type.Field("remainingEnemy", &LevelPlacementManager::remainingEnemy);
  type.Field("enemiesInLevel", &LevelPlacementManager::enemiesInLevel);
  type.Field("killCounter", &LevelPlacementManager::killCounter);
  type.Field("bombInLevel", &LevelPlacementManager::bombInLevel);
  type.Field("remainingBomb", &LevelPlacementManager::remainingBomb);
  type.Field("missionCompleteScreenObject", &LevelPlacementManager::missionCompleteScreenObject);
  type.Field("tdmManager", &LevelPlacementManager::tdmManager);
  type.Field("killHolder", &LevelPlacementManager::killHolder);
  type.Field("killsCounter", &LevelPlacementManager::killsCounter);
  type.Field("soloSticker", &LevelPlacementManager::soloSticker);
  type.Field("stickerText", &LevelPlacementManager::stickerText);
  type.Field("killedSticker", &LevelPlacementManager::killedSticker);
  type.Field("CanStart", &LevelPlacementManager::CanStart);
  type.Field("isOnce", &LevelPlacementManager::isOnce);
  type.Field("winClip", &LevelPlacementManager::winClip);
  type.Field("victoryObject", &LevelPlacementManager::victoryObject);
  type.Field("ambianceSound", &LevelPlacementManager::ambianceSound);
  type.Field("crosshair", &LevelPlacementManager::crosshair);
  type.Operation("SetCount", &LevelPlacementManager::SetCount);
  type.Operation("CanBeFailed", &LevelPlacementManager::CanBeFailed);
  type.Operation("AddKillCount", &LevelPlacementManager::AddKillCount);
  type.Operation("SetKillCount", &LevelPlacementManager::SetKillCount);
  type.Operation("StickerAnims", &LevelPlacementManager::StickerAnims);
  type.Operation("ResetAllNameOfLevel", &LevelPlacementManager::ResetAllNameOfLevel);
}

// Returns null, after logging, when no object has the tag or the tagged one lacks this component,
// so callers must test the result.
LevelPlacementManager* LevelPlacementManager::Find(const Engine& engine) {
  SceneObject* o = engine.FindWithTag(kTag);
  LevelPlacementManager* manager = o ? o->GetComponent<LevelPlacementManager>() : nullptr;
  if (!manager) Log::Error("no placement manager tagged {}", kTag);
  return manager;
}

// Without a selection holder this is false, which turns off both the kill label and the win check.
bool LevelPlacementManager::Campaign() const {
  const UserStatsHolder* holder = mainMenuData.Get();
  return holder && holder->selectedMode == 0;
}

void LevelPlacementManager::OnStart() {
  ResetAllNameOfLevel();
  SceneObject* holderObject = GetEngine().FindWithTag(UserStatsHolder::kTag);
  // Replaces whatever the field held before; without a tagged holder it becomes null.
  mainMenuData = holderObject ? holderObject->GetComponent<UserStatsHolder>() : nullptr;
  const UserStatsHolder* holder = mainMenuData.Get();
  if (!holder) Log::Error("placement manager: no selection holder tagged {}", UserStatsHolder::kTag);
  if (holder && holder->selectedMode == 0) {
    const int level = holder->selectedLevelID;
    const auto& levels = Object().Children();
    // Level numbers start at 1 and children at 0: level 3 activates child 2 and reads
    // bombInLevel[2]. Level 0 fails the first test before the subtraction could wrap.
    if (level >= 1 && static_cast<size_t>(level) <= levels.size()) {
      levels[static_cast<size_t>(level - 1)]->SetActive(true);
    } else {
      // With no level there is nobody to beat: the empty count must not win the mission.
      Log::Error("placement manager: level {} is not one of the {} levels of '{}'; it cannot be won", level,
                 levels.size(), Object().Name());
      // Leaving here skips the CanBeFailed call below, so CanStart is not set and OnUpdate does
      // not reach the win.
      return;
    }
    if (level >= 1 && static_cast<size_t>(level) <= bombInLevel.size()) {
      remainingBomb = bombInLevel[static_cast<size_t>(level - 1)];
    } else {
      // The level still runs without an entry; remainingBomb just keeps the value it had.
      Log::Error("placement manager: bombInLevel has no entry for level {} ({} entries)", level, bombInLevel.size());
    }
    // The label shows enemiesInLevel, which the level's LevelHandler writes in its own OnStart, so
    // the first display waits for it.
    CallLater("SetCount", kCountAfterSeconds);
  } else if (holder && holder->selectedMode == 1) {
    Show(tdmManager, true);
  }
  // Until the level has reported its soldiers the remaining count may still be zero, and an
  // earlier check would take that for a win.
  CallLater("CanBeFailed", kCanFailAfterSeconds);
}

void LevelPlacementManager::ResetAllNameOfLevel() {
  int k = 0;
  // Names follow child order from 1, so the number in a level's name is the selectedLevelID that
  // picks it.
  for (const auto& child : Object().Children()) child->SetName("Level_" + std::to_string(++k));
}

// The kills so far rather than 0: a soldier killed in the first second stays counted.
void LevelPlacementManager::SetCount() { SetKillCount(killCounter); }

void LevelPlacementManager::CanBeFailed() { CanStart = true; }

// Counts a kill for the label and the stickers only. The win check reads remainingEnemy, which is
// not lowered here.
void LevelPlacementManager::AddKillCount() {
  ++killCounter;
  SetKillCount(killCounter);
  StickerAnims();
}

void LevelPlacementManager::SetKillCount(int killCount) {
  if (!Campaign()) return;
  Show(killHolder, true);
  // With 4 kills out of 12 soldiers the label reads "4/12".
  SetLabel(killsCounter, fmt::format("{}/{}", killCount, enemiesInLevel));
}

void LevelPlacementManager::StickerAnims() {
  LevelManagerScript* manager = LevelManagerScript::instance.Get();
  if (manager && manager->headshotBool) return;  // the headshot logo speaks for this kill
  if (manager) ++manager->totalKills;
  // Kills 1 to 3 use entries 0 to 2, so the second kill shows "2nd". From the fourth on a sticker
  // without a number takes over.
  if (killCounter >= 1 && killCounter <= 3) {
    Show(soloSticker, true);
    SetLabel(stickerText, kStickers[static_cast<size_t>(killCounter - 1)]);
  } else if (killCounter > 3) {
    Show(killedSticker, true);
  }
}

void LevelPlacementManager::OnUpdate() {
  // Both counts must be exactly zero, in a campaign mission, after CanBeFailed has run.
  if (!CanStart || isOnce || !Campaign() || remainingEnemy != 0 || remainingBomb != 0) return;
  // A kill landing after the player's death (a bullet still in flight) must not win a
  // mission that has already failed.
  if (PlayerManager::PlayerIsDown()) return;
  if (GamePlaySoundHandler* sound = GamePlaySoundHandler::Instance.Get()) sound->TriggerEnemyHit();
  if (TimeManagerScript* time = TimeManagerScript::Instance.Get()) time->DoSlowMotion();
  Show(ambianceSound, false);
  // The update keeps running while the sequence waits; without this flag every frame would start
  // another one.
  isOnce = true;
  StartSequence(ShowMissionCompleteScreen(), "ShowMissionCompleteScreen");
}

// Counting its waits from the start, the win clip plays at 2 s, the victory object replaces the
// crosshair at 4 s and the mission complete screen opens at 7.5 s.
Sequence LevelPlacementManager::ShowMissionCompleteScreen() {
  co_await WaitSeconds(2);
  if (AudioSource* s = GetComponent<AudioSource>()) s->PlayOneShot(winClip);
  co_await WaitSeconds(2);
  Show(crosshair, false);
  Show(victoryObject, true);
  co_await WaitSeconds(3.5f);
  SceneObject* screen = missionCompleteScreenObject.Get();
  if (screen && !screen->ActiveSelf()) screen->SetActive(true);
}

}  // namespace trifront

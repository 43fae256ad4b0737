/*
 * Turns the rise of the placement manager's kill counter into cash on the display. OnStart looks
 * up the display, the pay and the counter once; OnUpdate then compares the counter with seenKills
 * each frame and pays for the difference. Without a display or a placement manager, OnUpdate does
 * nothing.
 */
#include "game/weapons/MissionCashCounter.h"

#include "game/campaign/LevelPlacementManager.h"
#include "game/campaign/MissionCompleteHandler.h"
#include "game/economy/GamePlayStatsManager.h"
#include "game/flow/NumberLabel.h"
#include "game/profile/GamePrefs.h"
#include "game/profile/ProfileKeys.h"
#include "platform/engine/Log.h"

namespace trifront {

TRIFRONT_REGISTER(MissionCashCounter, Component) { type.Field("cashPerKill", &MissionCashCounter::cashPerKill); }

void MissionCashCounter::OnStart() {
  stats = GetComponent<GamePlayStatsManager>();
  GamePlayStatsManager* display = stats.Get();
  if (!display) {
    Log::Error("cash counter '{}': no cash display (GamePlayStatsManager) on its object", Object().Path());
    return;
  }
  ShowNumber(display->cashText, GamePrefs(GetEngine()).GetInt(keys::kCurrentCash));
  // The screen waits inactive until the mission ends; its pay is set in the scene already.
  const auto* complete = GetEngine().FindObjectOfType<MissionCompleteHandler>(true);
  payPerKill = complete ? complete->killAmount : cashPerKill;
  if (SceneObject* o = GetEngine().FindWithTag(LevelPlacementManager::kTag)) {
    placement = o->GetComponent<LevelPlacementManager>();
  }
  // Kills counted before this start are taken as seen and not paid.
  if (const LevelPlacementManager* p = placement.Get()) seenKills = p->killCounter;
}

void MissionCashCounter::OnUpdate() {
  const LevelPlacementManager* p = placement.Get();
  GamePlayStatsManager* display = stats.Get();
  if (!p || !display || p->killCounter <= seenKills) return;
  // Several kills in one frame are paid together: from 3 seen to 5 counted at 50 each adds 100.
  display->AddCash((p->killCounter - seenKills) * payPerKill);
  seenKills = p->killCounter;
}

}  // namespace trifront

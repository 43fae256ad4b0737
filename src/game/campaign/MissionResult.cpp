/*
 * Keeps the one outcome of the running mission, hands it to the listeners and gathers the
 * mission's figures on request. Raise stores who raised it along with the outcome, and Outcome()
 * trusts the stored value only while that object exists, so nothing has to reset it between
 * missions.
 */
#include "game/campaign/MissionResult.h"

#include "game/campaign/LevelPlacementManager.h"
#include "game/flow/LevelManagerScript.h"
#include "game/profile/GamePrefs.h"
#include "game/profile/ProfileKeys.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

#include <cmath>

namespace trifront {

MissionResult& MissionResult::Of(Engine& engine) { return engine.Owned<MissionResult>(); }

void MissionResult::Raise(Component& from, MissionOutcome outcome) {
  if (outcome == MissionOutcome::None || Outcome() != MissionOutcome::None) return;
  this->outcome = outcome;
  raisedBy = &from.Object();
  raisedAt = from.GetTime().realTime;
  Log::Info("mission result: {}", outcome == MissionOutcome::Victory ? "victory" : "defeat");
  // Told last, so a listener that asks Outcome() or RaisedAt() already gets the new values. A
  // listener must not call Listen here: growing the vector would break this loop.
  for (const auto& listener : listeners) listener(outcome);
}

MissionOutcome MissionResult::Outcome() const { return raisedBy.Get() ? outcome : MissionOutcome::None; }

MissionStats MissionResult::CurrentStats(Engine& engine) {
  MissionStats stats;
  if (SceneObject* holder = engine.FindWithTag(LevelPlacementManager::kTag)) {
    if (const auto* placement = holder->GetComponent<LevelPlacementManager>()) stats.kills = placement->killCounter;
  }
  if (const LevelManagerScript* manager = LevelManagerScript::instance.Get()) stats.headshots = manager->totalHeadshot;
  if (engine.GetService<PrefsStore>()) {
    const float fired = GamePrefs(engine).GetFloat(keys::kBulletFired);
    // The counter is stored as a float: 12.0 becomes 12 shots, while a negative, infinite or NaN
    // value counts as 0, since lround has no defined result for the last two.
    stats.shots = std::isfinite(fired) && fired > 0 ? static_cast<int>(std::lround(fired)) : 0;
  }
  return stats;
}

}  // namespace trifront

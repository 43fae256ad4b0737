/*
 * Watches the player's health on a repeating check and turns its end into a failed mission.
 * CheckingDeath notices the death, sets isMissionFaiiled and schedules ShowMissionFailedScreen,
 * which silences the scene, opens the screen and raises the defeat. Deathmatch() switches the
 * campaign ending off, both in that check and in the death callback installed by OnCreate.
 */
#include "game/campaign/PlayerManager.h"

#include "game/audio/GamePlaySoundHandler.h"
#include "game/audio/SoundSwitch.h"
#include "game/campaign/MissionResult.h"
#include "game/flow/LevelManagerScript.h"
#include "game/flow/SceneUi.h"
#include "game/profile/UserStatsHolder.h"
#include "game/services/AdsManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/fps/PlayerCamera.h"
#include "platform/fps/PlayerDamageHandler.h"
#include "platform/fps/PlayerEventHandler.h"
#include "platform/fps/PlayerInventory.h"
#include "platform/fps/WeaponHandler.h"
#include "platform/sdk/Analytics.h"
#include "platform/ui/Image.h"

namespace trifront {

TRIFRONT_REGISTER(PlayerManager, Component) {
  type.Field("missionFailedScreen", &PlayerManager::missionFailedScreen);
  type.Field("healthBar", &PlayerManager::healthBar);
  type.Field("levelManager", &PlayerManager::levelManager);
  type.Field("crossHair", &PlayerManager::crossHair);
  type.Field("playerID", &PlayerManager::playerID);
  type.Field("maxhealth", &PlayerManager::maxhealth);
  type.Operation("CheckingDeath", &PlayerManager::CheckingDeath);
  type.Operation("ShowMissionFailedScreen", &PlayerManager::ShowMissionFailedScreen);
  type.Operation("StopAllAudioSource", &PlayerManager::StopAllAudioSource);
}

// Asks the health as well as the flag, because the check runs only every 0.2 s and the player may
// be dead before it notices. Without a manager the player counts as not down.
bool PlayerManager::PlayerIsDown() {
  const PlayerManager* manager = Instance.Get();
  if (!manager) return false;
  const fps::PlayerDamageHandler* health = manager->damageHandler.Get();
  return manager->isMissionFaiiled || (health && health->IsDead());
}

void PlayerManager::OnCreate() {
  damageHandler = GetComponent<fps::PlayerDamageHandler>();
  m_Inventory = GetComponent<fps::PlayerInventory>();
  PlayerEventHandler = GetEngine().FindObjectOfType<fps::PlayerEventHandler>();
  Instance = this;
  if (fps::PlayerDamageHandler* health = damageHandler.Get()) {
    // The death sound and the rig's own death belong to campaign missions; in team
    // deathmatch the match manager replaces the body.
    Handle<PlayerManager> self;
    self = this;
    // Wraps the handler that was there before, which still runs first; with none, the death counts
    // as a campaign death. The result is true only if that handler agrees and the mode is not team
    // deathmatch.
    health->onDeath = [self, before = std::move(health->onDeath)] {
      const bool campaignDeath = before ? before() : true;
      PlayerManager* manager = self.Get();
      return campaignDeath && !(manager && manager->Deathmatch());
    };
  } else {
    Log::Error("player manager: '{}' has no player damage handler", Object().Name());
  }
}

void PlayerManager::OnStart() {
  // The player's shots carry the player's roster id.
  if (auto* weapons = GetComponentInChildren<fps::WeaponHandler>()) weapons->attackerId = playerID;
  // Scheduled by name, so the string must stay equal to the operation registered above.
  CallRepeating("CheckingDeath", 0, kCheckSeconds);
}

bool PlayerManager::Deathmatch() {
  // The holder is looked up again on each call until it is found, then kept. While there is none,
  // the mode counts as campaign.
  if (!ush.Get()) {
    SceneObject* holder = GetEngine().FindWithTag(UserStatsHolder::kTag);
    ush = holder ? holder->GetComponent<UserStatsHolder>() : nullptr;
  }
  const UserStatsHolder* holder = ush.Get();
  return holder && holder->selectedMode == 1;
}

void PlayerManager::CheckingDeath() {
  if (temp) {
    if (fps::PlayerCamera* eyes = GetComponentInChildren<fps::PlayerCamera>()) eyes->GroundStompOnce(1);
  }
  const fps::PlayerDamageHandler* health = damageHandler.Get();
  if (!health) return;
  // The team-deathmatch death (a body left behind, a respawn) waits for the match manager.
  if (!Deathmatch() && !isMissionFaiiled && health->CurrentHealth <= 0) {
    // Counted from the check that saw the death, so the screen comes 1.5 to about 1.7 s of game
    // time after it.
    CallLater("ShowMissionFailedScreen", kFailedScreenAfterSeconds);
    Show(crossHair, false);
    // Set now and not when the screen opens: it keeps later checks from scheduling the screen
    // again, and makes PlayerIsDown() true during the wait.
    isMissionFaiiled = true;
  }
  ui::Image* bar = healthBar.Get();
  // 350 health of 700 fills the bar to 0.5. The MaxHealth test keeps the division from a zero
  // divisor.
  if (bar && bar->fillAmount > 0 && health->MaxHealth > 0) bar->fillAmount = health->CurrentHealth / health->MaxHealth;
}

void PlayerManager::StopAllAudioSource() { SetMuteOfEverySource(GetEngine(), true); }

void PlayerManager::ShowMissionFailedScreen() {
  // Muting comes before the failure sound is triggered, so the order of these steps matters.
  StopAllAudioSource();
  if (AdsManager* ads = AdsManager::Instance.Get()) ads->RequestInterstitial(kMissionFailedAdId);
  if (SceneObject* soundObject = GetEngine().FindWithTag("GP_SoundManager")) {
    if (auto* sound = soundObject->GetComponent<GamePlaySoundHandler>()) sound->TriggerMissionFailedSoundEffect();
  }
  LevelManagerScript* manager = levelManager.Get() ? levelManager.Get() : LevelManagerScript::instance.Get();
  if (manager) manager->SetGUIStatus(false);
  Show(missionFailedScreen, true);
  // Raised after the screen is shown, so listeners find it already open.
  MissionResult::Of(GetEngine()).Raise(*this, MissionOutcome::Defeat);
  if (manager) manager->HideBanner();
  if (Analytics* analytics = GetEngine().GetService<Analytics>()) {
    analytics->ProgressionEvent(ProgressionStatus::Start, kFailedEvent);
  }
  // The clock may still be slowed at this point; the failed screen runs at normal speed.
  GetTime().SetTimeScale(1.0f);
}

}  // namespace trifront

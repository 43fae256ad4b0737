/*
 * Turns HUD taps and shooter events into changes of the running mission. Enabling restores the
 * sound and fire-mode choices from the profile; starting then sets the clock going and hooks the
 * shooter's callbacks to this object. Fire-mode changes pass through SetFireMode, which also stops
 * the shot in progress, and the rig is reached through its event hub, looked up at each call.
 * Scene changes end in LoadLevel, where the shared load handle keeps a second load from starting
 * while one is running.
 */
#include "game/flow/LevelManagerScript.h"

#include "game/audio/GamePlaySoundHandler.h"
#include "game/flow/SceneLoading.h"
#include "game/flow/SceneUi.h"
#include "game/profile/GamePrefs.h"
#include "game/profile/ProfileKeys.h"
#include "game/profile/UserStatsHolder.h"
#include "game/services/AdsManager.h"
#include "game/services/BannerManager.h"
#include "platform/ai/SoldierAnimation.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/fps/DamageFlashOverlay.h"
#include "platform/fps/FpsSystem.h"
#include "platform/fps/PlayerEventHandler.h"
#include "platform/fps/PlayerInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace trifront {

TRIFRONT_REGISTER(LevelManagerScript, Component) {
  type.Field("source", &LevelManagerScript::source);
  type.Field("Env", &LevelManagerScript::Env);
  type.Field("headshot", &LevelManagerScript::headshot);
  type.Field("headshotSoundEffect", &LevelManagerScript::headshotSoundEffect);
  type.Field("explosionClip", &LevelManagerScript::explosionClip);
  type.Field("fireEffects", &LevelManagerScript::fireEffects);
  type.Field("equipName", &LevelManagerScript::equipName);
  type.Field("Player", &LevelManagerScript::Player);
  type.Field("audio", &LevelManagerScript::audio);
  type.Field("soundManger", &LevelManagerScript::soundManger);
  type.Field("player", &LevelManagerScript::player);
  type.Field("btnClick", &LevelManagerScript::btnClick);
  type.Field("playerDieEffect", &LevelManagerScript::playerDieEffect);
  type.Field("btnCrouch", &LevelManagerScript::btnCrouch);
  type.Field("btnZomm", &LevelManagerScript::btnZomm);
  type.Field("mainCanvas", &LevelManagerScript::mainCanvas);
  type.Field("footStepSource", &LevelManagerScript::footStepSource);
  type.Field("clips", &LevelManagerScript::clips);
  type.Field("playerHealth", &LevelManagerScript::playerHealth);
  type.Field("tutorialScreen", &LevelManagerScript::tutorialScreen);
  type.Field("autoFireText", &LevelManagerScript::autoFireText);
  type.Field("btnFire", &LevelManagerScript::btnFire);
  type.Field("loadingScreen", &LevelManagerScript::loadingScreen);
  type.Field("pauseCashTM", &LevelManagerScript::pauseCashTM);
  type.Field("painHud", &LevelManagerScript::painHud);
  type.Field("pauseSoundToggle", &LevelManagerScript::pauseSoundToggle);
  type.Field("toggleCheckMark", &LevelManagerScript::toggleCheckMark);
  type.Field("weaponPickHolder", &LevelManagerScript::weaponPickHolder);
  type.Field("weaponPickUp", &LevelManagerScript::weaponPickUp);
  type.Field("enemyKillsOV", &LevelManagerScript::enemyKillsOV);
  type.Field("autofireModes", &LevelManagerScript::autofireModes);
  type.Field("crosshair", &LevelManagerScript::crosshair);
  type.Field("btnAutoFire", &LevelManagerScript::btnAutoFire);
  type.Field("onOffSprites", &LevelManagerScript::onOffSprites);
  type.Operation("ToggleAutoFire", &LevelManagerScript::ToggleAutoFire);
  type.Operation("BtnModeChanger", &LevelManagerScript::BtnModeChanger);
  type.Operation("ISZoom", &LevelManagerScript::ISZoom);
  type.Operation("IsCrouchPlayer", &LevelManagerScript::IsCrouchPlayer);
  type.Operation("IsWeaponReload", &LevelManagerScript::IsWeaponReload);
  type.Operation("SwitchToTapFire", &LevelManagerScript::SwitchToTapFire);
  type.Operation("SwitchToAutoFire", &LevelManagerScript::SwitchToAutoFire);
  type.Operation("OutFocus", &LevelManagerScript::OutFocus);
  type.Operation("OnSoundToggle", &LevelManagerScript::OnSoundToggle);
  type.Operation("PlyOnClickSound", &LevelManagerScript::PlyOnClickSound);
  type.Operation("HideBanner", &LevelManagerScript::HideBanner);
  type.Operation("SetGUIStatus", &LevelManagerScript::SetGUIStatus);
  type.Operation("StopAllAudioSource", &LevelManagerScript::StopAllAudioSource);
  type.Operation("StartEnemyAnim", &LevelManagerScript::StartEnemyAnim);
  type.Operation("EnablingEnemyAnimation", &LevelManagerScript::EnablingEnemyAnimation);
  type.Operation("StopEnemyAnimationScript", &LevelManagerScript::StopEnemyAnimationScript);
  type.Operation("PlayExplosionSoundEffect", &LevelManagerScript::PlayExplosionSoundEffect);
  type.Operation("FireTapAnim", &LevelManagerScript::FireTapAnim);
  type.Operation("Headshot", &LevelManagerScript::Headshot);
  type.Operation("DisableHeadshotLogo", &LevelManagerScript::DisableHeadshotLogo);
  type.Operation("RevertTime", &LevelManagerScript::RevertTime);
  type.Operation("Resume", &LevelManagerScript::Resume);
  type.Operation("ToSetGameStatus", &LevelManagerScript::ToSetGameStatus);
  type.Operation("LoadSceneWithName", &LevelManagerScript::LoadSceneWithName);
  type.Operation("BtnNextLevel", &LevelManagerScript::BtnNextLevel);
  type.Operation("LoadLevel", &LevelManagerScript::LoadLevel);
  type.Operation("KillOV", &LevelManagerScript::KillOV);
  type.Operation("EnablingWeaponPickUp", &LevelManagerScript::EnablingWeaponPickUp);
  type.Operation("TriggerFireSound", &LevelManagerScript::TriggerFireSound);
}

namespace {
// The game's ad id of the next-level interstitial.
constexpr int kNextLevelAdId = 3;
}  // namespace

// Set at creation, ahead of the enable and start steps. A manager created later takes the handle
// over.
void LevelManagerScript::OnCreate() { instance = this; }

namespace {
// The choice's look: entry `chosen` shown, the other hidden.
void ShowFireModeChoice(const std::vector<ObjectHandle>& modes, int chosen) {
  // With chosen 1, entry 0 is hidden and entry 1 shown. A shorter list is accepted, and entries
  // past the second are left alone.
  for (size_t k = 0; k < modes.size() && k < 2; ++k) Show(modes[k], static_cast<int>(k) == chosen);
}

void SetCheckMark(const ObjectHandle& holder, bool on) {
  const SceneObject* o = holder.Get();
  if (ui::Image* image = o ? o->GetComponent<ui::Image>() : nullptr) image->SetEnabled(on);
}
}  // namespace

void LevelManagerScript::OnEnable() {
  Show(Env, true);
  PrefsStore& prefs = GamePrefs(GetEngine());
  // Only a stored 1 counts as on. The toggle below is set without notifying, so restoring its
  // state does not run the handler for a player's tap.
  const bool sound = prefs.GetInt(keys::kIsSound) == 1;
  SetCheckMark(toggleCheckMark, sound);
  if (ui::Toggle* toggle = pauseSoundToggle.Get()) toggle->SetIsOnWithoutNotify(sound);
  int choice = 1;  // auto fire, unless the last mission chose otherwise
  if (const auto type = prefs.TypeOf(keys::kAutoFireBtnState)) {
    // A value of another type becomes -1 and so fails the same test as an int out of range: a
    // stored 2 or a stored string is logged and auto fire is used. A missing key skips this block
    // and gives auto fire with no message.
    const int stored = *type == PrefsType::Int ? prefs.GetInt(keys::kAutoFireBtnState) : -1;
    if (stored == 0 || stored == 1) {
      choice = stored;
    } else {
      Log::Error("level manager: stored {} is not the int 0 or 1; auto fire is shown", keys::kAutoFireBtnState);
    }
  }
  // Applies the choice without writing the kept key, so a bad stored value is not replaced here.
  ApplyFireMode(choice);
  // The hit and fired counts start from zero each time the manager is enabled.
  prefs.SetFloat(keys::kBulletHit, 0.0f);
  prefs.SetFloat(keys::kBulletFired, 0.0f);
}

void LevelManagerScript::OnStart() {
  SetLabel(pauseCashTM, std::to_string(GamePrefs(GetEngine()).GetInt(keys::kCurrentCash)));
  Time& time = GetTime();
  // A pause sets the scale to 0, and a scene started with that value would stand still. A scale
  // above 1 is left as it is.
  if (time.timeScale < 1.0f) time.SetTimeScale(1.0f);
  HookShooter();
}

// Points the shooter's callbacks at this manager. They capture a handle, not the raw pointer, and
// ask it again at each call, since the manager may be gone by then. The stop-firing hook is set
// only if the player's input already exists when this runs.
void LevelManagerScript::HookShooter() {
  Handle<LevelManagerScript> self;
  self = this;
  if (auto* shots = GetEngine().GetSystem<fps::FpsSystem>()) {
    shots->onHeadshot = [self] {
      if (LevelManagerScript* manager = self.Get()) manager->Headshot();
    };
    shots->onExplosion = [self](const fps::ExplosionSpec&) {
      if (LevelManagerScript* manager = self.Get()) manager->PlayExplosionSoundEffect();
    };
  }
  if (fps::PlayerInput* input = fps::PlayerInput::Instance.Get()) {
    input->onStopFiring = [self](int animID) {
      if (LevelManagerScript* manager = self.Get()) manager->FireTapAnim(animID);
    };
  }
}

// Not cached, so a rig that appears or is replaced later is still found. The result can be null,
// and the callers test for that.
fps::PlayerEventHandler* LevelManagerScript::Hub() const {
  return GetEngine().FindObjectOfType<fps::PlayerEventHandler>();
}

// The input component is asked first; the hub's attack is stopped directly only when there is no
// input component.
void LevelManagerScript::StopFiring() const {
  if (fps::PlayerInput* input = fps::PlayerInput::Instance.Get()) {
    input->StopFiring();
  } else if (fps::PlayerEventHandler* hub = Hub()) {
    hub->Attack.TryStop();
  }
}

void LevelManagerScript::ToggleAutoFire(int i) {
  // Other values are dropped before anything changes, so the kept key receives only 0 or 1 from
  // here.
  if (i != 0 && i != 1) return;
  ApplyFireMode(i);
  // This key is what OnEnable reads in the next mission; BtnModeChanger leaves it untouched.
  GamePrefs(GetEngine()).SetInt(keys::kAutoFireBtnState, i);
}

// The choice's look, the crosshair's auto fire (it reads the running mission's key), the fire
// button and the fire-mode button all follow one mode, so none of them can disagree.
void LevelManagerScript::ApplyFireMode(int mode) {
  ShowFireModeChoice(autofireModes, mode);
  GamePrefs(GetEngine()).SetInt(keys::kZarvoAutoFireBtnState, mode);
  SetFireMode(mode);
  SetSprite(btnAutoFire, PickSprite(onOffSprites, mode, "onOffSprites"));
  // True in auto fire, despite the name: it means the next press of the button turns auto fire
  // off. BtnModeChanger relies on this sense, so the two must change together.
  isAutoFireOff = mode == 1;
}

// The part of a mode change that concerns firing: 0 shows the fire button, 1 hides it and sets the
// flag the crosshair reads. Pictures and stored keys are left to ApplyFireMode, so SwitchToTapFire
// and SwitchToAutoFire change neither.
void LevelManagerScript::SetFireMode(int mode) {
  modeType = mode;
  Show(btnFire, mode == 0);
  isAutoFiring = mode == 1;
  // Ends a shot begun under the previous mode, so that it does not run on once the fire button is
  // hidden or shown.
  StopFiring();
}

void LevelManagerScript::BtnModeChanger() {
  // The flag is true in auto fire, so a press then gives 0, tap fire; the next press gives 1
  // again.
  const int mode = isAutoFireOff ? 0 : 1;
  if (mode == 0) {
    Log::Info("TAP FIRE MODE");
  } else {
    Log::Info("AUTOFIRE MODE");
  }
  ApplyFireMode(mode);  // for this mission only: the kept choice is the HUD choice's
}

void LevelManagerScript::SwitchToTapFire() { SetFireMode(0); }

void LevelManagerScript::SwitchToAutoFire() { SetFireMode(1); }

void LevelManagerScript::ISZoom() {
  isZoom = !isZoom;
  // The crosshair gives way while zoomed and comes back when the zoom ends through this switch.
  Show(crosshair, !isZoom);
  if (fps::PlayerEventHandler* hub = Hub()) isZoom ? hub->Zoom.TryStart() : hub->Zoom.TryStop();
}

void LevelManagerScript::IsCrouchPlayer() {
  isCrouch = !isCrouch;
  if (fps::PlayerEventHandler* hub = Hub()) isCrouch ? hub->Crouch.TryStart() : hub->Crouch.TryStop();
}

void LevelManagerScript::IsWeaponReload() {
  isWeaponReload = true;
  if (fps::PlayerEventHandler* hub = Hub()) hub->Reload.TryStart();
}

void LevelManagerScript::OutFocus() {
  Log::Info("Focus is Not");
  isZoom = false;
  // Forced, where ISZoom only tries to stop: leaving the scope is not a request the rig may turn
  // down.
  if (fps::PlayerEventHandler* hub = Hub()) hub->Zoom.ForceStop();
}

void LevelManagerScript::OnSoundToggle(bool t) {
  SetCheckMark(toggleCheckMark, true);
  // Stored as 1 or 0 to match the test in OnEnable, and before the handler is looked up, so the
  // choice is kept even when there is no handler. The handler takes the opposite sense: t true
  // passes false.
  GamePrefs(GetEngine()).SetInt(keys::kIsSound, t ? 1 : 0);
  if (GamePlaySoundHandler* sound = GamePlaySoundHandler::Instance.Get()) {
    sound->SetAllAudioSource(!t);
  } else {
    Log::Error("level manager: no game-play sound handler to switch the sound");
  }
}

void LevelManagerScript::PlyOnClickSound() {
  if (AudioSource* s = source.Get()) s->PlayOneShot(btnClick);
}

void LevelManagerScript::HideBanner() {
  if (BannerManager* banner = BannerManager::Current(GetEngine())) banner->hideBanner();
}

void LevelManagerScript::SetGUIStatus(bool isActive) {
  if (fps::DamageFlashOverlay* overlay = painHud.Get()) overlay->SetGUIStatus(isActive);
}

void LevelManagerScript::StopAllAudioSource() {
  for (AudioSource* s : GetEngine().FindObjectsOfType<AudioSource>(true)) s->Stop();
}

// The delayed call names its method by string, so renaming EnablingEnemyAnimation means changing
// this string and the registration too.
void LevelManagerScript::StartEnemyAnim() { CallLater("EnablingEnemyAnimation", kEnemyAnimDelaySeconds); }

void LevelManagerScript::EnablingEnemyAnimation() { StopEnemyAnimationScript(true); }

// Works in both directions: true enables the soldiers' animation components, false disables them.
void LevelManagerScript::StopEnemyAnimationScript(bool toSet) {
  for (SoldierAnimation* a : GetEngine().FindObjectsOfType<SoldierAnimation>(true)) a->SetEnabled(toSet);
}

void LevelManagerScript::PlayExplosionSoundEffect() {
  if (AudioSource* s = source.Get()) s->PlayOneShot(explosionClip);
}

// Kept as an empty target because HookShooter routes the stop-firing callback here.
void LevelManagerScript::FireTapAnim(int) {}

void LevelManagerScript::Headshot() {
  AudioSource* s = source.Get();
  // A hit is dropped, uncounted, while the logo shows or while the source's own clip is the
  // headshot sound. The last test keeps an unset sound from matching an unset clip and blocking
  // every headshot.
  if ((s && s->clip == headshotSoundEffect && headshotSoundEffect) || IsShown(headshot)) return;
  ++totalHeadshot;
  Show(headshot, true);
  headshotBool = true;
  // Clears only the flag after 0.8 seconds; the logo has its own timing, and it is the logo that
  // decides whether the next hit counts.
  CallLater("DisableHeadshotLogo", kHeadshotFlagSeconds);
  if (s) s->PlayOneShot(headshotSoundEffect, kHeadshotVolume);
}

void LevelManagerScript::DisableHeadshotLogo() { headshotBool = false; }

void LevelManagerScript::RevertTime() {
  Time& time = GetTime();
  // Any scale other than 1 counts as stopped: 0 or 0.5 goes to 1 and clears the pause flag, while
  // exactly 1 goes to 0 and sets it.
  if (time.timeScale != 1.0f) {
    time.SetTimeScale(1.0f);
    isGamePause = false;
  } else {
    time.SetTimeScale(0.0f);
    isGamePause = true;
  }
}

void LevelManagerScript::Resume() { GetTime().SetTimeScale(1.0f); }

// Changes the flag alone; the clock belongs to RevertTime and Resume.
void LevelManagerScript::ToSetGameStatus(bool toSet) { isGamePause = toSet; }

void LevelManagerScript::LoadSceneWithName(const std::string& sceneName) {
  if (!sceneName.empty()) {
    LoadLevel(sceneName);
    return;
  }
  const Scene* running = Object().GetScene();
  if (!running) {
    Log::Error("level manager: '{}' belongs to no scene to restart", Object().Name());
    return;
  }
  LoadLevel(running->Name());
}

void LevelManagerScript::BtnNextLevel() {
  // Tested here as well as in LoadLevel, because the level number is raised before LoadLevel is
  // reached: without this, a second tap during the load would move from level 4 to 6 instead of 5.
  if (IsLoading(asyncLoadLevel)) return;  // the next level is on its way already
  if (AdsManager* ads = AdsManager::Instance.Get()) ads->RequestInterstitial(kNextLevelAdId);
  if (SceneObject* holderObject = GetEngine().FindWithTag(UserStatsHolder::kTag)) {
    if (auto* holder = holderObject->GetComponent<UserStatsHolder>()) ++holder->selectedLevelID;
  } else {
    Log::Error("level manager: no selection holder tagged {}; the level stays", UserStatsHolder::kTag);
  }
  // The same scene is loaded again; the raised number in the holder is what makes it the next
  // level.
  LoadSceneWithName("");
}

void LevelManagerScript::LoadLevel(const std::string& sceneName) {
  if (IsLoading(asyncLoadLevel)) return;
  // The handle is stored before the sequence starts, so a further call already sees the load in
  // progress.
  asyncLoadLevel = GetEngine().LoadSceneAsync(sceneName);
  StartSequence(LoadSceneBehindScreen(asyncLoadLevel, loadingScreen, nullptr), "LoadLevel");
}

void LevelManagerScript::KillOV() {
  if (enemyKillsOV.empty()) return;
  // The empty list is ruled out above, since there would be no entry to pick. Range must exclude
  // its upper bound: three clips give index 0, 1 or 2.
  const ClipRef& clip = enemyKillsOV[GetRandom().Range(0, static_cast<int>(enemyKillsOV.size()))];
  if (auto* own = GetComponent<AudioSource>()) own->PlayOneShot(clip);
}

void LevelManagerScript::EnablingWeaponPickUp(SceneObject* where) {
  if (IsShown(weaponPickUp)) return;
  SceneObject* holder = weaponPickHolder.Get();
  // The holder is moved before the pick-up is shown, so it does not appear at the old spot first.
  // With no `where`, it shows at the holder's present position.
  if (holder && where) holder->GetTransform().SetPosition(where->GetTransform().Position());
  Show(weaponPickUp, true);
}

void LevelManagerScript::TriggerFireSound() {
  AudioSource* s = source.Get();
  if (!s || fireEffects.empty()) return;
  const ClipRef& clip = fireEffects[GetRandom().Range(0, static_cast<int>(fireEffects.size()))];
  // The volume is drawn anew for each shot, between 0.05 and 0.15, so repeated clips do not all
  // sound alike.
  s->PlayOneShot(clip, GetRandom().Range(kFireVolumeMin, kFireVolumeMax));
}

}  // namespace trifront

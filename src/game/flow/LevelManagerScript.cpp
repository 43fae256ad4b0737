#include "game/flow/LevelManagerScript.h"

#include "game/flow/SceneLoading.h"
#include "game/flow/SceneUi.h"
#include "game/profile/UserStatsHolder.h"
#include "game/services/AdsManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"

namespace trifront {

TRIFRONT_REGISTER(LevelManagerScript, Component) {
  type.Field("source", &LevelManagerScript::source);
  type.Field("headshot", &LevelManagerScript::headshot);
  type.Field("headshotSoundEffect", &LevelManagerScript::headshotSoundEffect);
  type.Field("loadingScreen", &LevelManagerScript::loadingScreen);
  type.Field("fireEffects", &LevelManagerScript::fireEffects);
  type.Field("weaponPickHolder", &LevelManagerScript::weaponPickHolder);
  type.Field("weaponPickUp", &LevelManagerScript::weaponPickUp);
  type.Field("enemyKillsOV", &LevelManagerScript::enemyKillsOV);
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

void LevelManagerScript::OnCreate() { instance = this; }

void LevelManagerScript::Headshot() {
  AudioSource* s = source.Get();
  if ((s && s->clip == headshotSoundEffect && headshotSoundEffect) || IsShown(headshot)) return;
  ++totalHeadshot;
  Show(headshot, true);
  headshotBool = true;
  CallLater("DisableHeadshotLogo", kHeadshotFlagSeconds);
  if (s) s->PlayOneShot(headshotSoundEffect, kHeadshotVolume);
}

void LevelManagerScript::DisableHeadshotLogo() { headshotBool = false; }

void LevelManagerScript::RevertTime() {
  Time& time = GetTime();
  if (time.timeScale != 1.0f) {
    time.timeScale = 1.0f;
    isGamePause = false;
  } else {
    time.timeScale = 0.0f;
    isGamePause = true;
  }
}

void LevelManagerScript::Resume() { GetTime().timeScale = 1.0f; }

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
  if (IsLoading(asyncLoadLevel)) return;  // the next level is on its way already
  if (AdsManager* ads = AdsManager::Instance.Get()) ads->RequestInterstitial(kNextLevelAdId);
  if (SceneObject* holderObject = GetEngine().FindWithTag(UserStatsHolder::kTag)) {
    if (auto* holder = holderObject->GetComponent<UserStatsHolder>()) ++holder->selectedLevelID;
  } else {
    Log::Error("level manager: no selection holder tagged {}; the level stays", UserStatsHolder::kTag);
  }
  LoadSceneWithName("");
}

void LevelManagerScript::LoadLevel(const std::string& sceneName) {
  if (IsLoading(asyncLoadLevel)) return;
  asyncLoadLevel = GetEngine().LoadSceneAsync(sceneName);
  StartSequence(LoadSceneBehindScreen(asyncLoadLevel, loadingScreen, nullptr), "LoadLevel");
}

void LevelManagerScript::KillOV() {
  if (enemyKillsOV.empty()) return;
  const ClipRef& clip = enemyKillsOV[GetRandom().Range(0, static_cast<int>(enemyKillsOV.size()))];
  if (auto* own = GetComponent<AudioSource>()) own->PlayOneShot(clip);
}

void LevelManagerScript::EnablingWeaponPickUp(SceneObject* where) {
  if (IsShown(weaponPickUp)) return;
  SceneObject* holder = weaponPickHolder.Get();
  if (holder && where) holder->GetTransform().SetPosition(where->GetTransform().Position());
  Show(weaponPickUp, true);
}

void LevelManagerScript::TriggerFireSound() {
  AudioSource* s = source.Get();
  if (!s || fireEffects.empty()) return;
  const ClipRef& clip = fireEffects[GetRandom().Range(0, static_cast<int>(fireEffects.size()))];
  s->PlayOneShot(clip, GetRandom().Range(kFireVolumeMin, kFireVolumeMax));
}

}  // namespace trifront

#pragma once
// The environment scene's mission manager, reached by every other component through
// `instance`. Here so far: the headshot logo and its count, the pause switch, the kill count
// the stickers keep, and leaving the running mission (restart, next level, menu) behind the
// loading screen; the enemies' kill voice-overs, weapon pick-up and gunfire.

#include "platform/engine/Registry.h"

#include <memory>
#include <string>
#include <vector>

namespace trifront {

class AudioSource;

class LevelManagerScript : public Component {
  TRIFRONT_COMPONENT(LevelManagerScript)
 public:
  static constexpr float kHeadshotFlagSeconds = 0.8f;
  static constexpr float kHeadshotVolume = 0.6f;
  static inline Handle<LevelManagerScript> instance;  // the running scene's manager

  Handle<AudioSource> source;   // headshot, enemy gunfire, explosion and click sounds
  ObjectHandle headshot;        // the headshot logo; hides itself at the end of its animation
  bool headshotBool = false;    // run time: true for 0.8 s after a counted headshot
  ClipRef headshotSoundEffect;
  ObjectHandle loadingScreen;
  std::shared_ptr<SceneLoad> asyncLoadLevel;  // run time: the load in progress
  int totalHeadshot = 0;        // run time: headshots counted in this mission
  int totalKills = 0;           // run time: kills that showed a kill sticker
  bool isGamePause = false;     // run time: true while paused
  std::vector<ClipRef> fireEffects;   // enemy gunfire variants, played on `source`
  ObjectHandle weaponPickHolder;      // moved to where a soldier died
  ObjectHandle weaponPickUp;          // the pick-up itself, below weaponPickHolder
  std::vector<ClipRef> enemyKillsOV;  // kill voice-overs, played on this object's own source
  static constexpr float kFireVolumeMin = 0.05f;
  static constexpr float kFireVolumeMax = 0.15f;

  void OnCreate() override;

  // A head hit by the player's bullet: counted, with the logo and its sound, unless the logo
  // is still showing from the last one.
  void Headshot();
  void DisableHeadshotLogo();
  // The pause button: stops the clock, or starts it again.
  void RevertTime();
  void Resume();  // the clock runs again; the pause flag stays
  void ToSetGameStatus(bool toSet);

  // Loads sceneName; the empty name is the scene running now (restart).
  void LoadSceneWithName(const std::string& sceneName);
  // Asks for the next-level interstitial, then starts this scene again with the next level.
  void BtnNextLevel();
  void LoadLevel(const std::string& sceneName);

  // A random kill voice-over, once.
  void KillOV();
  // The weapon pick-up appears at `where` unless it shows already (it stays where it was).
  void EnablingWeaponPickUp(SceneObject* where);
  // One enemy shot: a random gunfire clip at a random low volume.
  void TriggerFireSound();
};

}  // namespace trifront

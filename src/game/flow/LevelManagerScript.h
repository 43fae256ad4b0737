#pragma once
// The environment scene's mission manager, reached by every other component through
// `instance`: the HUD switches (fire mode, zoom, crouch, reload, sound, pause), the headshot
// logo and its count, the kill count the stickers keep, the kill voice-overs, the weapon pick-up,
// the shared sound source for gunfire and explosions, the soldiers'
// animation switch, and leaving the running mission (restart, next level, menu) behind the
// loading screen. The player's rig is told what the HUD asks through its event hub.

#include "platform/engine/Registry.h"

#include <memory>
#include <string>
#include <vector>

namespace trifront {

class AudioSource;
namespace anim {
class Animator;
}
namespace fps {
class DamageFlashOverlay;
class PlayerEventHandler;
}  // namespace fps
namespace ui {
class Button;
class Image;
class Text;
class Toggle;
}  // namespace ui

class LevelManagerScript : public Component {
  TRIFRONT_COMPONENT(LevelManagerScript)
 public:
  static constexpr float kHeadshotFlagSeconds = 0.8f;
  static constexpr float kHeadshotVolume = 0.6f;
  static constexpr float kEnemyAnimDelaySeconds = 2.0f;
  static constexpr float kFireVolumeMin = 0.05f;
  static constexpr float kFireVolumeMax = 0.15f;
  static inline Handle<LevelManagerScript> instance;  // the running scene's manager

  Handle<AudioSource> source;   // headshot, enemy gunfire, explosion and click sounds
  ObjectHandle Env;             // optional environment root, shown whenever the manager is enabled
  ObjectHandle headshot;        // the headshot logo; hides itself at the end of its animation
  bool headshotBool = false;    // run time: true for 0.8 s after a counted headshot
  ClipRef headshotSoundEffect;
  ClipRef explosionClip;
  std::vector<ClipRef> fireEffects;   // enemy gunfire variants, played on `source`
  Handle<ui::Text> equipName;   // the equipped weapon's name; the weapon switcher writes it
  // The scene's widgets kept for content; of these the manager itself plays only btnClick.
  ObjectHandle Player, audio, soundManger, player;
  ClipRef btnClick, playerDieEffect;
  ObjectHandle btnCrouch;
  Handle<ui::Button> btnZomm;
  Handle<anim::Animator> mainCanvas;
  Handle<AudioSource> footStepSource;
  std::vector<ClipRef> clips;
  int playerHealth = 0;
  ObjectHandle tutorialScreen;
  Handle<ui::Text> autoFireText;
  ObjectHandle btnFire;         // the on-screen fire button, hidden in auto fire
  bool isAutoFiring = false;    // run time: auto fire is on; the crosshair reads it
  ObjectHandle loadingScreen;
  std::shared_ptr<SceneLoad> asyncLoadLevel;  // run time: the load in progress
  Handle<ui::Text> pauseCashTM;  // cash on the pause screen
  Handle<fps::DamageFlashOverlay> painHud;
  Handle<ui::Toggle> pauseSoundToggle;
  ObjectHandle toggleCheckMark;  // carries the sound switch's check-mark image
  int totalHeadshot = 0;        // run time: headshots counted in this mission
  int totalKills = 0;           // run time: kills that showed a kill sticker
  bool isZoom = false;          // run time: HUD switch states
  bool isCrouch = false;
  bool isWeaponReload = false;
  int modeType = 0;             // run time: 1 auto fire, 0 tap fire; the weapon switcher sets it too
  ObjectHandle weaponPickHolder;      // moved to where a soldier died
  ObjectHandle weaponPickUp;          // the pick-up itself, below weaponPickHolder
  std::vector<ClipRef> enemyKillsOV;  // kill voice-overs, played on this object's own source
  std::vector<ObjectHandle> autofireModes;  // the fire-mode choice's look: 0 tap fire, 1 auto fire
  bool isGamePause = false;     // run time: true while paused
  ObjectHandle crosshair;
  bool isAutoFireOff = false;   // run time: state of the fire-mode button
  Handle<ui::Image> btnAutoFire;
  std::vector<SpriteRef> onOffSprites;  // the fire-mode button's picture: 0 tap fire, 1 auto fire

  void OnCreate() override;
  void OnEnable() override;
  // Also connects the shooter's head hits and blasts and the player's stop-firing to this
  // manager (through a weak handle: a hook outliving it finds nothing).
  void OnStart() override;

  // The fire-mode choice (0 tap fire, 1 auto fire), kept for the next mission; the manager's
  // mode and the crosshair's auto fire follow it, as they follow the kept choice at the start.
  void ToggleAutoFire(int i);
  // The fire-mode button: flips between tap fire and auto fire, the choice's look with it.
  void BtnModeChanger();
  void ISZoom();
  void IsCrouchPlayer();
  void IsWeaponReload();
  void SwitchToTapFire();
  void SwitchToAutoFire();
  void OutFocus();  // the weapon switcher leaves the scope
  // The pause screen's sound switch: on plays every source, off mutes them.
  void OnSoundToggle(bool t);
  void PlyOnClickSound();
  void HideBanner();
  void SetGUIStatus(bool isActive);  // the damage flash on or off
  void StopAllAudioSource();
  // Two seconds of game time on, the soldiers' animations run.
  void StartEnemyAnim();
  void EnablingEnemyAnimation();
  void StopEnemyAnimationScript(bool toSet);
  void PlayExplosionSoundEffect();
  void FireTapAnim(int animID);  // the rig's stop-firing call; the game has no tap animation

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

 private:
  void HookShooter();
  fps::PlayerEventHandler* Hub() const;
  void StopFiring() const;
  void SetFireMode(int mode);
  void ApplyFireMode(int mode);
};

}  // namespace trifront

#pragma once
// On the player's rig: five times a second it watches the player's health, keeps the HUD
// health bar in step, shakes the view while a bomb blast lasts, and ends a campaign mission
// when health runs out, the mission-failed screen following 1.5 s of game time later (so a
// pause holds it back). The team-deathmatch respawn belongs to the match manager and is not
// done here.

#include "platform/engine/Registry.h"

namespace trifront {

class LevelManagerScript;
class UserStatsHolder;
namespace fps {
class PlayerDamageHandler;
class PlayerEventHandler;
class PlayerInventory;
}  // namespace fps
namespace ui {
class Image;
}

class PlayerManager : public Component {
  TRIFRONT_COMPONENT(PlayerManager)
 public:
  static constexpr float kCheckSeconds = 0.2f;
  static constexpr float kFailedScreenAfterSeconds = 1.5f;
  static constexpr int kMissionFailedAdId = 4;
  static constexpr const char* kFailedEvent = "Solo Match Failed";

  Handle<UserStatsHolder> ush;  // run time: found the first time it is needed
  static inline Handle<PlayerManager> Instance;
  Handle<fps::PlayerInventory> m_Inventory;
  Handle<fps::PlayerEventHandler> PlayerEventHandler;
  Handle<fps::PlayerDamageHandler> damageHandler;
  bool temp = false;             // run time: a bomb blast shakes the ground
  ObjectHandle missionFailedScreen;
  Handle<ui::Image> healthBar;   // filled image; left alone once it is empty
  Handle<LevelManagerScript> levelManager;
  bool isMissionFaiiled = false;  // run time: this life has ended
  ObjectHandle crossHair;
  int playerID = 0;
  float maxhealth = 700;

  // The player is dead, or the watch has already ended this life: nothing may win the
  // mission any more.
  static bool PlayerIsDown();

  void OnCreate() override;
  void OnStart() override;

  void CheckingDeath();
  void ShowMissionFailedScreen();
  void StopAllAudioSource();  // mutes every source of the scene

 private:
  bool Deathmatch();
};

}  // namespace trifront

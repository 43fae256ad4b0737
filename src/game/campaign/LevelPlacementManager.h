#pragma once
// The environment scene's levels (tagged "LevelPlacementManager"): child k is campaign level
// k + 1, every one inactive in the scene file. At the start it activates the chosen level, or
// in team deathmatch the match manager; during a mission it counts kills on the HUD, shows the
// kill stickers, and detects victory (no soldier and no bomb left) once, which starts the
// slow motion and, 7.5 s of game time later, the mission-complete screen.

#include "platform/engine/Registry.h"
#include "platform/engine/Sequence.h"

#include <vector>

namespace trifront {

class UserStatsHolder;
namespace ui {
class Text;
}

class LevelPlacementManager : public Component {
  TRIFRONT_COMPONENT(LevelPlacementManager)
 public:
  static constexpr const char* kTag = "LevelPlacementManager";
  static constexpr float kCountAfterSeconds = 1;
  static constexpr float kCanFailAfterSeconds = 3;  // victory is not looked for before this

  Handle<UserStatsHolder> mainMenuData;  // found by its tag when the manager starts
  int remainingEnemy = 0;                // soldiers alive; set by the level, lowered by each death
  int enemiesInLevel = 0;                // the level's soldiers in all
  int killCounter = 0;                   // kills in this mission, whoever made them
  std::vector<int> bombInLevel;          // bombs per level, entry k for level k + 1
  int remainingBomb = 0;                 // bombs still to deal with
  ObjectHandle missionCompleteScreenObject;
  ObjectHandle tdmManager;
  ObjectHandle killHolder;
  Handle<ui::Text> killsCounter;
  ObjectHandle soloSticker;
  Handle<ui::Text> stickerText;
  ObjectHandle killedSticker;
  bool CanStart = false;  // run time: victory may be detected
  bool isOnce = false;    // run time: victory was detected
  ClipRef winClip;
  ObjectHandle victoryObject;
  ObjectHandle ambianceSound;
  ObjectHandle crosshair;

  // The scene's manager: the object tagged "LevelPlacementManager"; null (logged) without one.
  static LevelPlacementManager* Find(const Engine& engine);

  void OnStart() override;
  void OnUpdate() override;

  void SetCount();
  void CanBeFailed();
  void AddKillCount();
  void SetKillCount(int killCount);
  void StickerAnims();
  void ResetAllNameOfLevel();

 private:
  bool Campaign() const;
  Sequence ShowMissionCompleteScreen();
};

}  // namespace trifront

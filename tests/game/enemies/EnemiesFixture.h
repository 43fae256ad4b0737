#pragma once
// A small mission built in code: the selection holder (campaign), the placement manager
// counting three soldiers, the level manager with a kill voice-over and a hidden weapon
// pick-up, the game service (signed in), and soldiers with the game's health and controller.

#include "game/GameTest.h"
#include "game/campaign/LevelPlacementManager.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/EnemyHealth.h"
#include "game/flow/LevelManagerScript.h"
#include "game/profile/UserStatsHolder.h"
#include "game/services/PlayServices.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <string>

namespace trifront::testing {

class EnemiesTest : public GameTest {
 protected:
  static constexpr int kSoldiers = 3;

  EnemiesTest() {
    engine.AddSystem(std::make_unique<AudioSystem>(engine, true));
    Scene("Mission", [](trifront::Scene& s) {
      SceneObject& holder = s.CreateObject("MainData");
      holder.SetTag(UserStatsHolder::kTag);
      holder.AddComponent<UserStatsHolder>().selectedMode = 0;
      SceneObject& placement = s.CreateObject("Levels");
      placement.SetTag(LevelPlacementManager::kTag);
      s.CreateObject("Level 1", &placement).SetActive(false);
      auto& p = placement.AddComponent<LevelPlacementManager>();
      p.remainingEnemy = p.enemiesInLevel = kSoldiers;
      p.bombInLevel = {0};
      s.CreateObject("PlayServices").AddComponent<PlayServices>();
      SceneObject& manager = s.CreateObject("LevelManager");
      manager.AddComponent<AudioSource>().playOnAwake = false;
      auto& m = manager.AddComponent<LevelManagerScript>();
      m.enemyKillsOV = {{"scream_1"}};
      SceneObject& pickHolder = s.CreateObject("PickHolder");
      SceneObject& pickUp = s.CreateObject("PickUp", &pickHolder);
      pickUp.SetActive(false);
      m.weaponPickHolder = &pickHolder;
      m.weaponPickUp = &pickUp;
    });
    EXPECT_TRUE(engine.LoadSceneNow("Mission"));
    FramesUntil([&] { return sdk.Services().IsAuthenticated(); }, 60);
  }

  // A soldier of `health` at `where` with a hidden health bar.
  EnemyHealth& MakeSoldier(const std::string& name, float health = 30, const Vec3& where = Vec3(0)) {
    SceneObject& o = Make(name);
    o.SetActive(false);
    o.GetTransform().SetPosition(where);
    o.AddComponent<EnemyHealth>().health = health;
    auto& c = o.AddComponent<EnemyController>();
    SceneObject& canvas = Make("HB", &o);
    canvas.SetActive(false);
    auto& bar = canvas.AddComponent<ui::Image>();
    bar.type = ui::ImageType::Filled;
    c.HBCanvas = &canvas;
    c.hBar = &bar;
    o.SetActive(true);
    return *o.GetComponent<EnemyHealth>();
  }

  LevelPlacementManager& Placement() { return *LevelPlacementManager::Find(engine); }
  LevelManagerScript& Level() { return *LevelManagerScript::instance.Get(); }
  // Sounds playing on the level manager's own source (kill voice-overs, and gunfire when it is `source`).
  int ManagerSounds() { return Level().GetComponent<AudioSource>()->VoiceCount(); }
  int Reports(const char* achievement) {
    const AchievementRecord* r = sdk.Services().Record().FindAchievement(achievement);
    return r ? r->reports : 0;
  }
};

}  // namespace trifront::testing

#pragma once
// A campaign mission built in code for the objectives: the selection holder, the level
// manager with slow motion, the placement manager with one level whose soldiers are plain
// objects (a kill is the death sequence's bookkeeping), a player with a trigger-meeting body
// and the player manager, and a hidden mission-complete screen that journals each showing.
// Each test dresses the level with its objective before the scene starts.

#include "game/GameTest.h"
#include "game/campaign/LevelHandler.h"
#include "game/campaign/LevelPlacementManager.h"
#include "game/campaign/MissionParts.h"
#include "game/campaign/PlayerManager.h"
#include "game/campaign/TimeManagerScript.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Time.h"
#include "platform/fps/PlayerDamageHandler.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace trifront::testing {

class ObjectivesTest : public GameTest {
 protected:
  int soldiers = 2;
  int bombs = 0;  // the level's bombInLevel entry
  std::function<void(trifront::Scene&, SceneObject& level)> dress;
  ObjectHandle player, complete, levelRoot;

  ObjectivesTest() {
    engine.AddSystem(std::make_unique<PhysicsSystem>(engine));
    engine.AddSystem(std::make_unique<AudioSystem>(engine, true));
  }

  void Start() {
    Scene("Mission", [this](trifront::Scene& s) {
      AddSelectionHolder(s, 0, 1);
      SceneObject& p = s.CreateObject("Player");
      p.SetTag("Player");
      p.AddComponent<BoxCollider>().size = {0.6f, 1.8f, 0.6f};
      p.AddComponent<Rigidbody>().isKinematic = true;
      p.AddComponent<fps::PlayerDamageHandler>();
      p.AddComponent<PlayerManager>();
      player = &p;
      auto& l = AddLevelManager(s);
      auto& t = l.Object().AddComponent<TimeManagerScript>();
      t.LMS = &l;
      t.player = player;

      SceneObject& m = s.CreateObject("Levels");
      m.SetTag(LevelPlacementManager::kTag);
      m.AddComponent<AudioSource>().playOnAwake = false;
      SceneObject& root = s.CreateObject("Level", &m);
      root.SetActive(false);
      SceneObject& start = s.CreateObject("Start", &root);
      start.GetTransform().SetPosition({0, 0, -20});
      SceneObject& group = s.CreateObject("Soldiers", &root);
      for (int n = 0; n < soldiers; ++n) s.CreateObject("Soldier", &group);
      auto& handler = root.AddComponent<LevelHandler>();
      handler.Player = player;
      handler.playerPos = &start;
      levelRoot = &root;
      auto& placement = m.AddComponent<LevelPlacementManager>();
      placement.bombInLevel = {bombs};
      SceneObject& screen = s.CreateObject("MissionComplete");
      screen.SetActive(false);
      screen.AddComponent<Recorder>().label = "Complete";
      placement.missionCompleteScreenObject = &screen;
      complete = &screen;
      if (dress) dress(s, root);
    });
    ASSERT_TRUE(engine.LoadSceneNow("Mission"));
    Frames();
  }

  LevelPlacementManager& Placement() { return *LevelPlacementManager::Find(engine); }
  LevelHandler& Handler() { return *levelRoot->GetComponent<LevelHandler>(); }
  // How often the mission-complete screen has been shown.
  int CompleteShown() {
    const auto journal = Lifecycle("Complete");
    return static_cast<int>(std::count(journal.begin(), journal.end(), "enable"));
  }
  // One soldier dies, booked as the death sequence books it.
  void Kill() {
    --Placement().remainingEnemy;
    Placement().AddKillCount();
  }
  void KillAll() {
    while (Placement().remainingEnemy > 0) Kill();
  }
  // The player moves there; triggers see it at the next physics step.
  void Walk(const Vec3& to) {
    player->GetTransform().SetPosition(to);
    Frames(2);
  }
  // Whole game-time seconds pass, however slow the clock.
  void GameSeconds(double seconds) {
    const double until = engine.GetTime().time + seconds;
    for (int i = 0; i < 200000 && engine.GetTime().time < until - 1e-6; ++i) Frames();
  }

  // A trigger volume of `size` metres at `where`, a child of `parent`.
  static SceneObject& Volume(trifront::Scene& s, const std::string& name, SceneObject& parent, const Vec3& where,
                             const Vec3& size = {2, 2, 2}) {
    SceneObject& o = s.CreateObject(name, &parent);
    o.GetTransform().SetPosition(where);
    auto& box = o.AddComponent<BoxCollider>();
    box.size = size;
    box.isTrigger = true;
    return o;
  }
  static SceneObject& Hidden(trifront::Scene& s, const std::string& name, SceneObject* parent = nullptr) {
    SceneObject& o = s.CreateObject(name, parent);
    o.SetActive(false);
    return o;
  }
};

}  // namespace trifront::testing

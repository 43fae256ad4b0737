#pragma once
// The content's mission rig in a scene built in code, on the systems a mission runs with:
// a floor, the rig, and `levels` level children of its placement manager, each with a start
// and `soldiers` stand-ins (empty objects the tests kill through the placement manager, as
// the soldiers' death sequence does). The selection holder chooses the mode and the level.

#include "game/GameTest.h"
#include "game/campaign/LevelHandler.h"
#include "game/campaign/LevelPlacementManager.h"
#include "game/campaign/MissionParts.h"
#include "game/flow/ScreenShape.h"
#include "platform/ai/AiSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/FolderSource.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/engine/Time.h"
#include "platform/fps/FpsSystem.h"
#include "platform/fps/PlayerDamageHandler.h"
#include "platform/input/InputSystem.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBehaviour.h"
#include "platform/ui/UiSystem.h"
#include "support/ContentTemplate.h"

#include <gtest/gtest.h>

#include <string>

namespace trifront::testing {

class MissionRigScene : public GameTest {
 protected:
  int levels = 6;
  int soldiers = 2;
  int level = 1;
  int mode = 0;  // 0 campaign, 1 team deathmatch
  input::InputSystem* input = nullptr;
  ui::UiSystem* ui = nullptr;

  MissionRigScene() {
    engine.AddSystem(std::make_unique<PhysicsSystem>(engine));
    engine.AddSystem(std::make_unique<AiSystem>(engine));
    engine.AddSystem(std::make_unique<NavSystem>(engine, NavSystemOptions{folder.File("cache"), 0}));
    engine.AddSystem(std::make_unique<fps::FpsSystem>(engine));
    render::RenderConfig config;
    config.headless = true;
    engine.AddSystem(render::RenderSystem::Create(config));
    input = &engine.AddSystem(std::make_unique<input::InputSystem>(engine));
    ui = &engine.AddSystem(std::make_unique<ui::UiSystem>(engine));
    ui->SetScreenSize({1920, 1080});
    engine.AddSystem(std::make_unique<AudioSystem>(engine, true));
    EXPECT_NE(ContentLibrary::Install(engine, std::make_unique<FolderSource>(TRIFRONT_SOURCE_DIR "/content")), nullptr);
    Scene("RigMission", [this](trifront::Scene& s) { Build(s); });
  }

  // A template of the content, to spawn into the scene being built.
  const SceneObject* Template(const char* name) { return ContentTemplate(engine, name); }

  // For a fixture's own pieces, once the rig and the levels are built.
  virtual void Extend(trifront::Scene&, SceneObject& /*mission*/) {}

  // Loads the scene and lets the rig start.
  void Start() {
    if (UserStatsHolder* kept = UserStatsHolder::Instance.Get()) {
      kept->selectedLevelID = level;
      kept->selectedEnvID = 1;
      kept->selectedMode = mode;
    }
    ASSERT_TRUE(engine.LoadSceneNow("RigMission"));
    Frames();
  }

  void LayOutFor(const Shape& shape) {
    ui->SetScreenSize(shape.screen);
    ui->SetSafeAreaInsets(shape.safe);
  }

  SceneObject* At(const std::string& path) { return engine.FindPath("Mission/" + path); }
  bool Shown(const std::string& path) {
    const SceneObject* o = At(path);
    EXPECT_NE(o, nullptr) << path;
    return o && o->ActiveInHierarchy();
  }
  LevelPlacementManager& Placement() { return *LevelPlacementManager::Find(engine); }
  float Scale() { return engine.GetTime().timeScale; }
  bool Paused() { return LevelManagerScript::instance && LevelManagerScript::instance->isGamePause; }

  // One soldier of the level dies, as its death sequence books it.
  void Kill() {
    --Placement().remainingEnemy;
    Placement().AddKillCount();
  }
  void KillPlayer() { At("Player")->GetComponent<fps::PlayerDamageHandler>()->Damage(10000); }

  void Key(const char* name) {
    for (auto type : {input::InputEvent::Type::KeyDown, input::InputEvent::Type::KeyUp}) {
      input::InputEvent e;
      e.type = type;
      e.key = name;
      input->InjectEvent(e);
      Frames();
    }
  }
  void Back() { Key("Escape"); }
  void Tap(const std::string& path) {
    const SceneObject* o = At(path);
    ASSERT_TRUE(o && o->ActiveInHierarchy()) << path << " is not shown";
    const auto* rt = ui::UiBehaviour::Find<ui::RectTransform>(*o);
    ASSERT_NE(rt, nullptr) << path;
    const Vec2 at = rt->GetScreenRect().Center();
    for (auto type : {input::InputEvent::Type::PointerDown, input::InputEvent::Type::PointerUp}) {
      input::InputEvent e;
      e.pointerId = 1;
      e.type = type;
      e.position = at;
      input->InjectEvent(e);
      Frames();
    }
  }

  // Real seconds of frames, whatever the clock's scale.
  void Seconds(double real) { Frames(static_cast<int>(real * 60 + 0.5)); }
  // Game-time seconds pass, however slow the clock (a limit keeps a stopped clock finite).
  void GameSeconds(double seconds) {
    const double until = engine.GetTime().time + seconds;
    for (int i = 0; i < 20000 && engine.GetTime().time < until - 1e-6; ++i) Frames();
  }
  template <class P>
  bool RealSecondsUntil(P done, double limit) {
    return FramesUntil(done, static_cast<int>(limit * 60));
  }

 private:
  void Build(trifront::Scene& s) {
    AddSelectionHolder(s, mode, level).selectedEnvID = 1;
    SceneObject& floor = s.CreateObject("Floor");
    floor.GetTransform().SetPosition({0, -0.1f, 0});
    auto& box = floor.AddComponent<BoxCollider>();
    box.size = {60, 0.2f, 60};
    box.walkable = true;
    const SceneObject* rig = Template("mission/MissionRig");
    if (!rig) return;
    SceneObject& mission = engine.SpawnInto(s, *rig);
    mission.SetName("Mission");
    SceneObject* placement = mission.FindChild("Levels");
    for (int k = 0; k < levels; ++k) {
      SceneObject& root = s.CreateObject("L" + std::to_string(k), placement);
      root.SetActive(false);
      SceneObject& start = s.CreateObject("Start", &root);
      start.GetTransform().SetPosition({static_cast<float>(k), 0, -5});
      SceneObject& group = s.CreateObject("Soldiers", &root);
      for (int n = 0; n < soldiers; ++n) s.CreateObject("Soldier" + std::to_string(n), &group);
      root.AddComponent<LevelHandler>().playerPos = &start;
    }
    placement->GetComponent<LevelPlacementManager>()->bombInLevel = std::vector<int>(static_cast<size_t>(levels), 0);
    Extend(s, mission);
  }
};

}  // namespace trifront::testing

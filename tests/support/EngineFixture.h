#pragma once
// An engine on a manual clock with one live, empty scene, for tests that build what they
// need in code.

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "support/Recorder.h"

#include <gtest/gtest.h>

namespace trifront::testing {

class EngineTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;
  Engine engine;

  // The scene is live already while members of derived fixtures are initialised.
  EngineTest() {
    Recorder::Journal().clear();
    engine.RegisterScene({"Test", 0, [](Scene&) { return true; }});
    engine.LoadSceneNow("Test");
  }

  Scene& ActiveScene() { return *engine.ActiveScene(); }
  SceneObject& Make(const std::string& name, SceneObject* parent = nullptr) {
    return ActiveScene().CreateObject(name, parent);
  }
  Recorder& AddRecorder(SceneObject& o, const std::string& label) {
    auto r = std::make_unique<Recorder>();
    r->label = label;
    return static_cast<Recorder&>(o.AddComponent(std::move(r)));
  }
  void Frames(int n = 1) { engine.StepFrames(n, kFrame); }
};

}  // namespace trifront::testing

#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

TEST(Engine, RunsFramesOfAnEmptyScene) {
  trifront::Engine engine;
  engine.RegisterScene({"Empty", 0, [](trifront::Scene&) { return true; }});
  ASSERT_TRUE(engine.LoadSceneNow("Empty"));
  engine.StepFrames(10, 1.0 / 60);
  EXPECT_EQ(engine.GetTime().frameCount, 10);
}

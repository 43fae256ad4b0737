/*
 * Steps a bare engine, without the shared fixture: a scene has to be registered before it can be
 * loaded by name, and what an engine owns is not shared with another.
 */
#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

TEST(Engine, RunsFramesOfAnEmptyScene) {
  trifront::Engine engine;
  engine.RegisterScene({"Empty", 0, [](trifront::Scene&) { return true; }});
  ASSERT_TRUE(engine.LoadSceneNow("Empty"));
  engine.StepFrames(10, 1.0 / 60);
  EXPECT_EQ(engine.GetTime().frameCount, 10);
}

TEST(Engine, OwnsOneObjectOfEachTypeItIsAskedFor) {
  struct Settings {
    int volume = 7;
  };
  trifront::Engine a, b;
  a.Owned<Settings>().volume = 3;
  EXPECT_EQ(&a.Owned<Settings>(), &a.Owned<Settings>());
  EXPECT_EQ(a.Owned<Settings>().volume, 3);
  EXPECT_EQ(b.Owned<Settings>().volume, 7) << "each engine has its own";
}

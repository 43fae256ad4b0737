// The layer pairs config.json ignores reach the physics system's matrix.

#include "physics/PhysicsFixture.h"
#include "platform/engine/Config.h"

#include <gtest/gtest.h>

namespace trifront::testing {
namespace {

using LayerConfig = PhysicsTest;

TEST_F(LayerConfig, IgnoredPairsApplyOnceBeforeTheFirstWorldIsMade) {
  Config config;
  config.ignoredLayerCollisions = {{0, 6}, {6, 6}};
  engine.SetService<Config>(&config);
  auto& ghost = Ball("Ghost", {0, 3, 0}, 0.5f);
  ghost.Object().SetLayer(6);
  ghost.Object().AddComponent<Rigidbody>();
  Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
  EXPECT_FALSE(physics.LayersCollide(0, 6));
  EXPECT_FALSE(physics.LayersCollide(6, 0));
  EXPECT_FALSE(physics.LayersCollide(6, 6));
  EXPECT_TRUE(physics.LayersCollide(0, 0));
  EXPECT_TRUE(physics.LayersCollide(5, 6));
  FixedSteps(100);
  EXPECT_LT(ghost.GetTransform().Position().y, -5) << "falls through the floor";

  // Code may change the matrix afterwards; the next scene does not undo that.
  physics.SetLayerCollision(0, 6, true);
  engine.RegisterScene({"Next", 1, [](Scene&) { return true; }});
  ASSERT_TRUE(engine.LoadSceneNow("Next"));
  EXPECT_TRUE(physics.LayersCollide(0, 6));
}

}  // namespace
}  // namespace trifront::testing

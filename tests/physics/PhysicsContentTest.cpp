// Physics components written as content: every field loads by its name, and the scene plays.

#include "physics/PhysicsFixture.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/MemorySource.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"

#include <gtest/gtest.h>

namespace trifront::testing {
namespace {

const char* kConfig = R"json({
  "tags": ["Player"], "layers": { "Default": 0, "Enemy": 9 },
  "scenes": [ { "name": "Range", "buildIndex": 0 } ]
})json";

// Both ground triangles wind so that their normals point up: for 0, 2, 1 the edges (40, 0, 40) and
// (40, 0, 0) have a cross product along +Y. The gate covers z from 4.5 to 5.5, in the player's
// path. The player's centre height 0.95 is half of 1.8 plus the skin width 0.05, so that its
// position marks the feet.
const char* kRange = R"json({ "objects": [
  { "name": "Ground", "transform": { "position": [0, 0, 0] },
    "components": [ { "type": "MeshCollider", "fields": {
        "vertices": [[-20, 0, -20], [20, 0, -20], [20, 0, 20], [-20, 0, 20]],
        "triangles": [0, 2, 1, 0, 3, 2], "walkable": true } } ] },
  { "name": "Gate", "transform": { "position": [0, 1, 5] },
    "components": [ { "type": "BoxCollider", "fields": { "size": [4, 2, 1], "isTrigger": true } },
                    { "type": "TriggerProbe" } ] },
  { "name": "Log", "layer": "Enemy", "transform": { "position": [3, 0.5, 0] },
    "components": [ { "type": "CapsuleCollider", "fields": { "radius": 0.5, "height": 4, "direction": "Z",
                                                             "center": [0, 0, 1] } } ] },
  { "name": "Ball", "transform": { "position": [-3, 4, 0] },
    "components": [ { "type": "SphereCollider", "fields": { "radius": 0.25 } },
                    { "type": "Rigidbody", "fields": { "mass": 2, "drag": 0.1, "useGravity": true,
                                                        "isKinematic": false, "freezeRotation": true,
                                                        "velocity": [0, 0, 0], "angularDrag": 0.5,
                                                        "angularVelocity": [0, 0, 0] } } ] },
  { "name": "Player", "tag": "Player", "transform": { "position": [0, 0, 0] },
    "components": [ { "type": "CharacterController", "fields": {
        "radius": 0.4, "height": 1.8, "stepOffset": 0.35, "slopeLimit": 50, "skinWidth": 0.05,
        "center": [0, 0.95, 0] } } ] }
] })json";

TEST(PhysicsContent, ASceneOfPhysicsComponentsLoadsAndPlays) {
  Engine engine;
  auto& physics = engine.AddSystem(std::make_unique<PhysicsSystem>(engine));
  ASSERT_TRUE(ContentLibrary::Install(
      engine, std::make_unique<MemorySource>(std::map<std::string, std::string, std::less<>>{
                  {"config.json", kConfig}, {"scenes/Range.json", kRange}})));
  LogCapture log;
  ASSERT_TRUE(engine.LoadSceneNow("Range"));
  EXPECT_EQ(log.ErrorCount(), 0u);
  // One collider per object; the CharacterController counts as the player's.
  EXPECT_EQ(physics.ColliderCount(), 5u);

  auto* log3 = engine.FindPath("Log")->GetComponent<CapsuleCollider>();
  EXPECT_EQ(log3->direction, CapsuleAxis::Z);
  RaycastHit hit;
  // The log's centre is at z = 1 and half its height is 2, so it reaches from z = -1 to 3. Without
  // the centre offset it would end at 2 and this ray would miss. At 2.4 the ray is still over the
  // straight part, which ends at 2.5, so the top is at 0.5 + 0.5 = 1. The layer mask keeps the
  // ground from answering the second ray at 3.1.
  ASSERT_TRUE(physics.Raycast({3, 5, 2.4f}, {0, -1, 0}, hit, kUnlimited, {LayerBit(9)}));
  EXPECT_EQ(hit.object->Name(), "Log") << "lies along z, shifted by its centre";
  EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);
  EXPECT_FALSE(physics.Raycast({3, 5, 3.1f}, {0, -1, 0}, hit, kUnlimited, {LayerBit(9)}));

  auto* player = engine.FindPath("Player")->GetComponent<CharacterController>();
  EXPECT_EQ(player->stepOffset, 0.35f);
  EXPECT_EQ(player->skinWidth, 0.05f);
  // 120 moves of 0.1 carry the player 12 m along z, through the gate and short of the mesh's edge
  // at 20. The small downward part of each move keeps it pressed to the ground. The same steps
  // give the ball two seconds to fall.
  for (int i = 0; i < 120; ++i) {
    player->Move({0, -0.05f, 0.1f});
    engine.Step(1.0 / 60);
  }
  EXPECT_TRUE(player->IsGrounded());
  EXPECT_NEAR(player->GetTransform().Position().y, 0, 0.08f);
  auto* gate = engine.FindPath("Gate")->GetComponent<TriggerProbe>();
  EXPECT_EQ(gate->Changes(), (std::vector<std::string>{"enter Player", "exit Player"}));

  auto* ball = engine.FindPath("Ball")->GetComponent<Rigidbody>();
  EXPECT_EQ(ball->mass, 2.0f);
  EXPECT_NEAR(ball->GetTransform().Position().y, 0.25f, 0.02f) << "fell onto the ground mesh";
}

}  // namespace
}  // namespace trifront::testing

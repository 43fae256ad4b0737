// A scene written as content: walkable box colliders, the mesh settings and a tuned agent,
// loaded through the content library and walked.

#include "NavTestWorld.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/MemorySource.h"
#include "platform/engine/Log.h"
#include "platform/nav/NavMeshSettings.h"

#include <gtest/gtest.h>

namespace trifront {
namespace {

const char* kConfig = R"json({
  "tags": [], "layers": { "Default": 0 },
  "scenes": [ { "name": "Yard", "buildIndex": 0 } ]
})json";

// The floor's top lies at 0, since its centre is at -0.1 and it is 0.2 thick. The wall runs from z
// -15 to 9 and the floor to z 15, so the way from the guard's side to the other leads through the
// gap between 9 and 15.
const char* kYard = R"json({ "objects": [
  { "name": "Navigation", "components": [
      { "type": "NavMeshSettings",
        "fields": { "agentRadius": 0.4, "agentHeight": 1.8, "maxClimb": 0.3, "maxSlope": 40,
                    "cellSize": 0.2, "cellHeight": 0.1 } } ] },
  { "name": "Floor", "transform": { "position": [0, -0.1, 0] },
    "components": [ { "type": "BoxCollider", "fields": { "size": [30, 0.2, 30], "walkable": true } } ] },
  { "name": "Wall", "transform": { "position": [0, 1.5, -3] },
    "components": [ { "type": "BoxCollider", "fields": { "size": [1, 3, 24], "walkable": true } } ] },
  { "name": "Guard", "transform": { "position": [-8, 0, 0] },
    "components": [ { "type": "NavMeshAgent",
                      "fields": { "speed": 5, "acceleration": 12, "angularSpeed": 360,
                                  "stoppingDistance": 1, "radius": 0.4, "height": 1.8,
                                  "isStopped": false } } ] }
] })json";

// The cache folder is declared before the engine and so outlives it. The navigation system is
// added before the scene loads, so that it is there to build the mesh.
TEST(NavContent, SceneFromContentBuildsItsMeshAndItsAgentWalks) {
  testing::TempDir cache;
  Engine engine;
  auto& nav = engine.AddSystem(std::make_unique<NavSystem>(engine, NavSystemOptions{cache.Path(), 0}));
  ASSERT_TRUE(ContentLibrary::Install(
      engine, std::make_unique<MemorySource>(std::map<std::string, std::string, std::less<>>{
                  {"config.json", kConfig}, {"scenes/Yard.json", kYard}})));
  LogCapture log;
  ASSERT_TRUE(engine.LoadSceneNow("Yard"));
  EXPECT_EQ(log.ErrorCount(), 0u);
  ASSERT_TRUE(nav.Mesh());
  // Values other than the content's would mean that the scene's settings component was ignored
  // when the mesh was built.
  EXPECT_EQ(nav.Mesh()->Settings().agentRadius, 0.4f);
  EXPECT_EQ(nav.Mesh()->Settings().cellSize, 0.2f);

  auto* guard = engine.FindPath("Guard")->GetComponent<NavMeshAgent>();
  ASSERT_TRUE(guard && guard->IsOnNavMesh());
  EXPECT_EQ(guard->speed, 5.0f);
  EXPECT_EQ(guard->stoppingDistance, 1.0f);
  ASSERT_TRUE(guard->SetDestination(testing::kEast));
  // At most 1200 steps of 1/60 s, or 20 seconds of walking; the loop ends early once the agent
  // drops its path on arrival.
  for (int i = 0; i < 1200 && guard->HasPath(); ++i) engine.Step(1.0 / 60);
  EXPECT_FALSE(guard->HasPath());
  // The guard must halt its stopping distance of 1 short of the goal, give or take 0.12.
  EXPECT_NEAR(testing::Across(guard->GetTransform().Position(), testing::kEast), 1.0f, 0.12f);
}

}  // namespace
}  // namespace trifront

// The environments' level tables in content/: each reads cleanly, counts 100 levels, and every
// place it names lies on its environment's navigation mesh, reachable from the first start,
// so no composed level puts a soldier, a start or an objective where the fight cannot go.

#include "game/GameTest.h"
#include "game/campaign/ComposedLevels.h"
#include "game/campaign/LevelTable.h"
#include "game/profile/Environments.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/FolderSource.h"
#include "platform/content/MemorySource.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/PhysicsSystem.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>

namespace trifront::testing {
namespace {

constexpr int kLevels = 100;
constexpr float kOffMesh = 0.3f;  // metres a place may lie beside the mesh

std::string Where(const Vec3& p) { return fmt::format("({}, {}, {})", p.x, p.y, p.z); }

class LevelTablesTest : public GameTest {
 protected:
  NavSystem* nav = nullptr;
  ContentLibrary* content = nullptr;

  LevelTablesTest() {
    engine.AddSystem(std::make_unique<PhysicsSystem>(engine));
    nav = &engine.AddSystem(std::make_unique<NavSystem>(engine, NavSystemOptions{folder.File("cache"), 0}));
    content = ContentLibrary::Install(engine, std::make_unique<FolderSource>(TRIFRONT_SOURCE_DIR "/content"));
  }

  // The place is on the mesh and a path leads there from `from`.
  void ExpectReachable(const Vec3& from, const Vec3& place, const std::string& what) {
    const std::optional<Vec3> on = nav->NearestPoint(place);
    ASSERT_TRUE(on) << what << " at " << Where(place) << " is nowhere near the mesh";
    EXPECT_LT(std::hypot(on->x - place.x, on->z - place.z), kOffMesh) << what << " at " << Where(place) << " is off the mesh";
    EXPECT_EQ(nav->FindPath(from, place).status, NavPathStatus::Complete) << what << " at " << Where(place) << " cannot be reached";
  }
};

TEST_F(LevelTablesTest, EveryPlaceOfEveryTableIsOnTheMeshAndReachable) {
  ASSERT_NE(content, nullptr);
  for (const EnvironmentInfo& env : Environments()) {
    SCOPED_TRACE(env.levelTable);
    Diagnostics errors;
    const std::optional<LevelTable> table = LevelTable::Read(content->Source(), env.levelTable, errors);
    ASSERT_TRUE(table) << errors.Count() << " error(s), the first: " << (errors.Ok() ? "" : errors.Errors()[0].Format());
    EXPECT_EQ(table->LevelCount(), kLevels);
    ASSERT_TRUE(engine.LoadSceneNow(env.sceneName));
    Frames();
    const Vec3 first = table->starts.begin()->second;
    for (const auto& [name, p] : table->starts) ExpectReachable(first, p, "start " + name);
    for (const auto& [name, spots] : table->areas) {
      for (const Vec3& p : spots) ExpectReachable(first, p, "a spot of area " + name);
    }
    for (const auto& [name, exit] : table->exits) {
      const float yaw = glm::radians(exit.yawDegrees);
      ExpectReachable(first, exit.position + Vec3(std::sin(yaw), 0, std::cos(yaw)) * 1.8f, "the zone of exit " + name);
    }
  }
}

TEST_F(LevelTablesTest, TheMenuCountsATablesLevelsAndNothingForATableItCannotRead) {
  EXPECT_EQ(ComposedLevels::LevelCount(engine, 1), kLevels);
  EXPECT_EQ(ComposedLevels::LevelCount(engine, 4), std::nullopt);

  Engine other;
  MemorySource files;
  files.Set("levels/tunnel.json", R"({"firstLevel": 13, "rows": 7})");
  other.AddSystem(std::make_unique<ContentLibrary>(other, std::make_unique<MemorySource>(files)));
  LogCapture log;
  EXPECT_EQ(ComposedLevels::LevelCount(other, 2), std::nullopt);
  EXPECT_TRUE(log.ContainsError("levels/tunnel.json: /rows: rows must be a JSON array")) << log.Lines().size();
}

}  // namespace
}  // namespace trifront::testing

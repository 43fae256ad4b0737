// The environments' level tables in content/: each reads cleanly, counts 100 levels, and every
// place it names lies on its environment's navigation mesh, reachable from the first start,
// so no composed level puts a soldier, a start or an objective where the fight cannot go. The
// scenes built with them hold all 300 levels in the layout the mission reads.

#include "game/GameTest.h"
#include "game/campaign/ComposedLevels.h"
#include "game/campaign/LevelComposer.h"
#include "game/campaign/LevelHandler.h"
#include "game/campaign/LevelPlacementManager.h"
#include "game/enemies/LevelEnemySpawningDetector.h"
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

// All levels of an environment, including those before its table's firstLevel, which have no row.
constexpr int kLevels = 100;
// Compared with the horizontal distance alone; a difference in height does not count.
constexpr float kOffMesh = 0.3f;  // metres a place may lie beside the mesh

// Installs the real content with physics and navigation, so tables and meshes are tested as the
// game has them. `content` stays null if the install fails, so the tests that use it assert it
// first.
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
    // A failed ASSERT here leaves only this helper, so the caller goes on and reports the other
    // bad places too.
    const std::optional<Vec3> on = nav->NearestPoint(place);
    ASSERT_TRUE(on) << what << " at " << Where(place) << " is nowhere near the mesh";
    // A place 0.2 off in both x and z is about 0.28 away and passes; 0.25 in both is about 0.35
    // and fails.
    EXPECT_LT(std::hypot(on->x - place.x, on->z - place.z), kOffMesh) << what << " at " << Where(place) << " is off the mesh";
    // The path is asked for to the place as the table has it, not to the nearest point found
    // above, and a path that stops short fails.
    EXPECT_EQ(nav->FindPath(from, place).status, NavPathStatus::Complete) << what << " at " << Where(place) << " cannot be reached";
  }
};

TEST_F(LevelTablesTest, EveryPlaceOfEveryTableIsOnTheMeshAndReachable) {
  ASSERT_NE(content, nullptr);
  for (const EnvironmentInfo& env : Environments()) {
    SCOPED_TRACE(env.levelTable);
    Diagnostics errors;
    const std::optional<LevelTable> table = LevelTable::Read(content->Source(), env.levelTable, errors);
    // The first error is read only if there is one, as indexing an empty list would be undefined.
    ASSERT_TRUE(table) << errors.Count() << " error(s), the first: " << (errors.Ok() ? "" : errors.Errors()[0].Format());
    EXPECT_EQ(table->LevelCount(), kLevels);
    // The mesh queries below depend on the loaded scene, so each environment's own scene must be
    // in place before its table is checked.
    ASSERT_TRUE(engine.LoadSceneNow(env.sceneName));
    Frames();
    // Every other place is measured from this start, so the table needs at least one.
    const Vec3 first = table->starts.begin()->second;
    for (const auto& [name, p] : table->starts) ExpectReachable(first, p, "start " + name);
    for (const auto& [name, spots] : table->areas) {
      for (const Vec3& p : spots) ExpectReachable(first, p, "a spot of area " + name);
    }
    for (const auto& [name, exit] : table->exits) {
      // Yaw 0 faces +z and yaw 90 faces +x: an exit at (10, 0, 5) with yaw 90 has its zone checked
      // at (11.8, 0, 5). The exit's own position is not checked, only this point in front of it.
      const float yaw = glm::radians(exit.yawDegrees);
      ExpectReachable(first, exit.position + Vec3(std::sin(yaw), 0, std::cos(yaw)) * 1.8f, "the zone of exit " + name);
    }
    // What the composer places besides the table's own points.
    const LevelComposer composer(*table);
    // Compose takes the row's index, not the level's number; the number for the message comes from
    // the composed level.
    for (size_t i = 0; i < table->rows.size(); ++i) {
      const ComposedLevel level = composer.Compose(i);
      if (level.objectives.scopedRifle) {
        ExpectReachable(first, level.objectives.rifleAt, fmt::format("level {}'s scoped rifle", level.level));
      }
    }
  }
}

TEST_F(LevelTablesTest, EveryEnvironmentHoldsAHundredLevelsInTheLayoutTheMissionReads) {
  ASSERT_NE(content, nullptr);
  for (const EnvironmentInfo& env : Environments()) {
    SCOPED_TRACE(env.sceneName);
    Diagnostics errors;
    const std::optional<LevelTable> table = LevelTable::Read(content->Source(), env.levelTable, errors);
    ASSERT_TRUE(table);
    // The scene is built directly and not loaded as the engine's current one, so the levels are
    // examined as the content lays them out.
    trifront::Scene scene(engine, env.sceneName, -1);
    ASSERT_TRUE(content->BuildScene(scene, errors)) << errors.Count() << " error(s)";
    LevelPlacementManager* manager = nullptr;
    scene.ForEachObject([&](SceneObject& o) {
      if (auto* m = o.GetComponent<LevelPlacementManager>()) manager = m;
    });
    ASSERT_NE(manager, nullptr);
    const auto& levels = manager->Object().Children();
    // The manager's children are its levels in order, level n at index n - 1. Both sizes are
    // asserted because the loop below indexes by them.
    ASSERT_EQ(levels.size(), size_t(kLevels));
    ASSERT_EQ(manager->bombInLevel.size(), size_t(kLevels));
    for (int n = 1; n <= kLevels; ++n) {
      SCOPED_TRACE(fmt::format("level {}", n));
      const SceneObject& level = *levels[size_t(n - 1)];
      EXPECT_FALSE(level.ActiveSelf());
      const LevelHandler* handler = level.GetComponent<LevelHandler>();
      ASSERT_NE(handler, nullptr);
      EXPECT_NE(handler->playerPos.Get(), nullptr);
      // Guards the index on the next line, which would otherwise read past the children of an
      // incomplete level.
      ASSERT_GT(level.Children().size(), size_t(LevelHandler::kSoldiersChild));
      const SceneObject& soldiers = *level.Children()[LevelHandler::kSoldiersChild];
      const int enemies = LevelHandler::CountEnemies(soldiers);
      EXPECT_GT(enemies, 0);
      // Levels before the table's first have no row to compare with; they have still passed the
      // layout checks above.
      if (n < table->firstLevel) continue;
      // With a firstLevel of 13, level 13 is row 0 and level 100 is row 87.
      const LevelRow& row = table->rows[size_t(n - table->firstLevel)];
      EXPECT_EQ(enemies, row.soldiers);
      // Each later wave hidden under the soldiers, with the trigger that shows it.
      const auto triggers = level.GetComponentsInChildren<LevelEnemySpawningDetector>(true);
      // The first wave needs no trigger: three waves give two triggers, a single wave none.
      EXPECT_EQ(triggers.size(), size_t(row.waves - 1));
      for (const LevelEnemySpawningDetector* t : triggers) {
        ASSERT_NE(t->enemies.Get(), nullptr);
        // The wave must be a direct child of the soldiers object: there it counts as a group, and
        // its hidden soldiers are part of the total compared with the row.
        EXPECT_EQ(t->enemies->Parent(), &soldiers);
        EXPECT_FALSE(t->enemies->ActiveSelf());
      }
      // A door stands for one bomb, so that only opening it completes the level.
      const int bombs = row.objective == LevelObjective::Bomb || row.objective == LevelObjective::Door ? 1
                        : row.objective == LevelObjective::TwoBombs                                    ? 2
                                                                                                       : 0;
      EXPECT_EQ(manager->bombInLevel[size_t(n - 1)], bombs);
    }
  }
}

// The load of a level: its soldiers weighted by their skill.
float Load(const LevelRow& row) { return static_cast<float>(row.soldiers) * row.skill; }

TEST_F(LevelTablesTest, TablesRiseInDifficultyAndNeighboursDiffer) {
  ASSERT_NE(content, nullptr);
  constexpr size_t kSpan = 10;  // levels averaged at each end
  for (const EnvironmentInfo& env : Environments()) {
    SCOPED_TRACE(env.levelTable);
    Diagnostics errors;
    const std::optional<LevelTable> table = LevelTable::Read(content->Source(), env.levelTable, errors);
    ASSERT_TRUE(table);
    // Keeps the two ends from overlapping: with exactly 20 rows the first sum takes rows 0 to 9
    // and the last rows 10 to 19.
    ASSERT_GE(table->rows.size(), 2 * kSpan);
    float first = 0, last = 0;
    for (size_t i = 0; i < kSpan; ++i) {
      first += Load(table->rows[i]);
      last += Load(table->rows[table->rows.size() - 1 - i]);
    }
    // Both sums cover ten levels, so comparing them is the same as comparing averages: after a
    // first sum of 40 the last must be above 60.
    EXPECT_GT(last, 1.5f * first) << "the last levels are not much harder than the first";
    // Each boss is given its health, and no boss is weaker than the one before it.
    const LevelRow* lastBoss = nullptr;
    for (const LevelRow& row : table->rows) {
      if (!row.boss) continue;
      EXPECT_GT(row.bossHealth, 0) << "level " << row.level << "'s boss has no bossHealth";
      if (lastBoss) {
        EXPECT_GE(row.bossHealth, lastBoss->bossHealth)
            << "level " << row.level << "'s boss is weaker than level " << lastBoss->level << "'s";
      }
      // Levels without a boss are passed over, so each boss is compared with the previous boss
      // however many levels lie between. Equal health is allowed.
      lastBoss = &row;
    }
    for (size_t i = 1; i < table->rows.size(); ++i) {
      const LevelRow& a = table->rows[i - 1];
      const LevelRow& b = table->rows[i];
      // Neighbours may share the objective or the areas, but not both.
      EXPECT_FALSE(a.objective == b.objective && a.areas == b.areas) << "levels " << a.level << " and " << b.level
                                                                      << " ask the same in the same places";
    }
  }
}

TEST_F(LevelTablesTest, TheMenuCountsATablesLevelsAndNothingForATableItCannotRead) {
  EXPECT_EQ(ComposedLevels::LevelCount(engine, 1), kLevels);
  // No table gives nullopt rather than 0, so a caller can tell it from a count.
  EXPECT_EQ(ComposedLevels::LevelCount(engine, 4), std::nullopt);

  // A second engine with its own library in memory, so the broken table does not touch the
  // fixture's content.
  Engine other;
  MemorySource files;
  // The JSON itself parses and firstLevel is a number; only `rows` has the wrong type, so the
  // error must name /rows.
  files.Set("levels/tunnel.json", R"({"firstLevel": 13, "rows": 7})");
  other.AddSystem(std::make_unique<ContentLibrary>(other, std::make_unique<MemorySource>(files)));
  // Must exist before LevelCount is called, since the read error is logged during that call.
  LogCapture log;
  EXPECT_EQ(ComposedLevels::LevelCount(other, 2), std::nullopt);
  EXPECT_TRUE(log.ContainsError("levels/tunnel.json: /rows: rows must be a JSON array")) << log.Lines().size();
}

}  // namespace
}  // namespace trifront::testing

// Composed levels from a small table: the same table gives the same levels, an edited row
// changes its own level only, the levels keep the layout the placement manager and the level
// handler rely on, the rules of the table's columns hold, and a bad row is reported with its
// file, row and field.

#include "game/GameTest.h"
#include "game/campaign/LevelComposer.h"
#include "game/campaign/LevelHandler.h"
#include "game/campaign/LevelPlacementManager.h"
#include "game/campaign/MissionCompleteHandler.h"
#include "game/enemies/BossAIScript.h"
#include "game/enemies/EnemyGenerator.h"
#include "game/enemies/LevelEnemySpawningDetector.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/MemorySource.h"
#include "platform/ai/SoldierHealth.h"
#include "platform/engine/FileRead.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>

namespace trifront::testing {
namespace {

using Json = nlohmann::json;

// Tables are written as JSON, changed by each test and packed with a small scene and the game's
// own config and templates into files held in memory. Some tests read the table and ask the
// composer for its plain result, others let the content library build the scene without running
// it, and the last one plays the scene in a live engine. The failure tests each break one thing
// and expect exactly one error, with no level added.
constexpr const char* kTable = "levels/pool.json";
// Has to be a scene named in the game's config.json, because the library reads that file before it
// builds.
constexpr const char* kScene = "PoolParty_Gameplay";

// Two hand-made levels, then the table's three: a one-wave level, a two-wave bomb level with
// a reward, and a three-wave level with a chosen start. The player faces +z, so the north
// start looks away from every area.
Json BaseTable() {
  // Rows count from 0 and levels from 3, so rows 0, 1 and 2 are levels 3, 4 and 5. Areas a and b
  // have four points and c has three, which limits the size of a wave there. The failure cases
  // rely on these numbers.
  return Json::parse(R"({
    "firstLevel": 3,
    "spawner": "test/Spawner",
    "skills": [{"template": "test/Grunt", "health": 80}, {"template": "test/Ace", "health": 140}],
    "starts": {"south": [0, 0, -40], "north": [0, 0, 50], "west": [-30, 0, -10]},
    "areas": {
      "a": [[-10, 0, 1], [-12, 0, 2], [-8, 0, 2], [-10, 0, 4]],
      "b": [[10, 0, 10], [12, 0, 12], [8, 0, 12], [10, 0, 14]],
      "c": [[0, 0, 30], [2, 0, 30], [-2, 0, 30]]
    },
    "rows": [
      {"level": 3, "objective": "eliminate", "soldiers": 4, "waves": 1, "areas": ["a"], "styles": "mixed", "skill": 1},
      {"level": 4, "objective": "bomb", "soldiers": 6, "waves": 2, "areas": ["a", "b"], "styles": "tactical",
       "skill": 1.5, "reward": "grenades"},
      {"level": 5, "objective": "eliminate", "soldiers": 7, "waves": 3, "areas": ["c", "a", "b"], "styles": "charge",
       "skill": 2, "start": "west"}
    ]
  })");
}

// The scene: the placement manager with its two hand-made levels, the mission-complete
// screen, the marker, a player and the selection holder for `level`.
std::string SceneFile(int level) {
  // Braces are doubled because the text goes through fmt; the single pair takes the selected
  // level. Start comes before Soldiers in each hand-made level, since the mission finds the
  // soldiers by child index. One test replaces parts of this text by exact match, so changing its
  // spacing can break that test.
  return fmt::format(R"({{"objects": [
    {{"name": "Holder", "tag": "MainDataHolder",
      "components": [{{"type": "UserStatsHolder", "fields": {{"selectedMode": 0, "selectedLevelID": {}}}}}]}},
    {{"name": "Player", "tag": "Player"}},
    {{"name": "Levels", "tag": "LevelPlacementManager",
      "components": [{{"type": "LevelPlacementManager", "fields": {{"bombInLevel": [0, 1]}}}}],
      "children": [
        {{"name": "Own1", "active": false, "components": [{{"type": "LevelHandler", "fields": {{"Player": "/Player", "playerPos": "Start"}}}}],
          "children": [{{"name": "Start"}}, {{"name": "Soldiers"}}]}},
        {{"name": "Own2", "active": false, "components": [{{"type": "LevelHandler", "fields": {{"Player": "/Player", "playerPos": "Start"}}}}],
          "children": [{{"name": "Start"}}, {{"name": "Soldiers"}}]}}
      ]}},
    {{"name": "Complete", "active": false,
      "components": [{{"type": "MissionCompleteHandler", "fields": {{"levelToGiveRewards": [2], "rewardType": [4]}}}}]}},
    {{"name": "Composer", "components": [{{"type": "ComposedLevels", "fields": {{"environment": 1, "levels": "/Levels"}}}}]}}
  ]}})",
                     level);
}

// The game's own config.json, every scene of its build list an empty file but the pool's.
MemorySource Files(const Json& table, int level = 3) {
  MemorySource files;
  const std::string config = FileRead::Whole(TRIFRONT_SOURCE_DIR "/content/config.json", 1 << 20).bytes;
  files.Set("config.json", config);
  // The last two arguments let a parse error throw and let comments in the file pass.
  const Json parsed = Json::parse(config, nullptr, true, true);
  for (const Json& s : parsed.at("scenes")) {
    files.Set(fmt::format("scenes/{}.json", s.at("name").get<std::string>()), R"({"objects": []})");
  }
  // Must follow the loop, which has just stored an empty scene under this same name.
  files.Set(fmt::format("scenes/{}.json", kScene), SceneFile(level));
  // The game's templates, for the objectives composed levels hold.
  const std::filesystem::path templates = TRIFRONT_SOURCE_DIR "/content/templates";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(templates)) {
    if (entry.path().extension() != ".json") continue;
    // The generic form uses forward slashes on each platform, so the keys match the template names
    // that the content uses.
    files.Set("templates/" + std::filesystem::relative(entry.path(), templates).generic_string(),
              FileRead::Whole(entry.path(), 1 << 20).bytes);
  }
  files.Set("templates/test/Spawner.json",
            R"({"name": "Spawner", "components": [{"type": "EnemyGenerator", "fields": {"enemyPrefab": "test/Grunt"}}]})");
  // Neither soldier template states a health, so the strength seen in the tests comes from the
  // table's skills and not from here.
  files.Set("templates/test/Grunt.json", R"({"name": "Grunt", "components": [{"type": "SoldierHealth"}]})");
  files.Set("templates/test/Ace.json", R"({"name": "Ace", "components": [{"type": "SoldierHealth"}]})");
  files.Set(kTable, table.dump(2));
  return files;
}

// Puts each error on a line of its own for a failure message; without errors the text is empty.
std::string Dump(const Diagnostics& errors) {
  std::string out;
  for (const ContentError& e : errors.Errors()) out += "\n  " + e.Format();
  return out;
}

// The scene built from the files, not live, with the errors of building it.
struct Built {
  // Declared first so that it is destroyed last: members go in reverse order, and both the library
  // and the scene are built on this engine.
  Engine engine;
  std::unique_ptr<ContentLibrary> library;
  std::unique_ptr<Scene> scene;
  Diagnostics errors;
  // Holds the result of building the scene alone; trouble while reading the config shows up in the
  // errors.
  bool ok = false;

  // The config is read before the scene is built, and both steps report into the same list, so a
  // test that counts errors sees those of both.
  explicit Built(MemorySource files) {
    library = std::make_unique<ContentLibrary>(engine, std::make_unique<MemorySource>(std::move(files)));
    library->ReadConfig(errors);
    scene = std::make_unique<Scene>(engine, kScene, -1);
    ok = library->BuildScene(*scene, errors);
  }
  // Follows the found object unchecked. It is also used after a failed build, when the hand-made
  // levels are expected to be there still.
  SceneObject& Levels() const { return *scene->Find("Levels"); }
  // Counts from 1. The checked access throws when the level was not composed, instead of reading
  // past the end.
  SceneObject& Level(int n) const { return *Levels().Children().at(static_cast<size_t>(n - 1)); }
};

// Spawners below an object, not looking inside one: the level's enemies.
std::vector<EnemyGenerator*> Spawners(const SceneObject& o) {
  // Walks the children directly, so hidden waves are included. It stops at an object with a
  // generator, so one nested below it is not counted again, and it does not test the object passed
  // in.
  std::vector<EnemyGenerator*> out;
  for (const auto& child : o.Children()) {
    if (auto* g = child->GetComponent<EnemyGenerator>()) {
      out.push_back(g);
    } else {
      for (EnemyGenerator* inner : Spawners(*child)) out.push_back(inner);
    }
  }
  return out;
}

TEST(LevelComposer, TheSameTableGivesTheSameLevelsAndAnEditedRowChangesOnlyItsLevel) {
  const Json table = BaseTable();
  // Builds the scene once to prove that the table is accepted, then reads the table again and
  // turns each composed row into JSON text. Comparing text catches a difference in any field that
  // is written out.
  auto levelsOf = [](const Json& t) {
    Built built(Files(t));
    EXPECT_TRUE(built.ok) << Dump(built.errors);
    Diagnostics errors;
    const MemorySource files = Files(t);
    const std::optional<LevelTable> parsed = LevelTable::Read(files, kTable, errors);
    EXPECT_TRUE(parsed) << Dump(errors);
    std::vector<std::string> levels;
    // A table that cannot be read gives an empty list, so the callers' comparisons fail instead of
    // following an empty optional.
    if (!parsed) return levels;
    const LevelComposer composer(*parsed);
    for (size_t i = 0; i < parsed->rows.size(); ++i) levels.push_back(composer.LevelObject(composer.Compose(i)).dump());
    return levels;
  };
  const std::vector<std::string> first = levelsOf(table);
  // The whole chain runs a second time from fresh files, so a result that depended on leftover
  // state would show up here.
  EXPECT_EQ(levelsOf(table), first);

  Json edited = table;
  // Row 1 is level 4, which goes from six soldiers to five. If all rows drew from one running
  // random sequence, the missing soldier would shift the draws of level 5 as well, which is what
  // the check on the last entry rules out.
  edited["rows"][1]["soldiers"] = 5;
  const std::vector<std::string> after = levelsOf(edited);
  ASSERT_EQ(after.size(), first.size());
  EXPECT_EQ(after[0], first[0]);
  EXPECT_NE(after[1], first[1]);
  EXPECT_EQ(after[2], first[2]);

  // Another seed draws other places and strengths for the same rows.
  Json reseeded = table;
  // The base table names no seed, so this compares seed 2 with the default. The whole lists are
  // compared, so one changed level is enough.
  reseeded["seed"] = 2;
  EXPECT_NE(levelsOf(reseeded), first);
}

TEST(LevelComposer, ComposedLevelsFollowTheHandMadeOnesWithTheLayoutTheMissionReadsThem) {
  Built built(Files(BaseTable()));
  ASSERT_TRUE(built.ok) << Dump(built.errors);
  const SceneObject& levels = built.Levels();
  ASSERT_EQ(levels.Children().size(), 5u);
  EXPECT_EQ(levels.Children()[1]->Name(), "Own2");
  // The first two entries are the scene's own. The other three come from the rows: eliminate gives
  // 0, bomb gives 1, eliminate gives 0.
  EXPECT_EQ(levels.GetComponent<LevelPlacementManager>()->bombInLevel, (std::vector<int>{0, 1, 0, 1, 0}));

  const int soldiers[] = {4, 6, 7};
  const size_t waves[] = {1, 2, 3};
  for (int n = 3; n <= 5; ++n) {
    SCOPED_TRACE(fmt::format("level {}", n));
    const SceneObject& level = built.Level(n);
    // Levels are built switched off, like the hand-made ones, and wait for the mission to start
    // one.
    EXPECT_FALSE(level.ActiveSelf());
    const auto* handler = level.GetComponent<LevelHandler>();
    ASSERT_NE(handler, nullptr);
    ASSERT_GE(level.Children().size(), 2u);
    // The start is child 0 and the soldiers have a fixed child index, so a piece inserted ahead of
    // them would break the layout.
    EXPECT_EQ(handler->playerPos.Get(), level.Children()[0].get());
    const SceneObject& group = *level.Children()[LevelHandler::kSoldiersChild];
    // Counts the spawners of all waves together, the hidden ones too, because the table's number
    // is for the whole level.
    EXPECT_EQ(static_cast<int>(Spawners(group).size()), soldiers[n - 3]);
    // Every wave after the first is a hidden group that one trigger shows.
    const auto detectors = level.GetComponentsInChildren<LevelEnemySpawningDetector>(true);
    // A level with one wave has no trigger at all, and three waves need two.
    ASSERT_EQ(detectors.size(), waves[n - 3] - 1);
    for (const LevelEnemySpawningDetector* d : detectors) {
      const SceneObject* wave = d->enemies.Get();
      ASSERT_NE(wave, nullptr);
      // The hidden group must hang below the soldiers' group, or its enemies would be missing from
      // the count taken there.
      EXPECT_EQ(wave->Parent(), &group);
      EXPECT_FALSE(wave->ActiveSelf());
      EXPECT_FALSE(Spawners(*wave).empty());
    }
  }
  // Rewards join the hand-made ones on the mission-complete screen.
  const auto& screen = *built.scene->Find("Complete")->GetComponent<MissionCompleteHandler>();
  // The two lists are read side by side: level 2 keeps its reward 4, and level 4 is appended with
  // 0, the number for grenades.
  EXPECT_EQ(screen.levelToGiveRewards, (std::vector<int>{2, 4}));
  EXPECT_EQ(screen.rewardType, (std::vector<int>{4, 0}));
}

TEST(LevelComposer, ColumnsGiveTheirSharesOfStrengthStyleAndWaves) {
  Diagnostics errors;
  const MemorySource files = Files(BaseTable());
  const std::optional<LevelTable> table = LevelTable::Read(files, kTable, errors);
  ASSERT_TRUE(table) << Dump(errors);
  const LevelComposer composer(*table);

  // Level 4: 6 soldiers in waves of 3 and 3, skill 1.5 makes half of them the stronger
  // kind, all tactical; the second wave is woken in the middle of the first one's area.
  const ComposedLevel four = composer.Compose(1);
  ASSERT_EQ(four.waves.size(), 2u);
  EXPECT_EQ(four.waves[0].soldiers.size(), 3u);
  EXPECT_EQ(four.waves[1].soldiers.size(), 3u);
  int aces = 0;
  for (const ComposedWave& w : four.waves) {
    for (const ComposedSoldier& s : w.soldiers) {
      aces += s.soldierTemplate == "test/Ace";
      // Health follows the template in the table's skills, so a strong soldier with a weak one's
      // health would be caught.
      EXPECT_EQ(s.health, s.soldierTemplate == "test/Ace" ? 140 : 80);
      // In these plans 1 stands for a tactical soldier and 0 for a charging one.
      EXPECT_EQ(s.aiId, 1);
    }
  }
  // The part of the skill above 1 is the share of the second kind: 0.5 of six soldiers is three.
  EXPECT_EQ(aces, 3);
  // Area a averages (-10, 0, 2.25), and this is the closest of its four points to that, 1.25 m
  // away. The trigger thus stands on a listed point and not on a bare average that might be off
  // the floor.
  EXPECT_EQ(four.waves[1].trigger, Vec3(-10, 0, 1));
  EXPECT_EQ(four.bombs, 1);
  // Of the starts that look over the fight, the one farthest from the first wave, unless the
  // row names one; north is farther from area a, but behind it.
  EXPECT_EQ(four.startName, "south");
  // From the middle of area a, west is about 23 m away, south about 43 and north about 49. North
  // drops out because it stands at z 50 looking towards +z, with the area behind it, so south is
  // the farthest left.
  EXPECT_EQ(composer.Compose(0).startName, "south");
  const ComposedLevel five = composer.Compose(2);
  // West is named in the row, and a named start is taken without comparing distances.
  EXPECT_EQ(five.startName, "west");
  EXPECT_EQ(five.start, Vec3(-30, 0, -10));
  // 7 soldiers in 3 waves: 3, 2, 2, each on spots of its own area, all charging.
  ASSERT_EQ(five.waves.size(), 3u);
  // Seven over three is two with one left over, and the extra soldier goes to the earliest wave.
  const size_t sizes[] = {3, 2, 2};
  for (size_t w = 0; w < 3; ++w) {
    EXPECT_EQ(five.waves[w].soldiers.size(), sizes[w]);
    std::vector<Vec3> seen;
    for (const ComposedSoldier& s : five.waves[w].soldiers) {
      EXPECT_EQ(s.aiId, 0);
      EXPECT_EQ(s.soldierTemplate, "test/Ace");
      const auto& spots = table->areas.at(five.waves[w].area);
      // The comparison is exact, so a soldier must stand on a point just as the table lists it,
      // without any shift.
      EXPECT_NE(std::find(spots.begin(), spots.end(), s.position), spots.end());
      EXPECT_EQ(std::find(seen.begin(), seen.end(), s.position), seen.end()) << "two soldiers on one spot";
      // The list starts empty for each wave, so this checks for shared spots within a wave only.
      seen.push_back(s.position);
    }
  }
  // A mixed level is half tactical, half charging.
  const ComposedLevel three = composer.Compose(0);
  int tactical = 0;
  // Adding the numbers counts the tactical soldiers only because charging is 0 and tactical is 1;
  // a level that also used behaviour 2 would need a real count.
  for (const ComposedSoldier& s : three.waves[0].soldiers) tactical += s.aiId;
  EXPECT_EQ(tactical, 2);
}

// Lists only what the objective itself places; the test adds the boss to the expected names.
struct ObjectiveCase {
  const char* objective;
  int waves;
  int bombs;                          // bombInLevel
  std::vector<std::string> objects;  // under the level's Objectives, in order
};

TEST(LevelComposer, EachObjectiveKindPlacesItsPiecesAndItsBombEntry) {
  const std::vector<ObjectiveCase> cases = {
      {"eliminate", 2, 0, {}},
      {"bomb", 2, 1, {"BombSpot1", "DetonationSpot"}},
      {"bombs", 2, 2, {"BombSpot1", "BombSpot2", "DetonationSpot"}},
      {"bombs", 1, 2, {"BombSpot1", "BombSpot2", "DetonationSpot"}},
      {"door", 2, 1, {"ExitDoor"}},
      {"keys", 2, 0, {"Key1"}},
      {"waypoints", 2, 0, {"Route"}},
      {"sniper", 2, 0, {"ScopedRifle"}},
  };
  for (const ObjectiveCase& c : cases) {
    SCOPED_TRACE(fmt::format("{} in {} wave(s)", c.objective, c.waves));
    Json table = BaseTable();
    // Each inner pair starts with a string, so the library makes this an object keyed by exit
    // name. Only the door row needs exits, but they are set for all cases to keep the tables
    // alike.
    table["exits"] = {{"gate", {0, 0, -45, 0}}, {"back", {0, 0, 45, 180}}};
    Json& row = table["rows"][1];
    row["objective"] = c.objective;
    row["waves"] = c.waves;
    // The number of areas has to match the number of waves, or the table would be refused before
    // any objective is placed.
    row["areas"] = c.waves == 1 ? Json{"b"} : Json{"a", "b"};
    // Four soldiers fit both shapes: a single wave fills the four points of area b, and two waves
    // take two each.
    row["soldiers"] = 4;
    row["boss"] = true;
    Built built(Files(table));
    ASSERT_TRUE(built.ok) << Dump(built.errors);
    // Index 3 is level 4, after the two hand-made entries and level 3. A door also gives an entry
    // of 1, so the number does not stand for bombs alone.
    EXPECT_EQ(built.Levels().GetComponent<LevelPlacementManager>()->bombInLevel[3], c.bombs);
    const SceneObject* objectives = built.Level(4).FindChild("Objectives");
    ASSERT_NE(objectives, nullptr);
    std::vector<std::string> names;
    for (const auto& child : objectives->Children()) names.push_back(child->Name());
    std::vector<std::string> expected = c.objects;
    // The boss comes after the objective's own pieces, and names are compared in order.
    expected.push_back("Boss");
    EXPECT_EQ(names, expected);
    // Every spawned soldier of a sniper level keeps its post.
    if (std::string_view(c.objective) == "sniper") {
      for (const EnemyGenerator* g : Spawners(*built.Level(4).Children()[LevelHandler::kSoldiersChild])) {
        EXPECT_EQ(g->behaviour_ID, 2);
      }
    }
  }
}

TEST(LevelComposer, ABossRowGivesItsBossTheHealthOfItsColumnAndOtherwiseTheTemplates) {
  Json table = BaseTable();
  table["rows"][1]["boss"] = true;
  table["rows"][1]["bossHealth"] = 320;
  table["rows"][2]["boss"] = true;
  Built built(Files(table));
  ASSERT_TRUE(built.ok) << Dump(built.errors);
  const auto bossOf = [&](int n) -> const BossAIScript* {
    const auto bosses = built.Level(n).GetComponentsInChildren<BossAIScript>(true);
    // Two bosses give null just as none does, so a doubled boss fails the checks below.
    return bosses.size() == 1 ? bosses.front() : nullptr;
  };
  EXPECT_EQ(bossOf(3), nullptr);
  ASSERT_NE(bossOf(4), nullptr);
  EXPECT_FLOAT_EQ(bossOf(4)->health, 320);
  // The expected health is read from the game's own template, so retuning the boss does not break
  // this test.
  const Json boss = Json::parse(FileRead::Whole(TRIFRONT_SOURCE_DIR "/content/templates/objectives/Boss.json", 1 << 20).bytes,
                                nullptr, true, true);
  float own = 0;
  for (const Json& c : boss.at("components")) {
    if (c.at("type") == "BossAIScript") own = c.at("fields").at("health").get<float>();
  }
  // Zero means that the component was not found; without this check a wrong expectation could
  // reach the comparison.
  ASSERT_GT(own, 0);
  ASSERT_NE(bossOf(5), nullptr);
  EXPECT_FLOAT_EQ(bossOf(5)->health, own);
}

// The pointer is a JSON pointer whose row index counts from 0, while the reason names the level,
// so "/rows/1" goes with level 4.
struct BadRow {
  const char* what;
  std::function<void(Json&)> edit;
  const char* pointer;
  const char* reason;  // a part of it
};

TEST(LevelComposer, ABadRowIsReportedWithItsFileRowAndFieldAndTheSceneDoesNotLoad) {
  // Each edit must leave the other rules intact, since exactly one error is allowed. Ten soldiers
  // in three waves, for example, split into 4, 3 and 3, and only the first is too many for area c
  // with its three points.
  const std::vector<BadRow> cases = {
      {"no soldiers", [](Json& t) { t["rows"][1]["soldiers"] = 0; }, "/rows/1/soldiers",
       "level 4: soldiers must be 1 to 40, not 0"},
      {"an unknown objective", [](Json& t) { t["rows"][1]["objective"] = "bombz"; }, "/rows/1/objective",
       "level 4: objective must be one of \"eliminate\""},
      {"an unknown area", [](Json& t) { t["rows"][1]["areas"][1] = "zz"; }, "/rows/1/areas/1",
       "level 4: area 'zz' is not one of the table's areas"},
      {"fewer areas than waves", [](Json& t) { t["rows"][1]["areas"] = {"a"}; }, "/rows/1/areas",
       "level 4: 2 wave(s) need 2 area(s)"},
      {"one area for two waves", [](Json& t) { t["rows"][1]["areas"] = {"a", "a"}; }, "/rows/1/areas/1",
       "level 4: area 'a' is named twice"},
      {"a wave larger than its area", [](Json& t) { t["rows"][2]["soldiers"] = 10; }, "/rows/2/areas/0",
       "level 5: wave 1 puts 4 soldiers in area 'c', which has 3 points"},
      {"a skill the table lacks", [](Json& t) { t["rows"][1]["skill"] = 3; }, "/rows/1/skill",
       "level 4: skill must be 1 to 2"},
      {"a row out of order", [](Json& t) { t["rows"][1]["level"] = 7; }, "/rows/1/level", "row 1 is level 4"},
      {"a misspelt column", [](Json& t) { t["rows"][1]["soldier"] = 3; }, "/rows/1/soldier", "unknown key 'soldier'"},
      {"a missing column", [](Json& t) { t["rows"][1].erase("skill"); }, "/rows/1", "missing key 'skill'"},
      {"an unknown reward", [](Json& t) { t["rows"][1]["reward"] = "gold"; }, "/rows/1/reward",
       "level 4: reward must be one of"},
      {"an unknown start", [](Json& t) { t["rows"][2]["start"] = "east"; }, "/rows/2/start",
       "level 5: start 'east' is not one of the table's starts"},
      {"a start behind the fight", [](Json& t) { t["rows"][2]["start"] = "north"; }, "/rows/2/start",
       "level 5: start 'north' looks away from the fight"},
      {"a fight no start looks over", [](Json& t) {
         // South, the best placed of the three starts, still has the middle of this area 60 m to
         // the side and half a metre behind it, just over 90 degrees off the view.
         t["areas"]["side"] = {{60, 0, -40}, {60, 0, -41}};
         t["rows"][0]["areas"] = {"side"};
         // The new area has two points, so the row's four soldiers would bring up the error about
         // a wave too large for its area.
         t["rows"][0]["soldiers"] = 2;
       },
       "/rows/0/areas", "level 3: no start looks over the fight"},
      {"more waves than soldiers", [](Json& t) { t["rows"][2]["soldiers"] = 2; }, "/rows/2/waves",
       "level 5: 3 waves need at least 3 soldiers"},
      {"rows beyond the last level", [](Json& t) {
         // Adds 96 rows to the three there are. Level 3 plus 98 more levels ends at 101, one past
         // the limit.
         for (int level = 6; level <= 101; ++level) {
           Json row = t["rows"][0];
           // Copies need their own number, or the rule about the order of rows would be broken as
           // well.
           row["level"] = level;
           t["rows"].push_back(row);
         }
       },
       "/rows", "99 rows from level 3 reach level 101: the level selection ends at 100"},
      {"a boss without health", [](Json& t) { t["rows"][1]["boss"] = true; t["rows"][1]["bossHealth"] = 0; },
       "/rows/1/bossHealth", "level 4: bossHealth must be 1 to 10000, not 0"},
      {"boss health on a level without a boss", [](Json& t) { t["rows"][1]["bossHealth"] = 400; }, "/rows/1/bossHealth",
       "level 4: bossHealth needs \"boss\": true"},
      {"a door level without exits", [](Json& t) { t["rows"][1]["objective"] = "door"; }, "/rows/1/objective",
       "level 4: a door level needs the table's exits"},
      {"a soldier template that does not exist", [](Json& t) { t["skills"][1]["template"] = "test/Nobody"; },
       "/skills/1/template", "test/Nobody"},
      {"a table that does not follow the scene's levels", [](Json& t) {
         t["firstLevel"] = 4;
         // The rows move along with the first level, so they stay in order and only the mismatch
         // with the scene is left.
         for (Json& row : t["rows"]) row["level"] = row["level"].get<int>() + 1;
       },
       "/firstLevel", "has 2 levels of its own, so its table starts at level 3, not 4"},
  };
  for (const BadRow& c : cases) {
    SCOPED_TRACE(c.what);
    Json table = BaseTable();
    c.edit(table);
    Built built(Files(table));
    EXPECT_FALSE(built.ok);
    // A fatal check, because the next line takes the first error and must not do so on an empty
    // list.
    ASSERT_EQ(built.errors.Count(), 1u) << Dump(built.errors);
    const ContentError& e = built.errors.Errors().front();
    EXPECT_EQ(e.file, kTable);
    EXPECT_EQ(e.jsonPath, c.pointer);
    // Only a part of the message is compared, which leaves the rest of its wording free to change.
    EXPECT_NE(e.reason.find(c.reason), std::string::npos) << e.reason;
    // Nothing of a bad table is composed.
    EXPECT_EQ(built.Levels().Children().size(), 2u);
  }
}

// The replaced text must appear in the scene file exactly as written here, and the first place
// where it appears is the one changed.
struct BadScene {
  const char* what;
  const char* from;  // a part of the scene file, replaced by `to`
  const char* to;
  const char* reason;
};

TEST(LevelComposer, AMarkerOrPlacementManagerTheTableCannotUseIsReportedInTheSceneFile) {
  const std::vector<BadScene> cases = {
      {"an environment that does not exist", R"("environment": 1)", R"("environment": 7)",
       "ComposedLevels on '/Composer': environment must be 1 to 3, not 7"},
      {"levels that are not the placement manager's", R"("levels": "/Levels")", R"("levels": "/Player")",
       "ComposedLevels on '/Composer': levels must be the object with the LevelPlacementManager"},
      {"a bomb entry short for the hand-made levels", R"("bombInLevel": [0, 1])", R"("bombInLevel": [0])",
       "'/Levels': bombInLevel has 1 entries for the scene's 2 levels"},
  };
  for (const BadScene& c : cases) {
    SCOPED_TRACE(c.what);
    MemorySource files = Files(BaseTable());
    std::string scene = SceneFile(3);
    const size_t at = scene.find(c.from);
    // Stops the test when the scene text no longer holds the searched part; otherwise an unchanged
    // scene would be tested as the bad one.
    ASSERT_NE(at, std::string::npos);
    scene.replace(at, std::string_view(c.from).size(), c.to);
    // Takes the place of the scene stored by the helper, while the table stays valid, so the fault
    // lies in the scene alone.
    files.Set(fmt::format("scenes/{}.json", kScene), scene);
    Built built(std::move(files));
    EXPECT_FALSE(built.ok);
    ASSERT_EQ(built.errors.Count(), 1u) << Dump(built.errors);
    const ContentError& e = built.errors.Errors().front();
    // The error has to point to the scene file, where the wrong value stands, and not to the
    // table.
    EXPECT_EQ(e.file, fmt::format("scenes/{}.json", kScene));
    EXPECT_NE(e.reason.find(c.reason), std::string::npos) << e.reason;
    EXPECT_EQ(built.Levels().Children().size(), 2u) << "nothing is composed";
  }
}

// Adds nothing to the shared fixture but a name for this group; only the test below needs a
// running engine and its frames.
class LevelComposerLive : public GameTest {};

TEST_F(LevelComposerLive, AComposedLevelStartsLikeAHandMadeOne) {
  // The 3 goes into the selection holder, so the mission starts the first composed level, which is
  // row 0 of the table.
  ASSERT_NE(ContentLibrary::Install(engine, std::make_unique<MemorySource>(Files(BaseTable(), 3))), nullptr);
  ASSERT_TRUE(engine.LoadSceneNow(kScene));
  // The level has to come up and its spawners have to run before soldiers can be counted.
  Frames(3);
  SceneObject* level = engine.FindPath("Levels/Level_3");
  ASSERT_NE(level, nullptr);
  EXPECT_TRUE(level->ActiveSelf());
  // The composed start was taken over by the mission: the player, who has no position of their own
  // in the scene file, now stands exactly on it.
  EXPECT_EQ(engine.FindPath("Player")->GetTransform().Position(), level->FindChild("Start")->GetTransform().Position());
  auto* manager = LevelPlacementManager::Find(engine);
  ASSERT_NE(manager, nullptr);
  // The four spawners are counted as enemies in the same way as soldiers placed by hand.
  EXPECT_EQ(manager->remainingEnemy, 4);
  EXPECT_EQ(manager->remainingBomb, 0);
  // Each spawner made its soldier of the table's strength.
  int spawned = 0;
  for (SoldierHealth* health : engine.FindObjectsOfType<SoldierHealth>()) {
    ++spawned;
    // Skill 1 uses the first kind only, so all four soldiers have its 80.
    EXPECT_FLOAT_EQ(health->health, 80);
  }
  EXPECT_EQ(spawned, 4);
}

}  // namespace
}  // namespace trifront::testing

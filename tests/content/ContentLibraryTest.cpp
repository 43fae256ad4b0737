// The library in the engine: the build list registered as scenes, Config as a service,
// scenes built when loaded, every error of a load reported at once.

#include "ContentKit.h"
#include "platform/content/MemorySource.h"
#include "platform/engine/Log.h"
#include "support/JsonErrorCase.h"
#include "support/Recorder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace trifront::testing {
namespace {

// Reuses the shared config but swaps its build list. It keeps the text before the first "scenes"
// key, then writes that key again with the given JSON and closes the object. Whatever follows the
// key in kConfig is dropped, so "scenes" has to be its last top-level key. Were the key absent,
// find would give npos, substr would keep the whole text, and the result would not parse.
std::string ConfigWithScenes(const std::string& scenes) {
  std::string config = ContentKit::kConfig;
  const size_t from = config.find(R"("scenes")");
  return config.substr(0, from) + R"("scenes": )" + scenes + "\n}";
}

// The map is taken by value so that callers can write the files as a braced list, and it is then
// moved into the source.
std::unique_ptr<MemorySource> Files(std::map<std::string, std::string, std::less<>> files) {
  return std::make_unique<MemorySource>(std::move(files));
}

// The build list names Menu (index 1) before Boot (index 0), so the checks on SceneList show that
// the order comes from buildIndex and not from the position in the file.
TEST(ContentLibrary, RegistersTheBuildListAndBuildsScenesWhenTheyLoad) {
  // The journal is shared by the whole test program. Entries left by an earlier test could
  // otherwise mix with the ones compared below.
  Recorder::Journal().clear();
  Engine engine;
  ContentLibrary* content = ContentLibrary::Install(engine, Files({
      {"config.json", ConfigWithScenes(R"([{ "name": "Menu", "buildIndex": 1 }, { "name": "Boot", "buildIndex": 0 }])")},
      {"scenes/Boot.json", R"({ "objects": [{ "name": "Start", "components": [{ "type": "Recorder", "fields": { "label": "boot" } }] }] })"},
      {"scenes/Menu.json", R"({ "objects": [{ "name": "Panel", "active": false },
                                            { "name": "Menu", "components": [{ "type": "Recorder", "fields": { "label": "menu" } }] }] })"},
  }));
  ASSERT_NE(content, nullptr);
  ASSERT_EQ(engine.SceneList().size(), 2u);
  EXPECT_EQ(engine.SceneList()[0].name, "Boot");
  EXPECT_EQ(engine.SceneList()[1].name, "Menu");
  EXPECT_EQ(engine.FindScene(1)->name, "Menu");
  // Compares addresses: the service has to be the library's own Config, not a copy of it.
  ASSERT_EQ(engine.GetService<Config>(), &content->GetConfig());

  ASSERT_TRUE(engine.LoadSceneNow("Boot"));
  // No frame has run yet, so "start" is still absent here. It appears in the longer list further
  // down, after StepFrames.
  EXPECT_EQ(Lifecycle("boot"), (std::vector<std::string>{"create", "enable"}));
  auto load = engine.LoadSceneAsync(1);
  ASSERT_NE(load, nullptr);
  // The asynchronous load needs frames to make progress, and three are enough for it to finish.
  // Boot gets its "start" within them, before the change of scene disables and destroys it.
  engine.StepFrames(3, 1.0 / 60);
  EXPECT_TRUE(load->isDone);
  EXPECT_FALSE(load->failed);
  EXPECT_EQ(engine.ActiveScene()->Name(), "Menu");
  EXPECT_EQ(Lifecycle("boot"), (std::vector<std::string>{"create", "enable", "start", "disable", "destroy"}));
  // FindPath has to return inactive objects too, because Panel is declared with "active": false
  // and its result is dereferenced directly.
  EXPECT_FALSE(engine.FindPath("Panel")->ActiveInHierarchy());
  EXPECT_TRUE(engine.FindPath("Menu")->ActiveInHierarchy());
}

// Each object in Bad breaks in a different way, apart from Five, whose reference is valid. The
// load has to carry on past each fault, report them together and leave Good as the active scene.
TEST(ContentLibrary, ABrokenSceneReportsEveryErrorAndTheEngineStaysWhereItWas) {
  Engine engine;
  ContentLibrary* content = ContentLibrary::Install(engine, Files({
      {"config.json", ConfigWithScenes(R"([{ "name": "Good", "buildIndex": 0 }, { "name": "Bad", "buildIndex": 1 }])")},
      {"scenes/Good.json", R"({ "objects": [{ "name": "Fine" }] })"},
      {"templates/Crate.json", R"({ "name": "Crate", "components": [{ "type": "Probe", "fields": { "count": true } }] })"},
      {"scenes/Bad.json", R"({ "objects": [
          { "name": "One", "components": [{ "type": "Nope" }] },
          { "name": "Two", "components": [{ "type": "Probe", "fields": { "target": "/Missing", "mood": "Glad" } }] },
          { "template": "Crate" },
          { "name": "Three", "tag": "Nobody", "children": [{ "name": "Four", "layer": -1 }] },
          { "name": "Five", "components": [{ "type": "Probe", "fields": { "partner": "/Two" } }] }
      ] })"},
  }));
  ASSERT_NE(content, nullptr);
  ASSERT_TRUE(engine.LoadSceneNow("Good"));

  // Capture starts after Good has loaded, so the counts and line positions below belong to the
  // load of Bad alone.
  LogCapture log;
  EXPECT_FALSE(engine.LoadSceneNow("Bad"));
  EXPECT_EQ(engine.ActiveScene()->Name(), "Good");
  // The order matters because lines are compared by position. Errors found while building objects
  // come first, in document order, with a template's error under the template's own file. The bad
  // target of object 1 comes last, since references are resolved only once the objects exist.
  const std::vector<std::string> expected = {
      "(memory)/scenes/Bad.json: /objects/0/components/0/type: unknown component type 'Nope'",
      "(memory)/scenes/Bad.json: /objects/1/components/0/fields/mood: 'Glad' is not a value of Mood",
      "(memory)/templates/Crate.json: /components/0/fields/count: expected an integer, got true",
      "(memory)/scenes/Bad.json: /objects/3/tag: unknown tag 'Nobody'",
      "(memory)/scenes/Bad.json: /objects/3/children/0/layer: layer -1 is outside 0..31",
      "(memory)/scenes/Bad.json: /objects/1/components/0/fields/target: no object '/Missing'",
  };
  // Stops the test before the loop would index past the captured lines.
  ASSERT_GE(log.ErrorCount(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    // rfind with position 0 can match only at the start of the line, so this is a prefix test.
    // Text after the expected part is allowed.
    EXPECT_EQ(log.Lines()[i].text.rfind(expected[i], 0), 0u) << log.Lines()[i].text << "\nwanted: " << expected[i];
  }
  // Five's reference to Two's Probe is fine: Two exists even though one of its fields was wrong.
  EXPECT_EQ(log.ErrorCount(), expected.size() + 1);  // and the engine's "could not be built"
  EXPECT_TRUE(log.ContainsError("scene 'Bad' could not be built"));
}

TEST(ContentLibrary, ConfigValuesAreReadIntoTheService) {
  ContentKit kit;
  // Library() reads the config on its first call and fills configErrors, so the errors are worth
  // checking only after this line.
  const Config& c = kit.Library().GetConfig();
  ASSERT_TRUE(kit.configErrors.Ok());
  EXPECT_EQ(c.tags, (std::vector<std::string>{"Player", "Enemy"}));
  EXPECT_EQ(c.layers.at("UI"), 5);
  ASSERT_EQ(c.scenes.size(), 1u);
  EXPECT_EQ(c.scenes[0].name, "Test");
}

TEST(ContentLibrary, IgnoredLayerPairsAreReadByNameOrNumberAndAreOptional) {
  // The temporary kit lives until the end of the full statement, long enough to check the list.
  // The stock config has no "layerCollisions" key, which must give an empty list and not an error.
  EXPECT_TRUE(ContentKit().Library().GetConfig().ignoredLayerCollisions.empty());
  nlohmann::json config = nlohmann::json::parse(ContentKit::kConfig);
  config["layerCollisions"] = nlohmann::json::parse(R"({ "ignore": [["UI", "Default"], [5, 31]] })");
  ContentKit kit;
  kit.Set("config.json", config.dump());
  const Config& c = kit.Library().GetConfig();
  ASSERT_TRUE(kit.configErrors.Ok()) << Dump(kit.configErrors);
  // Names become numbers and each pair keeps its written order: ["UI", "Default"] gives {5, 0},
  // not {0, 5}. The second pair shows that 31, the upper bound, is accepted.
  EXPECT_EQ(c.ignoredLayerCollisions, (std::vector<std::pair<int, int>>{{5, 0}, {5, 31}}));
}

// Each row holds a test name, the JSON pointer to edit, the new value as JSON text, the path the
// error must carry and a part of its reason. Several rows depend on kConfig: "/layers/Water" set
// to 5 collides with UI, which already has 5, and build index 1 is out of range because a single
// scene allows only 0..0.
const JsonErrorCase kConfigCases[] = {
    {"MissingKey", "/tags", "", "", "missing key 'tags'"},
    {"UnknownKey", "/fill", "true", "/fill", "unknown key 'fill'"},
    {"SectionOfALayerNotLinked", "/store", R"({ "address": "https://example.com" })", "/store", "unknown key 'store'"},
    {"TagTwice", "/tags/1", R"("Player")", "/tags/1", "tag 'Player' is declared twice"},
    {"LayerNamedTwice", "/layers/Water", "5", "/layers/Water", "layer 5 already has a name"},
    {"BuildIndexGap", "/scenes/0/buildIndex", "1", "/scenes/0/buildIndex", "build index 1 is outside 0..0"},
    {"SceneNameWithPath", "/scenes/0/name", R"("../Test")", "/scenes/0/name", "cannot be a scene name"},
    {"SceneWithoutFile", "/scenes/0/name", R"("Elsewhere")", "/scenes/0/name",
     "scene 'Elsewhere' has no file scenes/Elsewhere.json"},
    {"EmptyBuildList", "/scenes", "[]", "/scenes", "needs at least one scene"},
    {"IgnoredUnknownLayer", "/layerCollisions", R"({ "ignore": [["UI", "Nope"]] })", "/layerCollisions/ignore/0/1",
     "unknown layer 'Nope'"},
    {"IgnoredLayerNotANameOrNumber", "/layerCollisions", R"({ "ignore": [[true, 0]] })", "/layerCollisions/ignore/0/0",
     "expected a layer name or a number 0..31, got true"},
    {"IgnoredLayerOutOfRange", "/layerCollisions", R"({ "ignore": [[0, 32]] })", "/layerCollisions/ignore/0/1",
     "layer 32 is outside 0..31"},
    {"IgnoredNotAPair", "/layerCollisions", R"({ "ignore": [["UI"]] })", "/layerCollisions/ignore/0",
     "expected a pair of layers [a, b], got an array of 1"},
    {"IgnoredNotAList", "/layerCollisions", R"({ "ignore": "UI" })", "/layerCollisions/ignore", "must be a JSON array"},
    {"LayerCollisionsUnknownKey", "/layerCollisions", R"({ "ignore": [], "only": [] })", "/layerCollisions/only",
     "unknown key 'only'"},
};

class ConfigErrors : public ::testing::TestWithParam<JsonErrorCase> {};

// One edit must give one error. A second message caused by the same mistake fails the case as
// surely as a missing one.
TEST_P(ConfigErrors, ReportExactlyTheirError) {
  const JsonErrorCase& c = GetParam();
  ContentKit kit;
  // The stock config is parsed afresh for each case, so one edit cannot leak into the next. Set
  // has to come before Library(), which reads the file.
  kit.Set("config.json", Edited(nlohmann::json::parse(ContentKit::kConfig), c).dump());
  kit.Library();
  ASSERT_EQ(kit.configErrors.Count(), 1u) << Dump(kit.configErrors);
  const ContentError& e = kit.configErrors.Errors()[0];
  EXPECT_EQ(e.file, "config.json");
  EXPECT_EQ(e.jsonPath, c.jsonPath);
  // Looks for the row's reason as a substring, so a row may quote only the telling part of a
  // longer message.
  EXPECT_NE(e.reason.find(c.reason), std::string::npos) << e.reason;
}

// CaseName supplies the last part of each test's name, and googletest requires those names to be
// unique within the suite.
INSTANTIATE_TEST_SUITE_P(Content, ConfigErrors, ::testing::ValuesIn(kConfigCases), CaseName);

TEST(ContentLibrary, InstallRefusesABrokenConfigAndLeavesTheEngineAlone) {
  Engine engine;
  LogCapture log;
  // This config has two faults, "tags" of the wrong type and no "scenes". Both have to be logged,
  // so reading goes on after the first one, and Install returns null without registering scenes or
  // the Config service.
  EXPECT_EQ(ContentLibrary::Install(engine, Files({{"config.json", R"({ "tags": 1 })"}})), nullptr);
  EXPECT_TRUE(engine.SceneList().empty());
  EXPECT_EQ(engine.GetService<Config>(), nullptr);
  EXPECT_TRUE(log.ContainsError("(memory)/config.json: /tags: tags must be a JSON array, not the integer 1"));
  EXPECT_TRUE(log.ContainsError("(memory)/config.json: missing key 'scenes'"));
}

}  // namespace
}  // namespace trifront::testing

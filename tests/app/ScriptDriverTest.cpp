// trifront --script: a small scene of widgets in a copy of the game's content, driven by
// scripts through the built executable, headless.

#include "support/RunProcess.h"
#include "support/TempDir.h"
#include "support/TrifrontExecutable.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace trifront {
namespace {

namespace fs = std::filesystem;
using testing::ProcessResult;
using testing::RunProcess;
using testing::TempDir;

// Status is an input field the other widgets write to; Shade covers Covered.
constexpr const char* kScene = R"({
  "objects": [{
    "name": "Canvas",
    "components": [{ "type": "Canvas" }, { "type": "CanvasScaler" }],
    "children": [
      { "name": "Status",
        "components": [
          { "type": "RectTransform", "fields": { "anchoredPosition": [0, 450], "sizeDelta": [800, 80] } },
          { "type": "InputField", "fields": { "text": "ready", "interactable": false, "textComponent": "Label" } }],
        "children": [{ "name": "Label", "components": [{ "type": "RectTransform" }, { "type": "Text" }] }] },
      { "name": "Go",
        "components": [
          { "type": "RectTransform", "fields": { "anchoredPosition": [-400, 300], "sizeDelta": [300, 80] } },
          { "type": "Image" },
          { "type": "Button", "fields": { "onClick": [
            { "target": "/Canvas/Status", "component": "InputField", "operation": "SetText", "argument": "go pressed" }] } }] },
      { "name": "Hold",
        "components": [
          { "type": "RectTransform", "fields": { "anchoredPosition": [0, 300], "sizeDelta": [300, 80] } },
          { "type": "Image" },
          { "type": "Button", "fields": {
            "onPress": [{ "target": "/Canvas/Status", "component": "InputField", "operation": "SetText", "argument": "holding" }],
            "onRelease": [{ "target": "/Canvas/Status", "component": "InputField", "operation": "SetText", "argument": "let go" }] } }] },
      { "name": "Name",
        "components": [
          { "type": "RectTransform", "fields": { "anchoredPosition": [400, 300], "sizeDelta": [300, 80] } },
          { "type": "Image" },
          { "type": "InputField", "fields": { "characterLimit": 6, "textComponent": "Text" } }],
        "children": [{ "name": "Text", "components": [{ "type": "RectTransform" }, { "type": "Text" }] }] },
      { "name": "Sound",
        "components": [
          { "type": "RectTransform", "fields": { "anchoredPosition": [-400, 150], "sizeDelta": [80, 80] } },
          { "type": "Image" },
          { "type": "Toggle", "fields": { "onValueChanged": [
            { "target": "/Canvas/Status", "component": "InputField", "operation": "SetText", "argument": "toggled" }] } }] },
      { "name": "Zoom",
        "components": [
          { "type": "RectTransform", "fields": { "anchoredPosition": [200, 150], "sizeDelta": [500, 40] } },
          { "type": "Image" },
          { "type": "Slider", "fields": { "onValueChanged": [
            { "target": "/Canvas/Status", "component": "InputField", "operation": "SetText", "argument": "zoomed" }] } }] },
      { "name": "Locked",
        "components": [
          { "type": "RectTransform", "fields": { "anchoredPosition": [-400, 0], "sizeDelta": [300, 80] } },
          { "type": "Image" }, { "type": "Button", "fields": { "interactable": false } }] },
      { "name": "Hidden", "active": false,
        "components": [
          { "type": "RectTransform", "fields": { "anchoredPosition": [0, 0], "sizeDelta": [300, 80] } },
          { "type": "Image" }, { "type": "Button" }] },
      { "name": "Covered",
        "components": [
          { "type": "RectTransform", "fields": { "anchoredPosition": [400, 0], "sizeDelta": [300, 80] } },
          { "type": "Image" }, { "type": "Button" }] },
      { "name": "Shade",
        "components": [
          { "type": "RectTransform", "fields": { "anchoredPosition": [400, 0], "sizeDelta": [400, 200] } },
          { "type": "Image", "fields": { "color": [0, 0, 0, 0.5] } }] },
      { "name": "Off Screen",
        "components": [
          { "type": "RectTransform", "fields": { "anchoredPosition": [2000, 0], "sizeDelta": [100, 100] } },
          { "type": "Image" }, { "type": "Button" }] }
    ]
  }]
})";

// Gives each test its own copy of the content folder with the widget scene added, so that editing
// the build list leaves the source tree alone. The profile and the script live in the same
// temporary folder, so what one test stores is not there for the next.
class ScriptDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The copy comes first because it creates the folders that the two writes below go into.
    fs::copy(fs::path(TRIFRONT_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
    testing::WriteBytes((content / "scenes" / "Widgets.json").string(), kScene);
    // The widget scene joins the end of the build list.
    std::string config = testing::ReadBytes((content / "config.json").string());
    // Counts the entries to get the next free index: with entries 0, 1 and 2 the loop ends at 3,
    // which becomes the index of Widgets. This holds only while the list is numbered from 0
    // without gaps and the text "buildIndex" appears nowhere else in the file.
    int scenes = 0;
    size_t last = std::string::npos;
    for (size_t at = config.find("\"buildIndex\""); at != std::string::npos; at = config.find("\"buildIndex\"", at + 1)) {
      ++scenes;
      // The first closing brace after the key is taken as the end of its entry, so an entry may
      // not hold a nested object after its buildIndex. After the loop, last marks the end of the
      // final entry in the file.
      last = config.find('}', at);
    }
    // With no match last stays npos, and last + 1 would wrap to 0 and put the new entry before the
    // file's first character. A fatal failure in SetUp also keeps the test body from running.
    ASSERT_NE(last, std::string::npos) << "the build list of config.json changed shape";
    // The inserted text brings its own leading comma, so it goes directly after the brace of the
    // last entry and the list remains valid JSON.
    config.insert(last + 1, R"(, { "name": "Widgets", "buildIndex": )" + std::to_string(scenes) + " }");
    testing::WriteBytes((content / "config.json").string(), config);
  }

  // Writes the script to s.txt, the name that the expected messages quote, and plays it on the
  // widget scene. A second call in the same test overwrites the script but keeps the profile. The
  // extra arguments go after the fixed ones, and the script is taken as it is, so line numbers in
  // messages count from its first character.
  ProcessResult Run(const std::string& script, std::vector<std::string> extra = {}) {
    testing::WriteBytes(dir.File("s.txt"), script);
    std::vector<std::string> argv{kTrifront, "--headless", "--content", content.string(), "--scene", "Widgets",
                                  "--profile", dir.File("profile.db"), "--script", dir.File("s.txt")};
    argv.insert(argv.end(), extra.begin(), extra.end());
    return RunProcess(argv);
  }

  // Must stay declared before content: members are initialized in order of declaration, and
  // content is built from this folder's path.
  TempDir dir;
  fs::path content = dir.Path() / "content";
};

// Each action is followed by a check of what it changed, mostly through the text that the widget's
// event writes to Status. Name takes at most 6 characters, so typing "Ann Lee" leaves "Ann Le" and
// Backspace makes it "Ann L". The text is read once from the field itself and once from its child
// label, and arguments with spaces are given both with quotes and without.
TEST_F(ScriptDriverTest, EveryCommandHoldsOnTheWidgetScene) {
  // Coins goes in through the prefs command, in a process of its own, and into the same profile
  // file that Run passes. That is how expect-pref finds 250 in a game that never earned it.
  const auto set = RunProcess({kTrifront, "prefs", "set", "Coins", "int", "250", "--profile", dir.File("profile.db")});
  ASSERT_EQ(set.exitCode, 0) << set.err;
  const ProcessResult run = Run(R"(# every command once
expect-scene Widgets
expect-text Canvas/Status ready
click Canvas/Go
expect-text Canvas/Status go pressed
press Canvas/Hold
expect-text Canvas/Status holding
wait 0.5
release Canvas/Hold
expect-text Canvas/Status "let go"
type Canvas/Name Ann Lee
expect-text Canvas/Name "Ann Le"
key Backspace
key Return
expect-text Canvas/Name/Text "Ann L"
click Canvas/Sound
expect-text Canvas/Status toggled
drag Canvas/Zoom 150 0 0.1
expect-text Canvas/Status zoomed
expect-active Canvas/Hidden false
expect-active Canvas/Shade true
expect-pref Coins 250
wait-until-scene Widgets 1
screenshot shot.png
)");
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("all 23 lines held"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("s.txt:24: note: screenshot shot.png skipped"), std::string::npos) << run.out;
}

// Runs on the default content rather than the copy, so it does not go through Run, which would
// pass --content and the Widgets scene. The paths are quoted because they contain spaces, and the
// drags leave out the optional seconds. Fire stays pressed while Stick is dragged, so the two
// touches must work at the same time.
TEST_F(ScriptDriverTest, TheDemoSceneShowsEveryWidgetWorking) {
  testing::WriteBytes(dir.File("demo.txt"), R"(click "Demo UI/Panel/Play"
click "Demo UI/Panel/Sound Row/Toggle"
drag "Demo UI/Panel/Volume Row/Slider" -100 0
type "Demo UI/Panel/Name Row/Input" Demo player
expect-text "Demo UI/Panel/Name Row/Input/Text" "Demo player"
press "Demo UI/Fire"
drag "Demo UI/Stick" 60 -60
release "Demo UI/Fire"
)");
  const ProcessResult run = RunProcess({kTrifront, "--headless", "--scene", "Demo", "--profile", dir.File("profile.db"),
                                        "--script", dir.File("demo.txt")});
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
}

// Exit code 1 means the script was understood but a line did not hold; a script that cannot be
// parsed gives 2 instead.
TEST_F(ScriptDriverTest, AFailingLineStopsTheScriptNamingWhatWasExpectedAndFound) {
  struct Case {
    std::string line;
    std::string message;
  };
  // The off-screen centre follows from the scene: an anchored position of (2000, 0) is measured
  // from the middle of a 1920x1080 screen, so x is 960 + 2000 = 2960 and y is 540. Covered shares
  // its position with the larger Shade, which comes later in the list of children. Coins has no
  // value here because this test never sets it.
  const Case cases[] = {
      {"click Canvas/Locked", "expected 'Canvas/Locked' interactable, found it not interactable"},
      {"click Canvas/Hidden", "expected 'Canvas/Hidden' active, found it inactive"},
      {"click Canvas/Covered", "found it covered by 'Canvas/Shade'"},
      {"click \"Canvas/Off Screen\"", "found its centre at (2960, 540) off the 1920x1080 screen"},
      {"click Canvas/Nothing", "expected a widget at 'Canvas/Nothing', found no such object"},
      {"click Canvas/Shade", "found nothing there that takes touches"},
      {"type Canvas/Go hello", "expected an input field at 'Canvas/Go', found none"},
      {"release Canvas/Go", "expected 'Canvas/Go' held by an earlier press, found no press on it"},
      {"expect-text Canvas/Status wrong", "expected \"wrong\", found \"ready\""},
      {"expect-text Canvas/Go x", "found an object without text"},
      {"expect-active Canvas/Go false", "expected 'Canvas/Go' inactive, found it active"},
      {"expect-scene Menu", "expected scene 'Menu', found 'Widgets'"},
      {"wait-until-scene Menu 0.2", "expected scene 'Menu' within 0.2 s, found 'Widgets'"},
      {"expect-pref Coins 1", "expected 'Coins' = 1, found no such key stored"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const ProcessResult run = Run("expect-scene Widgets\n\n# then\n" + c.line + "\nexpect-scene Never\n");
    EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
    // Position 0 means that the error output starts with this text, with no other message before
    // it.
    EXPECT_EQ(run.err.find(dir.File("s.txt") + ":4: " + c.line + ": expected "), 0u) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("Never"), std::string::npos) << "the script goes no further";
  }
}

// Ten frames end long before five seconds have passed. A script cut off like this must count as
// failed, or a frame limit set too low would look like a pass.
TEST_F(ScriptDriverTest, TheRunEndingFirstFailsTheLineStillRunning) {
  const ProcessResult run = Run("wait 5\n", {"--frames", "10"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("s.txt:1: wait 5: the run reached its --frames or --seconds limit first"), std::string::npos)
      << run.err;
}

TEST_F(ScriptDriverTest, ABadScriptIsRefusedBeforeTheGameStarts) {
  struct Case {
    std::string script;
    std::string message;
  };
  const Case cases[] = {
      {"jump Canvas/Go\n", "s.txt:1: unknown command 'jump'"},
      {"wait\n", "s.txt:1: expected 'wait SECONDS', found 0 arguments"},
      {"# fine\ndrag Canvas/Go 10\n", "s.txt:2: expected 'drag PATH DX DY [SECONDS]', found 2 arguments"},
      {"wait -1\n", "s.txt:1: wait: expected seconds (a number >= 0), found '-1'"},
      {"expect-active Canvas/Go yes\n", "s.txt:1: expect-active: expected true or false, found 'yes'"},
      {"expect-text Canvas/Status \"ready\n", "s.txt:1: a quote is not closed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const ProcessResult run = Run(c.script);
    EXPECT_EQ(run.exitCode, 2) << run.out << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
  // Run would write a script file first, so the missing file is tested by starting the program
  // directly.
  const ProcessResult missing = RunProcess({kTrifront, "--headless", "--script", dir.File("none.txt")});
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_NE(missing.err.find("none.txt: cannot read the script"), std::string::npos) << missing.err;
  // A folder holds no lines that could all hold.
  std::filesystem::create_directory(dir.File("folder.txt"));
  // The folder is called folder.txt, so only what it is, and not its name, can give it away.
  const ProcessResult folder = RunProcess({kTrifront, "--headless", "--script", dir.File("folder.txt")});
  EXPECT_EQ(folder.exitCode, 2);
  EXPECT_NE(folder.err.find("folder.txt: cannot read the script: it is a folder"), std::string::npos) << folder.err;
}

}  // namespace
}  // namespace trifront

// The device's Back, end to end: from every panel and overlay of the menu one press goes one
// step back, and from the main panel it asks to quit.

#include "e2e/GameRun.h"

namespace trifront::testing {
namespace {

// Each test builds one UI script as a string and gives it to Play, which runs the game headless on
// the fixture's profile. ExpectHeld then wants exit code 0, so nearly all checks are script lines
// judged inside the game. Back turns one key press into a key line and its checks, and the tests
// chain such pieces between clicks, so each press starts from the state the lines before it left.
// Tests that call ReturningPlayer spend a launch on consent and flag first; the other two start at
// the consent dialog.
class BackKeyTest : public GameRun {
 protected:
  // One Back press, then what must be shown and hidden after it.
  static std::string Back(std::initializer_list<const char*> shown, std::initializer_list<const char*> hidden,
                          const char* key = "Escape") {
    // The quotes keep a key name with a space, "AC Back", one argument. Back({kMain}, {kExit})
    // gives three lines: the Escape press, the main panel expected active, the exit panel expected
    // inactive.
    std::string s = std::string("key \"") + key + "\"\n";
    for (const char* p : shown) s += std::string("expect-active ") + p + " true\n";
    for (const char* p : hidden) s += std::string("expect-active ") + p + " false\n";
    return s;
  }
};

constexpr const char* kMain = "MenuCanvas/MainPanel";
// Opens over the main panel, which stays active beneath it. Seeing kMain shown therefore does not
// rule out the quit question; a check for that must name kExit as hidden.
constexpr const char* kExit = "MenuCanvas/ExitPanel";

// Both launches use the same profile. The first accepts the consent but leaves the flag panel
// without a choice, so the second meets no dialog to click and must land on the flags again.
TEST_F(BackKeyTest, OnANewPlayersFlagsBackShowsTheMainPanelAndTheGuideResumesNextLaunch) {
  ExpectHeld(Play("click Consent/Dialog/Card/Accept\n"
                  "wait-until-scene MainMenu\n"
                  "expect-active MenuCanvas/FlagPanel true\n" +
                  Back({kMain}, {"MenuCanvas/FlagPanel", kExit})));
  ExpectHeld(Play("wait-until-scene MainMenu\n"
                  "expect-active MenuCanvas/FlagPanel true\n"));
}

TEST_F(BackKeyTest, BackClosesEachOverlayOfTheMainPanelAndThenAsksToQuit) {
  ReturningPlayer();
  // Adjacent literals merge before any + is applied, so every + here has a std::string from Back
  // on one side; a + between two bare literals would not compile. The service screen lies under
  // SdkOverlay, not MenuCanvas, and Back has to close it all the same.
  ExpectHeld(Play("wait-until-scene MainMenu\n"
                  "click MenuCanvas/SettingsButton\n" +
                  Back({kMain}, {"MenuCanvas/SettingsPanel", kExit}) +
                  "click MenuCanvas/MainPanel/Flag\n"
                  "expect-active MenuCanvas/FlagPanel true\n" +
                  Back({kMain}, {"MenuCanvas/FlagPanel", kExit}) +
                  "click MenuCanvas/MainPanel/Achievements\n"
                  "expect-active SdkOverlay/ServiceScreen true\n" +
                  Back({kMain}, {"SdkOverlay/ServiceScreen", kExit}) +
                  "click MenuCanvas/MainPanel/Leaderboard\n"
                  "expect-active SdkOverlay/ServiceScreen true\n" +
                  Back({kMain}, {"SdkOverlay/ServiceScreen", kExit}, "AC Back") +
                  Back({kMain, kExit}, {}) +  // the main panel asks to quit
                  Back({kMain}, {kExit})));   // and Back again stays
}

// Needs a new player, because the hint is expected right after the first flag is picked. Back must
// not undo a choice: avatar 3 is tapped, Back closes the chooser, and the stored icon is still 3.
// The flag panel opened from the profile leads back to the profile, whereas on a first launch the
// same press leads to the main panel.
TEST_F(BackKeyTest, BackStepsOutOfTheProfileItsChoosersAndItsHint) {
  ExpectHeld(Play("click Consent/Dialog/Card/Accept\n"
                  "wait-until-scene MainMenu\n"
                  "click MenuCanvas/FlagPanel/Flag0\n"
                  "expect-active MenuCanvas/ProfilePanel/Hint true\n" +
                  Back({"MenuCanvas/ProfilePanel/ProfilePage"}, {"MenuCanvas/ProfilePanel/Hint"}) +
                  "click MenuCanvas/ProfilePanel/ProfilePage/Avatar\n"
                  "click MenuCanvas/ProfilePanel/AvatarChooser/Avatar3\n" +
                  Back({"MenuCanvas/ProfilePanel/ProfilePage"}, {"MenuCanvas/ProfilePanel/AvatarChooser"}) +
                  ExpectPref(keys::kPlayerIconID, "3") +
                  "click MenuCanvas/ProfilePanel/ProfilePage/Flag\n"
                  "expect-active MenuCanvas/FlagPanel true\n" +
                  Back({"MenuCanvas/ProfilePanel"}, {"MenuCanvas/FlagPanel", kMain}) +
                  "click MenuCanvas/ProfilePanel/ProfilePage/Flag\n"
                  "click MenuCanvas/FlagPanel/Flag4\n"
                  "expect-active MenuCanvas/ProfilePanel true\n" +
                  ExpectPref(keys::kSelectedFlagID, "4") +
                  Back({kMain, "MenuCanvas/SettingsButton"}, {"MenuCanvas/ProfilePanel", kExit})));
}

TEST_F(BackKeyTest, BackStepsUpFromEveryLevelPanelAndTheShop) {
  ReturningPlayer();
  // The campaign branch takes three presses to climb from the level panel to the main panel, the
  // deathmatch branch four, since its roster lies one step deeper. Both pass through the same
  // environment and mode panels, and the last line makes sure that no level was loaded on the way.
  ExpectHeld(Play("wait-until-scene MainMenu\n"
                  "click MenuCanvas/MainPanel/Shop\n" +
                  Back({kMain, "MenuCanvas/SettingsButton"}, {"MenuCanvas/ShopPanel"}) +
                  "click MenuCanvas/MainPanel/Play\n"
                  "click MenuCanvas/ModePanel/Campaign\n"
                  "click MenuCanvas/EnvironmentPanel/Pool\n" +
                  Back({"MenuCanvas/EnvironmentPanel"}, {"MenuCanvas/LevelPanel"}) +
                  Back({"MenuCanvas/ModePanel"}, {"MenuCanvas/EnvironmentPanel"}) +
                  Back({kMain}, {"MenuCanvas/ModePanel", kExit}) +
                  "click MenuCanvas/MainPanel/Play\n"
                  "click MenuCanvas/ModePanel/Deathmatch\n"
                  "click MenuCanvas/EnvironmentPanel/Forest\n"
                  "click MenuCanvas/DeathmatchLevelPanel/Page0/Level1\n"
                  "expect-active MenuCanvas/RosterPanel true\n" +
                  Back({"MenuCanvas/DeathmatchLevelPanel"}, {"MenuCanvas/RosterPanel"}) +
                  Back({"MenuCanvas/EnvironmentPanel"}, {"MenuCanvas/DeathmatchLevelPanel"}) +
                  Back({"MenuCanvas/ModePanel"}, {"MenuCanvas/EnvironmentPanel"}) +
                  Back({kMain}, {"MenuCanvas/ModePanel", kExit}) +
                  "expect-scene MainMenu\n"));
}

TEST_F(BackKeyTest, BackOnTheQuitQuestionStaysAndQuitLeaves) {
  ReturningPlayer();
  // ExpectHeld is left out because this run is meant to end early. The closing wait gives the quit
  // something to cut short; without it the script could be finished before the game is gone.
  const auto run = Play("wait-until-scene MainMenu\n"
                        "click MenuCanvas/MainPanel/Quit\n" +
                        Back({kMain}, {kExit}) +
                        Back({kExit}, {}) +
                        "click MenuCanvas/ExitPanel/Card/QuitButton\n"
                        "wait 1\n");
  EXPECT_EQ(run.exitCode, 1) << "the game quits before the last line is done";
  // An exit code of 1 alone could also come from an expectation that failed; the message ties it
  // to the quit.
  EXPECT_NE((run.out + run.err).find("wait 1: the game quit first"), std::string::npos) << run.out << run.err;
}

TEST_F(BackKeyTest, InAMissionBackPausesAndBackAgainResumes) {
  ReturningPlayer();
  // Pauses twice to try both ways out, once by Back and once by the Resume button. The final scene
  // check shows that no press left the mission for the menu.
  ExpectHeld(Play(IntoFirstPoolLevel() + "wait 0.5\n" +
                  Back({"Mission/Screens/PauseScreen"}, {}) +
                  Back({"Mission/HUD/Mission/Pause"}, {"Mission/Screens/PauseScreen"}) +
                  Back({"Mission/Screens/PauseScreen"}, {}, "AC Back") +
                  "click Mission/Screens/PauseScreen/Card/Resume\n"
                  "expect-active Mission/Screens/PauseScreen false\n"
                  "expect-scene PoolParty_Gameplay\n"));
}

}  // namespace
}  // namespace trifront::testing

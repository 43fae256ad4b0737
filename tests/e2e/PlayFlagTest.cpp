// --play: straight into a level through the menus' own choices.

#include "e2e/GameRun.h"

namespace trifront::testing {
namespace {

// There is no SetUp with ReturningPlayer here, unlike in the menu tests, so each run starts as a
// new player's would.
class PlayFlagTest : public GameRun {};

TEST_F(PlayFlagTest, ANewPlayerLandsInTheChosenCampaignLevelWithoutAcceptingConsent) {
  // No progress is stored, yet level 7 is reached: the flag is not held back by locked levels. The
  // two stored choices are the same ones a launch through the menu leaves.
  ExpectHeld(Play("wait-until-scene Tunnel_Gameplay\n"
                  "expect-active Mission/HUD/Mission/Caption true\n"
                  "expect-text Mission/HUD/Mission/Caption \"Level : 7\"\n"
                  "expect-active Mission/Screens/MatchStandIn false\n" +
                      ExpectPref(keys::kZarvo_TDM_Scene, "Tunnel_Gameplay") +
                      ExpectPref(keys::kTDM_Level_Selection, "7"),
                  {"--play", "campaign:tunnel:7"}));
  EXPECT_FALSE(Stored(keys::kIsFirstTime)) << "the consent dialog was declined, not accepted";
}

TEST_F(PlayFlagTest, ADeathmatchLevelStartsFromTheRosterScreen) {
  // The environment may be given by number as well as by name: 3 is the Forest, and the last 2 is
  // the level.
  ExpectHeld(Play("wait-until-scene Forest_Gameplay\n"
                  "expect-text Mission/Screens/MatchStandIn/Summary/Mode \"Team Deathmatch\"\n"
                  "expect-text Mission/Screens/MatchStandIn/Summary/Level \"Level 2\"\n",
                  {"--play", "tdm:3:2"}));
}

TEST_F(PlayFlagTest, BadTargetsAreUsageErrors) {
  struct Case {
    const char* value;
    const char* says;
  };
  // Each value breaks one rule. The level limit depends on the mode: 11 is too high for tdm, which
  // ends at 10, though campaign goes to 100. In 3x the number is followed by a letter, and the
  // whole level is refused rather than read as 3.
  for (const Case c : {Case{"campaign:4:1", "environment must be 1 to 3"},
                       Case{"campaign:beach:1", "environment must be 1 to 3"},
                       Case{"campaign:pool:0", "level must be 1 to 100"},
                       Case{"campaign:pool:101", "level must be 1 to 100"},
                       Case{"tdm:pool:11", "level must be 1 to 10"},
                       Case{"campaign:pool:3x", "level must be 1 to 100"},
                       Case{"coop:1:1", "mode must be campaign or tdm"},
                       Case{"campaign:1", "expected MODE:ENV:LEVEL"},
                       Case{"campaign:1:1:1", "expected MODE:ENV:LEVEL"}}) {
    // One frame keeps the run short even if a bad target were accepted. Such a run would end at
    // its limit with exit code 3, so 2 can't be mistaken for it.
    const auto run = RunProcess({TRIFRONT_BINARY_DIR "/trifront", "--headless", "--profile", ProfilePath(),
                                 "--frames", "1", "--play", c.value});
    EXPECT_EQ(run.exitCode, 2) << c.value;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << c.value << ": " << run.err;
  }
  // The target campaign:1:1 is valid by itself, so the refusal comes from giving --play and
  // --scene together.
  const auto both = RunProcess({TRIFRONT_BINARY_DIR "/trifront", "--headless", "--profile", ProfilePath(),
                                "--frames", "1", "--play", "campaign:1:1", "--scene", "MainMenu"});
  EXPECT_EQ(both.exitCode, 2) << both.err;
}

}  // namespace
}  // namespace trifront::testing

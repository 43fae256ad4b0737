/*
 * Checks when the rating prompt appears after a level and what each of its buttons leaves behind.
 * The prompt is offered for levels 3 and 6, and three stored keys hold it back: one for each of
 * the two levels and one that stops both for good. The button handlers write those keys and
 * ShowRateUsPanel reads them, so the steps within a test build on each other.
 */
#include "game/GameTest.h"
#include "game/menus/RateUsScript.h"
#include "game/profile/ProfileKeys.h"
#include "platform/sdk/SdkConfig.h"

#include <gtest/gtest.h>

namespace trifront::testing {
namespace {

class RateUsScriptTest : public GameTest {
 protected:
  SdkConfig config;
  RateUsScript* rate = nullptr;
  SceneObject* panel = nullptr;
  SceneObject* thanks = nullptr;

  RateUsScriptTest() {
    // The expected store link is made of this address, a fixed path and the package ID.
    config.storeAddress = "https://store.example.com";
    config.packageId = "com.example.trifront";
    engine.SetService<SdkConfig>(&config);
    panel = &Make("RateUs");
    panel->SetActive(false);
    thanks = &Make("Thanks");
    thanks->SetActive(false);
    rate = &Make("Prompt").AddComponent<RateUsScript>();
    rate->rateUsPanel = panel;
    rate->thanksPanel = thanks;
  }
  // Completing the level shows the prompt, or not.
  bool Shows(LevelNum level) {
    // Hidden first, so the result tells what this call did and not what an earlier one left.
    panel->SetActive(false);
    rate->ShowRateUsPanel(level);
    return panel->ActiveSelf();
  }
  const std::vector<std::string>& Opened() { return sdk.RecordedUrls()->Opened(); }
};

TEST_F(RateUsScriptTest, LaterPutsOffTheLevelThreePromptFirstThenTheLevelSixOne) {
  EXPECT_EQ(RateUsScript::instance.Get(), rate);
  EXPECT_FALSE(Shows(LevelNum::none));
  ASSERT_TRUE(Shows(LevelNum::Level_6));
  rate->OnLaterBtnClick();
  EXPECT_FALSE(panel->ActiveSelf());
  EXPECT_EQ(prefs.GetInt(keys::kLevel3RateUsShown), 1) << "the level-3 key, whichever prompt it was";
  EXPECT_FALSE(Shows(LevelNum::Level_3));
  ASSERT_TRUE(Shows(LevelNum::Level_6));
  rate->OnOkBtnClick();
  EXPECT_TRUE(Shows(LevelNum::Level_6)) << "OK changes nothing";
  // The level-3 key is already set, so this second press moves on to the level-6 key.
  rate->OnLaterBtnClick();
  EXPECT_EQ(prefs.GetInt(keys::kLevel6RateUsShown), 1);
  EXPECT_FALSE(Shows(LevelNum::Level_6));
}

TEST_F(RateUsScriptTest, AStarChoiceStopsThePromptsAndOnlyFiveStarsOpenTheStore) {
  ASSERT_TRUE(Shows(LevelNum::Level_3));
  rate->OnStarsClick(0);
  EXPECT_TRUE(thanks->ActiveSelf());
  EXPECT_EQ(prefs.GetInt(keys::kNeverShowRateUs), 1);
  EXPECT_TRUE(Opened().empty());
  // The argument 1 stands for the five-star choice; the 0 above only thanks the player.
  rate->OnStarsClick(1);
  ASSERT_EQ(Opened().size(), 1u);
  EXPECT_EQ(Opened()[0], "https://store.example.com/store/apps/details?id=com.example.trifront");
  panel->SetActive(true);
  // Called directly because Shows would hide the panel first, and the point is that the call
  // itself hides it.
  rate->ShowRateUsPanel(LevelNum::Level_6);
  EXPECT_FALSE(panel->ActiveSelf()) << "stopped for good hides a prompt left open";
}

TEST_F(RateUsScriptTest, NeverHidesEitherPromptFromThenOn) {
  rate->OnNeverButtonClick();
  EXPECT_FALSE(Shows(LevelNum::Level_3));
  EXPECT_FALSE(Shows(LevelNum::Level_6));
  // The level keys stay untouched; the stop for good works through its own key.
  EXPECT_EQ(prefs.GetInt(keys::kLevel3RateUsShown), 0);
}

}  // namespace
}  // namespace trifront::testing

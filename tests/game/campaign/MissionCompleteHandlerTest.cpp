// The mission-complete screen in a scene built in code: what it stores the moment it opens
// (cash, bonus, experience, progress, lifetime headshots, achievements), its count-ups, the
// level reward, the rating prompt and the rank-up.

#include "game/GameTest.h"
#include "game/audio/GamePlaySoundHandler.h"
#include "game/campaign/LevelPlacementManager.h"
#include "game/campaign/MissionResult.h"
#include "game/campaign/MissionCompleteHandler.h"
#include "game/flow/LevelManagerScript.h"
#include "game/menus/RateUsScript.h"
#include "game/profile/ProfileKeys.h"
#include "game/profile/UserStatsHolder.h"
#include "game/services/PlayServices.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include "support/allocations/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace trifront::testing {
namespace {

// Builds a mission scene around the complete screen and checks what the screen settles at once
// against what it animates later. A test sets the fixture's fields and the saved values, then
// calls Complete(), which loads the scene, runs it and opens the screen. Stored results are read
// straight after that; labels, bar, panels and prompts are read after more frames have run. Fields
// used by Build must be set before the scene loads, while the battle counts are read only by Open.
// Saved values carry over from one load to the next within a test, so the looping tests can follow
// progress and achievements across several missions.
constexpr int kKillAmount = 25;
// Together with the kill amount this gives totals that do not divide by ten: 5 kills and 1
// headshot pay 5 * 25 + 7 = 132, so the last step of a count-up has a remainder to deal with.
constexpr int kHeadshotAmount = 7;

class MissionCompleteHandlerTest : public GameTest {
 protected:
  // The mission as it ended.
  int env = 1, level = 1, enemies = 12, headshots = 3;
  // Floats because the two prefs they go into are floats; 20 of 40 gives the 50% accuracy the
  // first test expects.
  float hits = 20, fired = 40;
  bool rateUsPrompt = true;
  // Parallel lists: the position of the played level in rewardLevels picks the entry of
  // rewardTypes. Both stay empty by default, which means no level has a reward.
  std::vector<int> rewardLevels, rewardTypes;
  // Build assigns these again on every load, so after a second Complete() they point into the new
  // scene and not the one before it.
  ObjectHandle screen, btnNext, crossHair, rewardedPanel, rankUpPanel, rateUsPanel;
  std::vector<ObjectHandle> ads;

  // Registers the scene as a builder that captures the fixture, so each load of "Mission" runs
  // Build with the field values of that moment.
  MissionCompleteHandlerTest() {
    engine.AddSystem(std::make_unique<AudioSystem>(engine, true));
    Scene("Mission", [this](trifront::Scene& s) { Build(s); });
  }

  // Puts together the objects the screen works with. The screen itself is left inactive, so
  // nothing is settled until Open activates it.
  void Build(trifront::Scene& s) {
    SceneObject& holder = s.CreateObject("Holder");
    holder.SetTag(UserStatsHolder::kTag);
    auto& h = holder.AddComponent<UserStatsHolder>();
    h.selectedEnvID = env;
    h.selectedLevelID = level;
    // A holder that is already registered as the instance gets the same selection, so a test that
    // loads the scene again with another level is not left with the earlier choice in it.
    if (UserStatsHolder* kept = UserStatsHolder::Instance.Get()) {
      kept->selectedEnvID = env;
      kept->selectedLevelID = level;
    }
    s.CreateObject("PlayServices").AddComponent<PlayServices>();

    SceneObject& lm = s.CreateObject("LevelManager");
    lm.AddComponent<AudioSource>().playOnAwake = false;
    lm.AddComponent<LevelManagerScript>().source = lm.GetComponent<AudioSource>();

    SceneObject& levels = s.CreateObject("Levels");
    levels.SetTag(LevelPlacementManager::kTag);
    levels.AddComponent<LevelPlacementManager>().isOnce = true;  // the victory is the test's

    SceneObject& sound = s.CreateObject("Sound");
    sound.SetTag(MissionCompleteHandler::kSoundTag);
    sound.AddComponent<AudioSource>().playOnAwake = false;
    auto& handler = sound.AddComponent<GamePlaySoundHandler>();
    // The order matters: the result clip test expects the second entry, music_tension, to play
    // when the screen opens.
    handler.BGSoundsEffect = {{"music_gameplay"}, {"music_tension"}, {"explosion"}};
    SceneObject& other = s.CreateObject("OtherSound", &sound);
    handler.otherSource = &other.AddComponent<AudioSource>();
    handler.otherSource->playOnAwake = false;
    handler.coinEffect = {"coin"};

    SceneObject& rate = s.CreateObject("RateUs");
    auto& r = rate.AddComponent<RateUsScript>();
    if (rateUsPrompt) {
      rateUsPanel = &s.CreateObject("RateUsPanel", &rate);
      rateUsPanel->SetActive(false);
      r.rateUsPanel = rateUsPanel;
    }

    crossHair = &s.CreateObject("CrossHair");
    screen = &s.CreateObject("MissionComplete");
    // Must come before the component is added: on an active object the handler would be enabled
    // during the build, before Open has written the mission's counts.
    screen->SetActive(false);
    auto& m = screen->AddComponent<MissionCompleteHandler>();
    // Each label becomes the next child of the screen, in the order of the calls. The cash label
    // is therefore child 1, and the test with the unreadable label finds it by that index, so keep
    // new children behind it.
    auto text = [&](const char* name, const char* shown = "") {
      auto& t = s.CreateObject(name, screen.Get()).AddComponent<ui::Text>();
      t.text = shown;
      return Handle<ui::Text>(&t);
    };
    m.accuracy = text("Accuracy");
    // Starts as "0" because the handler reads this label as a number and counts up from it.
    m.cashTM = text("Cash", "0");
    m.tKills = text("Kills");
    m.headShots = text("Headshots");
    auto& bar = s.CreateObject("ExpBar", screen.Get()).AddComponent<ui::Image>();
    bar.type = ui::ImageType::Filled;
    m.ExpBar = &bar;
    m.crossHair = crossHair;
    m.soundHandler = &handler;
    // For objects that must start inactive, so that a test finding them active knows the handler
    // showed them.
    auto hidden = [&](const std::string& name) {
      SceneObject& o = s.CreateObject(name, screen.Get());
      o.SetActive(false);
      return ObjectHandle(&o);
    };
    btnNext = &s.CreateObject("Next", screen.Get());
    m.btnNext = btnNext;
    m.levelToGiveRewards = rewardLevels;
    m.rewardType = rewardTypes;
    m.rewardedPanel = rewardedPanel = hidden("Rewarded");
    m.rewardText = text("RewardText");
    m.rewardedIcon = &s.CreateObject("RewardIcon", screen.Get()).AddComponent<ui::Image>();
    // The index is not the reward type: types 1 and 3 both show the sprite at index 2, while types
    // 0 and 4 use the index equal to their number. The "unused" names would show up in the reward
    // test if a wrong index were taken.
    m.rewardedSprites = {{"grenade"}, {"unused"}, {"armour"}, {"unused"}, {"cq16"}};
    ads = {hidden("Offer0"), hidden("Offer1")};
    m.ads = ads;
    m.killAmount = kKillAmount;
    m.headshotAmount = kHeadshotAmount;
    m.rankUpPanel = rankUpPanel = hidden("RankUp");
    m.rankNum = text("RankNum");
    m.GainedExperience = text("Gained");
    m.AddExperience = text("Added");
    m.Rank = text("Rank");
    m.Rank2 = text("Rank2");
    // The order is fixed: accuracy, headshots, kills. The test without shots relies on entry 0
    // being the accuracy counter.
    m.Coins = {text("AccuracyBonus"), text("HeadshotBonus"), text("KillBonus")};
  }

  // The mission is played: the scene runs, the counts are in, the screen opens.
  void Complete(double playedSeconds = 1.0 / 60) {
    Play(playedSeconds);
    Open();
  }
  // Loads a fresh scene and runs it with the screen still closed. Tests that must change something
  // between the load and the opening call this and Open separately instead of Complete.
  void Play(double seconds) {
    sdk.GetAnalytics().Initialise();
    ASSERT_TRUE(engine.LoadSceneNow("Mission"));
    Seconds(seconds);
  }
  // Ends the mission. The counts and both bullet prefs have to be in place before SetActive,
  // because the screen computes its payout in that very call.
  void Open() {
    LevelPlacementManager::Find(engine)->enemiesInLevel = enemies;
    LevelManagerScript::instance->totalHeadshot = headshots;
    prefs.SetFloat(keys::kBulletHit, hits);
    prefs.SetFloat(keys::kBulletFired, fired);
    engine.GetTime().SetTimeScale(0);  // the slow motion or a pause may have left the clock stopped
    screen->SetActive(true);
  }
  MissionCompleteHandler& Handler() { return *screen->GetComponent<MissionCompleteHandler>(); }
  std::string Shown(const Handle<ui::Text>& t) { return t->text; }
  float Bar() { return Handler().ExpBar->fillAmount; }
  // Turns seconds into whole frames at 60 a second, rounded to the nearest: 1.0 / 60 runs one
  // frame and 0.25 runs 15. It counts frames and not game time, so it also advances while the time
  // scale is 0.
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
  // Long enough for every count-up, the reward, the rating step and a rank-up.
  void UntilTheEnd() { Seconds(6); }
  // Sets the unlocked level of environment 1 only, which is the fixture's default, and the
  // selected level that all environments share.
  void Progress(int unlocked, int chosen) {
    prefs.SetInt(keys::kPoolEnvProgress, unlocked);
    prefs.SetInt(keys::kTDM_Level_Selection, chosen);
  }
  // Total reports so far, with 0 for an achievement that has no record. Counting them, not just
  // looking for one, is what lets a test notice a second report.
  int Reports(const char* id) {
    const AchievementRecord* r = sdk.Services().Record().FindAchievement(id);
    return r ? r->reports : 0;
  }
  // Waits at most 60 frames. The scene has to be loaded first, since Build creates the
  // PlayServices object.
  void SignIn() {
    FramesUntil([&] { return sdk.Services().IsAuthenticated(); }, 60);
  }
};

TEST_F(MissionCompleteHandlerTest, CashBonusAndExperienceAreStoredTheMomentTheScreenOpens) {
  prefs.SetInt(keys::kCurrentCash, 1000);
  Complete();
  EXPECT_EQ(Handler().getRewardedAmount, 12 * kKillAmount + 3 * kHeadshotAmount);
  EXPECT_EQ(Handler().AdditionalCoins, 30);
  // 12 * 25 + 3 * 7 = 321 for the fight plus 30 bonus, so 1000 becomes 1351.
  EXPECT_EQ(prefs.GetInt(keys::kCurrentCash), 1000 + 12 * kKillAmount + 3 * kHeadshotAmount + 30);
  EXPECT_EQ(prefs.GetInt(keys::kPlayerExp), 54);
  // The same experience is kept twice: as 54 points and as the bar's fraction, 54 / 100.
  EXPECT_FLOAT_EQ(prefs.GetFloat(keys::kEXP), 0.54f);
  EXPECT_EQ(prefs.GetInt(keys::kPlayerRank), 1);
  // Despite its name this key holds headshots: it grows by the 3 headshots, not by the 40 shots
  // fired.
  EXPECT_EQ(prefs.GetInt(keys::kZarvoTotalShots), 3);
  // Nothing is counted yet, though everything is stored.
  EXPECT_EQ(Shown(Handler().cashTM), "0");
  EXPECT_EQ(Bar(), 0);
  EXPECT_EQ(Shown(Handler().accuracy), "50%");
  EXPECT_EQ(Shown(Handler().tKills), "12");
  EXPECT_EQ(Shown(Handler().headShots), "3");
  EXPECT_EQ(Shown(Handler().AddExperience), "+54");
  EXPECT_EQ(Shown(Handler().Rank), "1");
  EXPECT_EQ(Shown(Handler().Rank2), "2");
  EXPECT_FALSE(crossHair->ActiveSelf());
}

TEST_F(MissionCompleteHandlerTest, TheCountUpsRunWhileTheClockIsStoppedAndEndOnWhatWasPaid) {
  enemies = 5;
  headshots = 1;  // 5 * 25 + 7 = 132 in steps of 13, then the bonus of 30 in steps of 3
  Complete();
  ASSERT_EQ(engine.GetTime().timeScale, 1);  // the screen starts the clock
  // Stopped again on purpose: if the count-ups waited on scaled time, the label would still read
  // "0" below.
  engine.GetTime().SetTimeScale(0);
  Seconds(0.55);
  const int midway = std::stoi(Shown(Handler().cashTM));
  EXPECT_GT(midway, 0);
  EXPECT_LT(midway, 132);
  // A multiple of 13 shows the label is caught between whole steps of 132 / 10, with the remainder
  // not yet added.
  EXPECT_EQ(midway % 13, 0);
  EXPECT_GT(Bar(), 0);
  Seconds(2.5);
  // 132 for the fight plus the bonus of 30, which is counted into the same label afterwards.
  EXPECT_EQ(Shown(Handler().cashTM), "162");
  EXPECT_NEAR(Bar(), 0.22f, 1e-4);
  EXPECT_EQ(Shown(Handler().GainedExperience), "22 / ");
  for (const auto& counter : Handler().Coins) EXPECT_EQ(Shown(counter), "10");
}

TEST_F(MissionCompleteHandlerTest, AnAmountThatIsNotAMultipleOfTenCountsToItExactly) {
  struct Case {
    int enemies, headshots, shown;
  };
  // 125 (and a bonus of 10) would overshoot to 132 in steps of 12; 7 is below one step.
  for (const Case c : {Case{5, 0, 125 + 10}, Case{0, 1, 7 + 10}, Case{0, 0, 0}}) {
    enemies = c.enemies;
    headshots = c.headshots;
    // Without a hit there is no accuracy bonus, so only the kill or the headshot part of 10 is
    // left, and the case with neither pays nothing at all.
    hits = 0;
    Complete();
    UntilTheEnd();
    EXPECT_EQ(Shown(Handler().cashTM), std::to_string(c.shown)) << c.enemies << " " << c.headshots;
  }
}

TEST_F(MissionCompleteHandlerTest, AFullBarRanksUpOnceASecondAfterTheRatingStep) {
  prefs.SetFloat(keys::kEXP, 0.6f);
  prefs.SetInt(keys::kPlayerExp, 60);
  prefs.SetInt(keys::kPlayerRank, 4);
  // Level 3 is one of the levels that bring up the rating prompt, which this test uses as its time
  // mark.
  level = 3;
  Progress(3, 3);
  Complete();
  // 0.6 + 0.54 passes a whole rank, yet on opening the bar still shows the old value; it fills
  // during the count-up.
  EXPECT_FLOAT_EQ(Bar(), 0.6f);
  // Cash, bonus, reward and rating steps take about three seconds; the prompt marks the last.
  ASSERT_TRUE(FramesUntil([&] { return rateUsPanel->ActiveSelf(); }, 300));
  // The rank-up is bracketed: nothing at 0.9 s after the prompt, done at 1.1 s.
  Seconds(0.9);
  EXPECT_FALSE(rankUpPanel->ActiveSelf());
  EXPECT_EQ(prefs.GetInt(keys::kPlayerRank), 4);
  Seconds(0.2);
  EXPECT_TRUE(rankUpPanel->ActiveSelf());
  EXPECT_EQ(prefs.GetInt(keys::kPlayerRank), 5);
  // The surplus is dropped: 60 + 54 = 114 points end as 0 in the new rank, not as 14.
  EXPECT_EQ(prefs.GetFloat(keys::kEXP), 0.0f);
  EXPECT_EQ(prefs.GetInt(keys::kPlayerExp), 0);
  EXPECT_EQ(Shown(Handler().rankNum), "5");
  EXPECT_EQ(Shown(Handler().Rank), "5");
  EXPECT_EQ(Shown(Handler().Rank2), "6");
  EXPECT_EQ(Bar(), 1);  // the bar stays full on this screen
  EXPECT_EQ(Shown(Handler().GainedExperience), "100 / ");
  // Closing a panel checks again: the bar still looks full, but the rank is already paid.
  Handler().CheckRankUp();
  Seconds(2);
  EXPECT_EQ(prefs.GetInt(keys::kPlayerRank), 5);
}

TEST_F(MissionCompleteHandlerTest, ABarThatLandsExactlyOnAWholeRankIsFullAndRanksUp) {
  prefs.SetFloat(keys::kEXP, 0.46f);  // + 0.54, whatever the float sum rounds to
  prefs.SetInt(keys::kPlayerExp, 46);
  Complete();
  UntilTheEnd();
  EXPECT_EQ(Bar(), 1);
  EXPECT_EQ(prefs.GetInt(keys::kPlayerRank), 2);
}

TEST_F(MissionCompleteHandlerTest, ABarShortOfFullDoesNotRankUp) {
  prefs.SetFloat(keys::kEXP, 0.3f);
  Complete();
  UntilTheEnd();
  EXPECT_LT(Bar(), 1);
  EXPECT_FALSE(rankUpPanel->ActiveSelf());
  EXPECT_EQ(prefs.GetInt(keys::kPlayerRank), 1);
  EXPECT_FLOAT_EQ(prefs.GetFloat(keys::kEXP), 0.84f);
}

TEST_F(MissionCompleteHandlerTest, OnlyTheNewestLevelRaisesProgressAndTheNextLevelIsNamed) {
  // The first row plays the newest level, 5 of 5, and raises both values to 6. The second replays
  // level 2 with 6 unlocked: progress stays at 6 and only the selection moves on, to 3.
  struct Case {
    int unlocked, chosen, progressAfter, selectionAfter;
  };
  for (const Case c : {Case{5, 5, 6, 6}, Case{6, 2, 6, 3}}) {
    level = c.chosen;
    Progress(c.unlocked, c.chosen);
    Complete();
    EXPECT_EQ(prefs.GetInt(keys::kPoolEnvProgress), c.progressAfter) << c.chosen;
    EXPECT_EQ(prefs.GetInt(keys::kTDM_Level_Selection), c.selectionAfter) << c.chosen;
    EXPECT_TRUE(btnNext->ActiveSelf());
  }
}

TEST_F(MissionCompleteHandlerTest, EnablingTheScreenAgainSettlesNothingTwice) {
  Progress(3, 3);
  level = 3;
  // Starting from zero makes the stored cash equal to this mission's payout, so it can be compared
  // with the label at the end.
  prefs.SetInt(keys::kCurrentCash, 0);
  Complete();
  const int cash = prefs.GetInt(keys::kCurrentCash);
  Seconds(0.5);
  // Closes the screen in the middle of the cash count-up, so reopening has to restart the
  // animation without paying again. A second settlement would show as progress 5 and experience
  // 108.
  screen->SetActive(false);
  screen->SetActive(true);
  EXPECT_EQ(prefs.GetInt(keys::kCurrentCash), cash);
  EXPECT_EQ(prefs.GetInt(keys::kPoolEnvProgress), 4);
  EXPECT_EQ(prefs.GetInt(keys::kTDM_Level_Selection), 4);
  EXPECT_EQ(prefs.GetInt(keys::kPlayerExp), 54);
  EXPECT_EQ(prefs.GetInt(keys::kZarvoTotalShots), 3);
  UntilTheEnd();
  EXPECT_EQ(Shown(Handler().cashTM), std::to_string(cash));  // counted from the start again
}

TEST_F(MissionCompleteHandlerTest, TheLastLevelHidesNextAndChangesNoProgress) {
  // Level 100 ends the campaign whether it is found in the holder or in the stored selection; each
  // pass sets just one of the two to 100.
  for (const bool byHolder : {true, false}) {
    level = byHolder ? 100 : 7;
    Progress(7, byHolder ? 7 : 100);
    Complete();
    EXPECT_FALSE(btnNext->ActiveSelf());
    EXPECT_EQ(prefs.GetInt(keys::kPoolEnvProgress), 7);
    EXPECT_EQ(prefs.GetInt(keys::kTDM_Level_Selection), byHolder ? 7 : 100);
  }
}

TEST_F(MissionCompleteHandlerTest, EachEnvironmentUnlocksInItsOwnKey) {
  const char* keysByEnv[] = {keys::kPoolEnvProgress, keys::kTurrenEnvProgress, keys::kForestEnvProgress};
  // The loop variable is the fixture's own field, so Build gives each environment to the holder in
  // turn.
  for (env = 1; env <= 3; ++env) {
    for (const char* key : keysByEnv) prefs.SetInt(key, 2);
    // The holder's level stays at 1 here, so the raise from 2 to 3 follows from the stored
    // selection matching the unlocked level, not from the holder.
    prefs.SetInt(keys::kTDM_Level_Selection, 2);
    Complete();
    for (int e = 1; e <= 3; ++e) EXPECT_EQ(prefs.GetInt(keysByEnv[e - 1]), e == env ? 3 : 2) << env << " " << e;
  }
}

TEST_F(MissionCompleteHandlerTest, ProgressAchievementsAreReportedOnce) {
  ASSERT_TRUE(engine.LoadSceneNow("Mission"));
  SignIn();
  // The expected figures are running totals over the whole loop, so a repeated report in a later
  // row would read 2.
  struct Case {
    int unlocked;
    int rookie, ace;
  };
  // Progress 5 -> 6 passes 5; later ones report nothing more; 30 -> 31 passes 30.
  for (const Case c : {Case{4, 0, 0}, Case{5, 1, 0}, Case{6, 1, 0}, Case{30, 1, 1}, Case{31, 1, 1}}) {
    level = c.unlocked;
    Progress(c.unlocked, c.unlocked);
    Complete();
    EXPECT_EQ(Reports("rookie"), c.rookie) << c.unlocked;
    EXPECT_EQ(Reports("ace_fighter"), c.ace) << c.unlocked;
  }
  EXPECT_EQ(prefs.GetInt(keys::kRookie), 1);
  EXPECT_EQ(prefs.GetInt(keys::kAceFighter), 1);
}

TEST_F(MissionCompleteHandlerTest, FiftyLifetimeHeadshotsReportOnceAndOnlyWhenLandedOn) {
  ASSERT_TRUE(engine.LoadSceneNow("Mission"));
  SignIn();
  struct Case {
    int before, headshots, reports;
  };
  // 48 + 4 jumps over 50; 47 + 3 lands on it; landing on it again later reports nothing.
  for (const Case c : {Case{48, 4, 0}, Case{47, 3, 1}, Case{47, 3, 1}}) {
    // Set back to 47 for the third row, so the total reaches 50 a second time while the report
    // count has to stay at 1.
    prefs.SetInt(keys::kZarvoTotalShots, c.before);
    headshots = c.headshots;
    Complete();
    EXPECT_EQ(prefs.GetInt(keys::kZarvoTotalShots), c.before + c.headshots);
    EXPECT_EQ(Reports("skull_buster"), c.reports) << c.before << "+" << c.headshots;
  }
  EXPECT_EQ(prefs.GetInt(keys::kSkullBuster), 1);
}

TEST_F(MissionCompleteHandlerTest, NoShotFiredShowsZeroPercentAndPaysNoAccuracyBonus) {
  hits = 0;
  // Zero shots would make the accuracy 0 / 0; the label must still read "0%", and the bonus keeps
  // its headshot and kill parts, 10 each.
  fired = 0;
  Complete();
  EXPECT_EQ(Shown(Handler().accuracy), "0%");
  EXPECT_EQ(Handler().AdditionalCoins, 20);
  UntilTheEnd();
  // The empty text is the one Build gave it: without an accuracy bonus that counter is never
  // written.
  EXPECT_EQ(Shown(Handler().Coins[0]), "");
  EXPECT_EQ(Shown(Handler().Coins[1]), "10");
}

TEST_F(MissionCompleteHandlerTest, TheRatingIsAskedAfterLevelsThreeAndSixOnly) {
  for (int l = 1; l <= 7; ++l) {
    level = l;
    Progress(l, l);
    Complete();
    // The prompt comes late in the screen's sequence, so a check right after opening would find it
    // hidden for every level.
    UntilTheEnd();
    EXPECT_EQ(rateUsPanel->ActiveSelf(), l == 3 || l == 6) << l;
  }
}

TEST_F(MissionCompleteHandlerTest, LevelRewardsShowTheirPanelAndStoreTheirEffect) {
  struct Case {
    int type;
    const char* text;
    const char* icon;
    int grenades, cq;
  };
  const Case cases[] = {{0, "2 Grenades.", "grenade", 5, 0},
                        {1, "2 Armory Helmets.", "armour", 3, 0},
                        {3, "2 Armory Jackets.", "armour", 3, 0},
                        {4, "CQ16 Unlocked", "cq16", 3, 1}};
  for (const Case& c : cases) {
    level = 2;
    rewardLevels = {1, 2};
    // Level 2 sits at index 1, so c.type applies. The 9 belongs to level 1 and matches none of the
    // cases, so reading the wrong entry would fail the test.
    rewardTypes = {9, c.type};
    // Starting from 3 tells the effects apart: type 0 adds 2 grenades and gives 5, while the other
    // types must leave 3.
    prefs.SetInt(keys::kGrenadeCounter, 3);
    prefs.SetInt(keys::kIsCQ, 0);
    Complete();
    Seconds(2);  // the cash is still counting
    EXPECT_FALSE(rewardedPanel->ActiveSelf());
    EXPECT_TRUE(FramesUntil([&] { return rewardedPanel->ActiveSelf(); }, 120)) << c.type;
    EXPECT_EQ(Shown(Handler().rewardText), c.text);
    EXPECT_EQ(Handler().rewardedIcon->sprite.name, c.icon);
    EXPECT_EQ(prefs.GetInt(keys::kGrenadeCounter), c.grenades);
    EXPECT_EQ(prefs.GetInt(keys::kIsCQ), c.cq);
  }
}

TEST_F(MissionCompleteHandlerTest, ALevelWithoutRewardBringsTheOffersBack) {
  Complete();
  UntilTheEnd();
  EXPECT_FALSE(rewardedPanel->ActiveSelf());
  // Build hid the offers, so finding them active means the screen brought them back in place of a
  // reward.
  for (const ObjectHandle& offer : ads) EXPECT_TRUE(offer->ActiveSelf());
}

TEST_F(MissionCompleteHandlerTest, TheScreenReportsTheMissionToAnalyticsWhenFirstOpened) {
  Complete();
  // Reads back the file the analytics wrote, so the check covers the written text as well as the
  // event counter.
  std::ifstream in(sdk.GetAnalytics().File());
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("Solo Match Completed"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find("Start"), std::string::npos);
  EXPECT_EQ(sdk.GetAnalytics().EventsWritten(), 1u);
}

TEST_F(MissionCompleteHandlerTest, TheResultClipReplacesEverySoundOfTheMission) {
  // Opened in two steps so that the second source is already looping when the result clip takes
  // over.
  Play(0.1);
  AudioSource& other = *GamePlaySoundHandler::Instance->otherSource;
  other.clip = {"music_gameplay"};
  other.loop = true;
  other.Play();
  ASSERT_TRUE(other.IsPlaying());
  Open();
  EXPECT_FALSE(other.IsPlaying());
  const AudioSource& result = *GamePlaySoundHandler::Instance->source;
  EXPECT_TRUE(result.IsPlaying());
  EXPECT_EQ(result.clip.name, "music_tension");
  EXPECT_FLOAT_EQ(result.volume, 0.6f);
  EXPECT_FALSE(result.loop);
}

TEST_F(MissionCompleteHandlerTest, ACashLabelThatIsNotANumberIsReportedAndCountedFromZero) {
  Play(0.1);
  // Child 1 is the cash label. It has to change before Open, because the handler reads its
  // starting number as the screen opens.
  screen->Children()[1]->GetComponent<ui::Text>()->text = "$ 0";
  LogCapture log;
  Open();
  const bool named = std::any_of(log.Lines().begin(), log.Lines().end(),
                                 [](const LogCapture::Line& l) { return l.text.find("cashTM") != std::string::npos; });
  EXPECT_TRUE(named);
  UntilTheEnd();
  // No cash was stored beforehand, so the stored sum and a label counted from zero must agree.
  EXPECT_EQ(prefs.GetInt(keys::kCurrentCash), std::stoi(Shown(Handler().cashTM)));
}

TEST_F(MissionCompleteHandlerTest, TheRunningCountUpsAllocateNothing) {
  // 0.2 + 0.54 stays below a full bar, so no rank-up mixes into the measured stretch.
  prefs.SetFloat(keys::kEXP, 0.2f);
  Play(4);  // the scene's own start-up is over
  // The engine keeps the slots of ended sequences in a list that grows the first time a few
  // end together; grow it now, as any scene that has run a while has.
  for (int k = 0; k < 4; ++k) {
    // The lambda must not capture anything: it is a temporary that is gone after this statement,
    // while its coroutine is still suspended and would read captures from it.
    LevelPlacementManager::Find(engine)->StartSequence([]() -> Sequence { co_await NextFrame(); }());
  }
  Frames();
  Open();
  Seconds(0.25);  // every count-up running, the labels grown once
  AllocationCounter counter;
  Seconds(1.5);  // cash, bonus counters and the bar, with a coin sound each step
  EXPECT_EQ(counter.Stop(), 0);
  // Guards the check above: with no count-up running, zero allocations would prove nothing.
  EXPECT_NE(Shown(Handler().cashTM), "0");
}

TEST_F(MissionCompleteHandlerTest, OpeningTheScreenRaisesOneVictoryWithTheMissionsFigures) {
  std::vector<MissionOutcome> raised;
  MissionResult::Of(engine).Listen([&](MissionOutcome o) { raised.push_back(o); });
  Play(1.0 / 60);
  EXPECT_EQ(MissionResult::Of(engine).Outcome(), MissionOutcome::None);
  // Differs from the 12 enemies of the level, so the expected 4 kills can only come from
  // killCounter.
  LevelPlacementManager::Find(engine)->killCounter = 4;
  Open();
  EXPECT_EQ(MissionResult::Of(engine).Outcome(), MissionOutcome::Victory);
  const MissionStats stats = MissionResult::CurrentStats(engine);
  EXPECT_EQ(stats.kills, 4);
  EXPECT_EQ(stats.headshots, headshots);
  EXPECT_EQ(stats.shots, static_cast<int>(fired));
  // Shown again, or a late failure: the first outcome stands.
  screen->SetActive(false);
  screen->SetActive(true);
  // A defeat raised after the victory must neither replace the outcome nor reach the listener,
  // which is why the list still holds a single entry.
  MissionResult::Of(engine).Raise(Handler(), MissionOutcome::Defeat);
  EXPECT_EQ(raised, std::vector<MissionOutcome>{MissionOutcome::Victory});
  // The next mission starts with none.
  ASSERT_TRUE(engine.LoadSceneNow("Mission"));
  EXPECT_EQ(MissionResult::Of(engine).Outcome(), MissionOutcome::None);
}

}  // namespace
}  // namespace trifront::testing

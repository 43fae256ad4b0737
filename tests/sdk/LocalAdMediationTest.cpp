/*
 * Runs the local ad mediation frame by frame and compares the events it raises, in order, with
 * expected lines of text. AdsTest connects an AdJournal before the test body starts, so the first
 * event is caught too. Calls on the mediation return before their events are raised, so the tests
 * run frames between a request and the look at the journal. Initialise has to come before
 * LoadBoth, since loads made earlier fail; tests clear the journal when the lines of these steps
 * would be in the way.
 */
#include "platform/engine/Log.h"
#include "sdk/SdkTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace trifront::testing {
namespace {

// 32 hexadecimal digits, with letters in both cases so that each is shown to be accepted.
constexpr const char* kAppKey = "0123456789abcdef0123456789ABCDEF";

// Journals every ad event in the order it arrives.
class AdJournal {
 public:
  // The handlers capture `this`, so a journal must stay at one address while it is connected.
  explicit AdJournal(AdMediation& ads) {
    AdEvents& e = ads.Events();
    Add(e.initialised.Connect([this] { lines.push_back("initialised"); }));
    Add(e.interstitialLoaded.Connect([this] { lines.push_back("interstitial loaded"); }));
    Add(e.interstitialLoadFailed.Connect([this] { lines.push_back("interstitial load failed"); }));
    Add(e.interstitialShown.Connect([this](AdPlacement p) { Note("interstitial shown", p); }));
    Add(e.interstitialShowFailed.Connect([this](AdPlacement p) { Note("interstitial show failed", p); }));
    Add(e.interstitialClosed.Connect([this](AdPlacement p) { Note("interstitial closed", p); }));
    Add(e.rewardedVideoLoaded.Connect([this] { lines.push_back("rewarded loaded"); }));
    Add(e.rewardedVideoLoadFailed.Connect([this] { lines.push_back("rewarded load failed"); }));
    Add(e.rewardedVideoShown.Connect([this](AdPlacement p) { Note("rewarded shown", p); }));
    Add(e.rewardedVideoShowFailed.Connect([this](AdPlacement p) { Note("rewarded show failed", p); }));
    Add(e.rewardedVideoCompleted.Connect([this](AdPlacement p) { Note("rewarded completed", p); }));
    Add(e.rewardedVideoClosed.Connect([this](AdPlacement p) { Note("rewarded closed", p); }));
    Add(e.bannerLoadFailed.Connect([this](BannerView) { lines.push_back("banner load failed"); }));
  }
  std::vector<std::string> lines;

 private:
  void Add(Connection c) { connections.push_back(std::move(c)); }
  // The placement is written as its number, so OnFailure gives "interstitial shown 5".
  void Note(const char* what, AdPlacement p) { lines.push_back(std::string(what) + " " + std::to_string(static_cast<int>(p))); }
  std::vector<Connection> connections;
};

class AdsTest : public SdkTest {
 protected:
  explicit AdsTest(SdkOptions options = {}) : SdkTest(options), ads(sdk.Ads()), journal(ads) {}
  // Declared before `journal` because members are built in this order, and the journal's
  // constructor already uses the reference.
  LocalAdMediation& ads;
  AdJournal journal;

  void Initialise() {
    ads.Initialise({kAppKey, true, true, AdPlatform::Google});
    // A failed ASSERT here ends only this helper; the test that called it goes on.
    ASSERT_TRUE(FramesUntil([&] { return ads.IsInitialised(); }));
  }
  void LoadBoth() {
    ads.LoadInterstitial();
    ads.LoadRewardedVideo();
    ASSERT_TRUE(FramesUntil([&] {
      return ads.IsInterstitialReady(AdPlacement::MainMenu) && ads.IsRewardedVideoAvailable(AdPlacement::MainMenu);
    }));
  }
};

TEST_F(AdsTest, InitialisationIsAnnouncedOnALaterFrame) {
  ads.Initialise({kAppKey, false, true, AdPlatform::Google});
  EXPECT_FALSE(ads.IsInitialised());
  EXPECT_TRUE(journal.lines.empty());
  Frames();
  EXPECT_TRUE(ads.IsInitialised());
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"initialised"}));
  EXPECT_TRUE(ads.InitOptions().consent);
  ads.Initialise({kAppKey, false, true, AdPlatform::Google});  // once is enough
  Frames(3);
  // Still one line after three more frames: the second Initialise raises no second event.
  EXPECT_EQ(journal.lines.size(), 1u);
}

TEST_F(AdsTest, BadAppKeysLeaveAdsOffWithAnError) {
  // One key for each way to be wrong: empty, 16 digits, 32 characters ending in "g", and 33
  // digits. The same object takes them all, as a refused key leaves it uninitialised and open to
  // the next try.
  for (const char* key : {"", "0123456789abcdef", "0123456789abcdef0123456789abcdeg",
                          "0123456789abcdef0123456789abcdef0"}) {
    LogCapture log;
    ads.Initialise({key, false, true, AdPlatform::Google});
    Frames(3);
    EXPECT_FALSE(ads.IsInitialised()) << key;
    EXPECT_TRUE(log.ContainsError("is not 32 hexadecimal characters")) << key;
  }
  EXPECT_TRUE(journal.lines.empty());
}

TEST_F(AdsTest, ShowingAnInterstitialRaisesShownThenClosedAndUsesItUp) {
  Initialise();
  LoadBoth();
  journal.lines.clear();
  // LoadBoth waited for MainMenu, yet the ad shows at OnFailure: a loaded ad is not tied to one
  // placement.
  ads.ShowInterstitial(AdPlacement::OnFailure);
  EXPECT_TRUE(journal.lines.empty()) << "events must never be raised from inside Show";
  EXPECT_TRUE(ads.IsShowingFullScreen());
  // The ad is used up as soon as the show begins, not when it closes.
  EXPECT_FALSE(ads.IsInterstitialReady(AdPlacement::OnFailure));
  ASSERT_TRUE(FramesUntil([&] { return !ads.IsShowingFullScreen(); }));
  // One more frame, so that a closed event still waiting reaches the journal.
  Frames();
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"interstitial shown 5", "interstitial closed 5"}));
}

TEST_F(AdsTest, ARewardedVideoIsCompletedOnlyWhenWatchedToTheEnd) {
  Initialise();
  LoadBoth();
  journal.lines.clear();
  ads.ShowRewardedVideo(AdPlacement::MainMenu);
  ASSERT_TRUE(FramesUntil([&] { return journal.lines.size() == 3; }));
  EXPECT_EQ(journal.lines,
            (std::vector<std::string>{"rewarded shown 1", "rewarded completed 1", "rewarded closed 1"}));

  journal.lines.clear();
  // The first video was used up by its show, so the second half needs another load, whose own
  // event then heads the journal.
  ads.LoadRewardedVideo();
  ASSERT_TRUE(FramesUntil([&] { return ads.IsRewardedVideoAvailable(AdPlacement::MainMenu); }));
  ads.ShowRewardedVideo(AdPlacement::MainMenu);
  // One frame delivers the shown event but is too short for the video to end, so the dismissal
  // comes in the middle.
  Frames();
  ads.DismissFullScreen();  // tapped away early
  Frames(2);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"rewarded loaded", "rewarded shown 1", "rewarded closed 1"}));
}

TEST_F(AdsTest, ShowingWithoutALoadedAdFails) {
  Initialise();
  ads.ShowInterstitial(AdPlacement::OnPause);
  ads.ShowRewardedVideo(AdPlacement::MainMenu);
  Frames();
  // Placements 6 and 1 are OnPause and MainMenu. The journal was not cleared, so the line from
  // Initialise comes first.
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"initialised", "interstitial show failed 6", "rewarded show failed 1"}));
  LoadBoth();
  journal.lines.clear();
  ads.ShowInterstitial(AdPlacement::None);  // not a placement of the list
  Frames();
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"interstitial show failed 0"}));
  // A refused show does not use up the loaded ad.
  EXPECT_TRUE(ads.IsInterstitialReady(AdPlacement::MainMenu));
}

TEST_F(AdsTest, LoadsBeforeInitialisationFail) {
  ads.LoadInterstitial();
  ads.LoadRewardedVideo();
  // The failures come as events some frames later, not from the calls themselves.
  Frames(30);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"interstitial load failed", "rewarded load failed"}));
}

TEST_F(AdsTest, BannersShowAndHidePerView) {
  Initialise();
  const BannerView a = ads.CreateBannerView(), b = ads.CreateBannerView();
  ads.ShowBanner(a, AdPlacement::MainMenu);
  EXPECT_TRUE(ads.IsBannerShown(a));
  EXPECT_FALSE(ads.IsBannerShown(b));
  // `b` was never shown, so hiding it must leave `a` on screen, though the request is still
  // counted.
  ads.HideBanner(b);
  EXPECT_TRUE(ads.IsAnyBannerShown());
  ads.ReleaseBannerView(a);
  EXPECT_FALSE(ads.IsAnyBannerShown());
  EXPECT_EQ(ads.CountRequests(AdRequestKind::ShowBanner), 1u);
  // The one hide is that of `b`: releasing `a` took its banner away without a hide request.
  EXPECT_EQ(ads.CountRequests(AdRequestKind::HideBanner), 1u);
}

class NoFillTest : public AdsTest {
 protected:
  // NoFill supplies the options under which loads find no ad; the rest of the fixture is that of
  // AdsTest.
  NoFillTest() : AdsTest(NoFill()) {}
};

TEST_F(NoFillTest, EveryLoadFailsAndIsStillRecorded) {
  Initialise();
  ads.LoadInterstitial();
  ads.LoadRewardedVideo();
  const BannerView banner = ads.CreateBannerView();
  ads.ShowBanner(banner, AdPlacement::MainMenu);
  Frames(60);
  // The banner was asked for last but fails first, so the order here is that of the answers, not
  // of the requests.
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"initialised", "banner load failed", "interstitial load failed",
                                                     "rewarded load failed"}));
  EXPECT_FALSE(ads.IsBannerShown(banner));
  EXPECT_FALSE(ads.IsInterstitialReady(AdPlacement::MainMenu));
  ASSERT_EQ(ads.Requests().size(), 4u);
  // Requests keep the order of the calls, so the banner is last here.
  EXPECT_EQ(ads.Requests()[3].kind, AdRequestKind::ShowBanner);
  EXPECT_EQ(ads.Requests()[3].placement, AdPlacement::MainMenu);
}

}  // namespace
}  // namespace trifront::testing

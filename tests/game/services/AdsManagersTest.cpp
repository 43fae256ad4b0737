/*
 * Drives the ad components against a local ad service that records requests. All but one of the
 * tests initialise the service before opening the scene, then call the managers and count the
 * requests or read them in order. Clearing the record separates the scene's own start-up requests
 * from those a test provokes. Loads and full-screen ads take time to finish, so tests run frames
 * until the service reports the state they need.
 */
#include "game/services/AdsTestScene.h"

#include <gtest/gtest.h>

namespace trifront::testing {
namespace {

TEST_F(AdsSceneTest, TheAdManagerKeepsOneOfEachLoaded) {
  InitialiseAds();
  LoadAdsScene();
  EXPECT_EQ(Count(AdRequestKind::LoadInterstitial), 1u);
  EXPECT_EQ(Count(AdRequestKind::LoadRewardedVideo), 1u);
  // Without this wait the next call would find nothing ready and ask for a load instead of a show.
  LoadedInterstitial();
  AdsManagers::Instance->ShowInterstitial(0);
  ASSERT_TRUE(FramesUntil([&] { return Count(AdRequestKind::LoadInterstitial) == 2; }, 5))
      << "a shown interstitial is followed by the next load";
  ASSERT_TRUE(FramesUntil([&] { return ads.IsRewardedVideoAvailable(AdPlacement::MainMenu); }));
  // The interstitial has to be off the screen before the rewarded video is asked for.
  ASSERT_TRUE(FramesUntil([&] { return !ads.IsShowingFullScreen(); }));
  AdsManagers::Instance->ShowRewardVideo(ObjectHandle(&Make("Caller")));
  ASSERT_TRUE(FramesUntil([&] { return Count(AdRequestKind::LoadRewardedVideo) == 2; }, 5));
  EXPECT_NE(AdsManagers::Instance->calling_obj, nullptr);
}

TEST_F(AdsSceneTest, AdIdsMapToTheirPlacementsAndOthersShowNothing) {
  InitialiseAds();
  LoadAdsScene();
  const std::pair<int, AdPlacement> cases[] = {
      {0, AdPlacement::MainMenu}, {1, AdPlacement::SelectionScene}, {2, AdPlacement::OnPause},
      {3, AdPlacement::OnFailure}, {4, AdPlacement::OnSuccess},
  };
  for (const auto& [id, placement] : cases) {
    LoadedInterstitial();
    // The previous pass's ad must have closed, and a new one must be loaded, before the next id
    // can produce a show.
    ASSERT_TRUE(FramesUntil([&] { return !ads.IsShowingFullScreen(); }));
    ads.ClearRequests();
    AdsManagers::Instance->ShowInterstitial(id);
    ASSERT_FALSE(ads.Requests().empty()) << id;
    EXPECT_EQ(ads.Requests().front().kind, AdRequestKind::ShowInterstitial) << id;
    // Only the first request is examined, because the load that follows a show may already be
    // behind it.
    EXPECT_EQ(ads.Requests().front().placement, placement) << id;
  }
  LoadedInterstitial();
  ads.ClearRequests();
  // An interstitial is ready here, so a wrongly accepted id would show up as a request. The ids
  // lie just below, just above and far above the valid range of 0 to 4.
  for (int id : {-1, 5, 99}) AdsManagers::Instance->ShowInterstitial(id);
  Frames(3);
  EXPECT_TRUE(ads.Requests().empty()) << "no show and no load";
}

TEST_F(AdsSceneTest, WithNoInterstitialReadyARequestOnlyLoads) {
  InitialiseAds();
  LoadAdsScene();
  ads.ClearRequests();  // the manager's first load is still under way
  AdsManagers::Instance->ShowInterstitial(3);
  ASSERT_EQ(ads.Requests().size(), 1u);
  EXPECT_EQ(ads.Requests()[0].kind, AdRequestKind::LoadInterstitial);
}

TEST_F(AdsSceneTest, BeforeTheServiceIsReadyOnlyHidingTheBannerGoesThrough) {
  LoadAdsScene();
  ads.ClearRequests();
  // Four calls are made and one request is expected: the interstitial and rewarded calls are
  // dropped, while hiding needs no initialised service.
  AdsManager::Instance->RequestInterstitial(0);
  AdsManagers::Instance->ShowInterstitial(0);
  AdsManagers::Instance->ShowRewardVideo(nullptr);
  BannerManager::Instance->hideBanner();
  ASSERT_EQ(ads.Requests().size(), 1u);
  EXPECT_EQ(ads.Requests()[0].kind, AdRequestKind::HideBanner);
}

TEST_F(AdsSceneTest, ACompletedRewardedVideoChangesNoStoredValue) {
  InitialiseAds();
  LoadAdsScene();
  prefs.SetInt(keys::kCurrentCash, 10);
  // The key list catches a newly added value; the cash is compared separately because a changed
  // amount would leave the list the same.
  const std::vector<std::string> keysBefore = prefs.Keys();
  ASSERT_TRUE(FramesUntil([&] { return ads.IsRewardedVideoAvailable(AdPlacement::MainMenu); }));
  bool completed = false;
  Connection c = ads.Events().rewardedVideoCompleted.Connect([&](AdPlacement) { completed = true; });
  AdsManagers::Instance->ShowRewardVideo(nullptr);
  ASSERT_TRUE(FramesUntil([&] { return completed; }));
  EXPECT_EQ(prefs.Keys(), keysBefore);
  EXPECT_EQ(prefs.GetInt(keys::kCurrentCash), 10);
}

TEST_F(AdsSceneTest, TheRequesterShowsTheBannerWhenTheSceneOpens) {
  InitialiseAds();
  LoadAdsScene();
  EXPECT_EQ(Count(AdRequestKind::ShowBanner), 1u);
  EXPECT_TRUE(ads.IsAnyBannerShown());
  AdsManager::Instance->RequestInterstitial(3);
  // Opening the scene gives one load. The request adds a show if that load has finished and
  // another load if not, so the sum is 1 + 1 = 2 either way.
  EXPECT_EQ(Count(AdRequestKind::ShowInterstitial) + Count(AdRequestKind::LoadInterstitial), 2u);
}

// Panels that switch the banner when they open, one switch each.
struct Panels {
  SceneObject* hide = nullptr;
  SceneObject* show = nullptr;
  SceneObject* both = nullptr;
  SceneObject* hideAds = nullptr;
  SceneObject* widget = nullptr;
};

// Runs inside the scene builder and leaves pointers to the new objects in p, so p has to outlive
// the scene load.
void AddPanels(trifront::Scene& s, Panels& p) {
  auto panel = [&](const char* name, bool hide, bool show, bool hideAds) {
    SceneObject& o = s.CreateObject(name);
    // Inactive before the component is added, so the switches are set by the time a test opens the
    // panel.
    o.SetActive(false);
    auto& b = o.AddComponent<BannerHandlerScript>();
    b.isHideBanner = hide;
    b.isShowBanner = show;
    b.isHideAds = hideAds;
    return &o;
  };
  p.hide = panel("HidePanel", true, false, false);
  p.show = panel("ShowPanel", false, true, false);
  p.both = panel("BothPanel", true, true, false);
  p.hideAds = panel("ShopPanel", false, false, true);
  p.widget = &s.CreateObject("RemoveAdsButton");
  p.hideAds->GetComponent<BannerHandlerScript>()->ads.emplace_back(p.widget);
}

TEST_F(AdsSceneTest, BannerSwitchesHideOrShowAndHidingWins) {
  InitialiseAds();
  Panels p;
  LoadAdsScene([&](trifront::Scene& s) { AddPanels(s, p); });
  // Drops the ShowBanner request made as the scene opened, which would otherwise shift the
  // expected order.
  ads.ClearRequests();
  p.hide->SetActive(true);
  EXPECT_FALSE(ads.IsAnyBannerShown());
  p.show->SetActive(true);
  EXPECT_TRUE(ads.IsAnyBannerShown());
  p.both->SetActive(true);
  EXPECT_FALSE(ads.IsAnyBannerShown());
  // The panel with both switches adds one hide and no show, so three openings give exactly three
  // requests.
  const std::vector<AdRequestKind> kinds = {AdRequestKind::HideBanner, AdRequestKind::ShowBanner,
                                            AdRequestKind::HideBanner};
  ASSERT_EQ(ads.Requests().size(), kinds.size());
  for (size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(ads.Requests()[i].kind, kinds[i]);
}

TEST_F(AdsSceneTest, WithAdsRemovedNoBannerOrInterstitialIsRequested) {
  // Stored before the scene opens, because the requester would show the banner at its start.
  prefs.SetInt(keys::kRemoveAds, 1);
  InitialiseAds();
  Panels p;
  LoadAdsScene([&](trifront::Scene& s) { AddPanels(s, p); });
  // Interstitials still load with ads removed. Having one ready proves that the missing show below
  // is due to the flag and not to an empty slot.
  LoadedInterstitial();
  for (SceneObject* panel : {p.hide, p.show, p.both, p.hideAds}) panel->SetActive(true);
  AdsManager::Instance->RequestInterstitial(0);
  AdsManagers::Instance->ShowInterstitial(4);  // the deathmatch result screen's direct call
  AdsManagers::Instance->ShowBanner();
  BannerManager::Instance->showBanner();
  Frames(3);
  EXPECT_EQ(Count(AdRequestKind::ShowBanner), 0u);
  EXPECT_EQ(Count(AdRequestKind::ShowInterstitial), 0u);
  EXPECT_EQ(Count(AdRequestKind::HideBanner), 0u) << "the switches do nothing at all";
  EXPECT_FALSE(p.widget->ActiveSelf()) << "a panel still hides its own ad widgets";
  AdsManagers::Instance->HideBanner();  // mission screens hide the banner without asking
  EXPECT_EQ(Count(AdRequestKind::HideBanner), 1u);
}

}  // namespace
}  // namespace trifront::testing

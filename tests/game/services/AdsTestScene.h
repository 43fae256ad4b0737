#pragma once
// A scene with the ad components a menu carries, on an initialised headless ad service.

#include "game/GameTest.h"
#include "game/profile/ProfileKeys.h"
#include "game/services/AdsManager.h"
#include "game/services/AdsManagers.h"
#include "game/services/BannerHandlerScript.h"
#include "game/services/BannerManager.h"

namespace trifront::testing {

class AdsSceneTest : public GameTest {
 protected:
  static constexpr const char* kAppKey = "00112233445566778899aabbccddeeff";
  LocalAdMediation& ads = sdk.Ads();

  void InitialiseAds() {
    ads.Initialise({kAppKey, false, true, AdPlatform::Google});
    ASSERT_TRUE(FramesUntil([&] { return ads.IsInitialised(); }));
  }
  // Loads a scene of the requester, the banner switch and the ad manager, in that order:
  // the requester is created first and must still reach the other two.
  void LoadAdsScene(const std::function<void(trifront::Scene&)>& more = {}) {
    Scene("Ads", [more](trifront::Scene& s) {
      SceneObject& o = s.CreateObject("Ads");
      o.AddComponent<AdsManager>();
      o.AddComponent<BannerManager>();
      o.AddComponent<AdsManagers>();
      if (more) more(s);
    });
    ASSERT_TRUE(engine.LoadSceneNow("Ads"));
    Frames();
  }
  void LoadedInterstitial() {
    ASSERT_TRUE(FramesUntil([&] { return ads.IsInterstitialReady(AdPlacement::MainMenu); }));
  }
  size_t Count(AdRequestKind kind) const { return ads.CountRequests(kind); }
};

}  // namespace trifront::testing

/*
 * Drives the ad-mediation service for a scene. OnCreate makes the banner view; OnStart connects to
 * the service's events and asks for the first interstitial and rewarded video. After an ad is
 * shown or fails to show, a handler asks for the next one, so that a later request can find it
 * loaded. OnDestroy drops the connections and releases the view. Full-screen ads need an
 * initialised service, while the banner calls only need one to be present.
 */
#include "game/services/AdsManagers.h"

#include "game/profile/GamePrefs.h"
#include "game/profile/ProfileKeys.h"

namespace trifront {

TRIFRONT_REGISTER(AdsManagers, Component) {
  type.Field("calling_obj", &AdsManagers::calling_obj);
  type.Operation("ShowInterstitial", &AdsManagers::ShowInterstitial);
  type.Operation("ShowBanner", &AdsManagers::ShowBanner);
  type.Operation("HideBanner", &AdsManagers::HideBanner);
  type.Operation("ShowRewardVideo", &AdsManagers::ShowRewardVideo);
  type.Operation("onRewardedVideoCompleted", &AdsManagers::onRewardedVideoCompleted);
}

AdsManagers* AdsManagers::Current(const Engine& engine) {
  if (AdsManagers* m = Instance.Get()) return m;
  return engine.FindObjectOfType<AdsManagers>();
}

bool AdsManagers::AdsRemoved(const Engine& engine) { return GamePrefs(engine).GetInt(keys::kRemoveAds) != 0; }

AdMediation* AdsManagers::ReadySdk(const Engine& engine) {
  AdMediation* sdk = engine.GetService<AdMediation>();
  return sdk && sdk->IsInitialised() ? sdk : nullptr;
}

AdPlacement AdsManagers::PlacementForAdId(int id) {
  switch (id) {
    case 0: return AdPlacement::MainMenu;
    case 1: return AdPlacement::SelectionScene;
    case 2: return AdPlacement::OnPause;
    case 3: return AdPlacement::OnFailure;
    case 4: return AdPlacement::OnSuccess;
    default: return AdPlacement::None;
  }
}

AdMediation* AdsManagers::Sdk() const { return GetEngine().GetService<AdMediation>(); }

// Makes the view on first use and reuses it afterwards, so a service that was absent in OnCreate
// still gets one when the banner is first shown or hidden.
BannerView AdsManagers::EnsureBannerView(AdMediation& sdk) {
  if (!bannerView) bannerView = sdk.CreateBannerView();
  return bannerView;
}

void AdsManagers::OnCreate() {
  if (AdMediation* sdk = Sdk()) EnsureBannerView(*sdk);
}

void AdsManagers::OnStart() {
  Instance = this;
  AdMediation* sdk = Sdk();
  if (!sdk) return;
  AdEvents& events = sdk->Events();
  // Readiness is looked up again on each event instead of keeping the sdk pointer in the handler.
  auto loadInterstitial = [this](AdPlacement) {
    if (AdMediation* ready = ReadySdk(GetEngine())) ready->LoadInterstitial();
  };
  auto loadRewarded = [this](AdPlacement) {
    if (AdMediation* ready = ReadySdk(GetEngine())) ready->LoadRewardedVideo();
  };
  subscriptions.push_back(events.interstitialShown.Connect(loadInterstitial));
  subscriptions.push_back(events.interstitialShowFailed.Connect(loadInterstitial));
  subscriptions.push_back(events.rewardedVideoShown.Connect(loadRewarded));
  subscriptions.push_back(events.rewardedVideoShowFailed.Connect(loadRewarded));
  subscriptions.push_back(events.rewardedVideoCompleted.Connect([this](AdPlacement) { onRewardedVideoCompleted(); }));
  sdk->LoadInterstitial();
  sdk->LoadRewardedVideo();
}

void AdsManagers::OnDestroy() {
  // The handlers capture this, so their connections are dropped before the rest of the teardown.
  subscriptions.clear();
  if (AdMediation* sdk = Sdk(); sdk && bannerView) sdk->ReleaseBannerView(bannerView);
  bannerView = {};
}

void AdsManagers::ShowInterstitial(int ID) {
  if (AdsRemoved(GetEngine())) return;
  AdMediation* sdk = ReadySdk(GetEngine());
  if (!sdk) return;
  const AdPlacement placement = PlacementForAdId(ID);
  if (placement == AdPlacement::None) return;
  if (sdk->IsInterstitialReady(placement)) {
    sdk->ShowInterstitial(placement);
  } else {
    // Nothing is shown by this call; the load serves a later request.
    sdk->LoadInterstitial();
  }
}

void AdsManagers::ShowBanner() {
  if (AdsRemoved(GetEngine())) return;
  if (AdMediation* sdk = Sdk()) sdk->ShowBanner(EnsureBannerView(*sdk), AdPlacement::MainMenu);
}

void AdsManagers::HideBanner() {
  if (AdMediation* sdk = Sdk()) sdk->HideBanner(EnsureBannerView(*sdk));
}

void AdsManagers::ShowRewardVideo(ObjectHandle obj) {
  // Recorded before the readiness checks, so it changes even when no video is shown. Unlike
  // ShowInterstitial, this method does not consult AdsRemoved.
  calling_obj = obj;
  AdMediation* sdk = ReadySdk(GetEngine());
  if (!sdk) return;
  if (sdk->IsRewardedVideoAvailable(AdPlacement::MainMenu)) {
    sdk->ShowRewardedVideo(AdPlacement::MainMenu);
  } else {
    sdk->LoadRewardedVideo();
  }
}

}  // namespace trifront

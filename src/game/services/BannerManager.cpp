/*
 * Looks up the ad manager on each call and forwards to it, so the removed-ads rule is applied
 * there, and a call without an ad manager does nothing.
 */
#include "game/services/BannerManager.h"

#include "game/services/AdsManagers.h"

namespace trifront {

TRIFRONT_REGISTER(BannerManager, Component) {
  type.Operation("showBanner", &BannerManager::showBanner);
  type.Operation("hideBanner", &BannerManager::hideBanner);
}

BannerManager* BannerManager::Current(const Engine& engine) {
  if (BannerManager* m = Instance.Get()) return m;
  return engine.FindObjectOfType<BannerManager>();
}

void BannerManager::OnCreate() {
  Instance = this;
  if (AdMediation* sdk = GetEngine().GetService<AdMediation>()) bannerView = sdk->CreateBannerView();
}

void BannerManager::OnDestroy() {
  // Needs both the service and a view: bannerView stays empty when the service was absent in
  // OnCreate.
  if (AdMediation* sdk = GetEngine().GetService<AdMediation>(); sdk && bannerView) sdk->ReleaseBannerView(bannerView);
}

void BannerManager::showBanner() {
  if (AdsManagers* ads = AdsManagers::Current(GetEngine())) ads->ShowBanner();
}

void BannerManager::hideBanner() {
  if (AdsManagers* ads = AdsManagers::Current(GetEngine())) ads->HideBanner();
}

}  // namespace trifront

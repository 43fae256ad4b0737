/*
 * Checks that the ad service is initialised and ads are not removed, then passes interstitial
 * requests to the ad manager and the opening banner to the banner manager.
 */
#include "game/services/AdsManager.h"

#include "game/services/AdsManagers.h"
#include "game/services/BannerManager.h"

namespace trifront {

TRIFRONT_REGISTER(AdsManager, Component) { type.Operation("RequestInterstitial", &AdsManager::RequestInterstitial); }

bool AdsManager::MayRequest() const {
  return AdsManagers::ReadySdk(GetEngine()) && !AdsManagers::AdsRemoved(GetEngine());
}

void AdsManager::OnCreate() {
  Instance = this;
  // Tested once: a service that becomes ready later gets no banner from here.
  if (!MayRequest()) return;
  if (BannerManager* banner = BannerManager::Current(GetEngine())) banner->showBanner();
}

void AdsManager::RequestInterstitial(int adId) {
  if (!MayRequest()) return;
  if (AdsManagers* ads = AdsManagers::Current(GetEngine())) ads->ShowInterstitial(adId);
}

}  // namespace trifront

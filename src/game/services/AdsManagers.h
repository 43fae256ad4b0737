#pragma once
// The ad manager of a scene: keeps one interstitial and one rewarded video loaded, shows
// them on request, and shows or hides the banner. "RemoveAds" 1 stops every interstitial
// and banner it would show; hiding still goes through.

#include "platform/engine/Registry.h"
#include "platform/sdk/AdMediation.h"

#include <vector>

namespace trifront {

class AdsManagers : public Component {
  TRIFRONT_COMPONENT(AdsManagers)
 public:
  static inline Handle<AdsManagers> Instance;  // the one that started last

  BannerView bannerView;     // made with the component
  ObjectHandle calling_obj;  // the requester of the last rewarded video

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  // The game's ad id 0 to 4 mapped to an SDK placement; any other id shows nothing.
  void ShowInterstitial(int ID);
  void ShowBanner();
  void HideBanner();
  void ShowRewardVideo(ObjectHandle obj);
  // Watching a rewarded video to the end grants nothing.
  void onRewardedVideoCompleted() {}

  // The ad manager to use now: Instance, or one of the loaded scene's that has not started
  // yet (so that screens opening with the scene reach it). Null when the scene has none.
  static AdsManagers* Current(const Engine& engine);
  // "RemoveAds" is not 0.
  static bool AdsRemoved(const Engine& engine);
  // The ad-mediation service when it is present and initialised.
  static AdMediation* ReadySdk(const Engine& engine);
  static AdPlacement PlacementForAdId(int id);

 private:
  AdMediation* Sdk() const;
  BannerView EnsureBannerView(AdMediation& sdk);

  std::vector<Connection> subscriptions;
};

}  // namespace trifront

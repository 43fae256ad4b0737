#pragma once
// The ad-mediation SDK as the game sees it: initialisation with consent, one interstitial
// and one rewarded video kept loaded, shown on a placement, and banner views.
//
// Events are raised on the main thread from the engine's frame, never from inside one of
// the calls below; subscribe with Events().x.Connect(...) and keep the Connection.

#include "platform/sdk/Signal.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace trifront {

// The store platform the mediation service is told it runs on; this game ships to one.
enum class AdPlatform { Google };

struct AdInitOptions {
  std::string appKey;  // the app's key with the mediation service: 32 hexadecimal characters
  bool devMode = false;
  bool consent = false;  // the user agreed to personalised ads
  AdPlatform platform = AdPlatform::Google;
};

// The SDK's placement list: where in the game an ad is shown.
enum class AdPlacement : int {
  None = 0,
  MainMenu = 1,
  SelectionScene = 2,
  LevelStart = 3,
  OnSuccess = 4,
  OnFailure = 5,
  OnPause = 6,
};
const char* AdPlacementName(AdPlacement placement);
bool IsKnownPlacement(AdPlacement placement);

enum class AdFormat { Interstitial, RewardedVideo };

// A banner view the SDK made for the game; null when none could be made.
struct BannerView {
  uint32_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(BannerView, BannerView) = default;
};

struct AdEvents {
  Signal<> initialised;
  Signal<> interstitialLoaded;
  Signal<> interstitialLoadFailed;
  Signal<AdPlacement> interstitialShown;
  Signal<AdPlacement> interstitialShowFailed;
  Signal<AdPlacement> interstitialClosed;
  Signal<> rewardedVideoLoaded;
  Signal<> rewardedVideoLoadFailed;
  Signal<AdPlacement> rewardedVideoShown;
  Signal<AdPlacement> rewardedVideoShowFailed;
  Signal<AdPlacement> rewardedVideoCompleted;  // watched to the end: the reward is earned
  Signal<AdPlacement> rewardedVideoClosed;
  Signal<BannerView> bannerLoadFailed;
};

class AdMediation {
 public:
  virtual ~AdMediation() = default;

  // initialised is raised once, when the service accepted the app key.
  virtual void Initialise(const AdInitOptions& options) = 0;
  virtual bool IsInitialised() const = 0;

  // A load while one is loaded or loading changes nothing.
  virtual void LoadInterstitial() = 0;
  virtual bool IsInterstitialReady(AdPlacement placement) const = 0;
  // Shows the loaded interstitial, or raises interstitialShowFailed when there is none.
  virtual void ShowInterstitial(AdPlacement placement) = 0;

  virtual void LoadRewardedVideo() = 0;
  virtual bool IsRewardedVideoAvailable(AdPlacement placement) const = 0;
  virtual void ShowRewardedVideo(AdPlacement placement) = 0;

  virtual BannerView CreateBannerView() = 0;
  // Hides the view if it is shown; the view is not used again.
  virtual void ReleaseBannerView(BannerView view) = 0;
  virtual void ShowBanner(BannerView view, AdPlacement placement) = 0;
  virtual void HideBanner(BannerView view) = 0;
  virtual bool IsBannerShown(BannerView view) const = 0;

  AdEvents& Events() { return events; }

 private:
  AdEvents events;
};

}  // namespace trifront

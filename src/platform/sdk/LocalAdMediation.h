#pragma once
// The ad-mediation service of this build: house ads, with the timing and events of a real
// mediation SDK. Loads complete after a short real-time delay (or all fail with noFill, for
// tests); a shown interstitial or rewarded video stays up for fullScreenSeconds of real time
// or until tapped away; banners show at once. Every request is recorded so that tests can
// check what the game asked for.

#include "platform/sdk/AdMediation.h"
#include "platform/sdk/DeferredQueue.h"

#include <functional>
#include <vector>

namespace trifront {

class AdPresenter;
class Engine;

struct LocalAdSettings {
  bool noFill = false;            // every load fails (--no-ads-fill)
  double loadSeconds = 0.25;      // real seconds from a load request to loaded or failed [>= 0]
  double fullScreenSeconds = 5;   // real seconds a full-screen ad stays up unless tapped away [> 0]
};

enum class AdRequestKind {
  Initialise,
  LoadInterstitial,
  ShowInterstitial,
  LoadRewardedVideo,
  ShowRewardedVideo,
  ShowBanner,
  HideBanner,
};
const char* AdRequestKindName(AdRequestKind kind);

struct AdRequest {
  AdRequestKind kind;
  AdPlacement placement = AdPlacement::None;
};

class LocalAdMediation final : public AdMediation {
 public:
  LocalAdMediation(Engine& engine, LocalAdSettings settings);

  void Initialise(const AdInitOptions& options) override;
  bool IsInitialised() const override { return initialised; }
  void LoadInterstitial() override;
  bool IsInterstitialReady(AdPlacement placement) const override;
  void ShowInterstitial(AdPlacement placement) override;
  void LoadRewardedVideo() override;
  bool IsRewardedVideoAvailable(AdPlacement placement) const override;
  void ShowRewardedVideo(AdPlacement placement) override;
  BannerView CreateBannerView() override;
  void ReleaseBannerView(BannerView view) override;
  void ShowBanner(BannerView view, AdPlacement placement) override;
  void HideBanner(BannerView view) override;
  bool IsBannerShown(BannerView view) const override;

  // Raises due events and closes timed-out ads; SdkSystem calls it every frame.
  void Update();
  void BeginFrame() { queue.BeginFrame(); }

  // The UI layer's drawing of the ads; null (no UI) draws nothing.
  void SetPresenter(AdPresenter* presenter);
  // Closes the full-screen ad now, as a tap on it does. A rewarded video closed before its
  // end earns nothing.
  void DismissFullScreen();
  bool IsShowingFullScreen() const { return fullScreen.open; }
  bool IsAnyBannerShown() const;

  const AdInitOptions& InitOptions() const { return initOptions; }
  const std::vector<AdRequest>& Requests() const { return requests; }
  size_t CountRequests(AdRequestKind kind) const;
  void ClearRequests() { requests.clear(); }

 private:
  enum class Fill { Empty, Loading, Ready };
  struct FormatState {
    Fill fill = Fill::Empty;
    Signal<>* loaded;
    Signal<>* loadFailed;
    Signal<AdPlacement>* shown;
    Signal<AdPlacement>* showFailed;
    Signal<AdPlacement>* closed;
  };
  struct FullScreen {
    bool open = false;
    AdFormat format = AdFormat::Interstitial;
    AdPlacement placement = AdPlacement::None;
    double until = 0;  // real time at which it closes by itself
  };
  struct Banner {
    uint32_t id;
    bool shown = false;
  };

  FormatState& StateOf(AdFormat format) { return format == AdFormat::Interstitial ? interstitial : rewarded; }
  const FormatState& StateOf(AdFormat format) const {
    return format == AdFormat::Interstitial ? interstitial : rewarded;
  }
  void Load(AdFormat format);
  bool IsReady(AdFormat format, AdPlacement placement) const;
  void Show(AdFormat format, AdPlacement placement);
  void CloseFullScreen(bool watchedToEnd);
  Banner* FindBanner(BannerView view);
  const Banner* FindBanner(BannerView view) const;
  void UpdateBannerStrip();
  void Record(AdRequestKind kind, AdPlacement placement = AdPlacement::None);
  void Post(std::function<void()> fn, double delaySeconds = 0);

  Engine& engine;
  LocalAdSettings settings;
  bool initialised = false;
  bool initRequested = false;
  AdInitOptions initOptions;
  FormatState interstitial, rewarded;
  FullScreen fullScreen;
  std::vector<Banner> banners;
  uint32_t nextBannerId = 1;
  AdPresenter* presenter = nullptr;
  std::vector<AdRequest> requests;
  DeferredQueue queue;
};

}  // namespace trifront

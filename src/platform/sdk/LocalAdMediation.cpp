/*
 * Acts as an ad network in memory: it takes requests, tracks a fill state for each full-screen
 * format, and raises the results as events through the queue, not from inside the call. Both
 * formats share Load, Show and CloseFullScreen, which find their state and signals through
 * StateOf. A format goes from Empty to Loading to Ready, and back to Empty when shown, and one
 * full-screen ad can be open at a time. Loading works only after the initialised event, which
 * needs a later frame's Update.
 */
#include "platform/sdk/LocalAdMediation.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/sdk/AdPresenter.h"
#include "platform/sdk/SdkConfigParser.h"

#include <algorithm>
#include <cctype>

namespace trifront {

namespace {
const char* FormatName(AdFormat format) {
  return format == AdFormat::Interstitial ? "interstitial" : "rewarded video";
}
}  // namespace

const char* AdRequestKindName(AdRequestKind kind) {
  switch (kind) {
    case AdRequestKind::Initialise: return "initialise";
    case AdRequestKind::LoadInterstitial: return "load interstitial";
    case AdRequestKind::ShowInterstitial: return "show interstitial";
    case AdRequestKind::LoadRewardedVideo: return "load rewarded video";
    case AdRequestKind::ShowRewardedVideo: return "show rewarded video";
    case AdRequestKind::ShowBanner: return "show banner";
    case AdRequestKind::HideBanner: return "hide banner";
  }
  return "unknown";
}

LocalAdMediation::LocalAdMediation(Engine& e, LocalAdSettings s) : engine(e), settings(s) {
  // Each state points at its own format's signals, so the shared code can emit without asking
  // which format it has. The signals must stay in place as long as these pointers are used.
  AdEvents& ev = Events();
  interstitial = {Fill::Empty, &ev.interstitialLoaded, &ev.interstitialLoadFailed, &ev.interstitialShown,
                  &ev.interstitialShowFailed, &ev.interstitialClosed};
  rewarded = {Fill::Empty, &ev.rewardedVideoLoaded, &ev.rewardedVideoLoadFailed, &ev.rewardedVideoShown,
              &ev.rewardedVideoShowFailed, &ev.rewardedVideoClosed};
}

// Callers run this before their checks, so refused and ignored requests are listed too.
void LocalAdMediation::Record(AdRequestKind kind, AdPlacement placement) {
  requests.push_back({kind, placement});
  if (placement == AdPlacement::None) {
    Log::Info("ads: {}", AdRequestKindName(kind));
  } else {
    Log::Info("ads: {} on placement {} ({})", AdRequestKindName(kind), static_cast<int>(placement),
              AdPlacementName(placement));
  }
}

size_t LocalAdMediation::CountRequests(AdRequestKind kind) const {
  return static_cast<size_t>(
      std::count_if(requests.begin(), requests.end(), [kind](const AdRequest& r) { return r.kind == kind; }));
}

void LocalAdMediation::Post(std::function<void()> fn, double delaySeconds) {
  // Update passes the same realTime clock to Run; due times make sense only if both sides use one
  // clock.
  queue.Post(std::move(fn), engine.GetTime().realTime, delaySeconds);
}

void LocalAdMediation::Update() {
  const Time& t = engine.GetTime();
  // An ad opened at 10.0 for 5 seconds closes in the first Update at 15.0 or later. Its closed
  // event is posted during this frame, so the Run below leaves it for a later one.
  if (fullScreen.open && t.realTime + 1e-9 >= fullScreen.until) CloseFullScreen(true);
  queue.Run(t.realTime);
}

// Initialisation ----------------------------------------------------------------------------

void LocalAdMediation::Initialise(const AdInitOptions& options) {
  Record(AdRequestKind::Initialise);
  // initRequested is set at once, initialised only when the posted event runs, so a second call in
  // between is ignored as well. A call refused for its key sets neither and can be repeated.
  if (initRequested) {
    Log::Info("ads: already initialised; the second call is ignored");
    return;
  }
  if (!IsAdAppKey(options.appKey)) {
    Log::Error("ads: app key '{}' is not 32 hexadecimal characters; ads stay off", options.appKey);
    return;
  }
  initRequested = true;
  initOptions = options;
  if (options.devMode) Log::Info("ads: development mode");
  Post([this] {
    // Set before the signal, so that a listener can load an ad straight away.
    initialised = true;
    Events().initialised.Emit();
  });
}

// Interstitials and rewarded videos ---------------------------------------------------------

void LocalAdMediation::LoadInterstitial() {
  Record(AdRequestKind::LoadInterstitial);
  Load(AdFormat::Interstitial);
}

void LocalAdMediation::LoadRewardedVideo() {
  Record(AdRequestKind::LoadRewardedVideo);
  Load(AdFormat::RewardedVideo);
}

void LocalAdMediation::Load(AdFormat format) {
  FormatState& s = StateOf(format);
  // A load while another is under way, or while an ad is ready, raises no event of its own.
  if (s.fill != Fill::Empty) return;
  if (!initialised) {
    Log::Info("ads: {} load before initialisation fails", FormatName(format));
    // fill stays Empty here, so the game can load again once initialisation is done.
    Post([&s] { s.loadFailed->Emit(); });
    return;
  }
  s.fill = Fill::Loading;
  const bool fills = !settings.noFill;
  Post([this, &s, fills, format] {
    if (s.fill != Fill::Loading) return;
    if (fills) {
      // The state changes before the signal in both branches, so a listener can show the ad, or
      // load again after a failure, from inside the event.
      s.fill = Fill::Ready;
      s.loaded->Emit();
    } else {
      s.fill = Fill::Empty;
      Log::Info("ads: no fill for the {}", FormatName(format));
      s.loadFailed->Emit();
    }
  }, settings.loadSeconds);
}

bool LocalAdMediation::IsReady(AdFormat format, AdPlacement placement) const {
  // Fill is kept by format, not by placement: one ready ad counts as ready on each known
  // placement.
  return initialised && IsKnownPlacement(placement) && StateOf(format).fill == Fill::Ready;
}

bool LocalAdMediation::IsInterstitialReady(AdPlacement placement) const {
  return IsReady(AdFormat::Interstitial, placement);
}

bool LocalAdMediation::IsRewardedVideoAvailable(AdPlacement placement) const {
  return IsReady(AdFormat::RewardedVideo, placement);
}

void LocalAdMediation::ShowInterstitial(AdPlacement placement) {
  Record(AdRequestKind::ShowInterstitial, placement);
  Show(AdFormat::Interstitial, placement);
}

void LocalAdMediation::ShowRewardedVideo(AdPlacement placement) {
  Record(AdRequestKind::ShowRewardedVideo, placement);
  Show(AdFormat::RewardedVideo, placement);
}

void LocalAdMediation::Show(AdFormat format, AdPlacement placement) {
  FormatState& s = StateOf(format);
  // A refused show leaves fill alone, so a ready ad is not lost because another one is still open.
  if (!IsReady(format, placement) || fullScreen.open) {
    Post([&s, placement] { s.showFailed->Emit(placement); });
    return;
  }
  s.fill = Fill::Empty;  // a shown ad is used up; the game loads the next one
  fullScreen = {true, format, placement, engine.GetTime().realTime + settings.fullScreenSeconds};
  if (presenter) presenter->ShowFullScreen(format, placement);
  // If the ad is dismissed in this same frame, shown and closed have equal due times, and the
  // posting order still raises shown first.
  Post([&s, placement] { s.shown->Emit(placement); });
}

void LocalAdMediation::DismissFullScreen() {
  if (fullScreen.open) CloseFullScreen(false);
}

void LocalAdMediation::CloseFullScreen(bool watchedToEnd) {
  const FullScreen was = fullScreen;
  // Cleared before the presenter is told, so a DismissFullScreen made from inside HideFullScreen
  // does nothing and closed is posted once.
  fullScreen.open = false;
  if (presenter) presenter->HideFullScreen();
  FormatState& s = StateOf(was.format);
  const bool completed = watchedToEnd && was.format == AdFormat::RewardedVideo;
  Post([this, &s, completed, placement = was.placement] {
    // Raised before closed, so the reward is known when the closing is handled. A rewarded video
    // dismissed after 4.9 of 5 seconds gets closed alone.
    if (completed) Events().rewardedVideoCompleted.Emit(placement);
    s.closed->Emit(placement);
  });
}

// Banners -----------------------------------------------------------------------------------

BannerView LocalAdMediation::CreateBannerView() {
  // Ids count up and do not fill gaps, so a released view does not come to mean a newer banner.
  const BannerView view{nextBannerId++};
  banners.push_back({view.id});
  return view;
}

// The pointer goes into the vector, so creating or releasing a banner may invalidate it.
LocalAdMediation::Banner* LocalAdMediation::FindBanner(BannerView view) {
  auto it = std::find_if(banners.begin(), banners.end(), [&](const Banner& b) { return b.id == view.id; });
  return it == banners.end() ? nullptr : &*it;
}

const LocalAdMediation::Banner* LocalAdMediation::FindBanner(BannerView view) const {
  return const_cast<LocalAdMediation*>(this)->FindBanner(view);
}

void LocalAdMediation::ReleaseBannerView(BannerView view) {
  std::erase_if(banners, [&](const Banner& b) { return b.id == view.id; });
  // The released banner may have been the last one shown; an unknown view removes nothing.
  UpdateBannerStrip();
}

void LocalAdMediation::ShowBanner(BannerView view, AdPlacement placement) {
  Record(AdRequestKind::ShowBanner, placement);
  Banner* banner = FindBanner(view);
  if (!banner) {
    Log::Error("ads: show banner on a banner view that does not exist (id {})", view.id);
    return;
  }
  // A failure does not touch shown, so a banner that is already up stays up.
  if (!initialised || settings.noFill || !IsKnownPlacement(placement)) {
    Log::Info("ads: the banner could not be loaded");
    Post([this, view] { Events().bannerLoadFailed.Emit(view); });
    return;
  }
  banner->shown = true;
  UpdateBannerStrip();
}

void LocalAdMediation::HideBanner(BannerView view) {
  Record(AdRequestKind::HideBanner);
  if (Banner* banner = FindBanner(view)) banner->shown = false;
  UpdateBannerStrip();
}

bool LocalAdMediation::IsBannerShown(BannerView view) const {
  const Banner* banner = FindBanner(view);
  return banner && banner->shown;
}

bool LocalAdMediation::IsAnyBannerShown() const {
  return std::any_of(banners.begin(), banners.end(), [](const Banner& b) { return b.shown; });
}

void LocalAdMediation::UpdateBannerStrip() {
  // One strip stands for all the banners: with two shown, hiding the first leaves it up and hiding
  // the second takes it down.
  if (presenter) presenter->SetBannerVisible(IsAnyBannerShown());
}

void LocalAdMediation::SetPresenter(AdPresenter* p) {
  // The pointer is kept for later calls, so the presenter has to outlive this object or be
  // replaced with null first. A new one is brought up to date at once, and an open ad keeps its
  // original closing time.
  presenter = p;
  UpdateBannerStrip();
  if (presenter && fullScreen.open) presenter->ShowFullScreen(fullScreen.format, fullScreen.placement);
}

}  // namespace trifront

#pragma once
// The SDK backends of this build, owned by the engine as one system and offered to the game
// as services: AdMediation, Analytics, GameServices and UrlOpener. Files go in the folder
// of the profile.

#include "platform/engine/EngineSystem.h"
#include "platform/engine/Handle.h"
#include "platform/sdk/DesktopUrlOpener.h"
#include "platform/sdk/FileAnalytics.h"
#include "platform/sdk/LocalAdMediation.h"
#include "platform/sdk/LocalGameServices.h"
#include "platform/sdk/RecordingUrlOpener.h"

#include <filesystem>
#include <memory>

namespace trifront {

class Engine;
class SdkOverlay;

struct SdkOptions {
  std::filesystem::path folder;  // beside the profile: analytics.jsonl, game-services.json
  bool window = false;     // ads stay up for seconds and URLs open in the browser; else headless
  bool noAdsFill = false;  // every ad load fails (--no-ads-fill)
  bool signedOut = false;  // the game service starts signed out (--signed-out)
};

class SdkSystem final : public EngineSystem {
 public:
  static constexpr const char* kAnalyticsFile = "analytics.jsonl";
  static constexpr const char* kGameServicesFile = "game-services.json";

  SdkSystem(Engine& engine, const SdkOptions& options);

  // Adds the system to the engine and sets its four services.
  static SdkSystem& Install(Engine& engine, const SdkOptions& options);

  LocalAdMediation& Ads() { return ads; }
  FileAnalytics& GetAnalytics() { return analytics; }
  LocalGameServices& Services() { return services; }
  UrlOpener& Urls() { return *urls; }
  // The headless opener, which records instead of opening; null in a window.
  RecordingUrlOpener* RecordedUrls() { return recordedUrls; }

  // The ads and service screens are drawn by an overlay, made at the first frame when the UI
  // system is there; headless runs have one too, so that UI scripts see and close them.
  // Tests may make one at any time (needs the UI system).
  SdkOverlay& CreateOverlay();
  SdkOverlay* Overlay() const;
  // The device's Back went to the overlay this frame (it closed an ad or a service screen),
  // so the game under it does not act on the same press.
  bool BackTaken() const { return backTaken; }

  void BeginFrame() override;
  void Update() override;

 private:
  Engine& engine;
  bool window;
  bool overlayChecked = false;
  bool backTaken = false;
  Handle<SdkOverlay> overlay;
  LocalAdMediation ads;
  FileAnalytics analytics;
  LocalGameServices services;
  // Declared before urls: making urls sets it, and a later default would clear it again.
  RecordingUrlOpener* recordedUrls = nullptr;
  std::unique_ptr<UrlOpener> urls;
};

}  // namespace trifront

/*
 * Builds the local ad, analytics, game-service and URL backends from one set of options and offers
 * them to the engine's other users as services. Install constructs the system inside the engine
 * first and then registers pointers to its members, so those pointers hold only while the system
 * lives. Each frame, BeginFrame settles the overlay and the Back press before the ads and game
 * services begin their frame, and Update then advances the same two.
 */
#include "platform/sdk/SdkSystem.h"

#include "platform/engine/Engine.h"
#include "platform/sdk/SdkOverlay.h"
#include "platform/input/ActionNames.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UiSystem.h"

namespace trifront {

namespace {
// Headless runs are driven frame by frame, so their ads and sign-in finish within a few
// frames; a window gives a person time to see the ad.
LocalAdSettings AdSettings(const SdkOptions& o) {
  LocalAdSettings s;
  s.noFill = o.noAdsFill;
  s.loadSeconds = o.window ? 0.5 : 0.1;
  s.fullScreenSeconds = o.window ? 5.0 : 0.15;
  return s;
}

LocalGameServicesSettings ServiceSettings(const SdkOptions& o) {
  LocalGameServicesSettings s;
  s.file = o.folder / SdkSystem::kGameServicesFile;
  s.startSignedOut = o.signedOut;
  s.signInSeconds = o.window ? 0.5 : 0.1;
  return s;
}

// For a window recorded is left as it was, which is null; otherwise it points into the returned
// opener, which stays the owner.
std::unique_ptr<UrlOpener> MakeOpener(const SdkOptions& o, RecordingUrlOpener*& recorded) {
  if (o.window) return std::make_unique<DesktopUrlOpener>();
  auto r = std::make_unique<RecordingUrlOpener>();
  recorded = r.get();
  return r;
}
}  // namespace

SdkSystem::SdkSystem(Engine& e, const SdkOptions& o)
    : engine(e),
      window(o.window),
      ads(engine, AdSettings(o)),
      analytics(o.folder / kAnalyticsFile),
      services(engine, ServiceSettings(o)),
      urls(MakeOpener(o, recordedUrls)) {}

SdkSystem& SdkSystem::Install(Engine& engine, const SdkOptions& options) {
  SdkSystem& sdk = engine.AddSystem(std::make_unique<SdkSystem>(engine, options));
  engine.SetService<AdMediation>(&sdk.ads);
  engine.SetService<Analytics>(&sdk.analytics);
  engine.SetService<GameServices>(&sdk.services);
  engine.SetService<UrlOpener>(sdk.urls.get());
  return sdk;
}

SdkOverlay& SdkSystem::CreateOverlay() {
  if (SdkOverlay* existing = overlay.Get()) return *existing;
  SdkOverlay& made = SdkOverlay::Create(engine, ads, services);
  overlay = &made;
  return made;
}

SdkOverlay* SdkSystem::Overlay() const { return overlay.Get(); }

void SdkSystem::BeginFrame() {
  // Asked at the first frame, not in the constructor, so a UI system added after this one is still
  // found. Without one then, later frames do not try again.
  if (!overlayChecked) {
    overlayChecked = true;
    if (engine.GetSystem<ui::UiSystem>()) CreateOverlay();
  }
  // Input has read this frame's events already: the overlay answers Back before the game.
  const input::InputSystem* input = engine.GetSystem<input::InputSystem>();
  SdkOverlay* shown = overlay.Get();
  // Worked out anew each frame, so a taken press does not linger. Back() acts on the overlay, so
  // it comes last and runs only when the press and the overlay are there.
  backTaken = input && shown && input->ActionDown(input::actions::kBack) && shown->Back();
  ads.BeginFrame();
  services.BeginFrame();
}

void SdkSystem::Update() {
  ads.Update();
  services.Update();
}

}  // namespace trifront

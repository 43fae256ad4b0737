#pragma once
// How the local services look: the full-screen house ad (a tap or Back closes it), the
// banner strip along the bottom, and the achievements and leaderboard screens (their Back
// button or the device's Back closes them). It lives on
// a kept object whose canvas draws above every scene's, and unhooks itself from the
// backends when it goes.

#include "platform/engine/Registry.h"
#include "platform/sdk/AdPresenter.h"
#include "platform/sdk/GameServicesPresenter.h"

#include <string>
#include <vector>

namespace trifront {

class LocalAdMediation;
class LocalGameServices;

class SdkOverlay final : public Component, public AdPresenter, public GameServicesPresenter {
  TRIFRONT_COMPONENT(SdkOverlay)
 public:
  static constexpr int kSortingOrder = 30000;
  static constexpr float kBannerHeight = 110;  // canvas units of the 1920x1080 layout

  // Builds the overlay's objects (needs the UI system) and hands it to both backends.
  static SdkOverlay& Create(Engine& engine, LocalAdMediation& ads, LocalGameServices& services);

  void ShowFullScreen(AdFormat format, AdPlacement placement) override;
  void HideFullScreen() override;
  void SetBannerVisible(bool visible) override;
  void ShowAchievements(const std::vector<ServiceScreenRow>& achievements) override;
  void ShowLeaderboards(const std::vector<ServiceScreenRow>& scores) override;

  // Bound to the overlay's own buttons.
  void DismissAd();
  void CloseScreen();
  // The device's Back: closes the topmost of the full-screen ad and the service screen, as
  // their own platforms do. False when neither is up, so the game may act on it.
  bool Back();

  void OnDestroy() override;

  SceneObject* FullScreenAd() const { return fullScreen.Get(); }
  SceneObject* Banner() const { return banner.Get(); }
  SceneObject* ServiceScreen() const { return screen.Get(); }
  // What the service screen shown last says: its title, then a line per row.
  const std::string& ServiceScreenText() const { return screenText; }

 private:
  // Fills the title and up to eight cards, each saying done or notDone; none when empty.
  void ShowScreen(const char* title, const std::vector<ServiceScreenRow>& lines, const char* done,
                  const char* notDone, const char* none);

  LocalAdMediation* ads = nullptr;
  LocalGameServices* services = nullptr;
  ObjectHandle fullScreen, fullScreenKind, banner, screen, screenTitle, screenEmpty;
  std::vector<ObjectHandle> rows;
  std::string screenText;
};

}  // namespace trifront

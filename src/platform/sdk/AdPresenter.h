#pragma once
// Where the local ad service draws its ads in a window: a full-screen house ad for
// interstitials and rewarded videos, and a strip at the bottom for the banner. The UI layer
// implements it; a run without a UI has none and the ads only run their timers. A tap on the
// full-screen ad goes back through LocalAdMediation::DismissFullScreen.

#include "platform/sdk/AdMediation.h"

namespace trifront {

class AdPresenter {
 public:
  virtual ~AdPresenter() = default;
  virtual void ShowFullScreen(AdFormat format, AdPlacement placement) = 0;
  virtual void HideFullScreen() = 0;
  virtual void SetBannerVisible(bool visible) = 0;
};

}  // namespace trifront

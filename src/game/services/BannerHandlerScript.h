#pragma once
// On a screen or panel: each time it is enabled, hides or shows the banner, or hides the
// screen's own ad widgets. The first switch that is set wins.

#include "platform/engine/Registry.h"

#include <vector>

namespace trifront {

class BannerHandlerScript : public Component {
  TRIFRONT_COMPONENT(BannerHandlerScript)
 public:
  bool isHideBanner = false;  // hide the banner, unless ads are removed
  bool isShowBanner = false;  // show the banner, unless ads are removed
  bool isHideAds = false;     // hide every object in ads, whatever "RemoveAds" holds
  std::vector<ObjectHandle> ads;

  void OnEnable() override;
};

}  // namespace trifront

#pragma once
// The interstitial requester screens call with the game's ad id. It shows the banner when
// it is created. Nothing is asked of the ads while they are removed ("RemoveAds" 1) or the
// ad service is not ready.

#include "platform/engine/Registry.h"

namespace trifront {

class AdsManager : public Component {
  TRIFRONT_COMPONENT(AdsManager)
 public:
  static inline Handle<AdsManager> Instance;  // the one created last

  void OnCreate() override;
  // adId 0 to 4: main menu, selection scene, pause, next level, mission failed.
  void RequestInterstitial(int adId);

 private:
  bool MayRequest() const;
};

}  // namespace trifront

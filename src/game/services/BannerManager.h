#pragma once
// The banner switch screens use: forwards to the scene's ad manager.

#include "platform/engine/Registry.h"
#include "platform/sdk/AdMediation.h"

namespace trifront {

class BannerManager : public Component {
  TRIFRONT_COMPONENT(BannerManager)
 public:
  static inline Handle<BannerManager> Instance;  // the one created last

  void OnCreate() override;
  void OnDestroy() override;
  void showBanner();
  void hideBanner();

  // Instance, or the loaded scene's banner manager when it has not been created yet.
  static BannerManager* Current(const Engine& engine);

 private:
  BannerView bannerView;  // made with the component; the ad manager's view is the one shown
};

}  // namespace trifront

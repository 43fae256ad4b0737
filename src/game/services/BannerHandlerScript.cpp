/*
 * Acts on its three switches in a fixed order, hiding the banner before showing it and the widgets
 * last; the banner goes through the banner manager, the widgets are deactivated directly.
 */
#include "game/services/BannerHandlerScript.h"

#include "game/services/AdsManagers.h"
#include "game/services/BannerManager.h"

namespace trifront {

TRIFRONT_REGISTER(BannerHandlerScript, Component) {
  type.Field("isHideBanner", &BannerHandlerScript::isHideBanner);
  type.Field("isShowBanner", &BannerHandlerScript::isShowBanner);
  type.Field("isHideAds", &BannerHandlerScript::isHideAds);
  type.Field("ads", &BannerHandlerScript::ads);
}

void BannerHandlerScript::OnEnable() {
  if (isHideBanner || isShowBanner) {
    if (AdsManagers::AdsRemoved(GetEngine())) return;
    BannerManager* banner = BannerManager::Current(GetEngine());
    if (!banner) return;
    if (isHideBanner) {
      banner->hideBanner();
    } else {
      banner->showBanner();
    }
    // Keeps the banner switches exclusive of isHideAds: with either one set, ads is left
    // untouched.
    return;
  }
  if (!isHideAds) return;
  for (const ObjectHandle& widget : ads) {
    if (SceneObject* o = widget.Get()) o->SetActive(false);
  }
}

}  // namespace trifront

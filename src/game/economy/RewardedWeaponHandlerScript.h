#pragma once
// A reward panel that hands over one weapon for good each time it opens: it sets the
// weapon's unlock key, stores "CurrentGun", hides the objects it covers and shows the
// weapon's name and picture. It equips nothing: the player does that in the shop. Only the
// first entry of each array is used.

#include "platform/engine/Registry.h"

#include <string>
#include <vector>

namespace trifront {

namespace ui {
class Canvas;
class Image;
class Text;
}  // namespace ui

class RewardedWeaponHandlerScript : public Component {
  TRIFRONT_COMPONENT(RewardedWeaponHandlerScript)
 public:
  Handle<ui::Canvas> controllerCanvas;  // not used here
  int rewardItemID = 0;                 // not used here
  ObjectHandle missionComplete;         // not used here
  std::vector<ObjectHandle> objToDisable;
  std::vector<SpriteRef> rewardWeaponSprites;
  Handle<ui::Image> rewardWeaponImage;
  Handle<ui::Text> rewardText;
  std::vector<std::string> gunName;  // entry 0: the rewarded weapon's unlock key ("isCQ")
  std::vector<int> currentGun;       // entry 0: stored under "CurrentGun"
  std::vector<std::string> nameShown;

  void OnEnable() override;
};

}  // namespace trifront

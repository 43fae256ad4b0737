#pragma once
// The daily bonus panel of the mission screen: two free weapons in a fixed order, each
// claimable a set time after the last claim (the first after the panel's first showing),
// measured on the wall clock so the wait runs on while the game is closed. It shows the next
// prize and a countdown, then "Claim Now!" with its own button enabled; that button records
// the claim and starts the weapon switcher's gift path, which unlocks, equips and counts the
// prize ("1stTime"). After the second prize the panel hides for good.
//
// The last claim is kept as text under "LastClaimed". Text that is no date, or a date after
// now (the clock was set back), is logged and replaced by now: the wait starts afresh, so a
// damaged value neither hands out a prize nor locks the panel.

#include "platform/engine/Registry.h"

#include <string>
#include <vector>

namespace trifront {

namespace ui {
class Image;
class Text;
}  // namespace ui

class BonusReward : public Component {
  TRIFRONT_COMPONENT(BonusReward)
 public:
  static constexpr int kPrizes = 2;
  static constexpr float kCheckSeconds = 1;  // game time between checks

  Handle<ui::Text> t;           // countdown, or "Claim Now!"
  int timeToClaim = 1440;       // minutes; not read here
  std::vector<int> claimTime;   // minutes to wait for prize 0 and prize 1
  Handle<ui::Text> gunNameText;
  std::vector<std::string> gunName;
  Handle<ui::Image> gunImg;     // its object carries a button, always enabled
  std::vector<SpriteRef> gunSprites;

  void OnStart() override;

  void ClaimPrize();
  void RewardChecking();

 private:
  void CheckReward();
  void Hide();
};

}  // namespace trifront

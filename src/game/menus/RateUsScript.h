#pragma once
// The rate-us prompt after campaign levels 3 and 6. A star choice or "never" stops every later
// prompt (five stars also open the store page); "later" puts off one of the two prompts, the
// level-3 one first, so each can be put off once; OK only closes the panel.

#include "platform/engine/Registry.h"

namespace trifront {

enum class LevelNum { none = 0, Level_3 = 1, Level_6 = 2 };

class RateUsScript : public Component {
  TRIFRONT_COMPONENT(RateUsScript)
 public:
  static constexpr const char* kThanksState = "Thankyou";
  static inline Handle<RateUsScript> instance;  // the first one; later ones leave it

  ObjectHandle rateUsPanel;  // carries an animator with the state "Thankyou"
  ObjectHandle starsPanel;
  ObjectHandle thanksPanel;

  void OnCreate() override;

  void ShowRateUsPanel(LevelNum level);
  void OnStarsClick(int fiveStars);  // 1: five stars
  void OnLaterBtnClick();
  void OnNeverButtonClick();
  void OnOkBtnClick();
  void Restart();
};

}  // namespace trifront

TRIFRONT_ENUM(trifront::LevelNum, {"none", trifront::LevelNum::none}, {"Level_3", trifront::LevelNum::Level_3},
              {"Level_6", trifront::LevelNum::Level_6})

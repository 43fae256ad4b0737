#pragma once
// Swaps the pictures of the campaign button for its animation: the button itself between
// pictures 0 and 1, the image below it between pictures 2 and 3. With frameSeconds above 0
// it runs the animation itself, both swaps every frameSeconds of real time.

#include "platform/engine/Registry.h"

#include <array>

namespace trifront {

namespace ui {
class Image;
}

class BtnCampaignAnimationController : public Component {
  TRIFRONT_COMPONENT(BtnCampaignAnimationController)
 public:
  std::array<SpriteRef, 4> images;
  Handle<ui::Image> uppperButtonImage;
  Handle<ui::Image> lowerImage;
  float frameSeconds = 0;  // seconds between swaps when it animates itself [>= 0]

  void OnEnable() override;

  void UpperImages();
  void LowerImages();

 private:
  Sequence Animate();
};

}  // namespace trifront

#pragma once
// A menu slideshow: every ChangeRate seconds of real time the picture blinks black for a
// tenth of a second and the next sprite shows, round and round for the object's life.

#include "platform/engine/Registry.h"
#include "platform/engine/Sequence.h"

#include <vector>

namespace trifront {

namespace ui {
class Image;
}

class ImageSwap : public Component {
  TRIFRONT_COMPONENT(ImageSwap)
 public:
  static constexpr float kBlinkSeconds = 0.1f;

  std::vector<SpriteRef> sprites;
  Handle<ui::Image> image;
  int ChangeRate = 3;  // seconds a sprite shows, real time [>= 0]
  int counter = 0;     // the sprite on show

  void OnStart() override;

 private:
  Sequence Swap();
};

}  // namespace trifront

/*
 * Cycles a picture through a list of sprites in one endless sequence, which OnStart begins only
 * when there is a sprite to show.
 */
#include "game/economy/ImageSwap.h"

#include "platform/engine/Log.h"
#include "platform/ui/Image.h"

#include <algorithm>

namespace trifront {

TRIFRONT_REGISTER(ImageSwap, Component) {
  type.Field("sprites", &ImageSwap::sprites);
  type.Field("image", &ImageSwap::image);
  type.Field("ChangeRate", &ImageSwap::ChangeRate);
  type.Field("counter", &ImageSwap::counter);
}

void ImageSwap::OnStart() {
  if (sprites.empty()) {
    Log::Error("{}: ImageSwap has no sprites; the slideshow does not run", Object().Name());
    return;
  }
  StartSequence(Swap(), "ImageSwap");
}

Sequence ImageSwap::Swap() {
  for (;;) {
    // The index moves on before the wait, so the scene's own picture stays up first and a counter
    // of 0 leads to sprite 1. With three sprites it runs 1, 2, 0; a negative value restarts at 0.
    counter = counter + 1 >= static_cast<int>(sprites.size()) || counter < 0 ? 0 : counter + 1;
    co_await WaitRealSeconds(static_cast<float>(std::max(ChangeRate, 0)));
    if (ui::Image* picture = image.Get()) picture->color = {0, 0, 0, 1};
    co_await WaitRealSeconds(kBlinkSeconds);
    if (ui::Image* picture = image.Get()) {
      picture->sprite = sprites[static_cast<size_t>(counter)];
      picture->color = {1, 1, 1, 1};
    }
  }
}

}  // namespace trifront

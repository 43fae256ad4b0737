#pragma once
// Turns the shop's models by hand: while a pointer drags over the stand's view, every shown
// model turns each frame about the world's up axis through its own position by
// -(horizontal drag in screen widths x degreesPerScreen) degrees. Their idle spin goes on.

#include "platform/engine/Registry.h"

#include <vector>

namespace trifront {

namespace ui {
class ModelView;
}

class ShopStandTurner : public Component {
  TRIFRONT_COMPONENT(ShopStandTurner)
 public:
  Handle<ui::ModelView> view;
  std::vector<ObjectHandle> models;
  float degreesPerScreen = 360;  // degrees for a drag across the screen's width

  void OnUpdate() override;
};

}  // namespace trifront

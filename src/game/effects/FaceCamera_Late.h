#pragma once
// A billboard: after every frame's movement it turns to face the camera, its up taken from the
// camera's axis named by `axis`.

#include "platform/engine/Registry.h"

namespace trifront {

namespace render {
class Camera;
}

enum class Axis { up = 0, down = 1, left = 2, right = 3, forward = 4, back = 5 };

class FaceCamera_Late : public Component {
  TRIFRONT_COMPONENT(FaceCamera_Late)
 public:
  Handle<render::Camera> referenceCamera;  // the main camera when not set
  bool reverseFace = false;                // turn the back to the camera instead
  Axis axis = Axis::up;

  void OnCreate() override;
  void OnLateUpdate() override;
};

}  // namespace trifront

TRIFRONT_ENUM(trifront::Axis, {"up", trifront::Axis::up}, {"down", trifront::Axis::down},
              {"left", trifront::Axis::left}, {"right", trifront::Axis::right},
              {"forward", trifront::Axis::forward}, {"back", trifront::Axis::back})

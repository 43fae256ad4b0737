#pragma once
// Scene-wide look: distance fog. The first enabled one applies to every camera.

#include "platform/engine/Registry.h"

namespace trifront::render {

class RenderSettings : public Component {
  TRIFRONT_COMPONENT(RenderSettings)
 public:
  bool fog = false;
  Color fogColor{0.6f, 0.65f, 0.7f, 1};
  float fogStart = 20;  // metres from the camera where fog begins [>= 0]
  float fogEnd = 150;   // metres where it hides everything [> fogStart]

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace trifront::render

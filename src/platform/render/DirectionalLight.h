#pragma once
// Sunlight: shines along its object's forward (+Z) on everything, plus a flat ambient light
// so the shaded sides are not black. The first enabled one lights the world.

#include "platform/engine/Registry.h"

namespace trifront::render {

class DirectionalLight : public Component {
  TRIFRONT_COMPONENT(DirectionalLight)
 public:
  Color color{1, 0.97f, 0.9f, 1};
  float intensity = 1;  // multiplies color [>= 0]
  Color ambient{0.38f, 0.4f, 0.45f, 1};  // light from every side

  void OnEnable() override;
  void OnDisable() override;
  void SetIntensity(float value) { intensity = value; }
};

}  // namespace trifront::render

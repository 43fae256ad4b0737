#pragma once
// Sunlight: shines along its object's forward (+Z) on everything and casts the shadows, plus
// ambient light from the sky above and the ground below, so shaded sides are not black and
// undersides are darker than tops. The first enabled one lights the world.

#include "platform/engine/Registry.h"

namespace trifront::render {

class DirectionalLight : public Component {
  TRIFRONT_COMPONENT(DirectionalLight)
 public:
  Color color{1, 0.97f, 0.9f, 1};
  float intensity = 1;  // multiplies color [>= 0]
  Color ambient{0.38f, 0.4f, 0.45f, 1};        // light from the sky, on what faces up
  Color groundAmbient{0.2f, 0.19f, 0.17f, 1};  // light off the ground, on what faces down
  bool shadows = true;                         // casts the shadows of the renderers that cast

  void OnEnable() override;
  void OnDisable() override;
  void SetIntensity(float value) { intensity = value; }
};

}  // namespace trifront::render

#pragma once
// Light from a point (an explosion, a muzzle flash, a lamp), falling off with the square of
// the distance and fading to nothing at its range; with a spotAngle, only within that cone
// round its object's forward (+Z), softly edged (a tunnel's lamps, a torch). Each camera is
// lit by the kPointLightLimit enabled point lights nearest to it; the farthest of those fades
// out as the next one comes as near, so lights hand over without popping.

#include "platform/engine/Registry.h"

namespace trifront::render {

inline constexpr int kPointLightLimit = 4;

class PointLight : public Component {
  TRIFRONT_COMPONENT(PointLight)
 public:
  Color color{1, 0.85f, 0.6f, 1};
  float intensity = 1;  // multiplies color [>= 0]
  float range = 10;     // metres where the light has faded out [> 0]
  float spotAngle = 0;  // degrees across the cone; 0 (or 180 and more) shines all round

  void OnEnable() override;
  void OnDisable() override;
  void SetIntensity(float value) { intensity = value; }
};

}  // namespace trifront::render

#pragma once
// An explosion's flash: the light on its own object fades towards the time it has left, and
// the object goes once game time reaches `dieTime`, `lifeTime` seconds after it starts.

#include "platform/engine/Registry.h"

namespace trifront {

namespace render {
class PointLight;
}

class explosion_light : public Component {
  TRIFRONT_COMPONENT(explosion_light)
 public:
  Handle<render::PointLight> explosionLight;  // the light on this object, taken when it starts
  float dieTime = 0;                          // game time, seconds; set when it starts
  float lifeTime = 0;                         // seconds

  void OnStart() override;
  void OnUpdate() override;
};

}  // namespace trifront

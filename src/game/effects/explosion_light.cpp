/*
 * Sets a deadline and takes the light in OnStart, then dims and finally destroys the object in
 * OnUpdate. Without a light the object still goes on time.
 */
#include "game/effects/explosion_light.h"

#include "platform/engine/Time.h"
#include "platform/render/PointLight.h"

#include <glm/common.hpp>

namespace trifront {

TRIFRONT_REGISTER(explosion_light, Component) {
  type.Field("explosionLight", &explosion_light::explosionLight);
  type.Field("dieTime", &explosion_light::dieTime);
  type.Field("lifeTime", &explosion_light::lifeTime);
}

void explosion_light::OnStart() {
  explosionLight = GetComponent<render::PointLight>();
  dieTime = static_cast<float>(GetTime().time) + lifeTime;
}

void explosion_light::OnUpdate() {
  const float now = static_cast<float>(GetTime().time);
  if (render::PointLight* light = explosionLight.Get()) {
    const float left = glm::max(dieTime - now, 0.0f);
    // Closes part of the gap each frame: at 0.02 s, 20 percent, so 4 with 1.5 s left becomes 3.5.
    light->SetIntensity(glm::mix(light->intensity, left, glm::min(GetTime().deltaTime * 10.0f, 1.0f)));
  }
  if (now >= dieTime && !Object().IsDestroying()) GetEngine().Destroy(Object());
}

}  // namespace trifront

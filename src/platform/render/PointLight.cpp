/*
 * Exposes the light's fields and SetIntensity to the registry, and keeps the light listed in its
 * RenderWorld from OnEnable to OnDisable.
 */
#include "platform/render/PointLight.h"

#include "platform/engine/Log.h"
#include "platform/render/RenderWorld.h"

namespace trifront::render {

TRIFRONT_REGISTER(PointLight, Component) {
  type.Field("color", &PointLight::color);
  type.Field("intensity", &PointLight::intensity);
  type.Field("range", &PointLight::range);
  type.Field("spotAngle", &PointLight::spotAngle);
  type.Operation("SetIntensity", &PointLight::SetIntensity);
}

void PointLight::OnEnable() {
  // The negated test also catches NaN. The light is only reported, and still joins the world
  // below.
  if (!(range > 0)) Log::Error("PointLight on '{}': range {} m is not above 0; it lights nothing", Object().Path(), range);
  if (auto* world = RenderWorld::Of(*this)) world->Add(*this);
}

void PointLight::OnDisable() {
  if (auto* world = RenderWorld::Of(*this)) world->Remove(*this);
}

}  // namespace trifront::render

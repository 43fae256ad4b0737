/*
 * Exposes the sun's fields and SetIntensity to content, and lists the light with its RenderWorld
 * while it is enabled. The light does no drawing work itself; FrameBuilder reads its fields for
 * each frame.
 */
#include "platform/render/DirectionalLight.h"

#include "platform/render/RenderWorld.h"

namespace trifront::render {

TRIFRONT_REGISTER(DirectionalLight, Component) {
  type.Field("color", &DirectionalLight::color);
  type.Field("intensity", &DirectionalLight::intensity);
  type.Field("ambient", &DirectionalLight::ambient);
  type.Field("groundAmbient", &DirectionalLight::groundAmbient);
  type.Field("shadows", &DirectionalLight::shadows);
  type.Operation("SetIntensity", &DirectionalLight::SetIntensity);
}

void DirectionalLight::OnEnable() {
  if (auto* world = RenderWorld::Of(*this)) world->Add(*this);
}

void DirectionalLight::OnDisable() {
  if (auto* world = RenderWorld::Of(*this)) world->Remove(*this);
}

}  // namespace trifront::render

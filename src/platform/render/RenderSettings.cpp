#include "platform/render/RenderSettings.h"

#include "platform/render/RenderWorld.h"

namespace trifront::render {

TRIFRONT_REGISTER(RenderSettings, Component) {
  type.Field("fog", &RenderSettings::fog);
  type.Field("fogColor", &RenderSettings::fogColor);
  type.Field("fogStart", &RenderSettings::fogStart);
  type.Field("fogEnd", &RenderSettings::fogEnd);
}

void RenderSettings::OnEnable() {
  if (auto* world = RenderWorld::Of(*this)) world->Add(*this);
}

void RenderSettings::OnDisable() {
  if (auto* world = RenderWorld::Of(*this)) world->Remove(*this);
}

}  // namespace trifront::render

#include "platform/render/RenderSettings.h"

#include "platform/engine/Log.h"
#include "platform/render/RenderWorld.h"

namespace trifront::render {

TRIFRONT_REGISTER(RenderSettings, Component) {
  type.Field("fog", &RenderSettings::fog);
  type.Field("fogColor", &RenderSettings::fogColor);
  type.Field("fogStart", &RenderSettings::fogStart);
  type.Field("fogEnd", &RenderSettings::fogEnd);
}

void RenderSettings::OnEnable() {
  if (fog && !(fogStart >= 0 && fogEnd > fogStart)) {
    Log::Error("RenderSettings on '{}': fog from {} to {} m is not 0 <= start < end; the fog ends just past its start",
               Object().Path(), fogStart, fogEnd);
  }
  if (auto* world = RenderWorld::Of(*this)) world->Add(*this);
}

void RenderSettings::OnDisable() {
  if (auto* world = RenderWorld::Of(*this)) world->Remove(*this);
}

}  // namespace trifront::render

/*
 * Registers the scene's look for data and scripting, and lists the component in its RenderWorld
 * while it is enabled. Bad ranges are logged on enabling, but neither corrected nor a reason to
 * refuse the component.
 */
#include "platform/render/RenderSettings.h"

#include "platform/engine/Log.h"
#include "platform/render/RenderWorld.h"

namespace trifront::render {

TRIFRONT_REGISTER(RenderSettings, Component) {
  type.Field("fog", &RenderSettings::fog);
  type.Field("fogColor", &RenderSettings::fogColor);
  type.Field("fogStart", &RenderSettings::fogStart);
  type.Field("fogEnd", &RenderSettings::fogEnd);
  type.Field("sky", &RenderSettings::sky);
  type.Field("skyZenith", &RenderSettings::skyZenith);
  type.Field("skyHorizon", &RenderSettings::skyHorizon);
  type.Field("skyGround", &RenderSettings::skyGround);
  type.Field("sunColor", &RenderSettings::sunColor);
  type.Field("sunSize", &RenderSettings::sunSize);
  type.Field("cloudCover", &RenderSettings::cloudCover);
  type.Field("cloudColor", &RenderSettings::cloudColor);
  type.Field("shadowDistance", &RenderSettings::shadowDistance);
}

void RenderSettings::OnEnable() {
  // Checked only with fog on. The negated form also catches NaN, and equal distances fail: 20 to
  // 20 is reported, 20 to 150 is not.
  if (fog && !(fogStart >= 0 && fogEnd > fogStart)) {
    Log::Error("RenderSettings on '{}': fog from {} to {} m is not 0 <= start < end; the fog ends just past its start",
               Object().Path(), fogStart, fogEnd);
  }
  if (!(shadowDistance > 0)) {
    Log::Error("RenderSettings on '{}': shadowDistance {} m is not above 0; no shadows", Object().Path(), shadowDistance);
  }
  // Nothing is listed when the object has no RenderWorld; OnDisable makes the same check.
  if (auto* world = RenderWorld::Of(*this)) world->Add(*this);
}

void RenderSettings::OnDisable() {
  if (auto* world = RenderWorld::Of(*this)) world->Remove(*this);
}

}  // namespace trifront::render

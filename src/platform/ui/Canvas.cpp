/*
 * Signs canvases in and out of the UI system as they are enabled and disabled, and works out how a
 * canvas maps to the screen: by a scale factor for an overlay, or by projecting its position
 * through the main camera for a world canvas.
 */
#include "platform/ui/Canvas.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/UiSystem.h"

#include <cmath>

TRIFRONT_ENUM(trifront::ui::RenderMode, {"ScreenSpaceOverlay", trifront::ui::RenderMode::ScreenSpaceOverlay},
              {"WorldSpace", trifront::ui::RenderMode::WorldSpace})

namespace trifront::ui {

TRIFRONT_REGISTER(Canvas, UiBehaviour) {
  type.Field("renderMode", &Canvas::renderMode);
  type.Field("sortingOrder", &Canvas::sortingOrder);
}

namespace {
uint64_t NextEnableOrder() {
  static uint64_t next = 0;
  return ++next;
}
}  // namespace

void Canvas::OnEnable() {
  // Taken before AddCanvas, so the system meets the canvas with its new number. Enabling a canvas
  // again moves it after its equals.
  enableOrder = NextEnableOrder();
  if (UiSystem* ui = GetEngine().GetSystem<UiSystem>()) ui->AddCanvas(*this);
}

void Canvas::OnDisable() {
  if (UiSystem* ui = GetEngine().GetSystem<UiSystem>()) ui->RemoveCanvas(*this);
}

float Canvas::ScaleFactor(Vec2 screen) const {
  const CanvasScaler* scaler = Find<CanvasScaler>(Object());
  return scaler && scaler->Enabled() ? scaler->ScaleFor(screen) : 1.0f;
}

bool Canvas::WorldPlacement(Vec2 screen, Vec2& pivot, float& pixelsPerUnit, float& distance) const {
  const render::Camera* camera = render::Camera::Main(GetEngine());
  if (!camera || screen.y <= 0) return false;
  const Vec3 p = camera->WorldToScreenPoint(GetTransform().Position(), screen);
  if (p.z < camera->ClampedNear()) return false;
  const float halfFov = camera->ClampedFieldOfView() * 0.5f * 3.14159265f / 180.0f;
  // Half the view at depth p.z is p.z * tan(halfFov) metres high and fills half the screen. With
  // 1080 pixels, 90 degrees and 10 metres this is 540 / 1 / 10 = 54 pixels per metre.
  const float pixelsPerMetre = screen.y * 0.5f / std::tan(halfFov) / p.z;
  pivot = {p.x, p.y};
  pixelsPerUnit = pixelsPerMetre * std::abs(GetTransform().LossyScale().x);
  distance = p.z;
  return true;
}

bool Canvas::IsRootCanvas() const {
  for (const SceneObject* o = Object().Parent(); o; o = o->Parent()) {
    // A disabled canvas above does not count, so the canvases under it become roots.
    if (const Canvas* c = Find<Canvas>(*o); c && c->Enabled()) return false;
  }
  return true;
}

}  // namespace trifront::ui

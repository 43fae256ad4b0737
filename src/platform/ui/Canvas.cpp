#include "platform/ui/Canvas.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/UiSystem.h"

namespace trifront::ui {

TRIFRONT_REGISTER(Canvas, UiBehaviour) { type.Field("sortingOrder", &Canvas::sortingOrder); }

namespace {
uint64_t NextEnableOrder() {
  static uint64_t next = 0;
  return ++next;
}
}  // namespace

void Canvas::OnEnable() {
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

bool Canvas::IsRootCanvas() const {
  for (const SceneObject* o = Object().Parent(); o; o = o->Parent()) {
    if (const Canvas* c = Find<Canvas>(*o); c && c->Enabled()) return false;
  }
  return true;
}

}  // namespace trifront::ui

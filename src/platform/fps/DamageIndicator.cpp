/*
 * Keeps the world position of the last hurt and works out its bearing afresh on each update, so
 * the marker moves round as the player turns. Show restarts the countdown that drives the fade.
 */
#include "platform/fps/DamageIndicator.h"

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace trifront::fps {

TRIFRONT_REGISTER(DamageIndicator, ui::UiBehaviour) {
  type.Field("radius", &DamageIndicator::radius);
  type.Field("showSeconds", &DamageIndicator::showSeconds);
}

void DamageIndicator::Show(const Vec3& from) {
  source = from;
  left = showSeconds;
}

void DamageIndicator::OnUpdate() {
  left = std::max(0.0f, left - GetTime().deltaTime);
  // Alpha stays at 1 for the first half of showSeconds, then falls evenly to 0.
  alpha = showSeconds > 0 ? std::min(1.0f, 2 * left / showSeconds) : 0;
  if (const render::Camera* eye = render::Camera::Main(GetEngine())) {
    const Transform& t = eye->GetTransform();
    const Vec3 to = source - t.Position();
    const Vec3 f = t.Forward(), r = t.Right();
    // Rightward distance comes first, so a source directly right gives 90 and one directly left
    // gives -90.
    bearing = glm::degrees(std::atan2(glm::dot(to, r), glm::dot(to, f)));
  }
  if (Object().ChildCount() == 0) return;
  SceneObject& marker = *Object().Child(0);
  if (auto* rect = marker.GetComponent<ui::RectTransform>()) {
    const float a = glm::radians(bearing);
    rect->anchoredPosition = {radius * std::sin(a), radius * std::cos(a)};
  }
  if (auto* image = marker.GetComponent<ui::Image>()) image->color.a = alpha;
}

}  // namespace trifront::fps

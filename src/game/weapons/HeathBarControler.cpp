/*
 * Takes the soldier's health at the start as the full mark and shows the current health as a share
 * of it. The soldier is looked up once, the player again in any update where its handle is empty.
 * Filling and turning happen in the same update, and both are skipped while the canvas is hidden.
 */
#include "game/weapons/HeathBarControler.h"

#include "platform/ai/SoldierHealth.h"
#include "platform/engine/Log.h"
#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Image.h"

#include <algorithm>

namespace trifront {

TRIFRONT_REGISTER(HeathBarControler, Component) {
  type.Field("healthCanvas", &HeathBarControler::healthCanvas);
  type.Field("healthBar", &HeathBarControler::healthBar);
  type.Field("maxHealth", &HeathBarControler::maxHealth);
}

void HeathBarControler::OnStart() {
  soldier = Object().GetComponentInParent<SoldierHealth>();
  if (const SoldierHealth* s = soldier.Get()) {
    // Replaces a maxHealth set in the scene: a soldier starting at 80 shows half a bar at 40.
    maxHealth = s->health;
  } else {
    Log::Error("soldier health bar '{}': no soldier health on this object or above it", Object().Path());
  }
}

void HeathBarControler::OnUpdate() {
  const SceneObject* canvas = healthCanvas.Get();
  ui::Image* bar = healthBar.Get();
  const SoldierHealth* s = soldier.Get();
  if (!canvas || !canvas->ActiveInHierarchy() || !bar || !s) return;
  if (maxHealth > 0) {
    bar->fillAmount = std::clamp(s->health / maxHealth, 0.0f, 1.0f);
  } else {
    bar->fillAmount = 0;
    if (!warned) Log::Error("soldier health bar '{}': starting health {} is not above 0", Object().Path(), maxHealth);
    warned = true;
  }
  if (!player.Get()) player = GetEngine().FindWithTag(kPlayerTag);
  if (const SceneObject* p = player.Get()) {
    Transform& t = bar->Object().GetTransform();
    const Vec3 toPlayer = p->GetTransform().Position() - t.Position();
    // Closer than about 0.001 units there is no usable direction to look along, so the bar keeps
    // its last rotation.
    if (glm::dot(toPlayer, toPlayer) > 1e-6f) t.SetRotation(math::LookRotation(toPlayer));
  }
}

}  // namespace trifront

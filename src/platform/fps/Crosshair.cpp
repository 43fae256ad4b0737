/*
 * Runs the aiming display once per update. A ray along the player's view decides whether the aim
 * rests on an enemy part, and that sets both the look slowdown on PlayerInput and the tick colour.
 * The FpsSystem's hit counters are compared with the values remembered from the last update to
 * start the hit marker. The weapon's spread and the camera's field of view then place the ticks,
 * while zoom state decides what is hidden.
 */
#include "platform/fps/Crosshair.h"

#include "platform/engine/Engine.h"
#include "platform/fps/FpsSystem.h"
#include "platform/fps/PlayerCamera.h"
#include "platform/fps/PlayerEventHandler.h"
#include "platform/fps/PlayerInput.h"
#include "platform/fps/Weapon.h"
#include "platform/fps/WeaponHandler.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace trifront::fps {

namespace {
constexpr float kHalfCanvasHeight = 540;  // canvas units from the centre to the top
constexpr float kMarkerSeconds = 0.18f;
constexpr int kIgnoreRaycastLayer = 2;
}  // namespace

TRIFRONT_REGISTER(Crosshair, ui::UiBehaviour) {
  type.Field("AssistedTargeting", &Crosshair::AssistedTargeting);
  type.Field("assistSlowdown", &Crosshair::assistSlowdown);
  type.Field("minGap", &Crosshair::minGap);
  type.Field("normalColor", &Crosshair::normalColor);
  type.Field("enemyColor", &Crosshair::enemyColor);
  type.Field("scopeOverlay", &Crosshair::scopeOverlay);
  type.Operation("SetAssistedTargeting", &Crosshair::SetAssistedTargeting);
}

float Crosshair::SweepFor(std::string_view weaponName, float weaponRange) {
  // Names are matched exactly; a result of 0 makes OnUpdate skip the raycast.
  if (weaponName == "1Knife") return 1.25f;
  if (weaponName == "5GrenadeThrow") return 0;
  return weaponRange;
}

void Crosshair::OnUpdate() {
  player.Refresh();
  PlayerInput* input = player.input.Get();
  PlayerEventHandler* hub = player.hub.Get();
  WeaponHandler* handler = player.weapons.Get();
  PlayerCamera* eyes = player.eyes.Get();
  Weapon* weapon = handler ? handler->Current() : nullptr;
  FpsSystem* system = GetEngine().GetSystem<FpsSystem>();

  // The sweep along the view.
  onEnemy = false;
  auto* physics = GetEngine().GetSystem<PhysicsSystem>();
  if (weapon && eyes && physics) {
    const float reach = SweepFor(weapon->Object().Name(), weapon->range);
    RaycastHit hit;
    QueryFilter filter;
    filter.layerMask = ~LayerBit(kIgnoreRaycastLayer);
    // The player's own rig is left out, or the ray could stop on it before reaching an enemy.
    filter.ignore = handler->RigRoot();
    const Transform& view = eyes->GetTransform();
    if (reach > 0 && physics->Raycast(view.Position(), view.Forward(), hit, reach, filter)) {
      onEnemy = hit.object->CompareTag("HitBox") || hit.object->CompareTag("Head");
    }
  }
  // Written on each update, so look speed returns to 1 as soon as the aim leaves the enemy or
  // assistance is turned off.
  if (input) input->aimAssist = onEnemy && AssistedTargeting ? assistSlowdown : 1;

  // Hit marker.
  if (system) {
    if (system->PlayerHitsTaken() != seenHits) {
      // Compared before seenHeads is refreshed below. Several hits since the last update give one
      // flash, in the head colour if the head count moved too.
      markerHead = system->PlayerHeadHits() != seenHeads;
      markerLeft = kMarkerSeconds;
    }
    seenHits = system->PlayerHitsTaken();
    seenHeads = system->PlayerHeadHits();
  }
  markerLeft = std::max(0.0f, markerLeft - GetTime().deltaTime);

  // Ticks at the spread's edge as seen on screen.
  float gap = minGap;
  if (weapon && eyes) {
    // The clamp keeps the tangent of the half angle above zero and finite for the division below.
    const float halfFov = glm::radians(std::clamp(eyes->renderingFieldOfView, 1.0f, 179.0f)) / 2;
    // Projects the spread angle onto the canvas: 1 degree of spread in a 60 degree view adds about
    // 0.0175 / 0.577 * 540 = 16 units to minGap.
    gap += std::tan(glm::radians(weapon->CurrentSpread())) / std::tan(halfFov) * kHalfCanvasHeight;
  }
  const bool scoped = weapon && hub && hub->Zoom.Active() && weapon->fireKind == FireKind::Scoped;
  // Zoomed in, the weapon's own sights (or the scope) do the aiming.
  const bool zoomed = hub && hub->Zoom.Active();
  const bool hidden = zoomed || !weapon || (weapon && weapon->fireKind == FireKind::GrenadeThrow);
  // SetActive is called just when the state differs, not on each frame.
  if (SceneObject* scope = scopeOverlay.Get(); scope && scope->ActiveSelf() != scoped) scope->SetActive(scoped);
  static constexpr Vec2 kDirections[4] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
  for (size_t i = 0; i < Object().ChildCount() && i < 5; ++i) {
    SceneObject& tick = *Object().Child(i);
    auto* image = tick.GetComponent<ui::Image>();
    if (!image) continue;
    if (i == 4) {
      image->color = markerHead ? Color{1, 0.3f, 0.2f, 1} : Color{1, 1, 1, 1};
      // The factor 1.5 holds the marker at full alpha for the first third of its time: with 0.12 s
      // of 0.18 s left it is still 1, with 0.06 s left it is 0.5.
      image->color.a = hidden ? 0 : std::min(1.0f, markerLeft / kMarkerSeconds * 1.5f);
      continue;
    }
    image->color = onEnemy ? enemyColor : normalColor;
    if (hidden) image->color.a = 0;
    if (auto* rect = tick.GetComponent<ui::RectTransform>()) {
      const float len = std::max(rect->sizeDelta.x, rect->sizeDelta.y);
      // Half the tick's length is added so that the inner end of a centred tick sits at the gap: a
      // gap of 25 and a length of 12 give 31. The cap of 160 stops a wide spread from pushing
      // ticks further out.
      rect->anchoredPosition = kDirections[i] * (std::min(gap, 160.0f) + len / 2);
    }
  }
}

}  // namespace trifront::fps

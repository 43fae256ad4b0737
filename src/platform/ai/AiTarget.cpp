/*
 * Tells soldiers where a target is to be hit and whether it still lives, and joins or leaves the
 * AiSystem's target list as the component is enabled or disabled. The player's components are
 * looked up once in OnCreate; where they are absent, aimHeight and the enabled state alone decide.
 */
#include "platform/ai/AiTarget.h"

#include "platform/ai/AiSystem.h"
#include "platform/fps/FirstPersonController.h"
#include "platform/fps/PlayerDamageHandler.h"

namespace trifront {

TRIFRONT_REGISTER(AiTarget, Component) {
  type.Field("team", &AiTarget::team);
  type.Field("aimHeight", &AiTarget::aimHeight);
}

Vec3 AiTarget::AimPoint() const {
  float height = aimHeight;
  // The standing height divides, so zero is ruled out first. With aimHeight 1.3, a capsule
  // crouched from 1.8 m to 0.9 m gives 0.65 m.
  if (const fps::FirstPersonController* c = controller.Get(); c && c->standHeight > 0) {
    height *= c->Height() / c->standHeight;
  }
  return GetTransform().Position() + Vec3(0, height, 0);
}

void AiTarget::OnCreate() {
  player = GetComponent<fps::PlayerDamageHandler>();
  controller = GetComponent<fps::FirstPersonController>();
}

bool AiTarget::IsAlive() const {
  if (!IsActiveAndEnabled()) return false;
  const fps::PlayerDamageHandler* p = player.Get();
  return !p || !p->IsDead();
}

void AiTarget::OnEnable() {
  if (auto* ai = GetEngine().GetSystem<AiSystem>()) ai->Add(*this);
}

void AiTarget::OnDisable() {
  if (auto* ai = GetEngine().GetSystem<AiSystem>()) ai->Remove(*this);
}

}  // namespace trifront

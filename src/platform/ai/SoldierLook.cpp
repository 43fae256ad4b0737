/*
 * Colours a soldier's listed renderers by the team of its AiTarget, read afresh at each Apply.
 */
#include "platform/ai/SoldierLook.h"

#include "platform/ai/AiTarget.h"
#include "platform/render/MeshRenderer.h"

namespace trifront {

TRIFRONT_REGISTER(SoldierLook, Component) {
  type.Field("teamAColor", &SoldierLook::teamAColor);
  type.Field("teamBColor", &SoldierLook::teamBColor);
  type.Field("tinted", &SoldierLook::tinted);
  type.Operation("Apply", &SoldierLook::Apply);
}

void SoldierLook::Apply() {
  const AiTarget* target = GetComponent<AiTarget>();
  // A missing AiTarget, or a team other than 1, gets team B's colour.
  const Color& c = target && target->team == 1 ? teamAColor : teamBColor;
  for (const auto& h : tinted) {
    if (render::MeshRenderer* r = h.Get()) r->color = c;
  }
}

}  // namespace trifront

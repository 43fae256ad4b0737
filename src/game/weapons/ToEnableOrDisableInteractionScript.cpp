/*
 * Routes a panel's enable and disable callbacks into one switch, SetModal, so both directions walk
 * the same lists. The flag pictures are set outside it, on enable.
 */
#include "game/weapons/ToEnableOrDisableInteractionScript.h"

#include "game/flow/SceneUi.h"
#include "platform/anim/Animator.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace trifront {

TRIFRONT_REGISTER(ToEnableOrDisableInteractionScript, Component) {
  type.Field("flagImages", &ToEnableOrDisableInteractionScript::flagImages);
  type.Field("flagsSprites", &ToEnableOrDisableInteractionScript::flagsSprites);
  type.Field("objToDisable", &ToEnableOrDisableInteractionScript::objToDisable);
  type.Field("btnToDisable", &ToEnableOrDisableInteractionScript::btnToDisable);
  type.Field("agent", &ToEnableOrDisableInteractionScript::agent);
  type.Operation("ToSetAnimator", &ToEnableOrDisableInteractionScript::ToSetAnimator);
}

// Keeps no record of earlier states: passing false shows the objects, makes the buttons pressable
// and sets the speed to kAgentSpeed, whatever they were before the panel opened.
void ToEnableOrDisableInteractionScript::SetModal(bool modal) {
  Show(objToDisable, !modal);
  for (const auto& b : btnToDisable) {
    if (ui::Button* button = b.Get()) button->interactable = !modal;
  }
  if (NavMeshAgent* a = agent.Get()) a->speed = modal ? 0 : kAgentSpeed;
}

void ToEnableOrDisableInteractionScript::OnEnable() {
  SetModal(true);
  // The two lists pair up by index and the shorter one ends the loop: five images with three
  // sprites change the first three images.
  for (size_t i = 0; i < flagImages.size() && i < flagsSprites.size(); ++i) {
    if (ui::Image* image = flagImages[i].Get()) image->overrideSprite = flagsSprites[i];
  }
}

void ToEnableOrDisableInteractionScript::OnDisable() { SetModal(false); }

void ToEnableOrDisableInteractionScript::ToSetAnimator() {
  if (auto* animator = GetComponent<anim::Animator>()) animator->SetEnabled(false);
}

}  // namespace trifront

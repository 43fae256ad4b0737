/*
 * Fires one of the kTaunts triggers on the Animator beside this component, drawn afresh on each
 * call.
 */
#include "game/objectives/MissionObjectModelController.h"

#include "platform/anim/Animator.h"
#include "platform/engine/Random.h"

namespace trifront {

TRIFRONT_REGISTER(MissionObjectModelController, Component) { TRIFRONT_OPERATIONS(TauntTriiger); }

void MissionObjectModelController::TauntTriiger() {
  // The end is excluded, so pick is 0, 1 or 2.
  const int pick = GetRandom().Range(0, static_cast<int>(kTaunts.size()));
  if (auto* animator = GetComponent<anim::Animator>()) animator->SetTrigger(kTaunts[static_cast<size_t>(pick)]);
}

}  // namespace trifront

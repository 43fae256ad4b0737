/*
 * Registers the door's swing motion and the two-state controller that plays it, from a static
 * initializer, so no caller has to set them up.
 */
#include "game/objectives/DoorMotions.h"

#include "platform/anim/ControllerLibrary.h"
#include "platform/anim/KeyframeMotion.h"
#include "platform/anim/MotionLibrary.h"

#include <memory>

namespace trifront {

bool DefineDoorMotions() {
  using namespace anim;
  auto swing = std::make_unique<KeyframeMotion>("ExitDoor.Open", 1.0f, false);
  swing->AddEuler("Hinge", 0, {0, 0, 0});
  swing->AddEuler("Hinge", 1.0f, {0, -100, 0});
  MotionLibrary::Global().Define(std::move(swing));

  AnimatorController c;
  c.name = kDoorController;
  c.parameters = {{"isOpen", ParameterType::Trigger, 0}};
  LayerDef base;
  base.name = "Base";
  base.entry = "Closed";
  // Closed names no motion; Open refers to the swing by the name it was defined under above, so
  // the two strings must match.
  base.states = {{"Closed", "", 1, ""}, {"Open", "ExitDoor.Open", 1, ""}};
  base.transitions = {{"Closed", "Open", {{"isOpen", Condition::Test::If, 0}}, 0.0f}};
  c.layers = {base};
  return ControllerLibrary::Global().Define(std::move(c));
}

namespace {
// The variable exists only so that its initializer runs the definition.
[[maybe_unused]] const bool kDoorMotionsDefined = DefineDoorMotions();
}

}  // namespace trifront

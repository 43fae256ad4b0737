/*
 * Ties one object's visibility to the opposite of this component's: OnEnable hides it, OnDisable
 * shows it.
 */
#include "game/effects/ObjEnableDisableScript.h"

#include "game/flow/SceneUi.h"

namespace trifront {

TRIFRONT_REGISTER(ObjEnableDisableScript, Component) { type.Field("_Object", &ObjEnableDisableScript::_Object); }

void ObjEnableDisableScript::OnEnable() { Show(_Object, false); }
void ObjEnableDisableScript::OnDisable() { Show(_Object, true); }

}  // namespace trifront

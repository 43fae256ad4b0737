/*
 * Ties a list's visibility to the opposite of this component's: OnEnable hides the entries,
 * OnDisable shows them.
 */
#include "game/effects/ObjectEnableOrDisableScript.h"

#include "game/flow/SceneUi.h"

namespace trifront {

TRIFRONT_REGISTER(ObjectEnableOrDisableScript, Component) { type.Field("ads", &ObjectEnableOrDisableScript::ads); }

void ObjectEnableOrDisableScript::OnEnable() { Show(ads, false); }
void ObjectEnableOrDisableScript::OnDisable() { Show(ads, true); }

}  // namespace trifront

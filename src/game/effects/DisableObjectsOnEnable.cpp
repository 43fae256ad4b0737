/*
 * OnEnable passes the whole list to Show as hidden; nothing here shows it again.
 */
#include "game/effects/DisableObjectsOnEnable.h"

#include "game/flow/SceneUi.h"

namespace trifront {

TRIFRONT_REGISTER(DisableObjectsOnEnable, Component) { type.Field("objects", &DisableObjectsOnEnable::objects); }

void DisableObjectsOnEnable::OnEnable() { Show(objects, false); }

}  // namespace trifront

/*
 * Forwards the component's enable and disable callbacks to two registered events, so scenes can
 * attach reactions without code.
 */
#include "game/effects/OnEnableDisable.h"

namespace trifront {

TRIFRONT_REGISTER(OnEnableDisable, Component) {
  type.Field("onEnableEvent", &OnEnableDisable::onEnableEvent);
  type.Field("onDisableEvent", &OnEnableDisable::onDisableEvent);
}

void OnEnableDisable::OnEnable() { onEnableEvent.Invoke(); }
void OnEnableDisable::OnDisable() { onDisableEvent.Invoke(); }

}  // namespace trifront

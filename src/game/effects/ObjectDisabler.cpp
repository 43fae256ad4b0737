/*
 * OnEnable schedules a delayed call by name, and that call hides or destroys the object.
 */
#include "game/effects/ObjectDisabler.h"

namespace trifront {

TRIFRONT_REGISTER(ObjectDisabler, Component) {
  type.Field("disableTime", &ObjectDisabler::disableTime);
  type.Field("isDiable", &ObjectDisabler::isDiable);
  type.Operation("ObjectDisablerMethod", &ObjectDisabler::ObjectDisablerMethod);
}

// The name must match the operation registered above, so rename both together.
void ObjectDisabler::OnEnable() { CallLater("ObjectDisablerMethod", disableTime); }

void ObjectDisabler::ObjectDisablerMethod() {
  if (isDiable) {
    Object().SetActive(false);
  } else {
    GetEngine().Destroy(Object());
  }
}

}  // namespace trifront

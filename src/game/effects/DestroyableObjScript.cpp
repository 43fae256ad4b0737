/*
 * Counts hits through a registered operation and swaps the prop at its own position and rotation.
 */
#include "game/effects/DestroyableObjScript.h"

namespace trifront {

TRIFRONT_REGISTER(DestroyableObjScript, Component) {
  type.Field("explodedObj", &DestroyableObjScript::explodedObj);
  type.Field("count", &DestroyableObjScript::count);
  type.Operation("AddInCount", &DestroyableObjScript::AddInCount);
}

void DestroyableObjScript::AddInCount() {
  // Testing for equality makes later hits do nothing; a count set to 3 breaks on the second hit.
  if (++count != kHitsToBreak) return;
  if (const SceneObject* broken = explodedObj.Get()) {
    const Transform& t = GetTransform();
    GetEngine().Spawn(*broken, t.Position(), t.Rotation());
  }
  Object().SetActive(false);
}

}  // namespace trifront

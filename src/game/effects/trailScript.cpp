/*
 * Keeps a shared handle to the latest instance and spawns short-lived trail copies under a given
 * object.
 */
#include "game/effects/trailScript.h"

#include "platform/engine/Log.h"

namespace trifront {

TRIFRONT_REGISTER(trailScript, Component) {
  type.Field("trail", &trailScript::trail);
  type.Operation("Shoot", &trailScript::Shoot);
}

void trailScript::OnCreate() { instance = this; }

void trailScript::Shoot(SceneObject* t) {
  const SceneObject* parent = Object().Parent();
  if (!parent || !parent->ActiveInHierarchy()) return;
  Log::Error("{}", Object().Name());
  const SceneObject* prototype = trail.Get();
  // Without a template or a target there is nothing to spawn.
  if (!prototype || !t) return;
  // The delayed destruction is set at once, so no copy needs tracking.
  GetEngine().Destroy(GetEngine().Spawn(*prototype, t), kTrailSeconds);
}

}  // namespace trifront

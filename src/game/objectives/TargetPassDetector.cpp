/*
 * Counts a waypoint on the shared route when the player enters it, then destroys its object.
 */
#include "game/objectives/TargetPassDetector.h"

#include "game/objectives/NavigationManager.h"
#include "game/objectives/ObjectiveScene.h"
#include "platform/engine/Engine.h"

namespace trifront {

TRIFRONT_REGISTER(TargetPassDetector, Component) { TRIFRONT_FIELDS(isNext); }

void TargetPassDetector::OnTriggerEnter(Collider& other) {
  if (isNext || !IsPlayer(other)) return;
  NavigationManager* route = NavigationManager::instance.Get();
  if (!route || route->RouteDone()) return;
  ++route->passTargerts;
  // Set before the destroy, so another entry while the object still exists cannot count twice.
  isNext = true;
  GetEngine().Destroy(Object());
}

}  // namespace trifront

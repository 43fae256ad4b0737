#include "game/objectives/NavigationManager.h"

#include "game/flow/SceneUi.h"
#include "game/objectives/ObjectiveHud.h"
#include "game/objectives/TargetPassDetector.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/ui/Text.h"

#include <cmath>

namespace trifront {

TRIFRONT_REGISTER(NavigationManager, Component) {
  TRIFRONT_FIELDS(arrow, playerTransform, targets, passTargerts, disText, destinationPoint, distPoint);
}

void NavigationManager::OnStart() {
  instance = this;
  if (!playerTransform) playerTransform = FindPlayer(GetEngine());
  // A route placed from a template finds the HUD's arrow and shows it, and takes its own
  // waypoints in order with the last one as the destination.
  if (const ObjectiveHud* hud = ObjectiveHud::Instance.Get(); hud && !arrow) {
    arrow = hud->arrow;
    if (!disText) disText = hud->distance;
    Show(hud->routeHolder, true);
  }
  if (targets.empty()) {
    for (TargetPassDetector* waypoint : GetComponentsInChildren<TargetPassDetector>(true)) {
      targets.push_back(&waypoint->Object());
    }
  }
  if (destinationPoint.empty() && !targets.empty()) destinationPoint.push_back(targets.back());
}

float NavigationManager::ArrowAngle(const Vec3& local) {
  constexpr float kDegreesPerRadian = 57.29578f;
  return std::atan2(local.x, local.z) * kDegreesPerRadian + 180;
}

void NavigationManager::OnUpdate() {
  if (RouteDone() || passTargerts < 0) return;
  const SceneObject* player = playerTransform.Get();
  if (!player) return;
  const Transform& eyes = player->GetTransform();
  // A waypoint passed out of turn is gone already: the arrow waits for the next one.
  if (const SceneObject* next = targets[static_cast<size_t>(passTargerts)].Get()) {
    if (SceneObject* a = arrow.Get()) {
      const Vec3 local = eyes.InverseTransformPoint(next->GetTransform().Position());
      a->GetTransform().SetLocalEulerAngles({0, 180, ArrowAngle(local)});
    }
  }
  if (distPoint < 0 || static_cast<size_t>(distPoint) >= destinationPoint.size()) {
    if (!reported) {
      Log::Error("waypoints '{}': distPoint {} is not one of the {} destination points", Object().Path(), distPoint,
                 destinationPoint.size());
    }
    reported = true;
    return;
  }
  if (const SceneObject* end = destinationPoint[static_cast<size_t>(distPoint)].Get()) {
    distance.Show(disText, glm::distance(end->GetTransform().Position(), eyes.Position()));
  }
}

}  // namespace trifront

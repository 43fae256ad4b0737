#pragma once
// A level's waypoint route: the HUD arrow points at the next waypoint to pass, seen from the
// player, and a label shows the metres to the level's destination. Waypoints advance the
// route as they are passed (TargetPassDetector); once all are passed the arrow and the label
// keep their last values.

#include "game/objectives/ObjectiveScene.h"
#include "platform/engine/Registry.h"

#include <vector>

namespace trifront {

namespace ui {
class Text;
}

class NavigationManager : public Component {
  TRIFRONT_COMPONENT(NavigationManager)
 public:
  static inline Handle<NavigationManager> instance;  // set when it starts

  ObjectHandle arrow;                     // the HUD arrow, turned about its z axis
  ObjectHandle playerTransform;           // the player; found by its tag when left empty
  std::vector<ObjectHandle> targets;      // the waypoints in order
  int passTargerts = 0;                   // run time: waypoints passed, the index of the next
  Handle<ui::Text> disText;               // metres to the destination
  std::vector<ObjectHandle> destinationPoint;
  int distPoint = 0;                      // the entry of destinationPoint measured to

  void OnStart() override;
  void OnUpdate() override;
  bool RouteDone() const { return passTargerts >= static_cast<int>(targets.size()); }
  // The arrow's turn, degrees about its z axis, toward a point in the player's space.
  static float ArrowAngle(const Vec3& local);

 private:
  MetresLabel distance;
  bool reported = false;
};

}  // namespace trifront

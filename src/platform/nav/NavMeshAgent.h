#pragma once
// An object that walks the navigation mesh, moved by the crowd of the navigation system.
//
// Ownership: once placed, the crowd owns the agent's position. After the component updates
// of each frame the system writes the object's world position and turns it toward its motion;
// other code moves an agent with Warp, never through its transform.
//
// Placement: when enabled (or when the scene's mesh is ready) the agent is put on the mesh
// point nearest its object if the mesh is within NavMesh::kNearDistance; otherwise an error
// is logged and the agent stays put, off the mesh, until it is warped onto it.

#include "platform/engine/Registry.h"
#include "platform/engine/Math.h"
#include "platform/nav/NavMesh.h"

namespace trifront {

class NavSystem;

class NavMeshAgent : public Component {
  TRIFRONT_COMPONENT(NavMeshAgent)
 public:
  float speed = 3.5f;             // top speed, metres per second [>= 0]
  float acceleration = 8.0f;      // speeding up and braking, metres per second squared [>= 0]
  float angularSpeed = 120.0f;    // turning toward its motion, degrees per second [>= 0]
  float stoppingDistance = 0.0f;  // stops this many metres short of the destination [>= 0]
  float radius = 0.5f;            // metres kept from other agents [> 0]
  float height = 2.0f;            // metres [> 0]
  bool isStopped = false;         // brakes and holds still on its path while set

  // Heads for the mesh point nearest `target`. Returns false (logged) when the agent is not
  // on the mesh or the target is not near it; the agent then keeps its current course. A
  // target it cannot reach is logged too, and the agent goes as near as it can.
  bool SetDestination(const Vec3& target);
  // Drops the destination; the agent stops where it is.
  void ResetPath();
  // Puts the agent at the mesh point nearest `position` at once and drops its path. Returns
  // false (logged) when `position` is not near the mesh; the agent then stays where it was.
  bool Warp(const Vec3& position);

  const Vec3& Destination() const { return destination; }
  const Vec3& Velocity() const { return velocity; }  // metres per second
  // Metres along the path to the destination (less its unreached part on a partial path).
  float RemainingDistance() const { return remainingDistance; }
  bool HasPath() const { return hasPath; }
  bool PathPending() const { return pathPending; }
  NavPathStatus PathStatus() const { return pathStatus; }
  bool IsOnNavMesh() const { return crowdIndex >= 0; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavSystem;
  NavSystem* System() const;

  int crowdIndex = -1;
  Vec3 destination{0};
  Vec3 velocity{0};
  float remainingDistance = 0;
  bool hasPath = false;
  bool pathPending = false;
  bool endInView = false;
  bool arrived = false;  // stopped at the destination, at arrivedAt
  Vec3 arrivedAt{0};
  NavPathStatus pathStatus = NavPathStatus::Invalid;
  bool reported = false;  // the current destination's trouble was logged once
  Vec3 reportedAt{0};     // the destination whose trouble was logged last
};

}  // namespace trifront

#pragma once
// The crowd that moves agents over one navigation mesh (DetourCrowd): steering, avoidance of
// each other and of walls, and path following. It owns the agents' positions; NavSystem
// copies them to the agents' objects after each step.
//
// Budget: 200 walking agents step in well under 2 ms (see bench/nav).

#include "platform/engine/Math.h"

#include <memory>

namespace trifront {

class NavMesh;

struct NavAgentParams {
  float radius = 0.5f;        // metres
  float height = 2.0f;        // metres
  float maxSpeed = 3.5f;      // metres per second
  float maxAcceleration = 8;  // metres per second squared
};

struct NavAgentState {
  Vec3 position{0};
  Vec3 velocity{0};            // metres per second
  bool moving = false;         // has a move target
  bool pathPending = false;    // its path is still being searched
  bool partial = false;        // the path ends short of the target
  bool failed = false;         // no path could be found at all
  bool endInView = false;      // the path's end is among the next corners, so the distance is exact
  float remainingDistance = 0; // metres along the path's next corners to its end
  bool blocked = false;        // it wants to move but its avoidance finds no way to
};

class NavCrowd {
 public:
  // The crowd walks every slot each step, so a scene pays for the capacity it asks for.
  static constexpr int kMaxAgents = 512;

  explicit NavCrowd(const NavMesh& mesh, int maxAgents = kMaxAgents);
  int Capacity() const { return capacity; }
  ~NavCrowd();
  NavCrowd(const NavCrowd&) = delete;
  NavCrowd& operator=(const NavCrowd&) = delete;

  // An agent at a point on the mesh. Returns its index, or -1 when the crowd is full or the
  // point is not on the mesh.
  int Add(const Vec3& position, const NavAgentParams& params);
  void Remove(int index);
  void SetParams(int index, const NavAgentParams& params);
  // Asks for a path to `target` (a point on the mesh); false when it is not on the mesh.
  bool MoveTo(int index, const Vec3& target);
  // Moves the end of a found path a little along the mesh, for a target that drifts
  // (a follower after a walking player) without a new path search. False when the agent has
  // no complete path to slide.
  bool SlideTarget(int index, const Vec3& target);
  // Makes the reachable end of a partial path the target, so that the crowd stops searching
  // again and again for the unreachable rest.
  void AcceptPartialPath(int index);
  // Drops the target and halts the agent at once.
  void Halt(int index);
  NavAgentState State(int index) const;

  void Update(float deltaSeconds);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
  int capacity = kMaxAgents;
};

}  // namespace trifront

/*
 * Steers agents over one navigation mesh by wrapping a Detour crowd, with agents addressed by slot
 * index. Add places an agent, MoveTo files a path request, Update searches and steers, and State
 * translates the result for readers. SlideTarget and AcceptPartialPath edit the agent's corridor
 * in place, so they act only once a path has been found. Indices are handed on unchecked: pass
 * only those that Add returned and Remove has not freed.
 */
#include "platform/nav/NavCrowd.h"

#include "platform/nav/NavMeshImpl.h"

#include <DetourCrowd.h>

#include <algorithm>
#include <cassert>
#include <cstring>

namespace trifront {

namespace {
constexpr float kMinCrowdRadius = 0.25f;  // the crowd's grid divides by its largest radius
constexpr float kStillSpeed = 0.05f;      // metres per second that count as standing

dtCrowdAgentParams ToDetour(const NavAgentParams& p) {
  dtCrowdAgentParams d{};
  d.radius = p.radius;
  d.height = p.height;
  d.maxSpeed = p.maxSpeed;
  d.maxAcceleration = p.maxAcceleration;
  // Both ranges scale with the agent: a radius of 0.5 m looks 4 m around for neighbours and walls,
  // and shortens its path up to 15 m ahead.
  d.collisionQueryRange = p.radius * 8;
  d.pathOptimizationRange = p.radius * 30;
  // No separation force: near the goal, where agents brake, it outweighs the pull of the
  // goal and leaves an agent hanging short of it. Avoidance and overlap resolution keep
  // agents apart well enough.
  d.separationWeight = 0;
  d.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                  DT_CROWD_OBSTACLE_AVOIDANCE;
  // Picks the avoidance set that the NavCrowd constructor tunes; the two numbers must stay the
  // same.
  d.obstacleAvoidanceType = 0;
  d.queryFilterType = 0;
  return d;
}
}  // namespace

struct NavCrowd::Impl {
  struct CrowdFree {
    void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
  };
  std::unique_ptr<dtCrowd, CrowdFree> crowd;
  // Borrowed, and the crowd also points into its Detour mesh, so the NavMesh must outlive this
  // object.
  const NavMesh& mesh;
  explicit Impl(const NavMesh& m) : mesh(m) {}
};

NavCrowd::NavCrowd(const NavMesh& mesh, int maxAgents)
    : impl(std::make_unique<Impl>(mesh)), capacity(std::max(1, maxAgents)) {
  impl->crowd.reset(dtAllocCrowd());
  const float radius = std::max(mesh.Settings().agentRadius, kMinCrowdRadius);
  [[maybe_unused]] const bool ok = impl->crowd->init(capacity, radius, mesh.GetImpl().mesh.get());
  assert(ok && "crowd allocation failed");
  // Medium avoidance quality: adaptive sampling, two rings, depth two.
  dtObstacleAvoidanceParams avoid;
  // Starts from the crowd's own values, so the fields not set below keep their defaults.
  std::memcpy(&avoid, impl->crowd->getObstacleAvoidanceParams(0), sizeof avoid);
  avoid.velBias = 0.5f;
  avoid.adaptiveDivs = 5;
  avoid.adaptiveRings = 2;
  avoid.adaptiveDepth = 2;
  impl->crowd->setObstacleAvoidanceParams(0, &avoid);
}

NavCrowd::~NavCrowd() = default;

int NavCrowd::Add(const Vec3& position, const NavAgentParams& params) {
  const dtCrowdAgentParams p = ToDetour(params);
  const int index = impl->crowd->addAgent(Ptr(position), &p);
  if (index < 0) return -1;
  // Detour takes a slot even when it finds no polygon near the position, and marks the agent
  // invalid. Without the removal each failed Add would use up a slot.
  if (impl->crowd->getAgent(index)->state == DT_CROWDAGENT_STATE_INVALID) {
    impl->crowd->removeAgent(index);
    return -1;
  }
  return index;
}

void NavCrowd::Remove(int index) { impl->crowd->removeAgent(index); }

void NavCrowd::SetParams(int index, const NavAgentParams& params) {
  const dtCrowdAgentParams p = ToDetour(params);
  impl->crowd->updateAgentParameters(index, &p);
}

bool NavCrowd::MoveTo(int index, const Vec3& target) {
  const NavMesh::Impl& m = impl->mesh.GetImpl();
  dtPolyRef ref = 0;
  Vec3 onMesh;
  const float* extents = impl->crowd->getQueryHalfExtents();
  // `ref` stays 0 when no polygon lies within the search box, whose size follows the crowd's
  // radius. The request gets the snapped point, not `target`, and true means only that it was
  // accepted: the search runs in later updates.
  m.query->findNearestPoly(Ptr(target), extents, &m.filter, &ref, Ptr(onMesh));
  if (!ref) return false;
  return impl->crowd->requestMoveTarget(index, ref, Ptr(onMesh));
}

bool NavCrowd::SlideTarget(int index, const Vec3& target) {
  dtCrowdAgent* a = impl->crowd->getEditableAgent(index);
  // While a search or replan is under way the corridor is about to be replaced, and a partial one
  // does not reach its target, so there is no finished end to move.
  if (a->targetState != DT_CROWDAGENT_TARGET_VALID || a->partial || a->targetReplan) return false;
  const NavMesh::Impl& m = impl->mesh.GetImpl();
  if (!a->corridor.moveTargetPosition(Ptr(target), m.query.get(), &m.filter)) return false;
  // Replans start from the target, so it follows the corridor's new end.
  a->targetRef = a->corridor.getLastPoly();
  // A wall can stop the slide short of `target`, so the point actually reached is stored.
  std::memcpy(a->targetPos, a->corridor.getTarget(), sizeof a->targetPos);
  return true;
}

void NavCrowd::AcceptPartialPath(int index) {
  dtCrowdAgent* a = impl->crowd->getEditableAgent(index);
  if (a->targetState != DT_CROWDAGENT_TARGET_VALID || !a->partial) return;
  // The crowd replans near the end of a corridor whose last polygon is not `targetRef`; making
  // them equal ends that. `partial` stays set, so SlideTarget still refuses this path.
  a->targetRef = a->corridor.getLastPoly();
  std::memcpy(a->targetPos, a->corridor.getTarget(), sizeof a->targetPos);
}

void NavCrowd::Halt(int index) {
  impl->crowd->resetMoveTarget(index);
  dtCrowdAgent* a = impl->crowd->getEditableAgent(index);
  // Dropping the target alone would let the agent brake at its acceleration limit: from 3.5 m/s at
  // 8 m/s² that takes about 0.44 s.
  std::fill(std::begin(a->vel), std::end(a->vel), 0.0f);
  std::fill(std::begin(a->nvel), std::end(a->nvel), 0.0f);
  std::fill(std::begin(a->dvel), std::end(a->dvel), 0.0f);
}

NavAgentState NavCrowd::State(int index) const {
  const dtCrowdAgent& a = *impl->crowd->getAgent(index);
  NavAgentState s;
  s.position = ToVec(a.npos);
  s.velocity = ToVec(a.vel);
  const unsigned char t = a.targetState;
  s.moving = t != DT_CROWDAGENT_TARGET_NONE && t != DT_CROWDAGENT_TARGET_FAILED;
  s.pathPending = t == DT_CROWDAGENT_TARGET_REQUESTING || t == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                  t == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH || a.targetReplan;
  s.partial = a.partial;
  s.failed = t == DT_CROWDAGENT_TARGET_FAILED;
  // Steering's wish (`dvel`) is compared with what avoidance leaves of it (`nvel`): 3.5 against
  // 0.01 m/s is blocked, while 0 against 0 is merely standing.
  s.blocked = glm::length(ToVec(a.dvel)) >= kStillSpeed && glm::length(ToVec(a.nvel)) < kStillSpeed;
  if (!s.moving) return s;
  if (s.pathPending) {
    // There is no settled path to measure yet, so this is the straight line to the target, and
    // `endInView` stays false.
    s.remainingDistance = glm::distance(s.position, ToVec(a.targetPos));
    return s;
  }
  // The crowd keeps the next few corners; past them, the straight line to the corridor's end
  // is a lower bound.
  Vec3 from = s.position;
  float length = 0;
  // Sums the legs from corner to corner: from (0,0,0) past (3,0,0) to (3,0,4) gives 3 + 4 = 7 m.
  // With no corners the sum stays 0.
  for (int i = 0; i < a.ncorners; ++i) {
    const Vec3 corner = ToVec(&a.cornerVerts[3 * i]);
    length += glm::distance(from, corner);
    from = corner;
  }
  s.endInView = a.ncorners == 0 || (a.cornerFlags[a.ncorners - 1] & DT_STRAIGHTPATH_END);
  if (!s.endInView) length += glm::distance(from, ToVec(a.corridor.getTarget()));
  s.remainingDistance = length;
  return s;
}

void NavCrowd::Update(float deltaSeconds) { impl->crowd->update(deltaSeconds, nullptr); }

}  // namespace trifront

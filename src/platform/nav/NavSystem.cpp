/*
 * Gives the live scene a navigation mesh and moves its agents over it. OnSceneLive collects
 * walkable geometry, gets a mesh through NavMeshLoader, makes a crowd on it and places the agents
 * already registered. From then on Update passes each agent's fields to the crowd, steps it once
 * and lets Follow copy the results back to the transforms. An agent's crowdIndex links it to its
 * crowd slot, with -1 meaning it has none, so code that drops the crowd must reset the indices
 * too.
 */
#include "platform/nav/NavSystem.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/nav/NavMeshSettings.h"
#include "platform/nav/WalkableColliders.h"

#include <algorithm>
#include <cmath>

namespace trifront {

namespace {

constexpr float kArrivalTolerance = 0.05f;  // metres past the stopping distance that count as there
constexpr float kTurnMinSpeed = 0.05f;      // metres per second below which an agent keeps its heading
constexpr float kSameDestination = 1.0f;    // metres within which a refused destination is not logged again
constexpr float kSameTarget = 0.1f;         // metres within which a new destination is the current one
constexpr float kMinSlowdown = 0.05f;       // the crowd's end-of-path slowdown factor taken out down to this
constexpr float kSlideTarget = 1.0f;        // metres a destination may drift without a new path search

std::string Describe(const Vec3& p) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", p.x, p.y, p.z); }

// Content may hold any number; a value that would upset the crowd is logged and replaced.
void CheckAgentFields(NavMeshAgent& a, const NavBuildSettings& mesh) {
  // Takes the field by reference, so the fallback is written into the component itself and the
  // same value is not reported again. The finite test comes first in each rule because an infinite
  // value would pass a plain >= 0.
  auto check = [&](const char* name, float& value, bool ok, const char* rule, float fallback) {
    if (ok) return;
    Log::Error("NavMeshAgent on '{}': {} {} {}; using {}", a.Object().Path(), name, value, rule, fallback);
    value = fallback;
  };
  auto finite = [](float v) { return std::isfinite(v); };
  check("speed", a.speed, finite(a.speed) && a.speed >= 0, "must be 0 m/s or more", 0.0f);
  check("acceleration", a.acceleration, finite(a.acceleration) && a.acceleration >= 0, "must be 0 m/s2 or more", 8.0f);
  check("angularSpeed", a.angularSpeed, finite(a.angularSpeed) && a.angularSpeed >= 0, "must be 0 degrees/s or more",
        120.0f);
  check("stoppingDistance", a.stoppingDistance, finite(a.stoppingDistance) && a.stoppingDistance >= 0,
        "must be 0 m or more", 0.0f);
  check("radius", a.radius, finite(a.radius) && a.radius > 0, "must be above 0 m", mesh.agentRadius);
  check("height", a.height, finite(a.height) && a.height > 0, "must be above 0 m", mesh.agentHeight);
}

// Yaw in degrees of a direction in the ground plane (+Z is 0, +X is 90).
float YawOf(const Vec3& d) { return glm::degrees(std::atan2(d.x, d.z)); }

}  // namespace

NavSystem::NavSystem(Engine& e) : NavSystem(e, NavSystemOptions{NavMeshCache::DefaultFolder(), 0}) {}

NavSystem::NavSystem(Engine& e, NavSystemOptions o)
    : engine(e), options(std::move(o)), geometrySource(&AddWalkableColliders) {}

// Defined here, where NavCrowd is a complete type that its owning pointer can destroy.
NavSystem::~NavSystem() = default;

// The mesh ------------------------------------------------------------------------------------

void NavSystem::OnSceneLive(Scene& scene) {
  meshScene = &scene;
  // While this is false, AddAgent does not complain about a missing mesh, since one may still be
  // on its way. Agents left without one are reported at the end of this method instead.
  settled = false;
  const NavMeshSettings* settings = nullptr;
  for (const auto& root : scene.Roots()) {
    for (NavMeshSettings* s : root->GetComponentsInChildren<NavMeshSettings>()) {
      // The first settings met in root order win; later ones are only named in the log.
      if (!settings) {
        settings = s;
      } else {
        Log::Error("scene '{}': NavMeshSettings on '{}' ignored; '{}' has them already", scene.Name(),
                   s->Object().Path(), settings->Object().Path());
      }
    }
  }
  NavGeometry geometry;
  geometrySource(scene, geometry);
  if (geometry.DroppedTriangles() > 0) {
    Log::Error("scene '{}': {} walkable triangles dropped (an index out of range or a vertex not finite)",
               scene.Name(), geometry.DroppedTriangles());
  }
  if (geometry.Empty()) {
    ClearMesh();
    if (settings) {
      Log::Error("scene '{}': NavMeshSettings on '{}' but no walkable static collider; no navigation mesh",
                 scene.Name(), settings->Object().Path());
    }
  } else {
    // The result is not needed here: the test of mesh below covers a failed build and empty
    // geometry alike.
    UseGeometry(scene.Name(), geometry, settings ? settings->BuildSettings() : NavBuildSettings{});
  }
  settled = true;
  if (!mesh) {
    for (const auto& h : agents) {
      if (NavMeshAgent* a = h.Get()) {
        Log::Error("NavMeshAgent on '{}': scene '{}' has no navigation mesh; the agent stays put", a->Object().Path(),
                   scene.Name());
      }
    }
  }
}

void NavSystem::OnSceneUnloading(Scene& scene) {
  // Another scene may unload while this mesh is in use, and that must not take the mesh away.
  if (&scene != meshScene) return;
  ClearMesh();
  meshScene = nullptr;
  settled = false;
}

// Replaces whatever mesh was there, even when the new one fails. Clearing first sets each agent's
// index to -1, which is how PlaceAll knows whom to place. lastOrigin is None after a failure.
bool NavSystem::UseGeometry(std::string_view name, const NavGeometry& geometry, const NavBuildSettings& settings) {
  ClearMesh();
  NavMeshLoad load = NavMeshLoader(options.cacheFolder, options.buildThreads).Load(name, geometry, settings);
  lastOrigin = load.origin;
  if (!load.mesh) return false;
  mesh = std::move(load.mesh);
  crowd = std::make_unique<NavCrowd>(*mesh, options.maxAgents);
  PlaceAll();
  return true;
}

// The indices name slots of the crowd about to go, so they are reset with it. The crowd was made
// on the mesh and is destroyed before it.
void NavSystem::ClearMesh() {
  for (const auto& h : agents) {
    if (NavMeshAgent* a = h.Get()) a->crowdIndex = -1;
  }
  crowd.reset();
  mesh.reset();
}

// Queries -------------------------------------------------------------------------------------

std::optional<Vec3> NavSystem::NearestPoint(const Vec3& position) const {
  return mesh ? mesh->NearestPoint(position) : std::nullopt;
}

NavPath NavSystem::FindPath(const Vec3& from, const Vec3& to) const { return mesh ? mesh->FindPath(from, to) : NavPath{}; }

NavRaycastHit NavSystem::Raycast(const Vec3& from, const Vec3& to) const {
  return mesh ? mesh->Raycast(from, to) : NavRaycastHit{};
}

std::optional<Vec3> NavSystem::RandomPointInRadius(const Vec3& center, float radius) const {
  return mesh ? mesh->RandomPointInRadius(center, radius, engine.GetRandom()) : std::nullopt;
}

void NavSystem::AppendDebugLines(NavDebugLines& out) const {
  if (mesh) mesh->AppendDebugLines(out);
}

// Agents --------------------------------------------------------------------------------------

NavAgentParams NavSystem::ParamsFor(const NavMeshAgent& a) {
  // Worked out anew before each crowd step, so changes to the fields take effect on the next
  // frame. The max calls guard against values set after CheckAgentFields ran. A stopped agent gets
  // speed 0 but keeps its path.
  NavAgentParams p;
  p.radius = a.radius;
  p.height = a.height;
  p.maxAcceleration = std::max(0.0f, a.acceleration);
  p.maxSpeed = a.isStopped ? 0.0f : std::max(0.0f, a.speed);
  if (a.hasPath) {
    // Brake so as to come to rest at the stopping distance: v = sqrt(2 a d). The remaining
    // distance never exceeds the path's length, so this brakes early rather than late.
    const float left = std::max(0.0f, a.remainingDistance - a.stoppingDistance);
    // With acceleration 8, 2 m remaining and a stopping distance of 1 m, left is 1 and the limit
    // is sqrt(2 * 8 * 1) = 4 m/s.
    p.maxSpeed = std::min(p.maxSpeed, std::sqrt(2.0f * p.maxAcceleration * left));
    // The crowd slows agents within two radii of a path's end on its own, which on top of the
    // braking above would crawl the last centimetres; its factor is taken back out.
    if (a.endInView && !a.pathPending) {
      // With radius 0.5 and 0.25 m remaining the factor is 0.25, so the limit is multiplied by 4.
      // Beyond two radii the clamp gives 1 and nothing changes; the lower bound caps the boost at
      // 20 times. This can exceed the agent's speed, which the crowd's own slowdown is there to
      // bring down again.
      p.maxSpeed /= std::clamp(a.remainingDistance / (2 * a.radius), kMinSlowdown, 1.0f);
    }
  }
  return p;
}

void NavSystem::AddAgent(NavMeshAgent& agent) {
  CheckAgentFields(agent, mesh ? mesh->Settings() : NavBuildSettings{});
  // An agent may be added again while still listed; it must appear once, or Update would handle it
  // twice a frame.
  if (std::find(agents.begin(), agents.end(), Handle<NavMeshAgent>(&agent)) == agents.end()) agents.emplace_back(&agent);
  agent.hasPath = false;
  agent.pathPending = false;
  agent.velocity = Vec3(0);
  if (mesh) {
    Place(agent, agent.GetTransform().Position(), "placed");
  } else if (settled) {
    Log::Error("NavMeshAgent on '{}': there is no navigation mesh; the agent stays put", agent.Object().Path());
  }
}

void NavSystem::RemoveAgent(NavMeshAgent& agent) {
  // Done first, so that the crowd slot is freed while the agent still has its index.
  Unplace(agent);
  agents.erase(std::remove(agents.begin(), agents.end(), Handle<NavMeshAgent>(&agent)), agents.end());
}

void NavSystem::PlaceAll() {
  for (const auto& h : agents) {
    // Agents that already have a slot are left alone, as placing them again would drop their path.
    if (NavMeshAgent* a = h.Get(); a && a->crowdIndex < 0) {
      CheckAgentFields(*a, mesh->Settings());
      Place(*a, a->GetTransform().Position(), "placed");
    }
  }
}

// Puts the agent on the nearest point of the mesh with no path and no speed, and moves its
// transform there. The action is a word for the log. Returns false when there is no mesh, none
// near enough, or no free slot.
bool NavSystem::Place(NavMeshAgent& agent, const Vec3& position, const char* action) {
  if (!mesh) {
    Log::Error("NavMeshAgent on '{}': cannot be {} at {}: there is no navigation mesh", agent.Object().Path(), action,
               Describe(position));
    return false;
  }
  const std::optional<Vec3> onMesh = mesh->NearestPoint(position);
  if (!onMesh) {
    Log::Error("NavMeshAgent on '{}': cannot be {} at {}: the navigation mesh is more than {} m away; the agent stays put",
               agent.Object().Path(), action, Describe(position), NavMesh::kNearDistance);
    return false;
  }
  // Comes after the lookup, so a position off the mesh leaves the agent in its old slot, and
  // before Add, so an agent warped in a full crowd can reuse the slot it gives up.
  Unplace(agent);
  const int index = crowd->Add(*onMesh, ParamsFor(agent));
  if (index < 0) {
    Log::Error("NavMeshAgent on '{}': cannot be {}: the crowd is full ({} agents)", agent.Object().Path(), action,
               crowd->Capacity());
    return false;
  }
  agent.crowdIndex = index;
  // With both hasPath and arrived cleared, asking for the old destination again starts a new
  // search from the new place.
  agent.hasPath = false;
  agent.arrived = false;
  agent.pathPending = false;
  agent.velocity = Vec3(0);
  agent.remainingDistance = 0;
  agent.GetTransform().SetPosition(*onMesh);
  return true;
}

// Can be called for an agent without a slot; it then just leaves the index at -1.
void NavSystem::Unplace(NavMeshAgent& agent) {
  if (agent.crowdIndex >= 0 && crowd) crowd->Remove(agent.crowdIndex);
  agent.crowdIndex = -1;
}

// A true result also records the place, so the caller is expected to log right away.
bool NavSystem::ReportOnce(NavMeshAgent& agent, const Vec3& destination) {
  // Followers ask again every frame; one line per place is enough.
  if (agent.reported && glm::distance(agent.reportedAt, destination) < kSameDestination) return false;
  agent.reported = true;
  agent.reportedAt = destination;
  return true;
}

// Tries the cheapest answer first: keep the path, stay where the agent has arrived, slide the
// path's end, and last a new search. True means the destination is accepted, even if no search was
// started. The target is moved onto the mesh before it is compared, so the tests deal with
// reachable surface points.
bool NavSystem::SetAgentDestination(NavMeshAgent& agent, const Vec3& target) {
  if (agent.crowdIndex < 0) {
    if (ReportOnce(agent, target)) {
      Log::Error("NavMeshAgent on '{}': SetDestination{} ignored: the agent is not on the navigation mesh",
                 agent.Object().Path(), Describe(target));
    }
    return false;
  }
  const std::optional<Vec3> onMesh = mesh->NearestPoint(target);
  if (!onMesh) {
    if (ReportOnce(agent, target)) {
      Log::Error("NavMeshAgent on '{}': destination {} is more than {} m from the navigation mesh; keeping the "
                 "current course",
                 agent.Object().Path(), Describe(target), NavMesh::kNearDistance);
    }
    return false;
  }
  // A destination at least 1 m from the last complaint makes the agent reportable again, so going
  // back to the bad place later logs a new line.
  if (glm::distance(agent.reportedAt, *onMesh) >= kSameDestination) agent.reported = false;
  // Followers ask every frame: the same place keeps the path, a drifting one slides its end.
  const float drift = glm::distance(agent.destination, *onMesh);
  // The stored destination is not updated here, so small drifts add up: in steps of 0.04 m it is
  // kept at 0.04 and 0.08, and the end slides at 0.12.
  if (agent.hasPath && drift < kSameTarget) return true;
  // The position is compared too, so an agent pushed 0.1 m or more from where it stopped sets off
  // again. Without this test a follower's repeated request would restart a finished path each
  // frame.
  if (agent.arrived && drift < kSameTarget && glm::distance(agent.GetTransform().Position(), agent.arrivedAt) < kSameTarget) {
    return true;  // already there, or as near as it gets
  }
  // Drift is measured from the last accepted end, so a target moving 0.3 m a frame can keep
  // sliding however far it goes. A pending path has no settled end to slide, and a refused slide
  // falls through to a full search.
  if (agent.hasPath && !agent.pathPending && drift < kSlideTarget && crowd->SlideTarget(agent.crowdIndex, *onMesh)) {
    agent.destination = *onMesh;
    return true;
  }
  if (!crowd->MoveTo(agent.crowdIndex, *onMesh)) {
    Log::Error("NavMeshAgent on '{}': the crowd refused destination {}", agent.Object().Path(), Describe(*onMesh));
    return false;
  }
  agent.destination = *onMesh;
  agent.hasPath = true;
  agent.arrived = false;
  agent.pathPending = true;
  // Left over from the previous path, a true value here could make ParamsFor take out a slowdown
  // that does not apply yet.
  agent.endInView = false;
  agent.pathStatus = NavPathStatus::Complete;
  // The straight line stands in until the crowd reports a distance. An old value of 0 would make
  // ParamsFor brake the agent to a standstill at the start.
  agent.remainingDistance = glm::distance(agent.GetTransform().Position(), *onMesh);
  return true;
}

void NavSystem::ResetAgentPath(NavMeshAgent& agent) {
  if (agent.crowdIndex >= 0) crowd->Halt(agent.crowdIndex);
  agent.hasPath = false;
  agent.arrived = false;
  agent.pathPending = false;
  agent.remainingDistance = 0;
  agent.velocity = Vec3(0);
}

bool NavSystem::WarpAgent(NavMeshAgent& agent, const Vec3& position) {
  // A disabled agent needs no mesh to be moved, so this succeeds where Place might fail.
  if (!agent.IsActiveAndEnabled()) {
    // Placed from there when it is enabled.
    agent.GetTransform().SetPosition(position);
    return true;
  }
  return Place(agent, position, "warped");
}

// The frame -----------------------------------------------------------------------------------

void NavSystem::Update() {
  // The order matters: parameters go in before the step that uses them, and Follow reads positions
  // after it. A time step of zero, as in a pause, leaves agents and transforms untouched.
  const float dt = engine.GetTime().deltaTime;
  if (!crowd || dt <= 0) return;
  for (const auto& h : agents) {
    NavMeshAgent* a = h.Get();
    if (a && a->crowdIndex >= 0) crowd->SetParams(a->crowdIndex, ParamsFor(*a));
  }
  crowd->Update(dt);
  for (const auto& h : agents) {
    NavMeshAgent* a = h.Get();
    if (a && a->crowdIndex >= 0) Follow(*a, dt);
  }
}

// Copies one agent's crowd state back after the step. Position and heading are written whether or
// not it has a path, since others can push an idle agent; the rest tracks the path to failure or
// arrival.
void NavSystem::Follow(NavMeshAgent& agent, float dt) {
  const NavAgentState s = crowd->State(agent.crowdIndex);
  agent.velocity = s.velocity;
  Transform& t = agent.GetTransform();
  Quat rotation = t.Rotation();
  const Vec3 ground(s.velocity.x, 0, s.velocity.z);
  // An angularSpeed of 0 leaves the rotation to others. Below the minimum speed the direction is
  // mostly noise and would make a standing agent twitch.
  if (agent.angularSpeed > 0 && glm::length(ground) > kTurnMinSpeed) {
    const float current = YawOf(rotation * math::kForward);
    // The remainder picks the shorter way round: from 170 to -170 degrees the difference is -340,
    // which becomes a turn of 20. At 120 degrees per second and a 0.02 s frame, 2.4 of those are
    // turned now.
    const float turn = std::remainder(YawOf(ground) - current, 360.0f);
    const float step = std::clamp(turn, -agent.angularSpeed * dt, agent.angularSpeed * dt);
    // Built from yaw alone, so any pitch or roll the object had is dropped and it stands upright.
    rotation = glm::angleAxis(glm::radians(current + step), math::kUp);
  }
  t.SetPositionAndRotation(s.position, rotation);

  if (!agent.hasPath) return;
  if (s.failed) {
    // The flag is shared with SetAgentDestination, so a follower that keeps asking for the same
    // unreachable place does not log each time.
    if (ReportOnce(agent, agent.destination)) {
      Log::Error("NavMeshAgent on '{}': no path to {}; the agent stops", agent.Object().Path(),
                 Describe(agent.destination));
    }
    agent.hasPath = false;
    agent.pathPending = false;
    agent.pathStatus = NavPathStatus::Invalid;
    // Without this the crowd would keep the failed request after the agent has given it up.
    crowd->Halt(agent.crowdIndex);
    return;
  }
  agent.pathPending = s.pathPending;
  if (!s.moving) return;
  agent.remainingDistance = s.remainingDistance;
  agent.endInView = s.endInView;
  // Partial and arrival are judged on a finished path; until then the distance is updated but
  // cannot end the trip.
  if (s.pathPending) return;
  if (s.partial) {
    agent.pathStatus = NavPathStatus::Partial;
    // The agent goes on to the nearest end instead of stopping, and finishes through the same
    // arrival test as a complete path.
    crowd->AcceptPartialPath(agent.crowdIndex);
    if (ReportOnce(agent, agent.destination)) {
      Log::Error("NavMeshAgent on '{}': {} cannot be reached; going as near as the mesh allows",
                 agent.Object().Path(), Describe(agent.destination));
    }
  }
  // Avoidance keeps an agent a radius from walls, so an end against a wall (every partial
  // path ends on the mesh's edge) is as reached as it gets once the agent is held there.
  const float reach = agent.stoppingDistance + kArrivalTolerance + (s.blocked ? agent.radius : 0.0f);
  // With stopping distance 0 and radius 0.5 the reach is 0.05 m, or 0.55 m when blocked. The end
  // must also be in view, so a small distance alone does not count as arrival.
  if (s.endInView && s.remainingDistance <= reach) {
    crowd->Halt(agent.crowdIndex);
    agent.velocity = Vec3(0);
    agent.hasPath = false;
    agent.arrived = true;
    // SetAgentDestination compares against this spot, which may lie short of the destination, to
    // tell a repeated request from a new one.
    agent.arrivedAt = s.position;
  }
}

}  // namespace trifront

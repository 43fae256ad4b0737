#pragma once
// The soldier AI in the frame: one system steps perception, decisions, guns and animation
// for every soldier, after the component updates and before the navigation crowd moves.
//
// Budget, per frame:
// - at most kSightRaysPerFrame line-of-sight rays (looks, cover checks); a soldier whose look
//   does not fit waits for the next frame, and the round-robin goes on from it;
// - at most kPathRequestsPerFrame new destinations for the agents; the rest wait;
// - at most kNoisesPerFrame noises (gunshots, explosions) are heard; later ones are dropped.
// A soldier in a fight looks every 0.1 s, an idle one every 0.25 s, as the budget allows.
// Figures are posed every frame within kNearPoseMetres of the main camera, every second frame
// farther (and when there is no camera), every fourth beyond kFarPoseMetres.
//
// Cover spots are found once the scene's navigation mesh is ready (CoverMap.h). Noises are
// the soldiers' own shots and whatever the shooter system reports (hit-scan shots, blasts).

#include "platform/ai/CoverMap.h"
#include "platform/engine/DebugLine.h"
#include "platform/engine/EngineSystem.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"

#include <array>
#include <cstdint>
#include <vector>

namespace trifront {

class AiTarget;
class Engine;
class NavMesh;
class NavMeshAgent;
class NavSystem;
class PhysicsSystem;
class SceneObject;
class Soldier;
class SoldierAnimation;

enum class SightResult { Visible, Blocked, Deferred };

// Where a living target stood at the start of this frame's AI step.
struct TargetPoint {
  AiTarget* target = nullptr;  // valid until the end of the frame
  Vec3 feet{0};                // metres
  Vec3 aim{0};                 // the point sight rays and shots go for
  int team = 0;
};

class AiSystem : public EngineSystem {
 public:
  static constexpr int kSightRaysPerFrame = 64;
  static constexpr int kPathRequestsPerFrame = 16;
  static constexpr int kNoisesPerFrame = 32;
  static constexpr float kNearPoseMetres = 30;
  static constexpr float kFarPoseMetres = 80;

  explicit AiSystem(Engine& engine);

  Engine& GetEngine() const { return engine; }
  NavSystem* Nav() const;

  // Registration, by the components as they are enabled and disabled.
  void Add(Soldier& soldier);
  void Remove(Soldier& soldier);
  void Add(AiTarget& target);
  void Remove(AiTarget& target);
  void Add(SoldierAnimation& animation);
  void Remove(SoldierAnimation& animation);
  const std::vector<Handle<AiTarget>>& Targets() const { return targets; }
  const std::vector<Handle<Soldier>>& Soldiers() const { return soldiers; }
  // Every living target as of this frame's step, read once so that thousands of soldiers
  // looking round need no transform of their own.
  const std::vector<TargetPoint>& Living() const { return living; }

  // A gunshot or an explosion at `where`, heard within radius metres; `source` is the object
  // that made it (its team's soldiers ignore it), or null.
  void ReportNoise(const Vec3& where, float radius, const SceneObject* source);

  // A line of sight from `from` to `to`, seen past the soldiers' and ragdolls' layers and the
  // looker's own colliders. Visible when nothing is between them or what is hit belongs to
  // `target`; Deferred when this frame's rays are spent.
  SightResult SightRay(const Vec3& from, const Vec3& to, const SceneObject* looker, const SceneObject* target);
  // Hands an agent a new destination if this frame's path budget allows.
  bool RequestPath(NavMeshAgent& agent, const Vec3& destination);

  CoverMap& Cover() { return cover; }
  const CoverMap& Cover() const { return cover; }

  // The debug view: sight lines, cover spots and chosen cover, paths.
  void SetDebug(bool on) { debug = on; }
  bool Debug() const { return debug; }
  void AppendDebugLines(std::vector<DebugLine>& out) const;

  // Counters since start, for tests and benchmarks.
  uint64_t RaysCast() const { return raysCast; }
  uint64_t PathsRequested() const { return pathsRequested; }
  uint64_t ShotsFired() const { return shotsFired; }
  void CountShot() { ++shotsFired; }
  int RaysThisFrame() const { return kSightRaysPerFrame - raysLeft; }

  // The shooter framework's player (an object with a PlayerDamageHandler) becomes a target of
  // team A when a scene goes live, unless it carries an AiTarget already.
  void AdoptPlayers();

  void OnSceneLive(Scene& scene) override;
  void OnSceneUnloading(Scene& scene) override;
  void Update() override;

 private:
  struct Noise {
    Vec3 where{0};
    float radius = 0;
    ObjectHandle source;
  };
  template <class T> static void Sweep(std::vector<Handle<T>>& list, bool& dirty);
  void Pose(float dt);

  Engine& engine;
  PhysicsSystem* physics = nullptr;
  std::vector<Handle<Soldier>> soldiers;
  std::vector<Handle<AiTarget>> targets;
  std::vector<Handle<SoldierAnimation>> animations;
  std::vector<TargetPoint> living;
  bool soldiersDirty = false, targetsDirty = false, animationsDirty = false;
  std::array<Noise, kNoisesPerFrame> noises{};
  int noiseCount = 0;
  size_t cursor = 0;
  int raysLeft = kSightRaysPerFrame;
  int pathsLeft = kPathRequestsPerFrame;
  uint64_t raysCast = 0, pathsRequested = 0, shotsFired = 0;
  CoverMap cover;
  const NavMesh* coverMesh = nullptr;  // the mesh the cover spots were found on
  bool debug = false;
  bool listening = false;  // hears the shooter system's noises
  ObjectHandle camera;        // the main camera, looked up again now and then
  double cameraLookup = -1;   // game time of the last lookup
  uint32_t frame = 0;
};

}  // namespace trifront

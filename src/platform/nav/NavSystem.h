#pragma once
// The navigation layer in the frame. When a scene goes live its walkable geometry is turned
// into a navigation mesh (loaded from the disk cache when it was built before from the same
// geometry and settings), and the scene's agents are placed on it. Every frame, after the
// component updates, the crowd steps and the agents' objects follow it.

#include "platform/engine/EngineSystem.h"
#include "platform/nav/NavBuildSettings.h"
#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshLoader.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace trifront {

class Engine;
class NavCrowd;
struct NavAgentParams;
class NavGeometry;

struct NavSystemOptions {
  std::filesystem::path cacheFolder;  // empty: no disk cache
  int buildThreads = 0;               // 0: from the machine's cores
  int maxAgents = NavCrowd::kMaxAgents;  // agents the crowd holds at once [>= 1]
};

class NavSystem : public EngineSystem {
 public:
  // Gathers a scene's walkable geometry; by default AddWalkableColliders.
  using GeometrySource = std::function<void(Scene&, NavGeometry&)>;

  explicit NavSystem(Engine& engine);  // caches in NavMeshCache::DefaultFolder()
  NavSystem(Engine& engine, NavSystemOptions options);
  ~NavSystem() override;

  void SetGeometrySource(GeometrySource source) { geometrySource = std::move(source); }

  void OnSceneLive(Scene& scene) override;
  void OnSceneUnloading(Scene& scene) override;
  void Update() override;

  // Makes the mesh of `geometry` the current one, from the cache entry `name` when it holds
  // this geometry and these settings, else by building it and storing it there. Agents are
  // placed on the new mesh. Returns false (after logging) when no mesh comes out.
  bool UseGeometry(std::string_view name, const NavGeometry& geometry, const NavBuildSettings& settings);
  void ClearMesh();

  const NavMesh* Mesh() const { return mesh.get(); }
  NavMeshOrigin LastOrigin() const { return lastOrigin; }

  // Queries on the current mesh; empty answers without one.
  std::optional<Vec3> NearestPoint(const Vec3& position) const;
  NavPath FindPath(const Vec3& from, const Vec3& to) const;
  NavRaycastHit Raycast(const Vec3& from, const Vec3& to) const;
  // Uses the engine's random numbers, so a seed repeats the points.
  std::optional<Vec3> RandomPointInRadius(const Vec3& center, float radius) const;
  void AppendDebugLines(NavDebugLines& out) const;

  // For NavMeshAgent.
  void AddAgent(NavMeshAgent& agent);
  void RemoveAgent(NavMeshAgent& agent);
  bool SetAgentDestination(NavMeshAgent& agent, const Vec3& target);
  void ResetAgentPath(NavMeshAgent& agent);
  bool WarpAgent(NavMeshAgent& agent, const Vec3& position);

 private:
  static NavAgentParams ParamsFor(const NavMeshAgent& agent);
  bool Place(NavMeshAgent& agent, const Vec3& position, const char* action);
  void Unplace(NavMeshAgent& agent);
  void PlaceAll();
  void Follow(NavMeshAgent& agent, float deltaSeconds);
  bool ReportOnce(NavMeshAgent& agent, const Vec3& destination);

  Engine& engine;
  NavSystemOptions options;
  GeometrySource geometrySource;
  std::unique_ptr<NavMesh> mesh;
  std::unique_ptr<NavCrowd> crowd;
  NavMeshOrigin lastOrigin = NavMeshOrigin::None;
  const Scene* meshScene = nullptr;  // the scene whose mesh is current, or is being made
  bool settled = false;              // the live scene's mesh was made, or found impossible
  std::vector<Handle<NavMeshAgent>> agents;  // every enabled agent, placed or not
};

}  // namespace trifront

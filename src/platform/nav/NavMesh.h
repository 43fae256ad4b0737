#pragma once
// A navigation mesh and the queries on it: nearest point, path, straight path, ray along the
// surface, random point in a radius, and debug lines. Positions are world space, metres.
// Queries never fail loudly: a point that is not near the mesh gives an empty answer.

#include "platform/engine/Math.h"
#include "platform/nav/NavMeshData.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace trifront {

class Random;

using NavPolyRef = uint32_t;

enum class NavPathStatus {
  Complete,  // reaches the end point
  Partial,   // ends at the reachable point nearest to the end
  Invalid,   // the start or the end is not near the mesh
};

struct NavPath {
  NavPathStatus status = NavPathStatus::Invalid;
  std::vector<NavPolyRef> polygons;  // the corridor, start to end
  std::vector<Vec3> corners;         // the straight path, start and end included
  float Length() const;              // along the corners, metres
};

struct NavRaycastHit {
  bool hit = false;       // a mesh edge stopped the ray before its end
  Vec3 position{0};       // where it stopped, on the mesh
  Vec3 normal{0};         // of the edge that stopped it; zero when nothing did
  float distance = 0;     // horizontal metres from the start
};

// Edges of the mesh's polygons as pairs of end points, for a debug view.
struct NavDebugLines {
  std::vector<Vec3> edges;       // between two walkable polygons
  std::vector<Vec3> boundaries;  // where the walkable surface ends
};

class NavMesh {
 public:
  // A point counts as near the mesh when the mesh is within this many metres sideways and
  // an agent height up or down.
  static constexpr float kNearDistance = 2.0f;

  // Checks every tile before trusting it. Returns null and sets `error` when the data is
  // damaged or does not fit together.
  static std::unique_ptr<NavMesh> Create(NavMeshData data, std::string& error);
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  const NavMeshData& Data() const { return data; }
  const NavBuildSettings& Settings() const { return data.settings; }
  int TileCount() const;
  int PolygonCount() const;

  // The nearest point on the mesh within the near distance, or within `halfExtents`.
  std::optional<Vec3> NearestPoint(const Vec3& position) const;
  std::optional<Vec3> NearestPoint(const Vec3& position, const Vec3& halfExtents) const;
  // The corridor of polygons and its straight path (corners) from one point to another.
  NavPath FindPath(const Vec3& from, const Vec3& to) const;
  // Walks a ray along the surface from `from` toward `to` (heights follow the mesh).
  NavRaycastHit Raycast(const Vec3& from, const Vec3& to) const;
  // A point on the mesh reachable from `center` and no farther than `radius` metres from it
  // sideways, drawn with `random` so that a seed repeats.
  std::optional<Vec3> RandomPointInRadius(const Vec3& center, float radius, Random& random) const;

  void AppendDebugLines(NavDebugLines& out) const;

  // The Detour objects, for the crowd; defined in NavMeshImpl.h.
  struct Impl;
  Impl& GetImpl() const { return *impl; }

 private:
  NavMesh(NavMeshData data, std::unique_ptr<Impl> impl);
  Vec3 HalfExtents() const;

  NavMeshData data;
  std::unique_ptr<Impl> impl;
};

}  // namespace trifront

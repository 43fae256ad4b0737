/*
 * Loads built navigation tiles into Detour and answers path, ray, nearest-point and random-point
 * queries on them. Create checks the tile grid, then each tile's bytes against its own header, and
 * only then lets Detour link the tiles, so those checks must stay ahead of addTile. The mesh owns
 * the bytes, since Detour works on them in place. Queries first snap a position to a polygon
 * inside a search box and give an empty or default answer when there is none. They are const but
 * share one Detour query object with its search nodes, so two must not run on one mesh at once.
 */
#include "platform/nav/NavMesh.h"

#include "platform/engine/Random.h"
#include "platform/nav/NavMeshImpl.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstring>

namespace trifront {

namespace {

constexpr int kMaxSearchNodes = 4096;
// Sizes the stack buffers for corridors, corners and visited polygons. A corridor longer than this
// is cut at its far end, and FindPath then reports it as Partial.
constexpr int kMaxPathPolygons = 1024;
constexpr int kMaxTileCount = 1 << 16;  // a bound for counts read from a file

// References are copied to NavPolyRef unconverted, so a Detour built with 64-bit references must
// not compile here.
static_assert(sizeof(NavPolyRef) == sizeof(dtPolyRef));

// The sections of a tile's bytes, in Detour's order, each padded to four bytes.
struct TileLayout {
  size_t header, verts, polys, links, details, detailVerts, detailTris, bvNodes, offMeshCons;

  explicit TileLayout(const dtMeshHeader& h)
      : header(Pad(sizeof(dtMeshHeader))),
        verts(Pad(sizeof(float) * 3 * size_t(h.vertCount))),
        polys(Pad(sizeof(dtPoly) * size_t(h.polyCount))),
        links(Pad(sizeof(dtLink) * size_t(h.maxLinkCount))),
        details(Pad(sizeof(dtPolyDetail) * size_t(h.detailMeshCount))),
        detailVerts(Pad(sizeof(float) * 3 * size_t(h.detailVertCount))),
        detailTris(Pad(4 * size_t(h.detailTriCount))),
        bvNodes(Pad(sizeof(dtBVNode) * size_t(h.bvNodeCount))),
        offMeshCons(Pad(sizeof(dtOffMeshConnection) * size_t(h.offMeshConCount))) {}
  // Rounds up to a multiple of four: 5 becomes 8 & ~3 = 8, and 8 becomes 11 & ~3 = 8.
  static size_t Pad(size_t n) { return (n + 3) & ~size_t(3); }
  size_t Total() const { return header + verts + polys + links + details + detailVerts + detailTris + bvNodes + offMeshCons; }
};

bool CheckHeader(const dtMeshHeader& h, size_t byteSize, int maxPolys, std::string& why) {
  if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) {
    why = "not a Detour tile of this version";
    return false;
  }
  // These limits come before any size is computed: a negative count would turn huge as size_t, and
  // at most 1 << 20 items per section keeps the products and their sum far from overflow.
  for (int c : {h.polyCount, h.vertCount, h.maxLinkCount, h.detailMeshCount, h.detailVertCount, h.detailTriCount,
                h.bvNodeCount, h.offMeshConCount}) {
    if (c < 0 || c > (1 << 20)) {
      why = "a count out of range";
      return false;
    }
  }
  // Our builds make no off-mesh links and give every polygon a detail mesh.
  if (h.polyCount > maxPolys || h.detailMeshCount != h.polyCount || h.offMeshConCount != 0 ||
      h.offMeshBase != h.polyCount) {
    why = "polygon counts that do not fit together";
    return false;
  }
  // The sections must fill the bytes exactly; with a shorter buffer, later reads would run past
  // its end.
  const size_t size = TileLayout(h).Total();
  if (size != byteSize) {
    why = fmt::format("{} bytes where its header asks for {}", byteSize, size);
    return false;
  }
  return true;
}

bool CheckPolygons(const dtMeshHeader& h, const dtPoly* polys, const dtPolyDetail* details,
                   const unsigned char* detailTris, std::string& why) {
  for (int i = 0; i < h.polyCount; ++i) {
    const dtPoly& poly = polys[i];
    if (poly.getType() != DT_POLYTYPE_GROUND || poly.vertCount < 3 || poly.vertCount > DT_VERTS_PER_POLYGON) {
      why = fmt::format("polygon {} is not a ground polygon of 3 to 6 corners", i);
      return false;
    }
    for (int k = 0; k < poly.vertCount; ++k) {
      // A neighbour is stored as its polygon index plus one, with 0 for none, so in a tile of 10
      // polygons the values 1 to 10 are valid and 11 is refused. Values with DT_EXT_LINK name a
      // side of the tile instead of a polygon, so the bound does not apply to them.
      const unsigned short nei = poly.neis[k];
      if (poly.verts[k] >= h.vertCount || (!(nei & DT_EXT_LINK) && nei > h.polyCount)) {
        why = fmt::format("polygon {} points outside the tile", i);
        return false;
      }
    }
    const dtPolyDetail& d = details[i];
    if (size_t(d.vertBase) + d.vertCount > size_t(h.detailVertCount) ||
        size_t(d.triBase) + d.triCount > size_t(h.detailTriCount)) {
      why = fmt::format("the detail mesh of polygon {} points outside the tile", i);
      return false;
    }
    for (unsigned t = 0; t < d.triCount; ++t) {
      const unsigned char* tri = detailTris + 4 * (d.triBase + t);
      // Indices below poly.vertCount mean the polygon's own corners and the rest its extra detail
      // vertices: with 4 corners and 2 detail vertices, 0 to 5 are valid and 6 is refused.
      if (std::max({tri[0], tri[1], tri[2]}) >= poly.vertCount + d.vertCount) {
        why = fmt::format("a detail triangle of polygon {} points outside the tile", i);
        return false;
      }
    }
  }
  return true;
}

bool CheckBvTree(const dtMeshHeader& h, const dtBVNode* nodes, std::string& why) {
  for (int i = 0; i < h.bvNodeCount; ++i) {
    const int n = nodes[i].i;  // a polygon index, or minus the nodes to skip
    // A skip may land exactly one past the last node, which ends the walk: in a tree of 8 nodes,
    // -6 at node 2 leads to 8 and passes, while -7 leads to 9 and fails.
    if ((n >= 0 && n >= h.polyCount) || (n < 0 && i - n > h.bvNodeCount)) {
      why = fmt::format("bounding volume node {} points outside the tile", i);
      return false;
    }
  }
  return true;
}

// Tiles come from a file that may be damaged: every count and index Detour will follow is
// checked against the tile's own size before Detour sees it.
bool CheckTile(const std::vector<unsigned char>& bytes, int maxPolys, std::string& why) {
  if (bytes.size() < sizeof(dtMeshHeader)) {
    why = "shorter than a tile header";
    return false;
  }
  dtMeshHeader h;
  std::memcpy(&h, bytes.data(), sizeof h);
  // The header has to pass first, because the section offsets below are computed from its counts.
  if (!CheckHeader(h, bytes.size(), maxPolys, why)) return false;
  const TileLayout at(h);
  const unsigned char* p = bytes.data() + at.header + at.verts;
  const auto* polys = reinterpret_cast<const dtPoly*>(p);
  // The links are stepped over without a look, as addTile builds them anew.
  p += at.polys + at.links;
  const auto* details = reinterpret_cast<const dtPolyDetail*>(p);
  p += at.details + at.detailVerts;
  const unsigned char* detailTris = p;
  p += at.detailTris;
  const auto* nodes = reinterpret_cast<const dtBVNode*>(p);
  return CheckPolygons(h, polys, details, detailTris, why) && CheckBvTree(h, nodes, why);
}

// Detour's random source takes no context; queries are single-threaded, so the caller's
// generator is lent for the length of one call.
thread_local Random* lentRandom = nullptr;
// Capped at the largest float below 1, because Detour expects a value in [0, 1). The pointer is
// set only while RandomPointInRadius draws, so nothing else may call this.
float LentRandom() { return std::min(lentRandom->Value(), 0.99999994f); }

}  // namespace

float NavPath::Length() const {
  float length = 0;
  // Starts at the second corner, so a path with one corner or none has length 0.
  for (size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
  return length;
}

NavMesh::NavMesh(NavMeshData d, std::unique_ptr<Impl> i) : data(std::move(d)), impl(std::move(i)) {}
NavMesh::~NavMesh() = default;

std::unique_ptr<NavMesh> NavMesh::Create(NavMeshData source, std::string& error) {
  // The size is bounded before the cast to int, so the comparison with maxTiles cannot see a
  // wrapped value. Writing !(tileWidth > 0) refuses NaN as well as zero and negative widths.
  if (source.tiles.empty() || source.tiles.size() > size_t(kMaxTileCount) || source.maxTiles < int(source.tiles.size()) ||
      source.maxTiles > kMaxTileCount || source.maxPolysPerTile <= 0 || !(source.tileWidth > 0)) {
    error = "the tile grid does not fit its tiles";
    return nullptr;
  }
  for (size_t i = 0; i < source.tiles.size(); ++i) {
    std::string why;
    if (!CheckTile(source.tiles[i], source.maxPolysPerTile, why)) {
      error = fmt::format("tile {}: {}", i, why);
      return nullptr;
    }
  }
  auto impl = std::make_unique<Impl>();
  impl->mesh.reset(dtAllocNavMesh());
  impl->query.reset(dtAllocNavMeshQuery());
  dtNavMeshParams params{};
  std::memcpy(params.orig, Ptr(source.origin), sizeof params.orig);
  params.tileWidth = params.tileHeight = source.tileWidth;
  params.maxTiles = source.maxTiles;
  params.maxPolys = source.maxPolysPerTile;
  // Detour splits a 32-bit reference into tile, polygon and salt bits, and refuses a grid that
  // leaves fewer than 10 for the salt.
  if (dtStatusFailed(impl->mesh->init(&params))) {
    error = "the tile grid is too large for Detour";
    return nullptr;
  }
  // The mesh keeps pointers into the tile bytes, so they must sit in their final place first.
  std::unique_ptr<NavMesh> mesh(new NavMesh(std::move(source), std::move(impl)));
  Impl& detour = *mesh->impl;
  for (size_t i = 0; i < mesh->data.tiles.size(); ++i) {
    auto& tile = mesh->data.tiles[i];
    // Passing 0 for the flags leaves the bytes owned by the vector; with DT_TILE_FREE_DATA Detour
    // would free them itself.
    if (dtStatusFailed(detour.mesh->addTile(tile.data(), int(tile.size()), 0, 0, nullptr))) {
      error = fmt::format("tile {} does not fit the grid (placed twice?)", i);
      return nullptr;
    }
  }
  if (dtStatusFailed(detour.query->init(detour.mesh.get(), kMaxSearchNodes))) {
    error = "out of memory for path searches";
    return nullptr;
  }
  return mesh;
}

int NavMesh::TileCount() const { return int(data.tiles.size()); }

int NavMesh::PolygonCount() const {
  int count = 0;
  const dtNavMesh& m = *impl->mesh;
  for (int i = 0; i < m.getMaxTiles(); ++i) {
    const dtMeshTile* tile = m.getTile(i);
    // The table has maxTiles slots, which may be more than the tiles loaded; an unused slot has a
    // null header.
    if (tile && tile->header) count += tile->header->polyCount;
  }
  return count;
}

Vec3 NavMesh::HalfExtents() const { return Vec3(kNearDistance, data.settings.agentHeight, kNearDistance); }

std::optional<Vec3> NavMesh::NearestPoint(const Vec3& position) const { return NearestPoint(position, HalfExtents()); }

std::optional<Vec3> NavMesh::NearestPoint(const Vec3& position, const Vec3& halfExtents) const {
  dtPolyRef ref = 0;
  Vec3 nearest;
  // Detour reports success with a zero reference when the box touches no polygon, so both the
  // status and the reference are tested.
  if (dtStatusFailed(impl->query->findNearestPoly(Ptr(position), Ptr(halfExtents), &impl->filter, &ref, Ptr(nearest))) ||
      !ref) {
    return std::nullopt;
  }
  return nearest;
}

// Snaps both ends to the mesh, finds the corridor of polygons between them, then pulls a straight
// path through it. Leaving before a corridor is found returns the default status, Invalid, with
// empty lists.
NavPath NavMesh::FindPath(const Vec3& from, const Vec3& to) const {
  NavPath path;
  const dtNavMeshQuery& q = *impl->query;
  dtPolyRef startRef = 0, endRef = 0;
  Vec3 start, end;
  q.findNearestPoly(Ptr(from), Ptr(HalfExtents()), &impl->filter, &startRef, Ptr(start));
  q.findNearestPoly(Ptr(to), Ptr(HalfExtents()), &impl->filter, &endRef, Ptr(end));
  if (!startRef || !endRef) return path;

  std::array<dtPolyRef, kMaxPathPolygons> polys;
  int count = 0;
  const dtStatus status = q.findPath(startRef, endRef, Ptr(start), Ptr(end), &impl->filter, polys.data(), &count,
                                     kMaxPathPolygons);
  if (dtStatusFailed(status) || count == 0) return path;
  path.polygons.assign(polys.begin(), polys.begin() + count);
  // A search that cannot get to the goal sets DT_PARTIAL_RESULT, while a corridor cut at
  // kMaxPathPolygons shows by a last polygon other than endRef.
  const bool reached = polys[size_t(count - 1)] == endRef && !dtStatusDetail(status, DT_PARTIAL_RESULT);
  path.status = reached ? NavPathStatus::Complete : NavPathStatus::Partial;
  // A partial corridor ends at the point of its last polygon nearest to the goal.
  if (!reached) {
    // Copied because `end` is both the point to project and the place where the result goes.
    const Vec3 goal = end;
    q.closestPointOnPoly(polys[size_t(count - 1)], Ptr(goal), Ptr(end), nullptr);
  }

  std::array<Vec3, kMaxPathPolygons> corners;
  int cornerCount = 0;
  q.findStraightPath(Ptr(start), Ptr(end), polys.data(), count, Ptr(corners[0]), nullptr, nullptr, &cornerCount,
                     kMaxPathPolygons);
  path.corners.assign(corners.begin(), corners.begin() + cornerCount);
  return path;
}

NavRaycastHit NavMesh::Raycast(const Vec3& from, const Vec3& to) const {
  NavRaycastHit result;
  const dtNavMeshQuery& q = *impl->query;
  dtPolyRef startRef = 0;
  Vec3 start;
  q.findNearestPoly(Ptr(from), Ptr(HalfExtents()), &impl->filter, &startRef, Ptr(start));
  // A start off the mesh returns the default result: no hit, with position and distance zero.
  if (!startRef) return result;
  float t = 0;
  Vec3 normal(0);
  std::array<dtPolyRef, kMaxPathPolygons> visited;
  int visitedCount = 0;
  q.raycast(startRef, Ptr(start), Ptr(to), &impl->filter, &t, Ptr(normal), visited.data(), &visitedCount,
            kMaxPathPolygons);
  // Detour sets t to FLT_MAX when no edge is in the way; otherwise it is the fraction of the way
  // to `to`. With start.x 0, to.x 10 and t 0.4 the ray ends at x 4.
  result.hit = t <= 1.0f;
  Vec3 end = result.hit ? start + (to - start) * t : to;
  if (visitedCount > 0) {
    const dtPolyRef last = visited[size_t(visitedCount - 1)];
    // The ray runs in the plane; put its end back on the surface it reached.
    float height = end.y;
    // The height lookup fails when the point is not over the last polygon, which rounding at an
    // edge can cause; the nearest point of that polygon is used then.
    if (dtStatusSucceed(q.getPolyHeight(last, Ptr(end), &height))) {
      end.y = height;
    } else {
      const Vec3 reached = end;
      q.closestPointOnPoly(last, Ptr(reached), Ptr(end), nullptr);
    }
  }
  result.position = end;
  result.normal = result.hit ? normal : Vec3(0);
  // Measured from the snapped start, which may lie a little aside from `from`.
  result.distance = glm::length(Vec2(end.x - start.x, end.z - start.z));
  return result;
}

std::optional<Vec3> NavMesh::RandomPointInRadius(const Vec3& center, float radius, Random& random) const {
  const dtNavMeshQuery& q = *impl->query;
  dtPolyRef centerRef = 0;
  Vec3 onMesh;
  q.findNearestPoly(Ptr(center), Ptr(HalfExtents()), &impl->filter, &centerRef, Ptr(onMesh));
  // NaN would slip through a plain radius < 0 test, hence isfinite.
  if (!centerRef || !std::isfinite(radius) || radius < 0) return std::nullopt;
  // Detour picks among the polygons the circle touches, so a point may fall outside it; a few
  // draws nearly always land inside, and the centre itself is the answer of last resort.
  lentRandom = &random;
  std::optional<Vec3> found;
  for (int attempt = 0; attempt < 16 && !found; ++attempt) {
    dtPolyRef ref = 0;
    Vec3 point;
    if (dtStatusFailed(q.findRandomPointAroundCircle(centerRef, Ptr(onMesh), radius, &impl->filter, &LentRandom, &ref,
                                                     Ptr(point)))) {
      break;
    }
    // Detour draws around onMesh, but the radius is promised around `center`, so the distance is
    // taken from there.
    if (glm::length(Vec2(point.x - center.x, point.z - center.z)) <= radius) found = point;
  }
  // Cleared so that the thread's pointer does not outlive the caller's generator.
  lentRandom = nullptr;
  // The snapped centre must pass the same test: when it lies 1.5 m aside and the radius is 1, it
  // is refused and the answer is empty.
  if (!found && glm::length(Vec2(onMesh.x - center.x, onMesh.z - center.z)) <= radius) found = onMesh;
  return found;
}

void NavMesh::AppendDebugLines(NavDebugLines& out) const {
  const dtNavMesh& m = *impl->mesh;
  for (int t = 0; t < m.getMaxTiles(); ++t) {
    const dtMeshTile* tile = m.getTile(t);
    if (!tile || !tile->header) continue;
    for (int i = 0; i < tile->header->polyCount; ++i) {
      const dtPoly& poly = tile->polys[i];
      if (poly.getType() != DT_POLYTYPE_GROUND || poly.flags == 0) continue;  // 0: no walker gets there
      for (int k = 0; k < poly.vertCount; ++k) {
        const unsigned short nei = poly.neis[k];
        // Edges inside a tile are shared by two polygons: keep one copy.
        if (nei && !(nei & DT_EXT_LINK) && nei - 1 < i) continue;
        bool boundary = nei == 0;
        if (nei & DT_EXT_LINK) {
          // An edge on the tile's side counts as a boundary until a link on it shows that a
          // polygon of another tile joins there.
          boundary = true;
          for (unsigned l = poly.firstLink; l != DT_NULL_LINK; l = tile->links[l].next) {
            if (tile->links[l].edge == k) boundary = false;
          }
        }
        auto& lines = boundary ? out.boundaries : out.edges;
        lines.push_back(ToVec(&tile->verts[poly.verts[k] * 3]));
        // The modulo closes the outline: with 4 corners, edge 3 runs from corner 3 back to corner
        // 0.
        lines.push_back(ToVec(&tile->verts[poly.verts[(k + 1) % poly.vertCount] * 3]));
      }
    }
  }
}

}  // namespace trifront

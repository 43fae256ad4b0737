/*
 * Turns scene geometry into Detour tiles: the bounds are cut into a grid of square tiles,
 * triangles are handed to the tiles they overlap, and worker threads run Recast tile by tile. Each
 * tile is built with a border of surrounding geometry, so walls next door count. Workers only read
 * the shared inputs and write to the slot of the tile they took, so the results need no lock.
 * Afterwards the calling thread gathers the non-empty tiles in grid order and, when the geometry
 * has starts, clears the flags of polygons not linked to one.
 */
#include "platform/nav/NavMeshBuilder.h"

#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshImpl.h"
#include "platform/nav/WorkerThreads.h"

#include <DetourCommon.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <thread>
#include <unordered_set>

namespace trifront {

namespace {

constexpr int kMaxTileBits = 14;        // 22 bits of a polygon reference are tile and polygon
// Detour packs at most DT_VERTS_PER_POLYGON corners, which is 6, so a larger value would make
// dtCreateNavMeshData fail.
constexpr int kMaxVertsPerPoly = 6;
constexpr float kMaxEdgeLength = 12.0f;  // metres of a polygon edge along a wall
constexpr int kMaxWorkers = 8;

// Recast reports failures through its context; workers keep the first and the caller logs
// it, since the log is not for threads.
class TileContext : public rcContext {
 public:
  TileContext() : rcContext(false) {}
  std::string firstError;

 protected:
  void doLog(const rcLogCategory category, const char* message, const int) override {
    if (category == RC_LOG_ERROR && firstError.empty()) firstError = message;
  }
};

// Makes a deleter of a Recast free function, so the early returns in BuildPolygons release what
// was allocated.
template <class T, void (*Free)(T*)>
struct RecastFree {
  void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, RecastFree<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield =
    std::unique_ptr<rcCompactHeightfield, RecastFree<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, RecastFree<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, RecastFree<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, RecastFree<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

struct Grid {
  Vec3 min, max;     // bounds of the geometry
  float tileWidth;   // metres
  int columns, rows;
};

// One tile's share of the geometry. Both lists grow together, with one area for every three
// indices.
struct TileInput {
  std::vector<int> triangles;  // vertex indices, three per triangle
  std::vector<unsigned char> areas;
};

// Holds the settings common to all tiles, so one const object serves every worker. It keeps
// references to the grid and the geometry, which must outlive it.
class TileJob {
 public:
  TileJob(const NavBuildSettings& s, const Grid& grid, const NavGeometry& geometry)
      : grid(grid), geometry(geometry) {
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.maxSlope;
    // Height and radius round up and climb rounds down, so voxel rounding does not make the agent
    // smaller or a better climber than asked. With cells 0.2 m high, a height of 1.9 m takes 10
    // cells and a climb of 0.5 m takes 2.
    cfg.walkableHeight = int(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = int(std::floor(s.maxClimb / s.cellHeight));
    cfg.walkableRadius = int(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = int(kMaxEdgeLength / s.cellSize);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = kMaxVertsPerPoly;
    cfg.tileSize = s.tileSize;
    // Erosion reaches walkableRadius cells in from a wall, so the border must be at least that
    // wide; 3 cells are added as padding. A radius of 3 cells and a tileSize of 64 give a border
    // of 6 and a width of 76.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.height = cfg.tileSize + cfg.borderSize * 2;
    cfg.detailSampleDist = s.cellSize * 6;
    cfg.detailSampleMaxError = s.cellHeight;
    agentHeight = s.agentHeight;
    agentRadius = s.agentRadius;
    agentClimb = s.maxClimb;
  }

  // Metres a tile's build reaches past its edges, so that walls next door erode it.
  float BorderWidth() const { return float(cfg.borderSize) * cfg.cs; }

  // The tile's Detour bytes; empty when the tile has no walkable surface or on failure.
  std::vector<unsigned char> Build(int tx, int ty, const TileInput& input, TileContext& ctx) const {
    if (input.areas.empty()) return {};
    // Copied because the bounds differ from tile to tile while cfg is shared between threads.
    rcConfig c = cfg;
    const float border = BorderWidth();
    // With grid.min.x 0, a tile width of 16 and a border of 1, tile 2 is built from x 31 to x 49.
    c.bmin[0] = grid.min.x + float(tx) * grid.tileWidth - border;
    c.bmin[1] = grid.min.y;
    c.bmin[2] = grid.min.z + float(ty) * grid.tileWidth - border;
    c.bmax[0] = grid.min.x + float(tx + 1) * grid.tileWidth + border;
    c.bmax[1] = grid.max.y;
    c.bmax[2] = grid.min.z + float(ty + 1) * grid.tileWidth + border;

    PolyMesh pmesh(rcAllocPolyMesh());
    PolyMeshDetail dmesh(rcAllocPolyMeshDetail());
    if (!BuildPolygons(c, input, ctx, *pmesh, *dmesh) || pmesh->npolys == 0) return {};
    // Vertices are indexed with 16 bits and Detour would refuse this many too; testing here gives
    // a message that names the remedy.
    if (pmesh->nverts >= 0xffff) {
      ctx.firstError = "too many vertices for one tile; use a smaller tileSize";
      return {};
    }
    // A polygon with flags 0 is passed over by the queries, so walkable ones need a bit set.
    for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? 1 : 0;

    dtNavMeshCreateParams p{};
    p.verts = pmesh->verts;
    p.vertCount = pmesh->nverts;
    p.polys = pmesh->polys;
    p.polyAreas = pmesh->areas;
    p.polyFlags = pmesh->flags;
    p.polyCount = pmesh->npolys;
    p.nvp = pmesh->nvp;
    p.detailMeshes = dmesh->meshes;
    p.detailVerts = dmesh->verts;
    p.detailVertsCount = dmesh->nverts;
    p.detailTris = dmesh->tris;
    p.detailTriCount = dmesh->ntris;
    p.walkableHeight = agentHeight;
    p.walkableRadius = agentRadius;
    p.walkableClimb = agentClimb;
    p.tileX = tx;
    p.tileY = ty;
    std::memcpy(p.bmin, pmesh->bmin, sizeof p.bmin);
    std::memcpy(p.bmax, pmesh->bmax, sizeof p.bmax);
    p.cs = c.cs;
    p.ch = c.ch;
    p.buildBvTree = true;
    unsigned char* bytes = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&p, &bytes, &size)) {
      ctx.firstError = "Detour could not pack the tile";
      return {};
    }
    // Detour allocated these bytes, so they are copied into the vector and given back with dtFree,
    // not delete or free.
    std::vector<unsigned char> out(bytes, bytes + size);
    dtFree(bytes);
    return out;
  }

 private:
  // Takes the triangles through Recast's stages: voxels, filters, compact field, erosion, regions,
  // contours, polygons and detail mesh. Each stage reads what the one before it made, so the order
  // is fixed.
  bool BuildPolygons(const rcConfig& c, const TileInput& input, TileContext& ctx, rcPolyMesh& pmesh,
                     rcPolyMeshDetail& dmesh) const {
    Heightfield solid(rcAllocHeightfield());
    if (!rcCreateHeightfield(&ctx, *solid, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch)) return false;
    const auto& vertices = geometry.Vertices();
    if (!rcRasterizeTriangles(&ctx, &vertices[0].x, int(vertices.size()), input.triangles.data(), input.areas.data(),
                              int(input.areas.size()), *solid, c.walkableClimb)) {
      return false;
    }
    // Needs the spans that rasterizing made, and must come before the compact heightfield, which
    // takes over their areas.
    UnmarkSpansInsideSolids(c, *solid);
    rcFilterLowHangingWalkableObstacles(&ctx, c.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, c.walkableHeight, c.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, c.walkableHeight, *solid);

    CompactHeightfield chf(rcAllocCompactHeightfield());
    if (!rcBuildCompactHeightfield(&ctx, c.walkableHeight, c.walkableClimb, *solid, *chf)) return false;
    // Frees the voxels early, as nothing below reads them and several workers may hold such fields
    // at once.
    solid.reset();
    // Pulls the surface back from walls by the agent's radius, so that later searches can treat
    // the agent as a point.
    if (!rcErodeWalkableArea(&ctx, c.walkableRadius, *chf)) return false;
    if (!rcBuildDistanceField(&ctx, *chf)) return false;
    if (!rcBuildRegions(&ctx, *chf, c.borderSize, c.minRegionArea, c.mergeRegionArea)) return false;

    ContourSet contours(rcAllocContourSet());
    if (!rcBuildContours(&ctx, *chf, c.maxSimplificationError, c.maxEdgeLen, *contours)) return false;
    // A tile whose surface was all filtered or eroded away is no failure: pmesh stays empty, and
    // Build returns no bytes on seeing npolys 0.
    if (contours->nconts == 0) return true;
    if (!rcBuildPolyMesh(&ctx, *contours, c.maxVertsPerPoly, pmesh)) return false;
    return rcBuildPolyMeshDetail(&ctx, pmesh, *chf, c.detailSampleDist, c.detailSampleMaxError, dmesh);
  }

  // A floor running under a closed solid meets the solid's bottom face, and the column above
  // it reads as open up to the solid's top: such a span is walkable to the voxels but lies
  // inside the solid. A span is dropped when the voxel just above its top is inside a solid.
  void UnmarkSpansInsideSolids(const rcConfig& c, rcHeightfield& hf) const {
    std::vector<const NavSolid*> near;
    for (const NavSolid& s : geometry.Solids()) {
      const glm::mat3 turn = glm::mat3_cast(s.rotation);
      // Half the size of the upright box around the turned solid: half extents 2, 1, 1 turned 90
      // degrees about y reach 1 in x and 2 in z.
      const Vec3 reach = glm::abs(turn[0]) * s.halfExtents.x + glm::abs(turn[1]) * s.halfExtents.y +
                         glm::abs(turn[2]) * s.halfExtents.z;
      const Vec3 lo = s.center - reach, hi = s.center + reach;
      // Height is not compared, because each tile spans the full height of the geometry.
      if (hi.x < c.bmin[0] || lo.x > c.bmax[0] || hi.z < c.bmin[2] || lo.z > c.bmax[2]) continue;
      near.push_back(&s);
    }
    if (near.empty()) return;
    for (int z = 0; z < hf.height; ++z) {
      for (int x = 0; x < hf.width; ++x) {
        for (rcSpan* span = hf.spans[x + z * hf.width]; span; span = span->next) {
          if (span->area == RC_NULL_AREA) continue;
          // The middle of the column, one cell height above the span's top.
          const Vec3 above(c.bmin[0] + (float(x) + 0.5f) * c.cs, c.bmin[1] + float(span->smax + 1) * c.ch,
                           c.bmin[2] + (float(z) + 0.5f) * c.cs);
          for (const NavSolid* s : near) {
            if (s->Contains(above)) {
              span->area = RC_NULL_AREA;
              break;
            }
          }
        }
      }
    }
  }

  rcConfig cfg{};
  const Grid& grid;
  const NavGeometry& geometry;
  float agentHeight = 0, agentRadius = 0, agentClimb = 0;
};

// Hands each triangle to every tile whose build area it overlaps.
std::vector<TileInput> BinTriangles(const NavGeometry& geometry, const Grid& grid, float border, float maxSlope) {
  std::vector<TileInput> tiles(size_t(grid.columns) * size_t(grid.rows));
  const auto& v = geometry.Vertices();
  const auto& idx = geometry.Indices();
  const int triangleCount = int(geometry.TriangleCount());
  // Starts as RC_NULL_AREA because rcMarkWalkableTriangles only marks the triangles that are flat
  // enough. Steep ones are still handed out, so they stand as obstacles in the voxels.
  std::vector<unsigned char> areas(size_t(triangleCount), RC_NULL_AREA);
  TileContext ctx;
  rcMarkWalkableTriangles(&ctx, maxSlope, &v[0].x, int(v.size()), idx.data(), triangleCount, areas.data());
  auto cell = [&](float coordinate, float origin, int count) {
    // Clamped because the border pushes boxes past the grid's rim: with 3 columns of 16 m from 0,
    // a coordinate of 49 gives 3, which becomes 2.
    return std::clamp(int(std::floor((coordinate - origin) / grid.tileWidth)), 0, count - 1);
  };
  for (int t = 0; t < triangleCount; ++t) {
    const Vec3& a = v[size_t(idx[size_t(3 * t)])];
    const Vec3& b = v[size_t(idx[size_t(3 * t + 1)])];
    const Vec3& c = v[size_t(idx[size_t(3 * t + 2)])];
    // Widened by the border, so a tile also gets the triangles just past its edge. With 16 m tiles
    // from 0 and a border of 1, a triangle from x 14 to 15.5 becomes 13 to 16.5 and goes to
    // columns 0 and 1.
    const Vec3 lo = glm::min(a, glm::min(b, c)) - Vec3(border);
    const Vec3 hi = glm::max(a, glm::max(b, c)) + Vec3(border);
    const int x0 = cell(lo.x, grid.min.x, grid.columns), x1 = cell(hi.x, grid.min.x, grid.columns);
    const int z0 = cell(lo.z, grid.min.z, grid.rows), z1 = cell(hi.z, grid.min.z, grid.rows);
    for (int z = z0; z <= z1; ++z) {
      for (int x = x0; x <= x1; ++x) {
        TileInput& tile = tiles[size_t(z) * size_t(grid.columns) + size_t(x)];
        tile.triangles.insert(tile.triangles.end(), idx.begin() + 3 * t, idx.begin() + 3 * t + 3);
        tile.areas.push_back(areas[size_t(t)]);
      }
    }
  }
  return tiles;
}

// Surface no walker can get onto from a start (a roof with no way up, the top of a slab over
// the whole scene) is switched off: no query, agent or cover spot uses a polygon without flags.
void KeepSurfaceJoinedToStarts(NavMeshData& out, const std::vector<Vec3>& starts) {
  std::string error;
  // Create takes its data by value, so Detour links a copy and the tiles in `out` stay as built.
  const auto mesh = NavMesh::Create(out, error);
  if (!mesh) return;
  NavMesh::Impl& detour = mesh->GetImpl();
  dtNavMesh& nav = *detour.mesh;
  const Vec3 near(NavMesh::kNearDistance, out.settings.agentHeight, NavMesh::kNearDistance);
  std::unordered_set<dtPolyRef> reached;
  std::vector<dtPolyRef> open;
  for (const Vec3& start : starts) {
    dtPolyRef ref = 0;
    Vec3 onMesh(0);
    detour.query->findNearestPoly(Ptr(start), Ptr(near), &detour.filter, &ref, Ptr(onMesh));
    // The second half of insert's result tells whether the polygon is new. Starts on the same
    // polygon queue it once, and the flood below ends even where links run in circles.
    if (ref && reached.insert(ref).second) open.push_back(ref);
  }
  if (reached.empty()) return;  // no start on the surface: nothing tells the parts apart
  while (!open.empty()) {
    const dtPolyRef ref = open.back();
    open.pop_back();
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    nav.getTileAndPolyByRefUnsafe(ref, &tile, &poly);
    // Links join polygons within a tile and across tile edges, so the flood spreads through the
    // whole mesh.
    for (unsigned l = poly->firstLink; l != DT_NULL_LINK; l = tile->links[l].next) {
      const dtPolyRef next = tile->links[l].ref;
      if (next && reached.insert(next).second) open.push_back(next);
    }
  }
  // The flags are written into the built bytes, which Detour's links have not touched.
  const dtNavMesh& constNav = nav;
  for (size_t i = 0; i < out.tiles.size(); ++i) {
    const unsigned char* bytes = mesh->Data().tiles[i].data();
    for (int t = 0; t < constNav.getMaxTiles(); ++t) {
      const dtMeshTile* tile = constNav.getTile(t);
      // Tiles are matched by the address of their bytes, since a slot number in Detour need not
      // equal the index in the list.
      if (!tile || !tile->header || tile->data != bytes) continue;
      const dtPolyRef base = constNav.getPolyRefBase(tile);
      for (int k = 0; k < tile->header->polyCount; ++k) {
        if (reached.count(base | dtPolyRef(k))) continue;
        // The offset is measured in the loaded copy and used in `out`, which works because the two
        // hold the same layout.
        const auto offset = reinterpret_cast<const unsigned char*>(&tile->polys[k].flags) - tile->data;
        const unsigned short none = 0;
        std::memcpy(out.tiles[i].data() + offset, &none, sizeof none);
      }
    }
  }
}

}  // namespace

bool NavMeshBuilder::Build(const NavGeometry& geometry, NavMeshData& out, std::string& error) const {
  const auto problems = settings.Problems();
  if (!problems.empty()) {
    error = "bad build settings: " + problems.front();
    return false;
  }
  if (geometry.Empty()) {
    error = "no walkable geometry";
    return false;
  }
  Grid grid{};
  geometry.Bounds(grid.min, grid.max);
  grid.tileWidth = float(settings.tileSize) * settings.cellSize;
  // Counted in double and tested before the casts, since a huge span would overflow int. A span of
  // 50 m with tiles of 19.2 m gives 3 columns; a span of 0 gives 0, which is raised to 1.
  const double columns = std::ceil(double(grid.max.x - grid.min.x) / grid.tileWidth);
  const double rows = std::ceil(double(grid.max.z - grid.min.z) / grid.tileWidth);
  if (std::max(columns, 1.0) * std::max(rows, 1.0) > double(1 << kMaxTileBits)) {
    error = fmt::format("the geometry spans {:.0f} x {:.0f} m, more than {} tiles of {:.1f} m", grid.max.x - grid.min.x,
                        grid.max.z - grid.min.z, 1 << kMaxTileBits, grid.tileWidth);
    return false;
  }
  grid.columns = std::max(1, int(columns));
  grid.rows = std::max(1, int(rows));

  const TileJob job(settings, grid, geometry);
  const std::vector<TileInput> inputs = BinTriangles(geometry, grid, job.BorderWidth(), settings.maxSlope);
  const int tileCount = grid.columns * grid.rows;
  // Sized before the workers start, so no slot moves while they write.
  std::vector<std::vector<unsigned char>> tiles(static_cast<size_t>(tileCount));
  std::vector<std::string> errors(static_cast<size_t>(tileCount));
  std::atomic<int> next{0};
  auto work = [&] {
    TileContext ctx;
    // Workers take the next free index until none is left, so one slow tile does not hold up the
    // others. With 3 columns, index 7 is tile 1,2.
    for (int i; (i = next.fetch_add(1)) < tileCount;) {
      ctx.firstError.clear();
      tiles[size_t(i)] = job.Build(i % grid.columns, i / grid.columns, inputs[size_t(i)], ctx);
      errors[size_t(i)] = std::move(ctx.firstError);
    }
  };
  int workers = threads > 0 ? threads : int(std::thread::hardware_concurrency());
  // hardware_concurrency may return 0, which becomes 1 here. The upper bound is at least 1 because
  // tileCount is.
  workers = std::clamp(workers, 1, std::min(kMaxWorkers, tileCount));
  // Run must not return before the workers are done: they use these locals by reference, and the
  // results are read right after.
  WorkerThreads::Run(workers, work);

  // Searched in grid order, so the error reported does not depend on which worker finished first.
  for (int i = 0; i < tileCount; ++i) {
    if (!errors[size_t(i)].empty()) {
      error = fmt::format("tile {},{}: {}", i % grid.columns, i / grid.columns, errors[size_t(i)]);
      return false;
    }
  }
  // The failures above leave the caller's `out` as it was; from here on it is overwritten, even if
  // no surface is found.
  out = NavMeshData{};
  out.settings = settings;
  out.origin = grid.min;
  out.tileWidth = grid.tileWidth;
  // Tile and polygon numbers share 22 bits: 100 tiles round up to 128 and take 7 bits, which
  // leaves 15 bits, or 32768 polygons a tile.
  const int tileBits = std::min(kMaxTileBits, int(dtIlog2(dtNextPow2(unsigned(tileCount)))));
  out.maxTiles = 1 << tileBits;
  out.maxPolysPerTile = 1 << (22 - tileBits);
  for (auto& t : tiles) {
    if (!t.empty()) out.tiles.push_back(std::move(t));
  }
  if (out.tiles.empty()) {
    error = "no walkable surface in the geometry (too steep, too low, or too narrow for the agent)";
    return false;
  }
  // Comes last because it loads the finished tiles and needs the grid limits set above.
  if (!geometry.Starts().empty()) KeepSurfaceJoinedToStarts(out, geometry.Starts());
  return true;
}

}  // namespace trifront

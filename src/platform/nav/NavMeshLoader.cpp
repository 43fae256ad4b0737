/*
 * Gets a scene its mesh by trying the cache first and building when that gives nothing usable.
 * Each way the cache can fail leaves out.mesh null, which is what leads into the build; a fresh
 * mesh is then stored under the same key.
 */
#include "platform/nav/NavMeshLoader.h"

#include "platform/engine/Log.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshCache.h"

#include <chrono>

namespace trifront {

NavMeshLoad NavMeshLoader::Load(std::string_view name, const NavGeometry& geometry,
                                const NavBuildSettings& settings) const {
  const auto start = std::chrono::steady_clock::now();
  NavMeshLoad out;
  const NavMeshCache cache(folder);
  const uint64_t key = NavMeshCache::KeyFor(geometry, settings);
  std::optional<NavMeshData> cached = cache.Load(name, key);
  // The key was matched against the header, while these settings come from the payload, so they
  // are compared separately.
  if (cached && cached->settings.Hash() != settings.Hash()) {
    Log::Error("navigation mesh cache {}: its stored settings are not the scene's; rebuilding", cache.FileFor(name).string());
    cached.reset();
  }
  if (cached) {
    std::string error;
    out.mesh = NavMesh::Create(std::move(*cached), error);
    if (out.mesh) {
      out.origin = NavMeshOrigin::Cache;
    } else {
      Log::Error("navigation mesh cache {}: {}; rebuilding", cache.FileFor(name).string(), error);
    }
  }
  if (!out.mesh) {
    NavMeshBuilder builder(settings);
    builder.SetThreads(threads);
    NavMeshData data;
    std::string error;
    // Build and Create share one error string, so the log below names whichever step failed.
    if (builder.Build(geometry, data, error)) out.mesh = NavMesh::Create(std::move(data), error);
    if (!out.mesh) {
      Log::Error("navigation mesh '{}': {}", name, error);
      return out;
    }
    out.origin = NavMeshOrigin::Built;
    // The bytes are taken from the mesh because data was moved into it. A failed store is not an
    // error here: the mesh is still returned.
    cache.Store(name, key, out.mesh->Data());
  }
  out.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  Log::Info("navigation mesh '{}': {} tiles, {} polygons, {} in {:.1f} ms", name, out.mesh->TileCount(),
            out.mesh->PolygonCount(), out.origin == NavMeshOrigin::Cache ? "loaded from the cache" : "built",
            out.milliseconds);
  return out;
}

}  // namespace trifront

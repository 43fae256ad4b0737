#pragma once
// Meshes by name, for content and code alike. The built-in primitives and the meshes made
// from them are defined when the library is first used (at start-up, so the asset catalogue
// knows their names before content is checked); games may define more.
//
// Built in: Box, Plane, Quad, Sphere, Cylinder, Cone, Capsule (MeshBuilder sizes), and the
// combined Tree, PineTree, Barrel, Crate, Soldier, Lamp, and Bush (crossed leaf cards, for a
// cut-out material such as Leaves). Combined props have ambient occlusion baked in.

#include "platform/render/MeshData.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace trifront::render {

using MeshId = uint32_t;
inline constexpr MeshId kNoMesh = UINT32_MAX;

class MeshLibrary {
 public:
  static MeshLibrary& Global();

  // Adds a mesh, or replaces the one of that name (keeping its id; renderers redraw it).
  // The name joins the asset catalogue.
  MeshId Define(std::string name, MeshData data);
  MeshId Find(std::string_view name) const;  // kNoMesh when unknown
  const MeshData& Data(MeshId id) const;
  const MeshBounds& Bounds(MeshId id) const;
  const std::string& Name(MeshId id) const;
  // Bumped each time the mesh of this id is replaced, so GPU copies know to refresh.
  uint32_t Version(MeshId id) const;
  size_t Count() const { return entries.size(); }

 private:
  MeshLibrary();
  struct Entry {
    std::string name;
    MeshData data;
    MeshBounds bounds;
    uint32_t version = 0;
  };
  std::vector<std::unique_ptr<Entry>> entries;
  std::unordered_map<std::string, MeshId> byName;
};

}  // namespace trifront::render

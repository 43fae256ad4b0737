/*
 * Copies a generated mesh out of the global mesh library into the caller's vectors, keeping only
 * the positions of its vertices.
 */
#include "app/GeneratedMeshTriangles.h"

#include "platform/render/MeshLibrary.h"

namespace trifront {

bool GeneratedMeshTriangles::Triangles(std::string_view meshName, std::vector<Vec3>& vertices,
                                       std::vector<int>& indices) {
  const render::MeshLibrary& library = render::MeshLibrary::Global();
  const render::MeshId id = library.Find(meshName);
  // An unknown name leaves both vectors untouched; a found mesh replaces whatever they held.
  if (id == render::kNoMesh) return false;
  const render::MeshData& data = library.Data(id);
  vertices.clear();
  vertices.reserve(data.vertices.size());
  for (const render::MeshVertex& v : data.vertices) vertices.push_back(v.position);
  indices.assign(data.indices.begin(), data.indices.end());
  return true;
}

}  // namespace trifront

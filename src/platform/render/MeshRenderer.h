#pragma once
// Draws a mesh with a material at its object's transform, while enabled on an active object.

#include "platform/engine/Registry.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshLibrary.h"

#include <string>

namespace trifront::render {

class MeshRenderer : public Component {
  TRIFRONT_COMPONENT(MeshRenderer)
 public:
  MeshRef mesh{"Box"};            // a MeshLibrary name
  MaterialRef material{"Default"};  // a MaterialLibrary name
  Color color;                    // multiplies the material's colour; alpha < 1 blends
  bool castShadows = true;        // into the sun's shadow map
  bool receiveShadows = true;     // darkened where the sun's shadow falls

  void OnEnable() override;
  void OnDisable() override;

  void SetMesh(std::string name) { mesh.name = std::move(name); }
  void SetMaterial(std::string name) { material.name = std::move(name); }

  // The library ids of `mesh` and `material`, looked up again only when a name changes.
  // False when either name is unknown (logged once per name).
  bool Resolve(MeshId& meshId, MaterialId& materialId);

 private:
  friend class RenderWorld;
  int worldSlot = -1;
  std::string resolvedMesh, resolvedMaterial;  // the names the ids below belong to
  MeshId meshId = kNoMesh;
  MaterialId materialId = kNoMaterial;
  bool resolvedOnce = false;
};

}  // namespace trifront::render

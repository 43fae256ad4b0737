/*
 * Registers the component's fields and operations, and joins or leaves the render world as it is
 * enabled and disabled. Resolve turns the two names into library ids and caches them, so setters
 * and content edits need only change a name.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/engine/Log.h"
#include "platform/render/RenderWorld.h"

namespace trifront::render {

TRIFRONT_REGISTER(MeshRenderer, Component) {
  type.Field("mesh", &MeshRenderer::mesh);
  type.Field("material", &MeshRenderer::material);
  type.Field("color", &MeshRenderer::color);
  type.Field("castShadows", &MeshRenderer::castShadows);
  type.Field("receiveShadows", &MeshRenderer::receiveShadows);
  type.Operation("SetMesh", &MeshRenderer::SetMesh);
  type.Operation("SetMaterial", &MeshRenderer::SetMaterial);
}

void MeshRenderer::OnEnable() {
  if (auto* world = RenderWorld::Of(*this)) world->Add(*this);
}

void MeshRenderer::OnDisable() {
  if (auto* world = RenderWorld::Of(*this)) world->Remove(*this);
}

bool MeshRenderer::Resolve(MeshId& outMesh, MaterialId& outMaterial) {
  // The first call looks up whatever the name is; later calls compare it with the cached one. The
  // name is cached even when the lookup fails, which keeps the error from being logged again on
  // each call.
  if (!resolvedOnce || mesh.name != resolvedMesh) {
    resolvedMesh = mesh.name;
    meshId = MeshLibrary::Global().Find(mesh.name);
    if (meshId == kNoMesh) Log::Error("MeshRenderer on '{}': no mesh named '{}'", Object().Path(), mesh.name);
  }
  if (!resolvedOnce || material.name != resolvedMaterial) {
    resolvedMaterial = material.name;
    materialId = MaterialLibrary::Global().Find(material.name);
    if (materialId == kNoMaterial) {
      Log::Error("MeshRenderer on '{}': no material named '{}'", Object().Path(), material.name);
    }
  }
  resolvedOnce = true;
  // Both ids are written even when the result is false, so either may be the kNo value.
  outMesh = meshId;
  outMaterial = materialId;
  return meshId != kNoMesh && materialId != kNoMaterial;
}

}  // namespace trifront::render

/*
 * Finds a surface name by walking from the struck object up through its parents.
 */
#include "platform/fps/SurfaceIdentifier.h"

#include "platform/render/MeshRenderer.h"

namespace trifront::fps {

TRIFRONT_REGISTER(SurfaceIdentifier, Component) {
  type.Field("physicMaterial", &SurfaceIdentifier::physicMaterial);
}

const std::string& SurfaceIdentifier::SurfaceOf(const SceneObject& struck) {
  static const std::string none;
  for (const SceneObject* o = &struck; o; o = o->Parent()) {
    // The nearest object with either component decides; an identifier with an empty name still
    // ends the walk.
    if (const auto* s = o->GetComponent<SurfaceIdentifier>()) return s->physicMaterial;
    if (const auto* r = o->GetComponent<render::MeshRenderer>()) return r->material.name;
  }
  return none;
}

}  // namespace trifront::fps

#pragma once
// The surface of an object for impact effects: a physics material name ("Concrete",
// "Metal", "Flesh", ...) that the game's surface lookup turns into an impact kind. Without
// one, the object's (or its nearest parent's) mesh material name stands in, so a brick wall
// sparks as brick without extra markup.

#include "platform/engine/Registry.h"

#include <string>

namespace trifront {
class SceneObject;
}

namespace trifront::fps {

class SurfaceIdentifier : public Component {
  TRIFRONT_COMPONENT(SurfaceIdentifier)
 public:
  std::string physicMaterial;  // empty: no material

  // The surface name of a struck object by the rules above; empty when it has none.
  static const std::string& SurfaceOf(const SceneObject& struck);
};

}  // namespace trifront::fps

#pragma once
// A soldier's team colours: tints the listed renderers with the colour of its AiTarget's team
// when it starts (after a spawner has set the team) and whenever Apply is called.

#include "platform/engine/Math.h"
#include "platform/engine/Registry.h"

#include <vector>

namespace trifront {

namespace render {
class MeshRenderer;
}

class SoldierLook : public Component {
  TRIFRONT_COMPONENT(SoldierLook)
 public:
  Color teamAColor{0.35f, 0.45f, 0.85f, 1};  // team 1, the player's
  Color teamBColor{0.8f, 0.35f, 0.3f, 1};    // team 0
  std::vector<Handle<render::MeshRenderer>> tinted;

  void Apply();
  void OnStart() override { Apply(); }
};

}  // namespace trifront

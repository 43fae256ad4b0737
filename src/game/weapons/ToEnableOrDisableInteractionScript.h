#pragma once
// Makes a panel modal while it is shown: the listed objects hide, the listed buttons stop
// taking presses, the flag images show their override pictures and the agent stands still;
// hiding the panel undoes it (the agent walks at agentSpeed again). Empty entries are skipped.

#include "platform/engine/Registry.h"

#include <vector>

namespace trifront {

class NavMeshAgent;
namespace ui {
class Button;
class Image;
}  // namespace ui

class ToEnableOrDisableInteractionScript : public Component {
  TRIFRONT_COMPONENT(ToEnableOrDisableInteractionScript)
 public:
  static constexpr float kAgentSpeed = 7;  // metres per second, given back when the panel hides

  std::vector<Handle<ui::Image>> flagImages;
  std::vector<SpriteRef> flagsSprites;      // override picture per flag image
  std::vector<ObjectHandle> objToDisable;
  std::vector<Handle<ui::Button>> btnToDisable;
  Handle<NavMeshAgent> agent;

  void OnEnable() override;
  void OnDisable() override;
  // Turns off the animator on its own object.
  void ToSetAnimator();

 private:
  void SetModal(bool modal);
};

}  // namespace trifront

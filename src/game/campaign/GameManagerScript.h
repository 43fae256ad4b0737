#pragma once
// The scene's start-up helper: shows the environment and, in a campaign mission, the level
// caption "Level : N"; in team deathmatch (or without a caption) it turns the crosshair's
// aim assist off. It also places the player for team deathmatch's spawns.

#include "platform/engine/Registry.h"

namespace trifront {

namespace fps {
class Crosshair;
}
namespace ui {
class Text;
}

class GameManagerScript : public Component {
  TRIFRONT_COMPONENT(GameManagerScript)
 public:
  static constexpr const char* kCaptionPrefix = "Level : ";
  static inline Handle<GameManagerScript> Instance;  // the first one

  ObjectHandle player;
  ObjectHandle env;       // optional
  ObjectHandle levelObj;  // optional: the level caption
  Handle<ui::Text> levelCounter;
  Handle<fps::Crosshair> uICrosshair;

  void OnCreate() override;
  void OnEnable() override;

  void ResetPlayerFPSPosition(SceneObject* playerPos);
  void ResetPlayerModelPosition(SceneObject* object, SceneObject* toSetPos);
  void SwitchToFPSController();
};

}  // namespace trifront

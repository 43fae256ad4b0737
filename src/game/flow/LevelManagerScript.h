#pragma once
// The environment scene's level manager. Here: leaving the running mission, by restart, the
// next level or the way back to the menu, behind the loading screen.

#include "platform/engine/Registry.h"

#include <memory>
#include <string>

namespace trifront {

class LevelManagerScript : public Component {
  TRIFRONT_COMPONENT(LevelManagerScript)
 public:
  ObjectHandle loadingScreen;
  std::shared_ptr<SceneLoad> asyncLoadLevel;  // run time: the load in progress

  // Loads sceneName; the empty name is the scene running now (restart).
  void LoadSceneWithName(const std::string& sceneName);
  // Asks for the next-level interstitial, then starts this scene again with the next level.
  void BtnNextLevel();
  void LoadLevel(const std::string& sceneName);
};

}  // namespace trifront

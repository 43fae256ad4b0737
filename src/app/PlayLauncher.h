#pragma once
// Starts a run straight into a level (--play) by making the menus' own choices: it declines
// the consent dialog when it shows (so nothing is stored that the player did not choose),
// then on the main menu picks the mode, the environment and the level as the buttons would
// (and, in team deathmatch, starts the match from the roster screen). One step a frame, so
// each panel has opened before the next choice.

#include "app/PlayTarget.h"
#include "platform/engine/EngineSystem.h"

namespace trifront {

class Engine;

class PlayLauncher : public EngineSystem {
 public:
  // Frames the menus may take before the launch counts as failed.
  static constexpr int kFrameLimit = 1200;

  PlayLauncher(Engine& engine, PlayTarget target) : engine(engine), target(target) {}

  void Update() override;
  // In the level's scene.
  bool Launched() const { return launched; }

 private:
  enum class Step { Consent, Mode, Level, Match, Loading };
  void Fail(const char* what);

  Engine& engine;
  PlayTarget target;
  Step step = Step::Consent;
  int frames = 0;
  bool launched = false;
  bool failed = false;
};

}  // namespace trifront

#pragma once

#include "app/App.h"

namespace trifront {

class Engine;

// Registers the scenes of the build list and loads the first.
bool StartGame(Engine& engine);

// Runs the game until it quits or the frame or time limit of the options is reached.
int RunGame(const AppOptions& options);

}  // namespace trifront

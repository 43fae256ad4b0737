#pragma once

#include "app/App.h"

namespace trifront {

// Runs the game until it quits or the frame or time limit of the options is reached.
int RunGame(const AppOptions& options);

}  // namespace trifront

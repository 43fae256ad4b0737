#pragma once
// What the game loop puts into the engine before the first scene loads: the platform
// systems (physics, navigation, input, rendering, audio, UI), the services (profile store,
// SDK backends) and the scenes of the build list. Each layer has one line in each list.

#include "app/App.h"

namespace trifront {

class Engine;

// Adds the platform systems. Headless runs get the same systems without window or device.
bool InstallSystems(Engine& engine, const AppOptions& options);

// Registers the scenes of the build list. Returns false (after logging) on bad content.
bool RegisterScenes(Engine& engine, const AppOptions& options);

}  // namespace trifront

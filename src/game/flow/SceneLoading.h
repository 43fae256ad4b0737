#pragma once
// Leaving a scene behind a loading screen. The main menu and the mission screens both load
// the next scene asynchronously, replacing the loaded ones, and wait for it; only the menu's
// screen has a bar.

#include "platform/engine/Engine.h"
#include "platform/engine/Sequence.h"

#include <memory>

namespace trifront {

namespace ui {
class Image;
}

// Shows loadingScreen and waits a frame at a time until `load` (started by the caller with
// Engine::LoadSceneAsync) is done, setting bar's fill amount (when there is a bar) to
// progress / 0.9 each frame, so the bar is full when the engine reports 0.9. A load that could
// not start (null) or fails hides loadingScreen again so the player can go on where they are.
Sequence LoadSceneBehindScreen(std::shared_ptr<SceneLoad> load, ObjectHandle loadingScreen, Handle<ui::Image> bar);

// True while `load` has started and is not done: a second load would race the first.
inline bool IsLoading(const std::shared_ptr<SceneLoad>& load) { return load && !load->isDone; }

}  // namespace trifront

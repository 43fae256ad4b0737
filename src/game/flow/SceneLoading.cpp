#include "game/flow/SceneLoading.h"

#include "game/flow/SceneUi.h"
#include "platform/ui/Image.h"

namespace trifront {

namespace {
// The engine reports 0.9 once the scene is built; the rest is the swap.
constexpr float kBuiltProgress = 0.9f;
}  // namespace

Sequence LoadSceneBehindScreen(std::shared_ptr<SceneLoad> load, ObjectHandle loadingScreen, Handle<ui::Image> bar) {
  Show(loadingScreen, true);
  if (!load) {  // not in the build list; the engine said so
    Show(loadingScreen, false);
    co_return;
  }
  while (!load->isDone) {
    if (ui::Image* image = bar.Get()) image->fillAmount = load->progress / kBuiltProgress;
    co_await NextFrame();
  }
  if (load->failed) Show(loadingScreen, false);
}

}  // namespace trifront

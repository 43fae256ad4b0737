/*
 * Walks the menus to the requested level, at most one step per Update, and stops for good once the
 * level's scene is active or a step fails. A step either acts and moves on or leaves step as it
 * is, to be tried again next frame. A failure is logged and asks the engine to quit.
 */
#include "app/PlayLauncher.h"

#include "app/App.h"
#include "game/flow/ConsentScript.h"
#include "game/flow/MainMenuManager.h"
#include "game/menus/LevelSelectionScript.h"
#include "game/menus/RosterScreenStandIn.h"
#include "game/profile/Environments.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace trifront {

namespace {

// The component of that type on the object or below it, active ones only.
template <class T>
T* Below(const ObjectHandle& root) {
  SceneObject* o = root.Get();
  return o && o->ActiveInHierarchy() ? o->GetComponentInChildren<T>() : nullptr;
}

}  // namespace

void PlayLauncher::Update() {
  if (launched || failed) return;
  const Scene* scene = engine.ActiveScene();
  const std::string_view levelScene = LaunchScene(target.envId);
  // The scene counts only after the last menu choice, when step is Loading.
  if (scene && scene->Name() == levelScene && step == Step::Loading) {
    launched = true;
    Log::Info("--play: in {} level {}", levelScene, target.level);
    return;
  }
  // One budget covers all the steps, loading included: the 1201st update without arrival fails.
  if (++frames > kFrameLimit) return Fail("the menus did not open the level");

  MainMenuManager* menu = MainMenuManager::Instance.Get();
  const bool onMenu = menu && menu->IsActiveAndEnabled() && scene && scene->Name() == kMainMenuScene;
  switch (step) {
    case Step::Consent:
      // With no dialog in the way the menu is already up, and this step passes without declining
      // anything.
      if (onMenu) {
        step = Step::Mode;
        break;
      }
      for (ConsentScript* consent : engine.FindObjectsOfType<ConsentScript>()) {
        SceneObject* dialog = consent->dialog.Get();
        if (dialog && dialog->ActiveInHierarchy()) consent->No();
      }
      break;
    case Step::Mode:
      if (!onMenu) break;
      menu->OnSelectModeByID(target.mode);
      menu->OnEnvSelection(target.envId);
      step = Step::Level;
      break;
    case Step::Level: {
      auto* levels = Below<LevelSelectionScript>(target.mode == 0 ? menu->levelSelectionPanel
                                                                  : menu->TDM_levelSelectionPanel);
      // The panel gets no second try: it must be active by the update after the environment was
      // picked.
      if (!levels) return Fail("the level panel did not open");
      levels->OnLevelClick(target.level);
      // A campaign level loads from the click itself, while team deathmatch has the roster screen
      // in between.
      step = target.mode == 0 ? Step::Loading : Step::Match;
      break;
    }
    case Step::Match: {
      auto* roster = Below<RosterScreenStandIn>(menu->TDM_Screen);
      if (!roster) return Fail("the roster screen did not open");
      roster->BtnStartMatch();
      step = Step::Loading;
      break;
    }
    case Step::Loading:
      break;
  }
}

void PlayLauncher::Fail(const char* what) {
  failed = true;
  Log::Error("--play: {}", what);
  engine.RequestQuit(kExitFailed);
}

}  // namespace trifront

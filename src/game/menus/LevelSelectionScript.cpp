#include "game/menus/LevelSelectionScript.h"

#include "game/flow/MainMenuManager.h"
#include "game/flow/SceneUi.h"
#include "game/profile/Environments.h"
#include "game/profile/GamePrefs.h"
#include "game/profile/ProfileKeys.h"
#include "game/profile/UserStatsHolder.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

#include <algorithm>

namespace trifront {

TRIFRONT_REGISTER(LevelSelectionScript, Component) {
  type.Field("levelButtons", &LevelSelectionScript::levelButtons);
  type.Field("levelText", &LevelSelectionScript::levelText);
  type.Field("highLighter", &LevelSelectionScript::highLighter);
  type.Field("screens", &LevelSelectionScript::screens);
  type.Field("selectedScreenID", &LevelSelectionScript::selectedScreenID);
  type.Field("clickedEnvID", &LevelSelectionScript::clickedEnvID);
  type.Field("btnScreenN", &LevelSelectionScript::btnScreenN);
  type.Field("btnScreenP", &LevelSelectionScript::btnScreenP);
  type.Operation("OnLevelClick", &LevelSelectionScript::OnLevelClick);
  type.Operation("PScreenClick", &LevelSelectionScript::PScreenClick);
  type.Operation("NScreenClick", &LevelSelectionScript::NScreenClick);
  type.Operation("SetScreen", &LevelSelectionScript::SetScreen);
  type.Operation("checkMode", &LevelSelectionScript::checkMode);
  type.Operation("LockLevels", &LevelSelectionScript::LockLevels);
  type.Operation("SetUnLockingStatus", &LevelSelectionScript::SetUnLockingStatus);
}

namespace {
constexpr int kCampaignLevels = 100;
constexpr int kDoubtfulPage = 3;        // levels 37 to 48
constexpr int kDeathmatchPageLimit = 21;  // a deathmatch progress up to this shows page 0
const Color kOpenColor{1, 1, 1, 1};
const Color kClosedColor{0.5f, 0.5f, 0.5f, 1};

void SetInteractable(const Handle<ui::Button>& button, bool on) {
  if (ui::Button* b = button.Get()) b->interactable = on;
}

void SetButtonInteractable(const ObjectHandle& object, bool on) {
  if (SceneObject* o = object.Get()) {
    if (auto* b = o->GetComponent<ui::Button>()) b->interactable = on;
  }
}

void SetChildShown(const ObjectHandle& object, size_t child, bool shown) {
  SceneObject* o = object.Get();
  if (o && child < o->ChildCount()) o->Child(child)->SetActive(shown);
}

void SetColor(const ObjectHandle& object, const Color& c) {
  if (SceneObject* o = object.Get()) {
    if (auto* g = o->GetComponent<ui::Graphic>()) g->color = c;
  }
}

// How many entries of a list of `size` the first `count` levels cover.
size_t Covered(int count, size_t size) { return std::min(static_cast<size_t>(std::max(count, 0)), size); }
}  // namespace

std::optional<int> LevelSelectionScript::CampaignPageFor(int progress) {
  if (progress < 1 || progress > kCampaignLevels) return std::nullopt;
  return (progress - 1) / kLevelsPerPage;
}

void LevelSelectionScript::OnCreate() { Instance = this; }

bool LevelSelectionScript::Deathmatch() const {
  const UserStatsHolder* holder = UserStatsHolder::Instance.Get();
  return holder && holder->selectedMode != 0;
}

int LevelSelectionScript::ProgressOf(int envID) const {
  const EnvironmentInfo* env = FindEnvironment(envID);
  if (!env) return 0;
  return GamePrefs(GetEngine()).GetInt(Deathmatch() ? env->tdmProgressKey : env->progressKey);
}

void LevelSelectionScript::OnEnable() {
  const MainMenuManager* menu = MainMenuManager::Instance.Get();
  clickedEnvID = menu ? menu->tempEnvID : 0;
  Log::Info("{} ID", clickedEnvID);
  const int progress = ProgressOf(clickedEnvID);
  if (!Deathmatch()) {
    SetInteractable(btnScreenN, true);
    SetInteractable(btnScreenP, true);
    if (const std::optional<int> page = CampaignPageFor(progress)) {
      if (*page == kDoubtfulPage) Log::Error("doubt");
      SetScreen(*page);
      if (*page == 0) SetInteractable(btnScreenP, false);
      if (*page == kLastPage) SetInteractable(btnScreenN, false);
    }
  } else {
    SetInteractable(btnScreenN, false);
    SetInteractable(btnScreenP, false);
    if (progress >= 1 && progress <= kDeathmatchPageLimit) SetScreen(0);
  }
  HighlightNewest(progress);
  OpenLevelsUpTo(progress);
}

void LevelSelectionScript::HighlightNewest(int progress) {
  for (const ObjectHandle& h : highLighter) Show(h, false);
  // The highlight is button progress - 1. A progress of 0 (never written) has no newest
  // level; one above the buttons (a finished environment) marks the last button.
  if (progress < 1 || levelButtons.empty()) return;
  SetChildShown(levelButtons[Covered(progress, levelButtons.size()) - 1], 1, true);
}

void LevelSelectionScript::OpenLevelsUpTo(int progress) {
  for (const ObjectHandle& b : levelButtons) SetButtonInteractable(b, false);
  for (const ObjectHandle& label : levelText) SetColor(label, kClosedColor);
  for (size_t i = 0; i < Covered(progress, levelButtons.size()); ++i) SetButtonInteractable(levelButtons[i], true);
  for (size_t i = 0; i < Covered(progress, levelText.size()); ++i) SetColor(levelText[i], kOpenColor);
}

void LevelSelectionScript::OnLevelClick(int levelID) {
  PrefsStore& prefs = GamePrefs(GetEngine());
  MainMenuManager* menu = MainMenuManager::Instance.Get();
  if (!Deathmatch()) {
    if (menu) menu->GetClickLevelID(levelID);
    prefs.SetInt(keys::kTDM_Level_Selection, levelID);
    return;
  }
  if (menu) Show(menu->TDM_levelSelectionPanel, false);
  prefs.SetInt(keys::kTDM_Level_Selection, levelID);
  if (menu) Show(menu->TDM_Screen, true);
}

void LevelSelectionScript::PScreenClick() {
  if (selectedScreenID <= 0) return;  // already on the first page
  --selectedScreenID;
  if (selectedScreenID == 0) SetInteractable(btnScreenP, false);
  SetInteractable(btnScreenN, true);
  ShowPage(selectedScreenID);
}

void LevelSelectionScript::NScreenClick() {
  if (selectedScreenID >= kLastPage) return;  // already on the last page
  ++selectedScreenID;
  if (selectedScreenID == kLastPage) SetInteractable(btnScreenN, false);
  SetInteractable(btnScreenP, true);
  ShowPage(selectedScreenID);
}

void LevelSelectionScript::SetScreen(int screenID) {
  selectedScreenID = screenID;
  ShowPage(screenID);
}

void LevelSelectionScript::ShowPage(int page) {
  for (const ObjectHandle& s : screens) Show(s, false);
  if (page < 0 || static_cast<size_t>(page) >= screens.size()) {
    Log::Error("level selection: no page {} (there are {})", page, screens.size());
    return;
  }
  Show(screens[static_cast<size_t>(page)], true);
}

void LevelSelectionScript::checkMode(int) {}

void LevelSelectionScript::LockLevels() {
  for (const ObjectHandle& b : levelButtons) {
    SetButtonInteractable(b, false);
    SetChildShown(b, 0, true);
  }
}

void LevelSelectionScript::SetUnLockingStatus(int envID) {
  const int progress = ProgressOf(envID);
  for (size_t i = 0; i < Covered(progress, levelButtons.size()); ++i) {
    SetButtonInteractable(levelButtons[i], true);
    SetChildShown(levelButtons[i], 0, false);
  }
}

}  // namespace trifront

/*
 * Opening the panel takes the environment from the main menu, reads its stored progress for the
 * current mode and redraws page, arrows, highlight and locks from that one number. Swipes and
 * wheel steps go through the same NScreenClick and PScreenClick as the arrows; these move
 * selectedScreenID and leave the showing to ShowPage. An arrow's interactable flag is also the
 * gate for those gestures, so code that changes the page must keep it in step. A chosen level is
 * stored in the preferences, and MainMenuManager takes over from there.
 */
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
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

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
  type.Field("pageLabel", &LevelSelectionScript::pageLabel);
  type.Field("lockedNotice", &LevelSelectionScript::lockedNotice);
  type.Field("lockedNoticeRoot", &LevelSelectionScript::lockedNoticeRoot);
  type.Field("noticeSeconds", &LevelSelectionScript::noticeSeconds);
  type.Field("swipeFraction", &LevelSelectionScript::swipeFraction);
  type.Operation("OnLevelClick", &LevelSelectionScript::OnLevelClick);
  type.Operation("PScreenClick", &LevelSelectionScript::PScreenClick);
  type.Operation("NScreenClick", &LevelSelectionScript::NScreenClick);
  type.Operation("SetScreen", &LevelSelectionScript::SetScreen);
  type.Operation("checkMode", &LevelSelectionScript::checkMode);
  type.Operation("LockLevels", &LevelSelectionScript::LockLevels);
  type.Operation("SetUnLockingStatus", &LevelSelectionScript::SetUnLockingStatus);
}

namespace {
// At twelve levels a page, 100 levels fill pages 0 to 8, the last with only four. This constant,
// kLevelsPerPage and kLastPage therefore have to change together.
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

// A button with too few children is left alone, so a lock or highlight picture may be absent.
void SetChildShown(const ObjectHandle& object, size_t child, bool shown) {
  SceneObject* o = object.Get();
  if (o && child < o->ChildCount()) o->Child(child)->SetActive(shown);
}

void SetColor(const ObjectHandle& object, const Color& c) {
  if (SceneObject* o = object.Get()) {
    if (auto* g = o->GetComponent<ui::Graphic>()) g->color = c;
  }
}

// Being interactable is not enough: ShowPage hides the arrows of a one-page panel without clearing
// that flag, so the hierarchy is checked as well. A missing button counts as closed.
bool ArrowOpen(const Handle<ui::Button>& button) {
  const ui::Button* b = button.Get();
  return b && b->interactable && b->Object().ActiveInHierarchy();
}

void ShowArrow(const Handle<ui::Button>& button, bool shown) {
  if (ui::Button* b = button.Get()) b->Object().SetActive(shown);
}

// How many entries of a list of `size` the first `count` levels cover.
size_t Covered(int count, size_t size) { return std::min(static_cast<size_t>(std::max(count, 0)), size); }
}  // namespace

// Subtracting 1 first keeps the last level of a page on its own page: progress 12 gives 11 / 12 =
// 0, 13 gives 12 / 12 = 1 and 100 gives 99 / 12 = 8.
std::optional<int> LevelSelectionScript::CampaignPageFor(int progress) {
  if (progress < 1 || progress > kCampaignLevels) return std::nullopt;
  return (progress - 1) / kLevelsPerPage;
}

std::string LevelSelectionScript::LockedText(int levelID) {
  return fmt::format("Level {} is locked: finish level {} to open it", levelID, levelID - 1);
}

void LevelSelectionScript::OnCreate() {
  Instance = this;
  HideNotice();
}

// Any mode but 0 counts as deathmatch, and without a holder the panel acts as campaign. The mode
// is read afresh on each call, not remembered from OnEnable.
bool LevelSelectionScript::Deathmatch() const {
  const UserStatsHolder* holder = UserStatsHolder::Instance.Get();
  return holder && holder->selectedMode != 0;
}

// Each environment has a separate progress key for each mode. An unknown environment yields 0,
// which opens no level.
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
    // Both arrows are switched on first to undo what the previous opening left, then the one at an
    // end is closed. Progress 5 is page 0 and closes the back arrow; progress 30 is page 2 and
    // leaves both open.
    SetInteractable(btnScreenN, true);
    SetInteractable(btnScreenP, true);
    if (const std::optional<int> page = CampaignPageFor(progress)) {
      if (*page == kDoubtfulPage) Log::Error("doubt");
      SetScreen(*page);
      if (*page == 0) SetInteractable(btnScreenP, false);
      if (*page == kLastPage) SetInteractable(btnScreenN, false);
    }
  } else {
    // Closed arrows also stop swipes and the wheel, through ArrowOpen, so a deathmatch panel stays
    // on its page.
    SetInteractable(btnScreenN, false);
    SetInteractable(btnScreenP, false);
    if (progress >= 1 && progress <= kDeathmatchPageLimit) SetScreen(0);
  }
  HighlightNewest(progress);
  OpenLevelsUpTo(progress);
  // Neither a notice nor part of a wheel step may carry over from the last time the panel was
  // open.
  HideNotice();
  wheelSteps = 0;
}

// A negative noticeUntil means no notice is up. HideNotice sets it back to -1, so this fires once
// for each notice.
void LevelSelectionScript::OnUpdate() {
  if (noticeUntil >= 0 && GetEngine().GetTime().realTime >= noticeUntil) HideNotice();
}

// Old highlights are cleared through highLighter but the new one is shown as child 1 of its
// button, so that list has to name those same children or an old highlight stays lit.
void LevelSelectionScript::HighlightNewest(int progress) {
  for (const ObjectHandle& h : highLighter) Show(h, false);
  // The highlight is button progress - 1. A progress of 0 (never written) has no newest
  // level; one above the buttons (a finished environment) marks the last button.
  if (progress < 1 || levelButtons.empty()) return;
  // Progress 7 marks entry 6; with 100 buttons, progress 101 is cut to 100 and marks entry 99. The
  // return above keeps the count at 1 or more, so the unsigned subtraction cannot wrap.
  SetChildShown(levelButtons[Covered(progress, levelButtons.size()) - 1], 1, true);
}

// Everything is shut before the covered entries are opened, so a switch to an environment with
// less progress leaves nothing open. Progress 5 opens entries 0 to 4 and shows locks from entry 5
// on. Buttons and labels are bounded separately, as the lists may differ in length.
void LevelSelectionScript::OpenLevelsUpTo(int progress) {
  for (const ObjectHandle& b : levelButtons) SetButtonInteractable(b, false);
  for (const ObjectHandle& label : levelText) SetColor(label, kClosedColor);
  for (size_t i = 0; i < Covered(progress, levelButtons.size()); ++i) SetButtonInteractable(levelButtons[i], true);
  for (size_t i = 0; i < Covered(progress, levelText.size()); ++i) SetColor(levelText[i], kOpenColor);
  // The lock picture on every level still shut.
  for (size_t i = 0; i < levelButtons.size(); ++i) SetChildShown(levelButtons[i], 0, i >= Covered(progress, levelButtons.size()));
}

// Looks only for shut levels, whose buttons are not interactable; open ones are passed over here.
// Buttons on hidden pages are skipped, since their rectangles may cover the same part of the
// screen.
void LevelSelectionScript::OnPointerClick(const ui::PointerEventData& e) {
  if (e.dragging) return;
  for (size_t i = 0; i < levelButtons.size(); ++i) {
    const SceneObject* o = levelButtons[i].Get();
    if (!o || !o->ActiveInHierarchy()) continue;
    const auto* rect = o->GetComponent<ui::RectTransform>();
    const auto* button = o->GetComponent<ui::Button>();
    if (rect && button && !button->interactable && rect->GetScreenRect().Contains(e.position)) {
      ShowNotice(static_cast<int>(i) + 1);
      return;
    }
  }
}

// Only the press and release points count, not the path between. On a screen 1920 wide with a
// fraction of 0.06 the threshold is 115.2: a move of (-200, 80) turns to the next page, while
// (-200, 120) fails because 200 is less than 240.
void LevelSelectionScript::OnEndDrag(const ui::PointerEventData& e) {
  const ui::UiSystem* ui = GetEngine().GetSystem<ui::UiSystem>();
  const float width = ui ? ui->ScreenSize().x : ui::UiSystem::kDefaultScreen.x;
  const Vec2 moved = e.position - e.pressPosition;
  // Sideways, far enough, and more across than up or down: a swipe to the left shows the next page.
  if (std::abs(moved.x) < swipeFraction * width || std::abs(moved.x) < 2 * std::abs(moved.y)) return;
  TurnPage(moved.x < 0 ? 1 : -1);
}

void LevelSelectionScript::OnScroll(const ui::PointerEventData&, Vec2 steps) {
  // Wheel towards the user (down) is the next page; small steps of a touchpad add up.
  wheelSteps += steps.y;
  // Three events of -0.4 reach -1.2 and turn one page; the surplus is then dropped. One large step
  // also turns a single page, and the sum is cleared even when the arrow was closed.
  if (std::abs(wheelSteps) < 1) return;
  TurnPage(wheelSteps < 0 ? 1 : -1);
  wheelSteps = 0;
}

void LevelSelectionScript::TurnPage(int direction) {
  if (direction > 0 && ArrowOpen(btnScreenN)) NScreenClick();
  if (direction < 0 && ArrowOpen(btnScreenP)) PScreenClick();
}

// A tap during a notice replaces its text and restarts its time. The lower bound of 0.1 keeps the
// notice visible for a moment even if noticeSeconds is zero or negative.
void LevelSelectionScript::ShowNotice(int levelID) {
  ui::Text* text = lockedNotice.Get();
  if (!text) return;
  text->text = LockedText(levelID);
  SceneObject* root = lockedNoticeRoot ? lockedNoticeRoot.Get() : &text->Object();
  if (root) root->SetActive(true);
  noticeUntil = GetEngine().GetTime().realTime + std::max(noticeSeconds, 0.1f);
}

void LevelSelectionScript::HideNotice() {
  noticeUntil = -1;
  if (SceneObject* root = lockedNoticeRoot ? lockedNoticeRoot.Get() : nullptr) {
    root->SetActive(false);
  } else if (ui::Text* text = lockedNotice.Get()) {
    text->Object().SetActive(false);
  }
}

// Both modes store the level under the same key. In campaign the menu is told before the key is
// written, so GetClickLevelID must use its argument; in deathmatch the key is written before the
// roster screen is shown.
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

// Moving back always leaves a page ahead, so the next arrow is opened again. From page 1 this goes
// to page 0 and closes the back arrow.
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

// Leaves the arrows' interactable flags alone; a caller has to set them to suit the page, as
// OnEnable does.
void LevelSelectionScript::SetScreen(int screenID) {
  selectedScreenID = screenID;
  ShowPage(screenID);
}

// All pages are hidden before the check, so a page out of range leaves none visible, with arrows
// and label as they were.
void LevelSelectionScript::ShowPage(int page) {
  for (const ObjectHandle& s : screens) Show(s, false);
  if (page < 0 || static_cast<size_t>(page) >= screens.size()) {
    Log::Error("level selection: no page {} (there are {})", page, screens.size());
    return;
  }
  Show(screens[static_cast<size_t>(page)], true);
  // One page needs no arrows nor a count.
  const bool several = screens.size() > 1;
  ShowArrow(btnScreenN, several);
  ShowArrow(btnScreenP, several);
  if (ui::Text* label = pageLabel.Get()) {
    label->text = fmt::format("{} / {}", page + 1, screens.size());
    label->Object().SetActive(several);
  }
}

void LevelSelectionScript::checkMode(int) {}

// Label colours and the highlight stay as they are, unlike in OpenLevelsUpTo.
void LevelSelectionScript::LockLevels() {
  for (const ObjectHandle& b : levelButtons) {
    SetButtonInteractable(b, false);
    SetChildShown(b, 0, true);
  }
}

// This only opens levels and never shuts one. When moving to an environment with less progress,
// LockLevels has to run first.
void LevelSelectionScript::SetUnLockingStatus(int envID) {
  const int progress = ProgressOf(envID);
  for (size_t i = 0; i < Covered(progress, levelButtons.size()); ++i) {
    SetButtonInteractable(levelButtons[i], true);
    SetChildShown(levelButtons[i], 0, false);
  }
}

}  // namespace trifront

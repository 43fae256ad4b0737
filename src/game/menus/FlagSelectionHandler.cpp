/*
 * Lets the player choose a flag and then returns to the panel the screen was opened from, or to
 * the main panel when none was recorded. The choice goes through the preferences: a click stores
 * it, and the menu rereads it to redraw itself.
 */
#include "game/menus/FlagSelectionHandler.h"

#include "game/flow/MainMenuManager.h"
#include "game/flow/SceneUi.h"
#include "game/menus/OnceTutorialScript.h"
#include "game/profile/GamePrefs.h"
#include "game/profile/ProfileKeys.h"
#include "platform/ui/Image.h"

namespace trifront {

TRIFRONT_REGISTER(FlagSelectionHandler, Component) {
  type.Field("flags", &FlagSelectionHandler::flags);
  type.Field("isSelected", &FlagSelectionHandler::isSelected);
  type.Field("flagsSprites", &FlagSelectionHandler::flagsSprites);
  type.Operation("OpenFrom", &FlagSelectionHandler::OpenFrom);
  type.Operation("BtnBack", &FlagSelectionHandler::BtnBack);
  type.Operation("OnFlayClick", &FlagSelectionHandler::OnFlayClick);
  type.Operation("DisableAnimator", &FlagSelectionHandler::DisableAnimator);
}

void FlagSelectionHandler::OnEnable() {
  // Stops at the shorter list, so a missing slot or sprite is never indexed.
  for (size_t i = 0; i < flags.size() && i < flagsSprites.size(); ++i) SetSprite(flags[i], &flagsSprites[i]);
  for (const ObjectHandle& marker : isSelected) Show(marker, false);
  const int selected = GamePrefs(GetEngine()).GetInt(keys::kSelectedFlagID);
  // All markers were hidden first, so at most one shows; a stored id outside the list marks none.
  if (selected >= 0 && static_cast<size_t>(selected) < isSelected.size()) Show(isSelected[static_cast<size_t>(selected)], true);
}

void FlagSelectionHandler::OnFlayClick(int flagID) {
  // Stored before UpDatePlayerInfo runs, which reads the flag back from the preferences.
  GamePrefs(GetEngine()).SetInt(keys::kSelectedFlagID, flagID);
  Object().SetActive(false);
  if (MainMenuManager* menu = MainMenuManager::Instance.Get()) menu->UpDatePlayerInfo();
  Return();
  if (auto* tutorial = GetEngine().FindObjectOfType<OnceTutorialScript>(true)) tutorial->TriggerProfileSelectionT();
}

void FlagSelectionHandler::OpenFrom(SceneObject* panel) {
  // A null panel is allowed: nothing is hidden, and Return later falls back to the main panel.
  returnPanel = panel;
  if (panel) panel->SetActive(false);
  Object().SetActive(true);
}

void FlagSelectionHandler::BtnBack() {
  Object().SetActive(false);
  Return();
}

void FlagSelectionHandler::Return() {
  const ObjectHandle back = returnPanel;
  // Cleared after copying, so the recorded panel is used once and cannot affect a later opening
  // that did not go through OpenFrom.
  returnPanel = nullptr;
  if (back) {
    Show(back, true);
  } else if (MainMenuManager* menu = MainMenuManager::Instance.Get()) {
    Show(menu->mmPanel, true);
  }
}

void FlagSelectionHandler::DisableAnimator() {}

}  // namespace trifront

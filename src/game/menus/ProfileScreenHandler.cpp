/*
 * Fills the screen from the preferences when enabled and stores the edited name when disabled. The
 * label PlayerNameTag links the two: the editor starts from its text, and closing writes the final
 * name back to it. An avatar is stored as soon as it is clicked, while the main menu's picture is
 * refreshed on confirming or closing.
 */
#include "game/menus/ProfileScreenHandler.h"

#include "game/flow/MainMenuManager.h"
#include "game/flow/SceneUi.h"
#include "game/profile/GamePrefs.h"
#include "game/profile/GameplayStatistic.h"
#include "game/profile/ProfileKeys.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

#include <string>

namespace trifront {

TRIFRONT_REGISTER(ProfileScreenHandler, Component) {
  type.Field("kills", &ProfileScreenHandler::kills);
  type.Field("headshots", &ProfileScreenHandler::headshots);
  type.Field("rank", &ProfileScreenHandler::rank);
  type.Field("playerNameIF", &ProfileScreenHandler::playerNameIF);
  type.Field("PlayerNameTag", &ProfileScreenHandler::PlayerNameTag);
  type.Field("IFLengthCounter", &ProfileScreenHandler::IFLengthCounter);
  type.Field("avatarScreen", &ProfileScreenHandler::avatarScreen);
  type.Field("profileScreen", &ProfileScreenHandler::profileScreen);
  type.Field("isSelectedPlayerIcon", &ProfileScreenHandler::isSelectedPlayerIcon);
  type.Field("Ptutorial", &ProfileScreenHandler::Ptutorial);
  type.Operation("OnBtnPlayerIconClick", &ProfileScreenHandler::OnBtnPlayerIconClick);
  type.Operation("OnBtnMainPlayerIconClick", &ProfileScreenHandler::OnBtnMainPlayerIconClick);
  type.Operation("OnBtnPlayerIconSureClick", &ProfileScreenHandler::OnBtnPlayerIconSureClick);
  type.Operation("UpdateTextLength", &ProfileScreenHandler::UpdateTextLength);
}

namespace {
constexpr int kNameLimit = 20;  // the editor's character limit, as the counter shows it

bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t") == std::string_view::npos; }

void RefreshMenuAvatar() {
  if (MainMenuManager* menu = MainMenuManager::Instance.Get()) menu->SetPlayerMIcon();
}
}  // namespace

// Bytes of the form 10xxxxxx continue a character and are skipped. An "é" stored as C3 A9 counts
// once: C3 masks to C0 and is counted, A9 masks to 80 and is not.
size_t ProfileScreenHandler::CharacterCount(std::string_view utf8) {
  size_t count = 0;
  for (const char c : utf8) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;  // not a continuation byte
  }
  return count;
}

void ProfileScreenHandler::OnEnable() {
  PrefsStore& prefs = GamePrefs(GetEngine());
  // The flag is written as soon as the hint is shown, so it does not return even if the panel is
  // closed at once.
  if (prefs.GetInt(keys::kPTutorial) == 0) {
    Show(Ptutorial, true);
    prefs.SetInt(keys::kPTutorial, 1);
  }
  // The click handler is reused to mark the stored avatar; it merely writes the same ID back.
  OnBtnPlayerIconClick(prefs.GetInt(keys::kPlayerIconID));
  ui::InputField* editor = playerNameIF.Get();
  if (const ui::Text* tag = PlayerNameTag.Get(); tag && editor) editor->text = tag->text;
  // The first tap on a name the player never chose selects it, so typing replaces it.
  if (editor) editor->selectAllOnFocus = GameplayStatistic::IsGuestName(editor->text);
  SetLabel(kills, std::to_string(prefs.GetInt(keys::kPlayerKills)));
  SetLabel(headshots, std::to_string(prefs.GetInt(keys::kZarvoTotalShots)));
  // Ranks start at 1; the key itself is first written by the first mission-complete screen.
  const int shownRank = prefs.HasKey(keys::kPlayerRank) ? prefs.GetInt(keys::kPlayerRank) : 1;
  SetLabel(rank, std::to_string(shownRank));
}

// The ID is stored before the range check, so one without a marker is kept but shows no marker.
void ProfileScreenHandler::OnBtnPlayerIconClick(int iconID) {
  for (const ObjectHandle& marker : isSelectedPlayerIcon) Show(marker, false);
  GamePrefs(GetEngine()).SetInt(keys::kPlayerIconID, iconID);
  if (iconID >= 0 && static_cast<size_t>(iconID) < isSelectedPlayerIcon.size()) {
    Show(isSelectedPlayerIcon[static_cast<size_t>(iconID)], true);
  }
}

void ProfileScreenHandler::OnBtnMainPlayerIconClick() {
  Show(avatarScreen, true);
  Show(profileScreen, false);
}

// Nothing is stored here, because OnBtnPlayerIconClick has already saved the ID that the menu's
// picture is refreshed for.
void ProfileScreenHandler::OnBtnPlayerIconSureClick() {
  Show(avatarScreen, false);
  Show(profileScreen, true);
  RefreshMenuAvatar();
}

void ProfileScreenHandler::UpdateTextLength() {
  const ui::InputField* editor = playerNameIF.Get();
  if (!editor || editor->text.empty()) return;
  SetLabel(IFLengthCounter, std::to_string(CharacterCount(editor->text)) + "/" + std::to_string(kNameLimit));
}

// Saving here covers each way of closing the panel, without a separate confirm step for the name.
void ProfileScreenHandler::OnDisable() {
  ui::InputField* editor = playerNameIF.Get();
  if (!editor) return;  // torn down with its scene before this panel
  // An emptied editor is no name: the one the panel opened with stays.
  if (IsBlank(editor->text)) {
    // The label's text is put back before the name is read below, so a blank is never stored over
    // it. The quiet setter avoids change callbacks during closing.
    if (const ui::Text* tag = PlayerNameTag.Get()) editor->SetTextWithoutNotify(tag->text);
  }
  const std::string name = editor->text;
  SetLabel(PlayerNameTag, name);
  // Returns to the profile view, so that closing from the avatar chooser does not make the next
  // opening start there.
  Show(avatarScreen, false);
  Show(profileScreen, true);
  GamePrefs(GetEngine()).SetString(keys::kPlayerName, name);
  RefreshMenuAvatar();
}

}  // namespace trifront

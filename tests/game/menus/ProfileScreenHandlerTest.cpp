/*
 * Drives the profile panel through its opening and closing and through its button handlers, and
 * compares the labels with the stored preferences. Opening fills the statistics, the name editor
 * and the avatar markers from the preferences; closing stores the edited name and puts the panel
 * back on its main page. The name label and the avatar pictures belong to the menu, so some tests
 * have the menu reread the preferences before the panel opens. Values written by a test must be in
 * the preferences before OpenProfile, since that is when the panel reads them.
 */
#include "game/flow/MenuFixture.h"
#include "game/menus/ProfileScreenHandler.h"
#include "game/profile/ProfileKeys.h"
#include "platform/ui/InputField.h"

#include <gtest/gtest.h>

namespace trifront::testing {
namespace {

class ProfileScreenHandlerTest : public MenuTest {
 protected:
  Handle<ProfileScreenHandler> handler;
  Handle<ui::Text> kills, headshots, rank, tag, counter;
  Handle<ui::InputField> editor;
  ObjectHandle avatars, page, hint;
  std::vector<ObjectHandle> markers;

  ProfileScreenHandlerTest() {
    LoadMenu([this](trifront::Scene& s, SceneObject&, const Refs& refs) {
      SceneObject& panel = *refs.profile.Get();
      auto label = [&](const char* name) { return Handle<ui::Text>(&s.CreateObject(name, &panel).AddComponent<ui::Text>()); };
      auto& h = panel.AddComponent<ProfileScreenHandler>();
      handler = &h;
      h.kills = kills = label("Kills");
      h.headshots = headshots = label("Headshots");
      h.rank = rank = label("Rank");
      h.IFLengthCounter = counter = label("Counter");
      h.PlayerNameTag = tag = refs.name;  // the menu's name label, which the menu fills from the profile
      h.playerNameIF = editor = &s.CreateObject("NameEditor", &panel).AddComponent<ui::InputField>();
      avatars = &s.CreateObject("Avatars", &panel);
      avatars->SetActive(false);
      page = &s.CreateObject("Page", &panel);
      hint = &s.CreateObject("Hint", &panel);
      hint->SetActive(false);
      h.avatarScreen = avatars;
      h.profileScreen = page;
      h.Ptutorial = hint;
      // Starting from an empty list keeps marker i at index i, which is the avatar ID it stands
      // for, even if the callback runs again.
      markers.clear();
      for (int i = 0; i < 3; ++i) markers.emplace_back(&s.CreateObject("Marker" + std::to_string(i), avatars.Get()));
      h.isSelectedPlayerIcon = markers;
    });
  }

  void OpenProfile() { Show(r.profile, true); }
  void CloseProfile() { Show(r.profile, false); }
  // Reads each marker's own switch, not whether it can be seen, so the answer holds while the
  // chooser above the markers is hidden.
  std::vector<bool> Markers() const {
    std::vector<bool> out;
    for (const auto& m : markers) out.push_back(m->ActiveSelf());
    return out;
  }
};

TEST_F(ProfileScreenHandlerTest, OpeningShowsTheStatisticsAndTheStoredName) {
  prefs.SetInt(keys::kPlayerKills, 71);
  // The headshots label takes its number from this key.
  prefs.SetInt(keys::kZarvoTotalShots, 12);
  prefs.SetInt(keys::kPlayerRank, 3);
  prefs.SetInt(keys::kPlayerIconID, 1);
  prefs.SetString(keys::kPlayerName, "Guest_777");
  // The preferences were written after the menu had loaded, so its name label has to be refreshed
  // before the panel opens.
  Menu().UpDatePlayerInfo();
  OpenProfile();
  EXPECT_EQ(kills->text, "71");
  EXPECT_EQ(headshots->text, "12");
  EXPECT_EQ(rank->text, "3");
  EXPECT_EQ(editor->text, "Guest_777");
  EXPECT_EQ(Markers(), (std::vector<bool>{false, true, false}));
}

// The 1 is only a reading for a missing key. A stored 0 is a different case and shows as 0.
TEST_F(ProfileScreenHandlerTest, ANewPlayersRankReadsOneWithoutStoringIt) {
  OpenProfile();
  EXPECT_EQ(rank->text, "1");
  EXPECT_FALSE(prefs.HasKey(keys::kPlayerRank)) << "the first mission-complete screen creates it";
  CloseProfile();
  prefs.SetInt(keys::kPlayerRank, 0);  // stored values are shown as they stand
  OpenProfile();
  EXPECT_EQ(rank->text, "0");
}

TEST_F(ProfileScreenHandlerTest, TheHintShowsOnTheFirstOpeningOnly) {
  OpenProfile();
  EXPECT_TRUE(hint->ActiveSelf());
  EXPECT_EQ(prefs.GetInt(keys::kPTutorial), 1);
  // Hidden by hand, so that a hint seen after the second opening could only have been shown by
  // that opening.
  Show(hint, false);
  CloseProfile();
  OpenProfile();
  EXPECT_FALSE(hint->ActiveSelf());
}

TEST_F(ProfileScreenHandlerTest, TheNameIsStoredWhenThePanelClosesUnlessItWasEmptied) {
  struct Case {
    const char* typed;
    const char* stored;
  };
  // The cases build on each other: the first stores "Zoë", and the empty and the two-space entries
  // must leave that name in place. Blanks alone therefore count as emptied, while the blank inside
  // "Night Owl" is kept.
  for (const Case c : {Case{"Zoë", "Zoë"}, Case{"", "Zoë"}, Case{"  ", "Zoë"}, Case{"Night Owl", "Night Owl"}}) {
    OpenProfile();
    editor->text = c.typed;
    CloseProfile();
    EXPECT_EQ(prefs.GetString(keys::kPlayerName), c.stored) << '"' << c.typed << '"';
    EXPECT_EQ(tag->text, c.stored) << '"' << c.typed << '"';
  }
}

TEST_F(ProfileScreenHandlerTest, OnlyTheFirstRunGuestNameIsSelectedWholeWhenTapped) {
  struct Case {
    const char* name;
    bool selectsAll;
  };
  // The name must be "Guest_" followed by digits and nothing else. "Guest_" has no digit and
  // "Guest_12a" ends in a letter, so both are treated as names the player chose.
  for (const Case c : {Case{"Guest_7848", true}, Case{"Guest_451", true}, Case{"Guest_", false},
                       Case{"Guest_12a", false}, Case{"Night Owl", false}}) {
    prefs.SetString(keys::kPlayerName, c.name);
    Menu().UpDatePlayerInfo();
    OpenProfile();
    EXPECT_EQ(editor->selectAllOnFocus, c.selectsAll) << c.name;
    CloseProfile();
  }
}

TEST_F(ProfileScreenHandlerTest, TheCounterCountsCharactersAndKeepsItsValueWhenEmptied) {
  OpenProfile();
  struct Case {
    const char* text;
    const char* counter;
  };
  // The order matters here too: the empty text leaves the "3/20" of the case before it, where a
  // fresh count would read "0/20".
  for (const Case c : {Case{"Alice", "5/20"}, Case{"Zoë", "3/20"}, Case{"", "3/20"}}) {
    editor->text = c.text;
    handler->UpdateTextLength();
    EXPECT_EQ(counter->text, c.counter) << '"' << c.text << '"';
  }
}

TEST_F(ProfileScreenHandlerTest, TheAvatarChooserStoresTheChoiceAndRefreshesTheMenu) {
  OpenProfile();
  handler->OnBtnMainPlayerIconClick();
  EXPECT_TRUE(avatars->ActiveSelf());
  EXPECT_FALSE(page->ActiveSelf());
  handler->OnBtnPlayerIconClick(2);
  // The choice is stored on the tap itself, before the confirming button is pressed.
  EXPECT_EQ(prefs.GetInt(keys::kPlayerIconID), 2);
  EXPECT_EQ(Markers(), (std::vector<bool>{false, false, true}));
  handler->OnBtnPlayerIconSureClick();
  EXPECT_FALSE(avatars->ActiveSelf());
  EXPECT_TRUE(page->ActiveSelf());
  EXPECT_EQ(r.avatar->sprite, Sprite("avatar-2"));
  EXPECT_EQ(r.profileAvatar->sprite, Sprite("avatar-2"));
}

// The panel is closed without the confirming button, so closing alone has to swap the chooser for
// the page; otherwise the next opening would start in the chooser.
TEST_F(ProfileScreenHandlerTest, ClosingWithTheChooserOpenReturnsToTheProfilePage) {
  OpenProfile();
  handler->OnBtnMainPlayerIconClick();
  CloseProfile();
  EXPECT_FALSE(avatars->ActiveSelf());
  EXPECT_TRUE(page->ActiveSelf());
}

// In UTF-8 a character may take several bytes, so the string's size would be too large: "Zoë" is 4
// bytes but 3 characters, and "日本" is 6 bytes but 2.
TEST(ProfileNameLength, CountsCodePoints) {
  EXPECT_EQ(ProfileScreenHandler::CharacterCount(""), 0u);
  EXPECT_EQ(ProfileScreenHandler::CharacterCount("abc"), 3u);
  EXPECT_EQ(ProfileScreenHandler::CharacterCount("Zoë"), 3u);
  EXPECT_EQ(ProfileScreenHandler::CharacterCount("日本"), 2u);
}

}  // namespace
}  // namespace trifront::testing

// The game's own "MainMenu" scene from content/, driven in code: its wiring and what must
// hold across a restart.

#include "game/GameTest.h"
#include "game/flow/MainMenuManager.h"
#include "game/flow/ToggleController.h"
#include "game/menus/FlagSelectionHandler.h"
#include "game/menus/LevelSelectionScript.h"
#include "game/menus/MenuBackHandler.h"
#include "game/menus/ProfileScreenHandler.h"
#include "game/profile/ProfileKeys.h"
#include "game/services/AchievementsManagersScript.h"
#include "game/services/PlayServices.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/FolderSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

namespace trifront::testing {
namespace {

// Installs audio and the game's own content before any scene loads; the content check fails here,
// with a message, rather than later in a test body.
class MainMenuContentTest : public GameTest {
 protected:
  MainMenuContentTest() {
    engine.AddSystem(std::make_unique<AudioSystem>(engine, true));
    EXPECT_NE(ContentLibrary::Install(engine, std::make_unique<FolderSource>(TRIFRONT_SOURCE_DIR "/content")), nullptr);
    // Both keys at 1 mean a profile past its first run. A test that wants the first-run steps has
    // to set both to 0 before loading.
    prefs.SetInt(keys::kIsOT, 1);
    prefs.SetInt(keys::kIsOT1, 1);
  }

  // Also serves as a restart: a second call loads the menu afresh while the prefs and the engine
  // stay, so only stored or kept state carries over.
  void LoadMenu() {
    ASSERT_TRUE(engine.LoadSceneNow("MainMenu"));
    Frames(2);
  }
  // The path must exist in the loaded scene, since the result is a reference; the failure message
  // names the path.
  SceneObject& At(const std::string& path) {
    SceneObject* o = engine.FindPath(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  // The comparison adds 0 or 1, so Sources(false) counts the audible sources and Sources(true) the
  // muted ones.
  size_t Sources(bool muted) const {
    size_t n = 0;
    for (const AudioSource* a : engine.FindObjectsOfType<AudioSource>(true)) n += a->mute == muted;
    return n;
  }
};

TEST_F(MainMenuContentTest, EveryReferenceOfThePanelsIsWired) {
  LoadMenu();
  const MainMenuManager& m = *MainMenuManager::Instance.Get();
  for (const ObjectHandle* h : {&m.loadingScreen, &m.mmPanel, &m.envSelectionPanel, &m.levelSelectionPanel,
                                &m.inventorySelectionPanel, &m.modeSelectionPanel, &m.TDM_Screen, &m.playerProfilePanel,
                                &m.TDM_levelSelectionPanel, &m.btnSetting, &m.exitPanel}) {
    EXPECT_TRUE(*h);
  }
  EXPECT_TRUE(m.progressionBar && m.currentTextTM && m.P_ProgressionCounter && m.T_ProgressionCounter &&
              m.F_ProgressionCounter && m.playerMMName && m.playerMIcon && m.playerProfileIcon && m.mmFlag &&
              m.profilePanelFlag && m.haveCash && m.profileCash);
  EXPECT_EQ(m.btnSensivity.size(), 3u);
  // The stored flag number indexes this list, so the flag panel's two lists are held to the same
  // twelve further down.
  EXPECT_EQ(m.flagsSprites.size(), 12u);

  auto* campaign = At("MenuCanvas/LevelPanel").GetComponent<LevelSelectionScript>();
  auto* deathmatch = At("MenuCanvas/DeathmatchLevelPanel").GetComponent<LevelSelectionScript>();
  ASSERT_TRUE(campaign && deathmatch);
  EXPECT_EQ(campaign->levelButtons.size(), 100u);
  EXPECT_EQ(campaign->screens.size(), 9u);
  EXPECT_EQ(deathmatch->levelButtons.size(), 10u);
  for (const auto* panel : {campaign, deathmatch}) {
    for (size_t i = 0; i < panel->levelButtons.size(); ++i) {
      ASSERT_TRUE(panel->levelButtons[i]) << i;
      EXPECT_GE(panel->levelButtons[i]->ChildCount(), 2u);
      // The order of a button's children in the scene matters: the second one must be the very
      // object highLighter holds at the button's index.
      EXPECT_EQ(panel->levelButtons[i]->Child(1), panel->highLighter[i].Get()) << "child 1 is the highlight";
    }
    EXPECT_TRUE(panel->btnScreenN && panel->btnScreenP);
  }
  const auto* flags = At("MenuCanvas/FlagPanel").GetComponent<FlagSelectionHandler>();
  ASSERT_NE(flags, nullptr);
  EXPECT_EQ(flags->flags.size(), 12u);
  EXPECT_EQ(flags->isSelected.size(), 12u);
  const auto* profile = At("MenuCanvas/ProfilePanel").GetComponent<ProfileScreenHandler>();
  ASSERT_NE(profile, nullptr);
  // Compared with the manager's own list, not a fixed number, so adding an avatar means adding its
  // selection mark too.
  EXPECT_EQ(profile->isSelectedPlayerIcon.size(), m.playerIcons.size());
  EXPECT_TRUE(profile->playerNameIF && profile->PlayerNameTag && profile->IFLengthCounter && profile->Ptutorial);
  const auto* back = At("Menu").GetComponent<MenuBackHandler>();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->closeButtons.size(), 8u);  // with the shop's loadout screen and dialog
  for (const auto& close : back->closeButtons) EXPECT_TRUE(close);
}

TEST_F(MainMenuContentTest, SoundOffMutesEverySourceAndTheNextLaunchStartsMuted) {
  LoadMenu();
  // Without an audible source at the start, the zero expected after switching would prove nothing.
  ASSERT_GT(Sources(false), 0u);
  At("MenuCanvas/SettingsPanel").SetActive(true);
  auto* sound = At("MenuCanvas/SettingsPanel/Card/SoundSwitch").GetComponent<ToggleController>();
  ASSERT_NE(sound, nullptr);
  EXPECT_TRUE(sound->isOn);
  sound->Switching();
  Frames(30);
  EXPECT_EQ(prefs.GetInt(keys::kIsSound), 0);
  EXPECT_EQ(Sources(false), 0u);

  LoadMenu();  // a new launch reads the stored switch
  EXPECT_EQ(Sources(false), 0u);
  // An empty scene would also have no audible source; this shows the sources exist and are muted.
  EXPECT_GT(Sources(true), 0u);
}

TEST_F(MainMenuContentTest, EachReturnToTheMenuKeepsOneServicesObject) {
  auto kept = [&] {
    size_t n = 0;
    // A root already marked for destruction may still be listed, so it is not counted as kept.
    for (const auto& root : engine.KeptObjects().Roots()) n += !root->IsDestroying();
    return n;
  };
  LoadMenu();
  const size_t first = kept();
  ASSERT_GE(first, 1u);
  // The first load sets the baseline. If each visit left one more kept object behind, the counts
  // would read first + 1, first + 2 and first + 3.
  for (int visit = 0; visit < 3; ++visit) {
    LoadMenu();
    EXPECT_EQ(kept(), first) << "after return " << visit + 1;
  }
  // Counting by type looks beyond the kept roots, so a second copy left in the menu scene itself
  // is caught too.
  EXPECT_EQ(engine.FindObjectsOfType<PlayServices>(true).size(), 1u);
  EXPECT_EQ(engine.FindObjectsOfType<AchievementsManagersScript>(true).size(), 1u);
}

}  // namespace
}  // namespace trifront::testing

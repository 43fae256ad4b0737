#pragma once
// The main menu: switches its panels, shows the player's name, avatar, flag, cash and
// progress, stores the sensitivity setting, and launches levels behind the loading screen.

#include "platform/engine/Registry.h"

#include <memory>
#include <string>
#include <vector>

namespace trifront {

namespace ui {
class Image;
class Text;
}  // namespace ui

class MainMenuManager : public Component {
  TRIFRONT_COMPONENT(MainMenuManager)
 public:
  static inline Handle<MainMenuManager> Instance;  // the menu's manager, set when it is created

  // Scene loading
  ObjectHandle loadingScreen;
  Handle<ui::Image> progressionBar;  // filled image
  ObjectHandle genericDialog;        // not used by the menu's logic
  // Panels
  ObjectHandle mmPanel;
  ObjectHandle envSelectionPanel;
  ObjectHandle levelSelectionPanel;      // campaign levels
  ObjectHandle inventorySelectionPanel;  // the shop
  ObjectHandle modeSelectionPanel;
  ObjectHandle TDM_Screen;               // team-deathmatch roster screen
  ObjectHandle playerProfilePanel;
  ObjectHandle TDM_levelSelectionPanel;  // team-deathmatch levels
  int tempEnvID = 0;                     // run time: the environment chosen last [1, 3]
  Handle<ui::Text> currentTextTM;        // cash on the main panel
  std::vector<Handle<ui::Image>> btnSensivity;  // entry k for sensitivity k
  ObjectHandle btnSetting;
  ObjectHandle exitPanel;
  Handle<ui::Text> P_ProgressionCounter;  // campaign progress of environments 1, 2, 3
  Handle<ui::Text> T_ProgressionCounter;
  Handle<ui::Text> F_ProgressionCounter;
  std::vector<Color> color;  // 0 an unselected sensitivity button, 1 the selected one
  // The player's identity on the main panel and the profile panel
  Handle<ui::Text> playerMMName;
  std::vector<SpriteRef> playerIcons;  // avatars by "playerIconID"
  Handle<ui::Image> playerMIcon;
  Handle<ui::Image> playerProfileIcon;
  std::vector<SpriteRef> flagsSprites;  // flags by "SelectedFlagID"
  Handle<ui::Image> mmFlag;
  Handle<ui::Image> profilePanelFlag;
  Handle<ui::Text> haveCash;
  Handle<ui::Text> profileCash;
  std::shared_ptr<SceneLoad> asyncLoadLevel;  // run time: the load in progress

  void OnCreate() override;
  void OnEnable() override;

  void UpDatePlayerInfo();
  void SetPlayerMIcon();
  void OnProfileClick();
  void OnSelectModeByID(int modeID);
  void OnEnvSelection(int ID);
  void BtnOnBack();
  void SensivityController(int temp);
  void OnSensivityClick(int temp);
  void OnGameQuit();
  void BtnRateUs();
  void BtnMoreGame();

  // Launching a level
  void GetClickLevelID(int levelID);
  void BtnGamePlaySwitch(int envID);
  void btnTriggerGamePLay(const std::string& envName);
  void LoadLevel(const std::string& sceneName);

 private:
  void OpenAddress(const std::string& address);
};

}  // namespace trifront

/*
 * Drives the main menu as a set of panels of which the code shows one and hides another, with
 * stored preferences as the source of what the labels and pictures display. A launch gathers its
 * choices step by step: the mode, then the environment, then the level are written to the shared
 * selection holder, and the environment finally decides the scene. Every launch ends in LoadLevel,
 * which refuses to start while an earlier load is running. Back walks the same panels in reverse,
 * one step for each press.
 */
#include "game/flow/MainMenuManager.h"

#include "game/campaign/ComposedLevels.h"
#include "game/flow/ChoiceButtons.h"
#include "game/flow/LinkToast.h"
#include "game/flow/MMSoundHandler.h"
#include "game/flow/SceneLoading.h"
#include "game/flow/SceneUi.h"
#include "game/profile/Environments.h"
#include "game/profile/GamePrefs.h"
#include "game/profile/ProfileKeys.h"
#include "game/profile/UserStatsHolder.h"
#include "platform/engine/Log.h"
#include "platform/sdk/SdkConfig.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <optional>
#include <string>

namespace trifront {

TRIFRONT_REGISTER(MainMenuManager, Component) {
  type.Field("loadingScreen", &MainMenuManager::loadingScreen);
  type.Field("progressionBar", &MainMenuManager::progressionBar);
  type.Field("genericDialog", &MainMenuManager::genericDialog);
  type.Field("mmPanel", &MainMenuManager::mmPanel);
  type.Field("envSelectionPanel", &MainMenuManager::envSelectionPanel);
  type.Field("levelSelectionPanel", &MainMenuManager::levelSelectionPanel);
  type.Field("inventorySelectionPanel", &MainMenuManager::inventorySelectionPanel);
  type.Field("modeSelectionPanel", &MainMenuManager::modeSelectionPanel);
  type.Field("TDM_Screen", &MainMenuManager::TDM_Screen);
  type.Field("playerProfilePanel", &MainMenuManager::playerProfilePanel);
  type.Field("TDM_levelSelectionPanel", &MainMenuManager::TDM_levelSelectionPanel);
  type.Field("tempEnvID", &MainMenuManager::tempEnvID);
  type.Field("currentTextTM", &MainMenuManager::currentTextTM);
  type.Field("btnSensivity", &MainMenuManager::btnSensivity);
  type.Field("btnSetting", &MainMenuManager::btnSetting);
  type.Field("exitPanel", &MainMenuManager::exitPanel);
  type.Field("P_ProgressionCounter", &MainMenuManager::P_ProgressionCounter);
  type.Field("T_ProgressionCounter", &MainMenuManager::T_ProgressionCounter);
  type.Field("F_ProgressionCounter", &MainMenuManager::F_ProgressionCounter);
  type.Field("color", &MainMenuManager::color);
  type.Field("playerMMName", &MainMenuManager::playerMMName);
  type.Field("playerIcons", &MainMenuManager::playerIcons);
  type.Field("playerMIcon", &MainMenuManager::playerMIcon);
  type.Field("playerProfileIcon", &MainMenuManager::playerProfileIcon);
  type.Field("flagsSprites", &MainMenuManager::flagsSprites);
  type.Field("mmFlag", &MainMenuManager::mmFlag);
  type.Field("profilePanelFlag", &MainMenuManager::profilePanelFlag);
  type.Field("haveCash", &MainMenuManager::haveCash);
  type.Field("profileCash", &MainMenuManager::profileCash);
  type.Operation("UpDatePlayerInfo", &MainMenuManager::UpDatePlayerInfo);
  type.Operation("SetPlayerMIcon", &MainMenuManager::SetPlayerMIcon);
  type.Operation("OnProfileClick", &MainMenuManager::OnProfileClick);
  type.Operation("OnSelectModeByID", &MainMenuManager::OnSelectModeByID);
  type.Operation("OnEnvSelection", &MainMenuManager::OnEnvSelection);
  type.Operation("BtnOnBack", &MainMenuManager::BtnOnBack);
  type.Operation("SensivityController", &MainMenuManager::SensivityController);
  type.Operation("OnSensivityClick", &MainMenuManager::OnSensivityClick);
  type.Operation("OnGameQuit", &MainMenuManager::OnGameQuit);
  type.Operation("BtnRateUs", &MainMenuManager::BtnRateUs);
  type.Operation("BtnMoreGame", &MainMenuManager::BtnMoreGame);
  type.Operation("GetClickLevelID", &MainMenuManager::GetClickLevelID);
  type.Operation("BtnGamePlaySwitch", &MainMenuManager::BtnGamePlaySwitch);
  type.Operation("btnTriggerGamePLay", &MainMenuManager::btnTriggerGamePLay);
  type.Operation("LoadLevel", &MainMenuManager::LoadLevel);
}

namespace {

// Looks the holder up afresh on each call and logs when it is absent. Callers must still test the
// result, because the menu goes on without a holder wherever it can.
UserStatsHolder* Holder() {
  UserStatsHolder* holder = UserStatsHolder::Instance.Get();
  if (!holder) Log::Error("main menu: no selection holder (tagged \"MainDataHolder\") in the scene");
  return holder;
}

void PlayMenuMusic() {
  if (MMSoundHandler* sound = MMSoundHandler::Instance.Get()) sound->TriggerMMSound();
}
}  // namespace

void MainMenuManager::OnCreate() {
  Instance = this;
  PrefsStore& prefs = GamePrefs(GetEngine());
  for (const EnvironmentInfo& env : Environments()) {
    // Only an absent key is given the starting value 1, so progress stored earlier survives each
    // new creation of the menu.
    if (!prefs.HasKey(env.tdmProgressKey)) prefs.SetInt(env.tdmProgressKey, 1);
  }
  // The order matters: the loop below picks a counter by environment id minus one, so id 1 writes
  // the first label and id 3 the last. Ids must stay within 1 to 3, and a further environment
  // needs a further entry here.
  const Handle<ui::Text> counters[] = {P_ProgressionCounter, T_ProgressionCounter, F_ProgressionCounter};
  for (const EnvironmentInfo& env : Environments()) {
    // Counted up to the environment's real number of levels; the progress alone when that
    // cannot be known (no level table), rather than a number that would be wrong.
    const std::optional<int> levels = ComposedLevels::LevelCount(GetEngine(), env.id);
    const std::string progress = std::to_string(prefs.GetInt(env.progressKey));
    // Progress 4 with 10 known levels gives "4/10"; without a level count the label is just "4".
    SetLabel(counters[env.id - 1], levels ? progress + "/" + std::to_string(*levels) : progress);
  }
  Time& time = GetTime();
  // A scale of 0 would keep scaled time standing still in the menu, so it is put back to 1. Any
  // other scale is left as it was found.
  if (time.timeScale == 0) time.SetTimeScale(1);
  SetLabel(currentTextTM, std::to_string(prefs.GetInt(keys::kCurrentCash)));
}

// Refreshing on every enable picks up preferences that changed while the menu was disabled.
void MainMenuManager::OnEnable() { UpDatePlayerInfo(); }

// Rereads everything from the preferences, so code that changes the name, flag, avatar or cash
// must store the new value before calling this. The flag selection screen depends on that order.
void MainMenuManager::UpDatePlayerInfo() {
  const PrefsStore& prefs = GamePrefs(GetEngine());
  SetPlayerMIcon();
  SetLabel(playerMMName, prefs.GetString(keys::kPlayerName));
  // One lookup serves both flag images, so they cannot differ and a bad stored index is logged
  // once. With no flags in the list the result is null, and SetSprite leaves both pictures alone.
  const SpriteRef* flag = PickSprite(flagsSprites, prefs.GetInt(keys::kSelectedFlagID), keys::kSelectedFlagID);
  SetSprite(mmFlag, flag);
  SetSprite(profilePanelFlag, flag);
  const std::string cash = std::to_string(prefs.GetInt(keys::kCurrentCash));
  SetLabel(haveCash, cash);
  SetLabel(profileCash, cash);
}

void MainMenuManager::SetPlayerMIcon() {
  const int iconId = GamePrefs(GetEngine()).GetInt(keys::kPlayerIconID);
  // As with the flag, a single pick feeds both avatar images; an index outside the list falls back
  // to picture 0.
  const SpriteRef* icon = PickSprite(playerIcons, iconId, keys::kPlayerIconID);
  SetSprite(playerMIcon, icon);
  SetSprite(playerProfileIcon, icon);
}

void MainMenuManager::OnProfileClick() {
  Show(modeSelectionPanel, false);
  Show(inventorySelectionPanel, false);
}

void MainMenuManager::OnSelectModeByID(int modeID) {
  // Any other id leaves the holder's earlier mode in place, yet the environment panel still opens.
  if (modeID == 0 || modeID == 1) {
    if (UserStatsHolder* holder = Holder()) holder->selectedMode = modeID;
  }
  Show(modeSelectionPanel, false);
  Show(envSelectionPanel, true);
}

// Relies on OnSelectModeByID having stored the mode first, since that mode decides which level
// panel opens here.
void MainMenuManager::OnEnvSelection(int ID) {
  tempEnvID = ID;
  UserStatsHolder* holder = Holder();
  if (holder) holder->selectedEnvID = ID;
  Show(envSelectionPanel, false);
  // Mode 1 opens the team-deathmatch levels. Mode 0 opens the campaign levels, and so does a
  // missing holder, which keeps the menu usable.
  const bool deathmatch = holder && holder->selectedMode == 1;
  Show(deathmatch ? TDM_levelSelectionPanel : levelSelectionPanel, true);
}

// The first panel found shown decides the step and the rest are not looked at, so one press moves
// back one level. The main panel is tested first: while it is active, Back opens the exit panel
// whatever else is shown. The tests read the live scene state, not a history, so a new panel needs
// its own branch here.
void MainMenuManager::BtnOnBack() {
  if (IsShown(mmPanel)) {
    Show(exitPanel, true);
  } else if (IsShown(envSelectionPanel)) {
    Show(envSelectionPanel, false);
    Show(modeSelectionPanel, true);
  } else if (IsShown(levelSelectionPanel)) {
    PlayMenuMusic();
    Show(levelSelectionPanel, false);
    Show(envSelectionPanel, true);
    // The settings button goes along with the main panel: branches that return to the main panel
    // show it, and this one, which stops at environment selection, hides it.
    Show(btnSetting, false);
  } else if (IsShown(inventorySelectionPanel)) {
    PlayMenuMusic();
    Show(inventorySelectionPanel, false);
    Show(mmPanel, true);
    Show(btnSetting, true);
  } else if (IsShown(TDM_levelSelectionPanel)) {
    PlayMenuMusic();
    Show(TDM_levelSelectionPanel, false);
    Show(envSelectionPanel, true);
    Show(btnSetting, false);
  } else if (IsShown(modeSelectionPanel) || IsShown(playerProfilePanel)) {
    // Mode selection and the profile panel share one way back. Both are hidden without asking
    // which was open, as hiding a panel that is already hidden does no harm.
    PlayMenuMusic();
    Show(playerProfilePanel, false);
    Show(modeSelectionPanel, false);
    Show(mmPanel, true);
    Show(btnSetting, true);
  }
}

// Stores the choice and then redraws the buttons, so the highlight matches the stored value.
void MainMenuManager::SensivityController(int temp) {
  GamePrefs(GetEngine()).SetInt(keys::kSensivity, temp);
  OnSensivityClick(temp);
}

// Only draws the selection and stores nothing, which lets ToggleController call it with the stored
// sensitivity when a switch is enabled.
void MainMenuManager::OnSensivityClick(int temp) { ShowChoice(btnSensivity, color, temp, "main menu"); }

void MainMenuManager::OnGameQuit() { GetEngine().RequestQuit(0); }

void MainMenuManager::BtnRateUs() {
  // Without the SDK configuration service there is no address to open, and the tap does nothing.
  if (const SdkConfig* config = GetEngine().GetService<SdkConfig>()) OpenAddress(config->StorePageAddress());
}

void MainMenuManager::BtnMoreGame() {
  if (const SdkConfig* config = GetEngine().GetService<SdkConfig>()) OpenAddress(config->publisherPage);
}

void MainMenuManager::OpenAddress(const std::string& address) { LinkToast::Open(GetEngine(), address); }

// The level is stored in the holder before the launch begins. The environment comes from the
// earlier OnEnvSelection, so without a holder there is nothing to launch and the call stops after
// the logged error.
void MainMenuManager::GetClickLevelID(int levelID) {
  UserStatsHolder* holder = Holder();
  if (!holder) return;
  holder->selectedLevelID = levelID;
  BtnGamePlaySwitch(holder->selectedEnvID);
}

void MainMenuManager::BtnGamePlaySwitch(int envID) {
  const std::string_view scene = LaunchScene(envID);
  // An empty name means the environment has no scene to launch. Stopping here keeps the stored
  // scene name and the loading screen untouched.
  if (scene.empty()) {
    Log::Error("main menu: environment {} has no scene", envID);
    return;
  }
  // LoadLevel takes a std::string, and a string_view does not convert to one implicitly, hence the
  // explicit copy.
  LoadLevel(std::string(scene));
}

void MainMenuManager::btnTriggerGamePLay(const std::string& envName) { LoadLevel(envName); }

// Every launch passes through here, whether the scene was named directly or found from an
// environment, so the guard against a second load covers them all.
void MainMenuManager::LoadLevel(const std::string& sceneName) {
  // Only a load that is still running blocks. One that never started (null) or has finished, even
  // by failing, lets the player try again.
  if (IsLoading(asyncLoadLevel)) return;  // a second tap while the first level loads
  // Written for campaign launches as well as deathmatch ones, despite the key's name, and before
  // the load is requested.
  GamePrefs(GetEngine()).SetString(keys::kZarvo_TDM_Scene, sceneName);
  // The member must be set before the next tap can arrive, because IsLoading reads it. The
  // sequence gets its own shared pointer to the same load, and a null one makes it hide the
  // loading screen again.
  asyncLoadLevel = GetEngine().LoadSceneAsync(sceneName);
  StartSequence(LoadSceneBehindScreen(asyncLoadLevel, loadingScreen, progressionBar), "LoadLevel");
}

}  // namespace trifront

/*
 * Builds a small main menu in code and gives tests the manager, the selection holder and handles
 * to the widgets. The constructor registers the environment scenes; LoadMenu registers the menu's
 * builder on its first call and loads the scene on every call. Each load runs Build, which creates
 * the objects, refills r and wires the same handles into the manager. Menu(), Holder() and r are
 * therefore for use after LoadMenu, and r describes the menu loaded last.
 */
#pragma once
// A main menu built in code: the selection holder, the manager with every panel, label and
// picture it refers to, and stand-ins for the environment scenes. Tests add what they need
// to the menu with `extra`.

#include "game/GameTest.h"
#include "game/flow/MainMenuManager.h"
#include "game/flow/SceneUi.h"
#include "game/profile/UserStatsHolder.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/FolderSource.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <functional>
#include <string>

namespace trifront::testing {

class MenuTest : public GameTest {
 protected:
  struct Refs {
    ObjectHandle loading, mm, env, levels, shop, mode, tdmScreen, profile, tdmLevels, exit, settingsButton;
    Handle<ui::Image> bar, avatar, profileAvatar, flag, profileFlag;
    Handle<ui::Text> cash, name, haveCash, profileCash, pool, tunnel, forest;
    std::vector<Handle<ui::Image>> sensitivity;
  };
  using Extra = std::function<void(trifront::Scene&, SceneObject& canvas, const Refs&)>;

  Refs r;

  MenuTest() {
    // The game's content, for what the menu reads of it (the level tables); its scenes are
    // not registered: the menu and the environments here are built in code.
    engine.AddSystem(std::make_unique<ContentLibrary>(engine, std::make_unique<FolderSource>(TRIFRONT_SOURCE_DIR "/content")));
    for (const char* env : {"PoolParty_Gameplay", "Tunnel_Gameplay", "Forest_Gameplay"}) {
      // One object is enough: the tests only need these names to load and become active.
      Scene(env, [](trifront::Scene& s) { s.CreateObject("Level"); });
    }
  }

  // Registers "MainMenu" (once) and loads it now.
  void LoadMenu(Extra extra = {}) {
    // The builder keeps its own copy of extra and runs it on each later load, so the extra given
    // to the first call counts and one passed later is not used.
    if (!engine.FindScene("MainMenu")) {
      Scene("MainMenu", [this, extra](trifront::Scene& s) { Build(s, extra); });
    }
    ASSERT_TRUE(engine.LoadSceneNow("MainMenu"));
  }

  MainMenuManager& Menu() { return *MainMenuManager::Instance.Get(); }
  UserStatsHolder& Holder() { return *UserStatsHolder::Instance.Get(); }
  // A handle with no object counts as not shown. A panel that is active itself but sits under a
  // hidden parent does too.
  static bool Shown(const ObjectHandle& o) { return o.Get() && o->ActiveInHierarchy(); }
  std::string ActiveSceneName() const { return engine.ActiveScene() ? engine.ActiveScene()->Name() : ""; }

  // Runs fn inside the next frame, where taps happen: a sequence it starts sees every
  // following frame (one started between frames first wakes a frame later).
  void InFrame(std::function<void()> fn) {
    // Queued without delay and followed by one frame, so fn has run by the time InFrame returns.
    engine.GetScheduler().CallLater(std::move(fn), 0, Clock::Real);
    Frames();
  }

  // Tests compare sprites by name, so no picture has to exist for these.
  static SpriteRef Sprite(const std::string& name) { return SpriteRef{name}; }

 private:
  static Handle<ui::Text> Label(trifront::Scene& s, SceneObject& parent, const std::string& name) {
    return &s.CreateObject(name, &parent).AddComponent<ui::Text>();
  }
  static Handle<ui::Image> Picture(trifront::Scene& s, SceneObject& parent, const std::string& name) {
    return &s.CreateObject(name, &parent).AddComponent<ui::Image>();
  }

  void Build(trifront::Scene& s, const Extra& extra) {
    // The holder is made first, under the tag its class names, so it is in place before the
    // manager is added.
    SceneObject& data = s.CreateObject("MainData");
    data.SetTag(UserStatsHolder::kTag);
    data.AddComponent<UserStatsHolder>();

    SceneObject& canvas = s.CreateObject("Canvas");
    canvas.AddComponent<ui::Canvas>();
    // Only the main panel starts shown. The back tests rely on this when they open a single other
    // panel.
    auto panel = [&](const char* name, bool shown) {
      SceneObject& p = s.CreateObject(name, &canvas);
      p.SetActive(shown);
      return ObjectHandle(&p);
    };
    r.mm = panel("Main", true);
    r.env = panel("Environments", false);
    r.levels = panel("Levels", false);
    r.shop = panel("Shop", false);
    r.mode = panel("Modes", false);
    r.tdmScreen = panel("Rosters", false);
    r.profile = panel("Profile", false);
    r.tdmLevels = panel("DeathmatchLevels", false);
    r.exit = panel("Exit", false);
    r.loading = panel("Loading", false);
    // A child of the main panel, so it shows only while that panel does; the back tests expect
    // both together.
    r.settingsButton = &s.CreateObject("Settings", r.mm.Get());
    r.bar = Picture(s, *r.loading.Get(), "Bar");
    r.bar->type = ui::ImageType::Filled;
    r.bar->fillAmount = 0;
    r.cash = Label(s, *r.mm.Get(), "Cash");
    r.name = Label(s, *r.mm.Get(), "Name");
    r.haveCash = Label(s, *r.mm.Get(), "HaveCash");
    r.profileCash = Label(s, *r.profile.Get(), "ProfileCash");
    r.pool = Label(s, *r.mm.Get(), "Pool");
    r.tunnel = Label(s, *r.mm.Get(), "Tunnel");
    r.forest = Label(s, *r.mm.Get(), "Forest");
    r.avatar = Picture(s, *r.mm.Get(), "Avatar");
    r.profileAvatar = Picture(s, *r.profile.Get(), "Avatar");
    r.flag = Picture(s, *r.mm.Get(), "Flag");
    r.profileFlag = Picture(s, *r.profile.Get(), "Flag");
    // r outlives the scene. Without clearing, a second load would leave six entries, the first
    // three from the earlier menu, and the manager would be wired to those.
    r.sensitivity.clear();
    // Placed on the canvas itself, so hiding a panel does not hide them.
    for (int k = 0; k < 3; ++k) r.sensitivity.push_back(Picture(s, canvas, "Sensitivity" + std::to_string(k)));

    // The fields are filled after the component is added but still inside Build, so the manager
    // may use them only once the builder is done.
    auto& m = s.CreateObject("Menu").AddComponent<MainMenuManager>();
    m.loadingScreen = r.loading;
    m.progressionBar = r.bar;
    m.mmPanel = r.mm;
    m.envSelectionPanel = r.env;
    m.levelSelectionPanel = r.levels;
    m.inventorySelectionPanel = r.shop;
    m.modeSelectionPanel = r.mode;
    m.TDM_Screen = r.tdmScreen;
    m.playerProfilePanel = r.profile;
    m.TDM_levelSelectionPanel = r.tdmLevels;
    m.currentTextTM = r.cash;
    m.btnSensivity = r.sensitivity;
    m.btnSetting = r.settingsButton;
    m.exitPanel = r.exit;
    m.P_ProgressionCounter = r.pool;
    m.T_ProgressionCounter = r.tunnel;
    m.F_ProgressionCounter = r.forest;
    // Order matters: entry 0 colours the buttons not chosen, entry 1 the chosen one.
    m.color = {kUnselected, kSelected};
    m.playerMMName = r.name;
    // Names carry their index, so a stored 2 must show avatar-2, the last valid one, and a stored
    // flag 7 must show flag-7.
    m.playerIcons = {Sprite("avatar-0"), Sprite("avatar-1"), Sprite("avatar-2")};
    m.playerMIcon = r.avatar;
    m.playerProfileIcon = r.profileAvatar;
    for (int i = 0; i < 12; ++i) m.flagsSprites.push_back(Sprite("flag-" + std::to_string(i)));
    m.mmFlag = r.flag;
    m.profilePanelFlag = r.profileFlag;
    m.haveCash = r.haveCash;
    m.profileCash = r.profileCash;
    // Runs last, when r is complete and the manager wired, so a test can attach to any part of the
    // menu.
    if (extra) extra(s, canvas, r);
  }

 public:
  static constexpr Color kUnselected{0.3f, 0.3f, 0.3f, 1};
  static constexpr Color kSelected{1, 0.8f, 0, 1};
};

}  // namespace trifront::testing

// Every screen of the game's own main menu, reached by tapping through it as a player does,
// laid out at the shapes players have, with a camera cutout where phones have one: no
// control off the screen or outside the safe area, none overlapping another, no text cut
// off or running into its neighbours.

#include "game/GameTest.h"
#include "game/profile/ProfileKeys.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/FolderSource.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/InputSystem.h"
#include "platform/ui/LayoutAudit.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace trifront::testing {
namespace {

struct Shape {
  const char* name;
  Vec2 screen;
  ui::ScreenInsets safe;
};

void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }

// A way into the menu: the stored progress it needs, then the taps, checked after each.
struct Route {
  const char* name;
  std::vector<std::string> taps;
  int poolProgress = 1;
  bool firstRun = false;
};

const std::string kMenu = "MenuCanvas/";

const std::vector<Route>& Routes() {
  static const std::vector<Route> routes = {
      {"first run", {"FlagPanel/Flag3", "ProfilePanel/ProfilePage/Avatar"}, 1, true},
      {"settings", {"SettingsButton"}},
      {"quit question", {"MainPanel/Quit"}},
      {"campaign levels", {"MainPanel/Play", "ModePanel/Campaign", "EnvironmentPanel/Pool"}},
      {"campaign last page", {"MainPanel/Play", "ModePanel/Campaign", "EnvironmentPanel/Pool"}, 100},
      {"campaign middle page", {"MainPanel/Play", "ModePanel/Campaign", "EnvironmentPanel/Pool"}, 40},
      {"deathmatch", {"MainPanel/Play", "ModePanel/Deathmatch", "EnvironmentPanel/Pool", "DeathmatchLevelPanel/Page0/Level1"}},
      {"shop", {"MainPanel/Shop"}},
      {"profile", {"MainPanel/Avatar", "ProfilePanel/ProfilePage/Avatar"}},
      {"flags", {"MainPanel/Flag"}},
  };
  return routes;
}

class MenuLayout : public GameTest, public ::testing::WithParamInterface<Shape> {
 protected:
  render::RenderSystem* render = nullptr;
  ui::UiSystem* ui = nullptr;

  MenuLayout() {
    render::RenderConfig config;
    config.headless = true;
    render = &engine.AddSystem(render::RenderSystem::Create(config));
    engine.AddSystem(std::make_unique<ui::InputSystem>(engine));
    ui = &engine.AddSystem(std::make_unique<ui::UiSystem>(engine));
    engine.AddSystem(std::make_unique<AudioSystem>(engine, true));
    EXPECT_NE(ContentLibrary::Install(engine, std::make_unique<FolderSource>(TRIFRONT_SOURCE_DIR "/content")), nullptr);
    ui->SetScreenSize(GetParam().screen);
    ui->SetSafeAreaInsets(GetParam().safe);
  }

  void Tap(const std::string& path) {
    const SceneObject* o = engine.FindPath(kMenu + path);
    ASSERT_TRUE(o && o->ActiveInHierarchy()) << path << " is not shown";
    const auto* rt = ui::UiBehaviour::Find<ui::RectTransform>(*o);
    ASSERT_NE(rt, nullptr) << path;
    render::InputEvent e;
    e.pointerId = 1;
    e.position = rt->GetScreenRect().Center();
    e.type = render::InputEvent::Type::PointerDown;
    render->InjectEvent(e);
    e.type = render::InputEvent::Type::PointerUp;
    render->InjectEvent(e);
    Frames(30);  // past the panels' slides
  }

  // The faults of the screen now not seen before, each with where it was first seen.
  void Audit(const std::string& where, std::vector<std::string>& seen, std::string& report) {
    for (const std::string& f : ui::LayoutAudit::Run(*ui)) {
      if (std::find(seen.begin(), seen.end(), f) != seen.end()) continue;
      seen.push_back(f);
      report += "\n  " + f + "  (" + where + ")";
    }
  }
};

TEST_P(MenuLayout, EveryScreenFitsAndKeepsItsControlsApartAndInsideTheSafeArea) {
  std::vector<std::string> faults;
  std::string report;
  for (const Route& route : Routes()) {
    prefs.SetInt(keys::kIsOT, route.firstRun ? 0 : 1);
    prefs.SetInt(keys::kIsOT1, route.firstRun ? 0 : 1);
    prefs.SetInt(keys::kPoolEnvProgress, route.poolProgress);
    ASSERT_TRUE(engine.LoadSceneNow("MainMenu"));
    Frames(30);
    std::string where = route.name;
    Audit(where, faults, report);
    for (const std::string& tap : route.taps) {
      Tap(tap);
      if (HasFatalFailure()) return;
      where += " > " + tap;
      Audit(where, faults, report);
    }
  }
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << report;
}

// A phone's cutout sits on the left or the right in landscape and at the top in portrait.
INSTANTIATE_TEST_SUITE_P(Shapes, MenuLayout,
                         ::testing::Values(Shape{"16x9", {1920, 1080}, {}}, Shape{"4x3", {1600, 1200}, {}},
                                           Shape{"20x9_phone", {2400, 1080}, {110, 0, 110, 40}},
                                           Shape{"21x9", {2560, 1080}, {}}, Shape{"small_window", {1024, 768}, {}},
                                           Shape{"portrait_phone", {1080, 2400}, {0, 110, 0, 60}}),
                         [](const ::testing::TestParamInfo<Shape>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace trifront::testing

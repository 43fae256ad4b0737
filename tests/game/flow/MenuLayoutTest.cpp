// Every screen of the game's own main menu, reached by tapping through it as a player does,
// laid out at the shapes players have, with a camera cutout where phones have one: no
// control off the screen or outside the safe area, none overlapping another, no text cut
// off or running into its neighbours.

#include "game/flow/MenuScreens.h"
#include "platform/sdk/LocalAdMediation.h"
#include "platform/sdk/SdkOverlay.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

#include <functional>

#include <cmath>

namespace trifront::testing {
namespace {


// A way into the menu: the stored progress it needs, then the taps, checked after each.
struct Route {
  const char* name;
  std::vector<std::string> taps;  // under the menu's canvas
  int poolProgress = 1;
  bool firstRun = false;
  const char* scene = "MainMenu";
};

const std::vector<Route>& Routes() {
  static const std::vector<Route> routes = {
      {"consent", {}, 1, true, "Consent"},
      {"first run", {"FlagPanel/Flag3", "ProfilePanel/ProfilePage/Avatar"}, 1, true},
      {"settings", {"SettingsButton"}},
      {"quit question", {"MainPanel/Quit"}},
      {"campaign levels", {"MainPanel/Play", "ModePanel/Campaign", "EnvironmentPanel/Pool"}},
      {"campaign last page", {"MainPanel/Play", "ModePanel/Campaign", "EnvironmentPanel/Pool"}, 100},
      {"campaign middle page", {"MainPanel/Play", "ModePanel/Campaign", "EnvironmentPanel/Pool"}, 40},
      {"locked level", {"MainPanel/Play", "ModePanel/Campaign", "EnvironmentPanel/Pool", "LevelPanel/Page0/Level5"}},
      {"deathmatch", {"MainPanel/Play", "ModePanel/Deathmatch", "EnvironmentPanel/Pool", "DeathmatchLevelPanel/Page0/Level1"}},
      {"shop", {"MainPanel/Shop"}},
      {"loadout", {"MainPanel/Shop", "ShopPanel/LoadoutButton", "ShopPanel/Loadout/Slot2"}},
      {"profile", {"MainPanel/Avatar", "ProfilePanel/ProfilePage/Avatar"}},
      {"flags", {"MainPanel/Flag"}},
      {"profile flags", {"MainPanel/Avatar", "ProfilePanel/ProfilePage/Flag"}},
      {"achievements", {"MainPanel/Achievements"}},
      {"leaderboard", {"MainPanel/Leaderboard"}},
  };
  return routes;
}

class MenuLayout : public MenuScreens, public ::testing::WithParamInterface<Shape> {
 protected:
  MenuLayout() : MenuScreens(GetParam()) {}

  // Calls look(where) on every screen of every route, as the taps reach it.
  void EveryScreen(const std::function<void(const std::string&)>& look) {
    for (const Route& route : Routes()) {
      prefs.SetInt(keys::kIsOT, route.firstRun ? 0 : 1);
      prefs.SetInt(keys::kIsOT1, route.firstRun ? 0 : 1);
      prefs.SetInt(keys::kPoolEnvProgress, route.poolProgress);
      ASSERT_TRUE(engine.LoadSceneNow(route.scene));
      Frames(30);
      std::string where = route.name;
      look(where);
      for (const std::string& tap : route.taps) {
        Tap(tap);
        if (HasFatalFailure()) return;
        where += " > " + tap;
        look(where);
      }
    }
  }
};

TEST_P(MenuLayout, EveryScreenFitsAndKeepsItsControlsApartAndInsideTheSafeArea) {
  std::vector<std::string> faults;
  std::string report;
  EveryScreen([&](const std::string& where) { Audit(where, faults, report); });
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << report;
}

// The ad banner along the bottom is not the game's: whatever a menu screen draws in its own
// place (a control, a label, a picture) keeps a finger's breadth above the strip, so a tap
// meant for the menu never lands on the ad. Backdrops and panels that fill the screen are
// meant to run under it.
TEST_P(MenuLayout, NothingOnAScreenCrowdsTheAdBanner) {
  constexpr float kRoomUnits = 24;
  sdk.Ads().Initialise({"0123456789abcdef0123456789abcdef", false, true, AdPlatform::Google});
  std::vector<std::string> faults;
  std::string report;
  int screensWithBanner = 0;
  EveryScreen([&](const std::string& where) {
    const SceneObject* banner = sdk.Overlay() ? sdk.Overlay()->Banner() : nullptr;
    if (!banner || !banner->ActiveInHierarchy()) return;
    ++screensWithBanner;
    ui->BuildMesh();
    const auto& nodes = ui->LastLayout().Nodes();
    const auto strip = std::find_if(nodes.begin(), nodes.end(), [&](const ui::UiNode& n) { return n.object == banner; });
    ASSERT_NE(strip, nodes.end());
    const float room = kRoomUnits * strip->rect.Height() / SdkOverlay::kBannerHeight;
    const Vec2 screen = ui->ScreenSize();
    for (const ui::UiNode& n : nodes) {
      if (n.object == banner || n.object->IsChildOf(*banner) || n.graphic->FinalColor(n.alpha).a <= 0) continue;
      const auto* label = dynamic_cast<const ui::Text*>(n.graphic);
      const ui::ScreenRect drawn = label ? ui::LayoutAudit::Ink(*label, n.rect) : n.rect;
      if (drawn.Empty() || drawn.Width() * drawn.Height() > screen.x * screen.y / 2) continue;
      if (drawn.yMax > strip->rect.yMin - room) {
        const std::string fault = n.object->Path();
        if (std::find(faults.begin(), faults.end(), fault) != faults.end()) continue;
        faults.push_back(fault);
        report += fmt::format("\n  {} reaches {:.0f} px, the banner starts at {:.0f}  ({})", fault, drawn.yMax,
                              strip->rect.yMin, where);
      }
    }
  });
  EXPECT_GT(screensWithBanner, 0) << "the menu never showed the banner";
  EXPECT_TRUE(faults.empty()) << faults.size() << " too close:" << report;
}

// The chosen sensitivity reads as a choice, not as one more button to press: its plate is
// unlike the action buttons' beside it and on the main panel.
TEST_F(MenuScreens, TheChosenSensitivityLooksUnlikeTheActionButtons) {
  prefs.SetInt(keys::kSensivity, 1);
  LoadMenu();
  Tap("SettingsButton");
  const Color chosen = PlateOf("SettingsPanel/Card/Sensitivity1"), other = PlateOf("SettingsPanel/Card/Sensitivity0");
  const auto distance = [](const Color& a, const Color& b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
  };
  EXPECT_GT(distance(chosen, other), 0.2f);
  for (const char* action : {"SettingsPanel/Card/Close", "MainPanel/Play"}) {
    EXPECT_GT(distance(chosen, PlateOf(action)), 0.2f) << action;
  }
}

// A phone held upright shows the landscape layout whole, so its labels are smaller there: the
// game is played across.
INSTANTIATE_TEST_SUITE_P(Shapes, MenuLayout,
                         ::testing::ValuesIn(PlayerShapes()),
                         [](const ::testing::TestParamInfo<Shape>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace trifront::testing

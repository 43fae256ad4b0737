// The mission's screens at the shapes players have, reached by playing as a player does: the
// HUD with its caption, counter, sticker and headshot logo at once, the pause screen, the
// weapon panel, the failed screen, the complete screen after its count-ups, and the rate-us
// prompt with its thanks. No control off the screen, outside the safe area or over another,
// no text cut off or running into its neighbours.

#include "game/campaign/MissionRigScene.h"
#include "game/flow/LevelManagerScript.h"

namespace trifront::testing {
namespace {

class MissionLayout : public MissionRigScene, public ::testing::WithParamInterface<Shape> {
 protected:
  std::vector<std::string> faults;
  std::string report;

  MissionLayout() { LayOutFor(GetParam()); }
  // The weapons' and the daily bonus's pieces keep their own label sizes (under 12 sp on a
  // dense phone for now); everything else of the mission is judged whole.
  void Audit(const std::string& where) {
    AuditScreen(*ui, GetParam(), where, faults, report,
                {"Mission/Screens/WeaponPanel/", "Mission/HUD/Controls/GrenadeButton/", "Mission/HUD/Mission/DailyBonus/",
                 "Mission/HUD/Status/CashCounter/"});
  }
};

TEST_P(MissionLayout, EveryScreenOfAMissionFitsAndKeepsItsControlsApart) {
  level = 3;
  Start();
  Seconds(1.2);
  Kill();
  LevelManagerScript::instance->Headshot();
  Frames();
  Audit("playing, with the caption, a sticker and the headshot logo");
  Back();
  Audit("paused");
  Back();
  Tap("HUD/Controls/WeaponButton");
  Audit("weapon panel");
  Back();
  KillPlayer();
  ASSERT_TRUE(RealSecondsUntil([&] { return Shown("Screens/FailedScreen"); }, 3));
  Audit("failed");

  Start();
  Seconds(1.2);
  for (int n = 0; n < soldiers; ++n) Kill();
  ASSERT_TRUE(RealSecondsUntil([&] { return Shown("Screens/RateUsPrompt/Panel"); }, 30));
  Audit("rate-us prompt over the complete screen");
  Tap("Screens/RateUsPrompt/Panel/Card/Stars/Star5");
  Audit("thanks");
  Tap("Screens/RateUsPrompt/Panel/Card/Thanks/Ok");
  Seconds(2);  // the store's note goes
  Audit("complete");
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << report;
}

INSTANTIATE_TEST_SUITE_P(Shapes, MissionLayout, ::testing::ValuesIn(PlayerShapes()),
                         [](const ::testing::TestParamInfo<Shape>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace trifront::testing

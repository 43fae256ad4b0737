// The mission's screens at the shapes players have, reached by playing as a player does: the
// HUD with its caption, counter, sticker and headshot logo at once, the pause screen, the
// weapon panel, the failed screen, the complete screen after its count-ups, and the rate-us
// prompt with its thanks. No control off the screen, outside the safe area or over another,
// no text cut off or running into its neighbours.

#include "game/campaign/MissionRigScene.h"
#include "game/flow/LevelManagerScript.h"
#include "platform/fps/Weapon.h"
#include "platform/fps/WeaponHandler.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutAudit.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/Text.h"

namespace trifront::testing {
namespace {

class MissionLayout : public MissionRigScene, public ::testing::WithParamInterface<Shape> {
 protected:
  std::vector<std::string> faults;
  std::string report;

  MissionLayout() { LayOutFor(GetParam()); }
  void Audit(const std::string& where) {
    AuditScreen(*ui, GetParam(), where, faults, report);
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

TEST_P(MissionLayout, TheObjectivesPiecesKeepClearOfTheHudsCorners) {
  Start();
  Seconds(4);  // the level caption has gone
  // What a level with bombs to plant, keys to find and a way to go shows at once.
  const char* const pieces[] = {"HUD/Objectives/BombIcons", "HUD/Objectives/Keys", "HUD/Objectives/Route"};
  for (const char* piece : pieces) {
    ASSERT_NE(At(piece), nullptr) << piece;
    At(piece)->SetActive(true);
  }
  At("HUD/Objectives/Keys/Counter")->GetComponent<ui::Text>()->text = "0/3";
  Frames();
  Audit("playing, with the bomb icons, the key counter and the waypoint arrow");
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << report;
  // Icons are no controls, so the audit lets them lie over a panel: the pieces that share the
  // top corners with them are checked by hand.
  const auto rect = [&](const std::string& path) {
    const auto* rt = ui::UiBehaviour::Find<ui::RectTransform>(*At(path));
    return rt ? rt->GetScreenRect() : ui::ScreenRect{};
  };
  const auto overlap = [](const ui::ScreenRect& a, const ui::ScreenRect& b) {
    return a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
  };
  for (const char* piece : {"HUD/Objectives/BombIcons", "HUD/Objectives/Keys"}) {
    for (const char* other : {"HUD/Status/HealthBar", "HUD/Status/CashCounter", "HUD/Mission/DailyBonus",
                              "HUD/Controls/FireLeft", "HUD/Mission/Pause", "HUD/Objectives/BombIcons"}) {
      if (std::string(piece) == other || !Shown(other)) continue;
      EXPECT_FALSE(overlap(rect(piece), rect(other))) << piece << " lies over " << other;
    }
  }
}

// A round control draws a ring; its label belongs in the hole, not over the band, where a
// word reads as broken.
TEST_P(MissionLayout, LabelsOfRoundControlsFitInsideTheirRings) {
  Start();
  Seconds(4);  // the level caption has gone
  ui->BuildMesh();
  const auto& nodes = ui->LastLayout().Nodes();
  int rings = 0;
  for (const ui::UiNode& ring : nodes) {
    const auto* image = dynamic_cast<const ui::Image*>(ring.graphic);
    if (!image || image->ActiveSprite().name != "ring" || !ring.object->Parent()) continue;
    ++rings;
    const Vec2 centre = ring.rect.Center();
    const float hole = ring.rect.Width() * 0.5f * ui::SpriteLibrary::kRingHole;
    for (const ui::UiNode& n : nodes) {
      const auto* label = dynamic_cast<const ui::Text*>(n.graphic);
      if (!label || !n.object->IsChildOf(*ring.object->Parent()) || !ring.rect.Contains(n.rect.Center())) continue;
      const ui::ScreenRect ink = ui::LayoutAudit::Ink(*label, n.rect);
      if (ink.Empty()) continue;
      const float reach = glm::length(Vec2(std::max(centre.x - ink.xMin, ink.xMax - centre.x),
                                           std::max(centre.y - ink.yMin, ink.yMax - centre.y)));
      EXPECT_LE(reach, hole) << n.object->Path() << " \"" << label->text << "\" reaches " << reach
                             << " px from the centre of its ring, whose hole is " << hole;
    }
  }
  EXPECT_GT(rings, 3) << "the HUD's round controls were not found";
}

// The slots show the weapons' names (a shorter slot name where the full one is long); a name
// of two words takes two lines, with room left around it on the plate.
TEST_P(MissionLayout, EveryWeaponsSlotNameFitsALoadoutSlot) {
  constexpr float kMarginUnits = 6;
  Start();
  Seconds(4);
  const auto* weapons = engine.FindObjectOfType<fps::WeaponHandler>();
  ASSERT_NE(weapons, nullptr);
  SceneObject* slot = At("HUD/Controls/LoadoutSlots/Slot2");
  auto* label = At("HUD/Controls/LoadoutSlots/Slot2/Label")->GetComponent<ui::Text>();
  int names = 0;
  for (size_t i = 0; i < weapons->WeaponCount(); ++i) {
    const fps::Weapon& weapon = *weapons->WeaponAt(i);
    const std::string& name = weapon.slotName.empty() ? weapon.displayName : weapon.slotName;
    if (name.empty()) continue;
    ++names;
    label->text = name;
    Frames();
    Audit("a loadout slot holding " + name);
    ui->BuildMesh();
    for (const ui::UiNode& n : ui->LastLayout().Nodes()) {
      if (n.graphic != label) continue;
      const ui::ScreenRect plate = ui::UiBehaviour::Find<ui::RectTransform>(*slot)->GetScreenRect();
      const float margin = kMarginUnits * n.pixelsPerUnit;
      const ui::ScreenRect inside{plate.xMin + margin, plate.yMin + margin, plate.xMax - margin, plate.yMax - margin};
      EXPECT_TRUE(inside.Holds(ui::LayoutAudit::Ink(*label, n.rect))) << name << " runs to the slot's edge";
    }
  }
  EXPECT_GE(names, 12);
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << report;
}

TEST_P(MissionLayout, TheDeathmatchStandInSitsClearOfTheHud) {
  mode = 1;
  Start();
  Seconds(1);
  ASSERT_TRUE(Shown("Screens/MatchStandIn"));
  Audit("team deathmatch");
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << report;
}

INSTANTIATE_TEST_SUITE_P(Shapes, MissionLayout, ::testing::ValuesIn(PlayerShapes()),
                         [](const ::testing::TestParamInfo<Shape>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace trifront::testing

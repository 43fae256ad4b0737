// Objectives placed without references, as templates place them, find the HUD's pieces and
// their own level; the HUD's buttons act on the spot the player stands in.

#include "game/objectives/BombAdjuster.h"
#include "game/objectives/BombIconHolderScript.h"
#include "game/objectives/BombTriggerScript.h"
#include "game/objectives/KeyCollectionScript.h"
#include "game/objectives/NavigationManager.h"
#include "game/objectives/ObjectiveHud.h"
#include "game/objectives/ObjectivesFixture.h"
#include "game/objectives/TargetPassDetector.h"

namespace trifront::testing {
namespace {

// Volume() makes boxes 2 m wide, so the player's 0.6 m body touches one at a time: spot A spans x
// from -1 to 1, spot B from 9 to 11.
constexpr Vec3 kHudSpotA{0, 0, 0}, kHudSpotB{10, 0, 0}, kHudDetonation{0, 0, 10}, kHudKey{-10, 0, 0};

class ObjectiveHudTest : public ObjectivesTest {
 protected:
  ObjectHandle hudObject, icons[2], bombModels[2], keys, route;

  ObjectiveHudTest() {
    bombs = 2;
    // Start() runs this as the last step of building the scene, with the level root already there.
    // The handles above stay empty until then, so Hud() may be used only after Start().
    dress = [this](trifront::Scene& s, SceneObject& level) {
      SceneObject& h = s.CreateObject("ObjectiveHud");
      auto& hud = h.AddComponent<ObjectiveHud>();
      hud.plantUi = &Hidden(s, "Plant", &h);
      SceneObject& frame = s.CreateObject("Frame", hud.plantUi.Get());
      frame.AddComponent<ui::Image>();
      SceneObject& bar = s.CreateObject("Bar", &frame);
      hud.plantBar = &bar.AddComponent<ui::Image>();
      hud.detonateButton = &Hidden(s, "Detonate", &h);
      keys = &Hidden(s, "Keys", &h);
      hud.keysHolder = keys;
      hud.keyCounter = &keys->AddComponent<ui::Text>();
      hud.keyIcon = &keys->AddComponent<ui::Image>();
      route = &Hidden(s, "Route", &h);
      hud.routeHolder = route;
      hud.arrow = &s.CreateObject("Arrow", route.Get());
      hud.distance = &route->AddComponent<ui::Text>();
      hudObject = &h;

      SceneObject& strip = s.CreateObject("BombHolder");
      strip.SetTag(BombIconHolderScript::kTag);
      auto& holder = strip.AddComponent<BombIconHolderScript>();
      for (auto& icon : icons) {
        icon = &Hidden(s, "Icon", &strip);
        holder.bombIcons.push_back(icon);
      }

      // k moves on only once the model is handed to its spot, so bombModels[0] belongs to spot A
      // and bombModels[1] to spot B.
      int k = 0;
      for (const Vec3& where : {kHudSpotA, kHudSpotB}) {
        SceneObject& spot = Volume(s, "BombSpot", level, where);
        bombModels[k] = &Hidden(s, "Bomb", &level);
        auto& b = spot.AddComponent<BombAdjuster>();
        b.bomb = bombModels[k++];
        b.isMultiBomb = true;
      }
      SceneObject& detonation = Volume(s, "DetonationSpot", level, kHudDetonation);
      // Starts off, and no test here switches it on: the detonate button can come up at this place
      // only after the plants have activated it.
      detonation.SetActive(false);
      detonation.AddComponent<BombTriggerScript>();
      Volume(s, "Key", level, kHudKey).AddComponent<KeyCollectionScript>();
      SceneObject& waypoints = s.CreateObject("Route", &level);
      waypoints.AddComponent<NavigationManager>();
      for (int w = 0; w < 2; ++w) {
        Volume(s, "Waypoint", waypoints, {20, 0, static_cast<float>(w) * 10}).AddComponent<TargetPassDetector>();
      }
    };
  }
  ObjectiveHud& Hud() { return *hudObject->GetComponent<ObjectiveHud>(); }
  // The walk comes first because the plant UI shows only after physics has seen the player in the
  // spot. A failed ASSERT leaves just this helper; the calling test goes on.
  void PlantHere(const Vec3& where) {
    Walk(where);
    ASSERT_TRUE(Hud().plantUi->ActiveSelf());
    Hud().OnPlantDown();
    GameSeconds(5);
    Hud().OnPlantUp();
  }
};

TEST_F(ObjectiveHudTest, TheHudsButtonsPlantAndDetonateTheSpotsThePlayerStandsIn) {
  Start();
  EXPECT_TRUE(icons[0]->ActiveSelf());  // the strip counted the level's two spots
  EXPECT_TRUE(icons[1]->ActiveSelf());
  Hud().OnPlantDown();  // outside every spot: nothing to plant
  GameSeconds(5);
  Hud().OnPlantUp();
  EXPECT_FALSE(bombModels[0]->ActiveSelf());
  PlantHere(kHudSpotA);
  EXPECT_TRUE(bombModels[0]->ActiveSelf());
  EXPECT_FALSE(bombModels[1]->ActiveSelf());
  EXPECT_EQ(Handler().bombCounter, 1);
  // Walking out while holding lets the button go: the bar stops where the spot was left.
  Walk(kHudSpotB);
  // Two seconds here and four at the key make six, more than the five in which PlantHere() gets a
  // bomb in, so a hold that ran on outside the spot would show the model. No release is sent:
  // leaving has to end the hold.
  Hud().OnPlantDown();
  GameSeconds(2);
  Walk(kHudKey);
  GameSeconds(4);
  EXPECT_FALSE(bombModels[1]->ActiveSelf());
  PlantHere(kHudSpotB);
  EXPECT_TRUE(bombModels[1]->ActiveSelf());
  EXPECT_FALSE(icons[1]->ActiveSelf());
  Walk(kHudDetonation);
  ASSERT_TRUE(Hud().detonateButton->ActiveSelf());
  KillAll();
  // No frame passes before the next two checks, so the tap itself has to hide the button and clear
  // the bomb count.
  Hud().OnDetonate();
  EXPECT_FALSE(Hud().detonateButton->ActiveSelf());
  EXPECT_EQ(Placement().remainingBomb, 0);
  GameSeconds(10);
  EXPECT_EQ(CompleteShown(), 1);
}

TEST_F(ObjectiveHudTest, KeysAndTheRouteUseTheHudsCounterAndArrow) {
  Start();
  EXPECT_TRUE(keys->ActiveSelf());
  EXPECT_TRUE(route->ActiveSelf());
  EXPECT_EQ(Hud().keyCounter->text, "0/1");
  Walk(kHudKey);
  EXPECT_EQ(Hud().keyCounter->text, "1/1");
  auto& path = *NavigationManager::instance.Get();
  EXPECT_EQ(path.targets.size(), 2u);
  // From the key at (-10, 0, 0) to (20, 0, 10) is the root of 30² + 10². The first waypoint is
  // exactly 30 m away, so the label tells the two apart.
  EXPECT_EQ(Hud().distance->text, "32 m");  // to the last waypoint, the destination: 31.6 m
}

}  // namespace
}  // namespace trifront::testing

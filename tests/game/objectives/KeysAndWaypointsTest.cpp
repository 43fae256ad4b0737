// Keys to pick up, the waypoint route with its arrow and distance label, and the labels'
// rounding.

#include "game/objectives/ArrowPointer.h"
#include "game/objectives/DestinationDistanceCalculator.h"
#include "game/objectives/KeyCollectionScript.h"
#include "game/objectives/NavigationManager.h"
#include "game/objectives/ObjectivesFixture.h"
#include "game/objectives/TargetPassDetector.h"

#include <cmath>
#include <utility>

namespace trifront::testing {
namespace {

// A level with up to two keys that share one counter label and one icon. The values below are read
// when the mission starts, so a test changes them before Start.
class KeysTest : public ObjectivesTest {
 protected:
  // At most 2, the size of keyObjects.
  int keys = 2;
  bool keyInOtherLevel = false;  // a level not played, whose key names the same counter
  ObjectHandle counter, icon, keyObjects[2], crate;

  KeysTest() {
    dress = [this](trifront::Scene& s, SceneObject& level) {
      counter = &s.CreateObject("KeyCounter");
      // A text left over from the scene, which the start of the mission must replace with the real
      // total, "0/2" for two keys.
      counter->AddComponent<ui::Text>().text = "0/1";
      icon = &s.CreateObject("KeyIcon");
      icon->AddComponent<ui::Image>().sprite = {"key_empty"};
      for (int k = 0; k < keys; ++k) {
        SceneObject& key = Volume(s, "Key", level, {static_cast<float>(k) * 10, 0, 5});
        auto& c = key.AddComponent<KeyCollectionScript>();
        c.keysCounterTag = counter->GetComponent<ui::Text>();
        c.keyImage = icon->GetComponent<ui::Image>();
        c.pickKeySprite = {"key_taken"};
        keyObjects[k] = &key;
      }
      if (keyInOtherLevel) {
        // This level is inactive, so its key must stay out of the total although it names the same
        // label; counted in, it would make the reading "0/2".
        SceneObject& other = Hidden(s, "OtherLevel", level.Parent());
        auto& c = Volume(s, "Key", other, {0, 0, 30}).AddComponent<KeyCollectionScript>();
        c.keysCounterTag = counter->GetComponent<ui::Text>();
      }
      crate = &s.CreateObject("Crate", &level);
      crate->GetTransform().SetPosition({0, 0, -5});
      crate->AddComponent<BoxCollider>();
      // Kinematic, so it stays where the test puts it and physics doesn't carry it away from the
      // key.
      crate->AddComponent<Rigidbody>().isKinematic = true;
    };
  }
  std::string Counter() { return counter->GetComponent<ui::Text>()->text; }
};

TEST_F(KeysTest, EachKeyIsCountedOnceAndOnlyByThePlayer) {
  Start();
  EXPECT_EQ(Counter(), "0/2");
  crate->GetTransform().SetPosition({0, 0, 5});  // something else rolls into the key
  Frames(2);
  EXPECT_EQ(Counter(), "0/2");
  EXPECT_TRUE(keyObjects[0]->ActiveSelf());
  Walk({0, 0, 5});
  EXPECT_EQ(Counter(), "1/2");
  EXPECT_FALSE(keyObjects[0]->ActiveSelf());
  EXPECT_EQ(icon->GetComponent<ui::Image>()->sprite.name, "key_taken");
  // The same key met again (a second collider of the player's) takes nothing more.
  keyObjects[0]->GetComponent<KeyCollectionScript>()->OnTriggerEnter(*player->GetComponent<BoxCollider>());
  // Leaves and comes back to the place of the taken key, which is inactive by now and must not
  // count again.
  Walk({0, 0, -10});
  Walk({0, 0, 5});
  EXPECT_EQ(Counter(), "1/2");
  Walk({10, 0, 5});
  EXPECT_EQ(Counter(), "2/2");
}

TEST_F(KeysTest, ALevelsOneKeyReadsOneOfOne) {
  keys = 1;
  keyInOtherLevel = true;
  Start();
  EXPECT_EQ(Counter(), "0/1");
  Walk({0, 0, 5});
  EXPECT_EQ(Counter(), "1/1");
}

// A route of three waypoints 10 m apart in a row, with the destination 40 m ahead of the start.
// There are no soldiers, so nothing else goes on while the player walks.
class WaypointsTest : public ObjectivesTest {
 protected:
  static constexpr int kWaypoints = 3;
  ObjectHandle arrow, label, destination, waypoints[kWaypoints + 1];

  WaypointsTest() {
    soldiers = 0;
    dress = [this](trifront::Scene& s, SceneObject& level) {
      arrow = &s.CreateObject("Arrow");
      label = &s.CreateObject("Distance");
      label->AddComponent<ui::Text>();
      destination = &s.CreateObject("Destination", &level);
      destination->GetTransform().SetPosition({0, 0, 40});
      auto& route = level.AddComponent<NavigationManager>();
      route.arrow = arrow;
      route.disText = label->GetComponent<ui::Text>();
      route.destinationPoint = {destination};
      for (int k = 0; k <= kWaypoints; ++k) {
        // The last one is a fourth waypoint object beyond the route's three.
        SceneObject& w = Volume(s, "Waypoint", level, {static_cast<float>(k) * 10, 0, 10});
        w.AddComponent<TargetPassDetector>();
        // Only the first three join the route. The fourth has the same detector but is unknown to
        // the route, so passing it must change nothing.
        if (k < kWaypoints) route.targets.push_back(&w);
        waypoints[k] = &w;
      }
    };
  }
  NavigationManager& Route() { return *NavigationManager::instance.Get(); }
  // The arrow's turn about its z axis, as its rotation (0, 180, turn) says.
  bool ArrowTurned(float turn) {
    const Quat want = math::FromEuler({0, 180, turn});
    // A rotation and its negated quaternion are the same turn, hence the absolute value. The limit
    // of 0.9999 allows a difference of about 1.6 degrees.
    return std::abs(glm::dot(want, arrow->GetTransform().LocalRotation())) > 0.9999f;
  }
  std::string Distance() { return label->GetComponent<ui::Text>()->text; }
};

TEST_F(WaypointsTest, TheArrowPointsAtTheNextWaypointAndTheLabelReadsTheMetresLeft) {
  Start();
  Walk({0, 0, 0});
  EXPECT_EQ(Distance(), "40 m");
  EXPECT_TRUE(ArrowTurned(180));  // straight ahead
  Walk({0, 0, 2.8f});
  // The player is at 2.8, so 37.2 m are left of the 40 and the label rounds down.
  EXPECT_EQ(Distance(), "37 m");
  Walk({0, 0, 10});
  EXPECT_FALSE(waypoints[0]);
  EXPECT_EQ(Route().passTargerts, 1);
  // The second waypoint is at (10, 0, 10), so from here it lies straight ahead, and from the
  // origin below it lies as far to the right as ahead.
  Walk({10, 0, 0});
  EXPECT_TRUE(ArrowTurned(180));  // the second is ahead again from here
  Walk({0, 0, 0});
  EXPECT_TRUE(ArrowTurned(180 + 45));  // ahead and 45 degrees to the right
}

TEST_F(WaypointsTest, AfterTheLastWaypointTheArrowAndLabelStopAndAFourthChangesNothing) {
  Start();
  for (int k = 0; k < kWaypoints; ++k) Walk({static_cast<float>(k) * 10, 0, 10});
  EXPECT_EQ(Route().passTargerts, kWaypoints);
  const Quat turn = arrow->GetTransform().LocalRotation();
  const std::string distance = Distance();
  Walk({30, 0, 10});  // through the fourth object
  EXPECT_EQ(Route().passTargerts, kWaypoints);
  EXPECT_TRUE(waypoints[kWaypoints]);
  EXPECT_FALSE(waypoints[kWaypoints]->GetComponent<TargetPassDetector>()->isNext);
  // Far from the route, where both the direction and the distance would differ if either were
  // still being updated.
  Walk({-20, 0, -30});
  EXPECT_EQ(arrow->GetTransform().LocalRotation(), turn);
  EXPECT_EQ(Distance(), distance);
}

TEST_F(WaypointsTest, WaypointsPassedOutOfTurnCountOnceEach) {
  Start();
  // The count tells how many waypoints were passed, not which one is next, so the third waypoint
  // counts as 1 when it is met first.
  Walk({20, 0, 10});  // the third first
  EXPECT_EQ(Route().passTargerts, 1);
  Walk({20, 0, 0});
  Walk({20, 0, 10});
  EXPECT_EQ(Route().passTargerts, 1);
  Walk({0, 0, 10});
  Walk({10, 0, 10});
  EXPECT_EQ(Route().passTargerts, 3);
}

// The angle is 180 degrees for straight ahead and grows towards the right: a waypoint at (5, 0, 5)
// gives 225, which reads as up and right on the screen. Comparing directions instead of angles
// lets values a full turn apart pass as equal.
TEST(ArrowPointer, PointsUpForAWaypointAheadAndAroundTheDialForTheRest) {
  struct Case {
    Vec3 local;  // the waypoint in the player's space
    Vec2 onScreen;
  };
  const Case cases[] = {{{0, 0, 10}, {0, 1}}, {{10, 0, 0}, {1, 0}}, {{-10, 0, 0}, {-1, 0}}, {{0, 0, -10}, {0, -1}},
                        {{5, 0, 5}, {0.7071f, 0.7071f}}};
  for (const Case& c : cases) {
    const Quat turned = math::FromEuler({0, 180, NavigationManager::ArrowAngle(c.local)});
    const Vec2 d = ArrowPointer::Direction(turned);
    EXPECT_NEAR(d.x, c.onScreen.x, 1e-3f) << c.local.x << "," << c.local.z;
    EXPECT_NEAR(d.y, c.onScreen.y, 1e-3f) << c.local.x << "," << c.local.z;
  }
}

// A value exactly between two whole numbers goes to the even one, so 2.5 gives 2 while 3.5 gives
// 4. Rounding halves away from zero would give 3 for the first.
TEST(MetresLabels, RoundHalfWayValuesToTheEvenNumber) {
  const std::pair<float, int> cases[] = {{2.5f, 2}, {3.5f, 4}, {37.2f, 37}, {0.49f, 0}, {-0.4f, 0}, {99.5f, 100}};
  for (const auto& [metres, whole] : cases) EXPECT_EQ(RoundMetres(metres), whole) << metres;
}

TEST(MetresLabels, ALabelIsRewrittenOnlyWhenItsNumberChanges) {
  Engine engine;
  SceneObject& o = engine.CreateObject("Label");
  auto& text = o.AddComponent<ui::Text>();
  Handle<ui::Text> label;
  label = &text;
  MetresLabel shown;
  shown.Show(label, 12.2f);
  EXPECT_EQ(text.text, "12 m");
  // A foreign text in the label makes a rewrite visible. 11.9 rounds to the same 12 as before, so
  // the text stays; 2.5 rounds to 2, a new number, and replaces it.
  text.text = "edited";
  shown.Show(label, 11.9f);
  EXPECT_EQ(text.text, "edited");
  shown.Show(label, 2.5f);
  EXPECT_EQ(text.text, "2 m");
}

TEST_F(ObjectivesTest, TheDistanceBetweenTwoFixedPointsIsLabelled) {
  ObjectHandle label, end;
  // Set before Start, which builds the scene with it. It captures the local handles by reference,
  // so they are filled once Start has run.
  dress = [&](trifront::Scene& s, SceneObject& level) {
    label = &s.CreateObject("Distance");
    SceneObject& a = s.CreateObject("A", &level);
    end = &s.CreateObject("B", &level);
    end->GetTransform().SetPosition({3, 0, 2.5f});  // 3.905 m
    auto& c = level.AddComponent<DestinationDistanceCalculator>();
    c.startPoint = &a;
    c.endPoint = end;
    c.dis = &label->AddComponent<ui::Text>();
  };
  Start();
  EXPECT_EQ(label->GetComponent<ui::Text>()->text, "4 m");
  // With the sideways part gone the distance is exactly 2.5 m, which rounds to the even 2. The
  // change also shows that the label follows points that move later.
  end->GetTransform().SetPosition({0, 0, 2.5f});
  Frames();
  EXPECT_EQ(label->GetComponent<ui::Text>()->text, "2 m");
  EXPECT_TRUE(DestinationDistanceCalculator::instance.Get());
}

}  // namespace
}  // namespace trifront::testing

// What the computer player sees: soldiers in sight from the player's eyes, not those behind
// a wall, a head that shows over a wall when the chest does not, and the choice of whom to
// fight.

#include "AutopilotYard.h"
#include "game/autopilot/AutopilotPerception.h"

#include <gtest/gtest.h>

namespace trifront {
namespace {

AutopilotContact Contact(uint64_t id, float distance, bool visible) {
  AutopilotContact c;
  c.id = id;
  c.distance = distance;
  c.visible = visible;
  c.feet = {0, 0, distance};
  return c;
}

TEST(AutopilotPerception, FightsTheNearestInSightNotTheNearest) {
  struct Case {
    const char* what;
    std::vector<AutopilotContact> contacts;
    int chosen;
  } cases[] = {
      {"nobody", {}, -1},
      {"nobody in sight", {Contact(1, 5, false), Contact(2, 9, false)}, -1},
      {"the hidden one is nearer", {Contact(1, 4, false), Contact(2, 20, true)}, 1},
      {"two in sight", {Contact(1, 30, true), Contact(2, 12, true), Contact(3, 2, false)}, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(AutopilotPerception::ChooseTarget(c.contacts), c.chosen) << c.what;
  EXPECT_EQ(AutopilotPerception::Nearest(cases[2].contacts, {0, 0, 0}), 0);
  EXPECT_EQ(AutopilotPerception::Nearest({}, {0, 0, 0}), -1);
}

TEST(AutopilotPerception, SeesFromThePlayersEyesPastNoWall) {
  testing::AutopilotYard yard(2, false);
  // One soldier right behind a high wall, one farther off in the open.
  ASSERT_TRUE(yard.Load({0, 0, -12}, 0, {{{0, 0, -6}, {6, 3, 0.6f}}},
                        {{{0, 0, -4}, 180, 100}, {{16, 0, 10}, 180, 100}}));
  AutopilotPerception seen;
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(seen.Sense(yard.engine));
    yard.Step();
  }
  ASSERT_EQ(seen.Contacts().size(), 2u);
  const AutopilotBody& body = seen.Body();
  EXPECT_TRUE(body.alive);
  EXPECT_TRUE(body.hasWeapon);
  EXPECT_NEAR(body.eye.y - body.feet.y, 1.66f, 0.2f);
  const int target = AutopilotPerception::ChooseTarget(seen.Contacts());
  ASSERT_GE(target, 0);
  const AutopilotContact& chosen = seen.Contacts()[size_t(target)];
  EXPECT_GT(chosen.feet.x, 5) << "the soldier in the open, not the nearer one behind the wall";
  const int nearest = AutopilotPerception::Nearest(seen.Contacts(), body.feet);
  EXPECT_FALSE(seen.Contacts()[size_t(nearest)].visible);
}

TEST(AutopilotPerception, AWallUpToTheChestShowsTheHeadAlone) {
  struct Case {
    const char* what;
    float wall;  // metres high, a step in front of the soldier (its standing chest is 1.5 m up)
    bool visible, head, chest;
  } cases[] = {
      {"in the open", 0.2f, true, true, true},
      {"behind a wall to the chest", 1.7f, true, true, false},
      {"behind a high wall", 3, false, false, false},
  };
  for (const Case& c : cases) {
    testing::AutopilotYard yard(2, false);
    ASSERT_TRUE(yard.Load({0, 0, -10}, 0, {{{0, 0, 1}, {4, c.wall, 0.4f}}}, {{{0, 0, 2}, 180, 100}}));
    AutopilotPerception seen;
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(seen.Sense(yard.engine));
      yard.Step();
    }
    ASSERT_EQ(seen.Contacts().size(), 1u) << c.what;
    const AutopilotContact& soldier = seen.Contacts()[0];
    EXPECT_EQ(soldier.visible, c.visible) << c.what;
    EXPECT_EQ(soldier.visible && soldier.head, c.head) << c.what;
    EXPECT_EQ(soldier.chestSeen, c.chest) << c.what;
  }
}

}  // namespace
}  // namespace trifront

/*
 * Checks the hub through which the player's parts talk: activities that start and stop, values
 * that report changes, and activities started by name from content. An activity asks its
 * conditions first, and only a start that is granted changes its state and calls its listeners.
 * The tests use a bare hub without the other player components, so the rules seen here are the
 * hub's own.
 */
#include "fps/FpsFixture.h"
#include "platform/fps/PlayerEventHandler.h"

namespace trifront::testing {
namespace {

class PlayerEventHandlerTest : public FpsTest {
 protected:
  // Made anew for each test. The initialiser can use the engine because base classes are
  // constructed before members.
  fps::PlayerEventHandler& hub = Make("Player").AddComponent<fps::PlayerEventHandler>();
};

TEST_F(PlayerEventHandlerTest, AnActivityStartsOnceAndTellsItsListeners) {
  std::vector<std::string> heard;
  hub.Zoom.AddStartListener([&] { heard.push_back("start"); });
  hub.Zoom.AddStopListener([&] { heard.push_back("stop"); });
  EXPECT_TRUE(hub.Zoom.TryStart());
  // Starting what already runs is refused and stays silent, as is the second stop below; the
  // journal therefore holds one entry of each.
  EXPECT_FALSE(hub.Zoom.TryStart());
  EXPECT_TRUE(hub.Zoom.Active());
  EXPECT_TRUE(hub.Zoom.TryStop());
  EXPECT_FALSE(hub.Zoom.TryStop());
  EXPECT_EQ(heard, (std::vector<std::string>{"start", "stop"}));
}

TEST_F(PlayerEventHandlerTest, ARefusedStartChangesNothing) {
  bool allow = false;
  int starts = 0;
  // The condition is asked again at each start. It captures the flag by reference, so setting it
  // later opens the way.
  hub.Reload.AddStartCondition([&] { return allow; });
  hub.Reload.AddStartListener([&] { ++starts; });
  EXPECT_FALSE(hub.Reload.TryStart());
  EXPECT_FALSE(hub.Reload.Active());
  allow = true;
  EXPECT_TRUE(hub.Reload.TryStart());
  EXPECT_EQ(starts, 1);
}

TEST_F(PlayerEventHandlerTest, TheRulesBetweenActivities) {
  // One row: while "first" runs, "then" is tried. In every row the two exclude each other: either
  // "then" starts and ends "first", or it is refused and "first" goes on. Order matters: reloading
  // refuses the zoom, but a zoom gives way to a reload.
  struct Case {
    const char* first;
    const char* then;
    bool thenStarts;
    bool firstStillActive;
  };
  const Case cases[] = {
      {"Crouch", "Run", false, true},  {"Zoom", "Run", false, true},   {"Attack", "Run", false, true},
      {"Reload", "Run", false, true},  {"Run", "Crouch", true, false}, {"Run", "Zoom", true, false},
      {"Run", "Attack", true, false},  {"Reload", "Zoom", false, true}, {"Zoom", "Reload", true, false},
      {"Attack", "Reload", true, false},
  };
  for (const Case& c : cases) {
    // All rows share one hub, so anything left running would decide the next row.
    for (const char* name : {"Zoom", "Crouch", "Reload", "Attack", "Run", "Jump"}) hub.FindActivity(name)->ForceStop();
    ASSERT_TRUE(hub.FindActivity(c.first)->TryStart()) << c.first;
    EXPECT_EQ(hub.FindActivity(c.then)->TryStart(), c.thenStarts) << c.first << " then " << c.then;
    EXPECT_EQ(hub.FindActivity(c.first)->Active(), c.firstStillActive) << c.first << " then " << c.then;
  }
}

TEST_F(PlayerEventHandlerTest, ValuesTellOnlyOfChanges) {
  std::vector<std::string> names;
  hub.CurrentWeaponName.AddListener([&](const std::string& n) { names.push_back(n); });
  hub.CurrentWeaponName.Set("2Pistol");
  // Setting the same name again must not call the listener, or weapon changes would be handled
  // twice.
  hub.CurrentWeaponName.Set("2Pistol");
  hub.CurrentWeaponName.Set("3Shotgun");
  EXPECT_EQ(names, (std::vector<std::string>{"2Pistol", "3Shotgun"}));
}

TEST_F(PlayerEventHandlerTest, ContentStartsActivitiesByNameAndUnknownNamesAreReported) {
  LogCapture log;
  hub.Object().Send("StartActivity", std::string("Crouch"));
  EXPECT_TRUE(hub.Crouch.Active());
  // A name the hub does not know starts nothing and is logged as an error, so that a typing
  // mistake in content can be found.
  hub.Object().Send("StartActivity", std::string("Fly"));
  EXPECT_TRUE(log.ContainsError("no activity 'Fly'"));
}

}  // namespace
}  // namespace trifront::testing

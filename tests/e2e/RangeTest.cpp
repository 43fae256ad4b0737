// The shooting range played through the game's own input: the weapon key, the on-screen fire
// button, the shot counter in the profile, and the sniper's scope on the zoom button.

#include "e2e/GameRun.h"

namespace trifront::testing {
namespace {

class RangeTest : public GameRun {};

TEST_F(RangeTest, TheFireButtonFiresTheRifleAtItsRateAndEachShotIsCounted) {
  // 600 rounds a minute held for half a second: the shot at the press and five more.
  ExpectHeld(Play("key 5\n"
                  "wait 1\n"
                  "press PlayerHud/Controls/Fire\n"
                  "wait 0.5\n"
                  "release PlayerHud/Controls/Fire\n"
                  "wait 0.2\n" +
                      ExpectPref("BulletFired", "6"),
                  {"--scene", "Range"}));
}

TEST_F(RangeTest, TheZoomButtonPutsTheSnipersScopeUpAndTakesItDown) {
  ExpectHeld(Play("key 6\n"
                  "wait 1\n"
                  "expect-active PlayerHud/Scope false\n"
                  "click PlayerHud/Controls/Aim\n"
                  "wait 0.5\n"
                  "expect-active PlayerHud/Scope true\n"
                  "click PlayerHud/Controls/Aim\n"
                  "wait 0.3\n"
                  "expect-active PlayerHud/Scope false\n",
                  {"--scene", "Range"}));
}

}  // namespace
}  // namespace trifront::testing

/*
 * Checks how a menu button's upper and lower pictures alternate within their pairs, first by
 * direct calls and then by the passing of frames. Make builds the button anew with the frame time
 * a test asks for, and the test then sets the starting pictures itself.
 */
#include "game/GameTest.h"
#include "game/menus/BtnCampaignAnimationController.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

namespace trifront::testing {
namespace {

class BtnCampaignAnimationControllerTest : public GameTest {
 protected:
  ui::Image* upper = nullptr;
  ui::Image* lower = nullptr;

  // The object stays inactive until the pictures and the frame time are set, so the component
  // never becomes active half configured. The first two sprites are the upper pair, the last two
  // the lower.
  BtnCampaignAnimationController& Make(float frameSeconds) {
    SceneObject& o = EngineTest::Make("Campaign");
    o.SetActive(false);
    upper = &o.AddComponent<ui::Image>();
    lower = &EngineTest::Make("Below", &o).AddComponent<ui::Image>();
    auto& c = o.AddComponent<BtnCampaignAnimationController>();
    c.images = {SpriteRef{"a"}, SpriteRef{"b"}, SpriteRef{"c"}, SpriteRef{"d"}};
    c.uppperButtonImage = upper;
    c.lowerImage = lower;
    c.frameSeconds = frameSeconds;
    o.SetActive(true);
    return c;
  }
};

TEST_F(BtnCampaignAnimationControllerTest, EachSwapAlternatesItsPair) {
  auto& c = Make(0);
  upper->sprite = {"a"};
  c.UpperImages();
  EXPECT_EQ(upper->sprite.name, "b");
  c.UpperImages();
  EXPECT_EQ(upper->sprite.name, "a");
  lower->sprite = {"something else"};
  c.LowerImages();
  EXPECT_EQ(lower->sprite.name, "c") << "any other picture goes to the first of the pair";
  c.LowerImages();
  EXPECT_EQ(lower->sprite.name, "d");
}

TEST_F(BtnCampaignAnimationControllerTest, ItAnimatesItselfInRealTimeWhenGivenAFrameTime) {
  Make(0.25f);
  upper->sprite = {"a"};
  lower->sprite = {"c"};
  engine.GetTime().SetTimeScale(0);  // a paused game still animates its menu button
  Frames(14);  // 0.233 s
  EXPECT_EQ(upper->sprite.name, "a");
  // 16 frames are 0.267 s, just past the 0.25 s frame time, so each picture has swapped once.
  Frames(2);
  EXPECT_EQ(upper->sprite.name, "b");
  EXPECT_EQ(lower->sprite.name, "d");
}

}  // namespace
}  // namespace trifront::testing

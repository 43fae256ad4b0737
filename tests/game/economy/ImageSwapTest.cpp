/*
 * Tests a slideshow that shows each sprite for 3 s, turns the image black for 0.1 s and moves on,
 * starting over after the last. Its waits use real time, so a time scale of 0 does not stop it.
 */
#include "game/GameTest.h"
#include "game/economy/ImageSwap.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

namespace trifront::testing {
namespace {

class ImageSwapTest : public GameTest {
 protected:
  ImageSwap* swap = nullptr;
  ui::Image* image = nullptr;

  void Build(std::vector<SpriteRef> sprites) {
    SceneObject& o = Make("Slideshow");
    image = &o.AddComponent<ui::Image>();
    swap = &o.AddComponent<ImageSwap>();
    swap->image = image;
    swap->sprites = std::move(sprites);
    Frames();
  }
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
};

TEST_F(ImageSwapTest, BlinksBlackThenShowsTheNextSpriteRoundAndRoundAlsoWhilePaused) {
  Build({SpriteRef{"a"}, SpriteRef{"b"}, SpriteRef{"c"}});
  engine.GetTime().SetTimeScale(0);  // real time: menus run while a game is paused
  // Already the index of the next sprite, "b", while "a" is showing.
  EXPECT_EQ(swap->counter, 1);
  Seconds(2.9);
  EXPECT_EQ(image->color, (Color{1, 1, 1, 1}));
  // 3.05 s in all, the middle of the black phase from 3.0 to 3.1 s.
  Seconds(0.15);
  EXPECT_EQ(image->color, (Color{0, 0, 0, 1}));
  Seconds(0.1);
  EXPECT_EQ(image->color, (Color{1, 1, 1, 1}));
  EXPECT_EQ(image->sprite.name, "b");
  // Then every 3.1 s (3 s shown, 0.1 s black), give or take a frame for each wait.
  double shownAt = engine.GetTime().realTime;
  for (const char* name : {"c", "a", "b"}) {
    ASSERT_TRUE(FramesUntil([&] { return image->sprite.name == name; }, 400)) << name;
    const double now = engine.GetTime().realTime;
    // Two waits make up a round, each up to a frame late, and the half frame covers rounding.
    EXPECT_NEAR(now - shownAt, 3.1, 2.5 / 60) << name;
    shownAt = now;
  }
}

TEST_F(ImageSwapTest, NoSpritesIsReportedAndNothingRuns) {
  LogCapture log;
  Build({});
  Seconds(4);
  EXPECT_TRUE(log.ContainsError("no sprites"));
  EXPECT_EQ(image->color, (Color{1, 1, 1, 1}));
}

}  // namespace
}  // namespace trifront::testing

// The bar that mirrors a health text out of 100.

#include "game/GameTest.h"
#include "game/weapons/HealthBarUpdater.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

namespace trifront::testing {
namespace {

// The share is the number divided by 100 and held to 0..1, so "12.5" gives 0.125 and "250" gives
// 1. A result of -1 marks a text that is no finite number, which cannot be mistaken for a fill.
TEST(HealthBarUpdaterFillTest, ATextGivesItsShareOfAHundredHeldToTheBar) {
  struct Case {
    const char* text;
    float fill;
  };
  const Case cases[] = {
      {"50", 0.5f},  {"0", 0},       {"100", 1},       {"250", 1},      {"-20", 0},       {"12.5", 0.125f},
      {" 75 ", 0.75f}, {"+40", 0.4f}, {"", -1},         {"abc", -1},     {"50%", -1},      {"nan", -1},
      {"inf", -1},   {"1e400", -1},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(HealthBarUpdater::FillFor(c.text), c.fill) << '"' << c.text << '"';
}

class HealthBarUpdaterTest : public GameTest {};

TEST_F(HealthBarUpdaterTest, TheBarFollowsTheTextAndKeepsItsFillOnATextThatIsNoNumber) {
  auto& label = Make("Value").AddComponent<ui::Text>();
  SceneObject& fill = Make("Fill");
  auto& bar = fill.AddComponent<ui::Image>();
  // The updater sits on the same object as the image it fills; only the text has to be assigned.
  fill.AddComponent<HealthBarUpdater>().HeathBarText = &label;
  label.text = "80";
  Frames();
  EXPECT_FLOAT_EQ(bar.fillAmount, 0.8f);
  label.text = "35";
  Frames();
  EXPECT_FLOAT_EQ(bar.fillAmount, 0.35f);
  // The capture starts after the valid texts, so the single error counted belongs to "dead" alone.
  // Three frames with the same bad text show that it is not repeated.
  LogCapture log;
  label.text = "dead";
  Frames(3);
  EXPECT_FLOAT_EQ(bar.fillAmount, 0.35f);
  EXPECT_EQ(log.ErrorCount(), 1u) << "reported once, not every frame";
  EXPECT_TRUE(log.ContainsError("dead"));
}

}  // namespace
}  // namespace trifront::testing

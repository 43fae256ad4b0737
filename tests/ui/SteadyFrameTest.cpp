// A steady frame of the UI allocates nothing: layouts, texts and triangles keep their
// buffers, also while a finger drags a stick.

#include "ui/UiFixture.h"

#include "platform/ui/Button.h"
#include "platform/ui/OnScreenStick.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

#include "support/allocations/AllocationCounter.h"

namespace trifront::testing {
namespace {

// Fills the canvas with sliced buttons, rich text labels, filled bars and a stick, so that a
// counted frame exercises several kinds of mesh and text work.
class SteadyUi : public UiFixture {
 protected:
  SteadyUi() {
    for (int i = 0; i < 50; ++i) {
      // Five columns and ten rows; i / 5 is meant to drop its remainder. For i = 7 that is column
      // 2, row 1, at (0, -280).
      const Vec2 at{static_cast<float>(i % 5) * 300 - 600, static_cast<float>(i / 5) * 80 - 360};
      SceneObject& b = Widget("Button", at, {200, 60});
      b.AddComponent<ui::Button>();
      b.GetComponent<ui::Image>()->sprite.name = "rounded-rect";
      b.GetComponent<ui::Image>()->type = ui::ImageType::Sliced;
      Widget("Label", {0, 0}, {200, 60}, &b, false).AddComponent<ui::Text>().text = "<b>Go</b> " + std::to_string(i);
      auto& fill = *Widget("Bar", at + Vec2(0, 35), {200, 10}).GetComponent<ui::Image>();
      fill.type = ui::ImageType::Filled;
      fill.fillAmount = 0.5f;
    }
    SceneObject& stick = Widget("Stick", {-800, -400}, {200, 200});
    stick.AddComponent<ui::OnScreenStick>().handle = Widget("Knob", {0, 0}, {80, 80}, &stick).GetComponent<ui::RectTransform>();
  }

  long AllocationsOver(int frames, bool dragging) {
    // The centre of the stick in screen pixels: 960 - 800 = 160 across and 540 + 400 = 940 down.
    // It must follow the stick's position in the constructor.
    const Vec2 stick{160, 940};
    if (dragging) Down(stick);
    for (int i = 0; i < 5; ++i) {  // warm up: buffers grow once
      if (dragging) Move(stick + Vec2(static_cast<float>(i * 5), 0));
      Step();
    }
    AllocationCounter counter;
    for (int i = 0; i < frames; ++i) {
      // Changes the position from frame to frame so that the stick has real work to do while
      // allocations are counted.
      if (dragging) Move(stick + Vec2(static_cast<float>(i % 7) * 10, -30));
      Step();
    }
    return counter.Stop();
  }
};

TEST_F(SteadyUi, AFrameWithNothingChangingAllocatesNothing) {
  EXPECT_EQ(AllocationsOver(10, false), 0);
  // Guards against an empty result: a frame that draws nothing would also allocate nothing.
  EXPECT_GT(ui->Mesh().Size(), 1000u);
}

TEST_F(SteadyUi, AFrameWithAFingerDraggingTheStickAllocatesNothing) {
  EXPECT_EQ(AllocationsOver(10, true), 0);
  // The finger is never lifted, so the last offset of (20, -30) still holds the stick away from
  // its centre.
  EXPECT_NE(input->Vector("Move"), Vec2(0, 0));
}

TEST_F(SteadyUi, APlainLabelCountingAllocatesNothingOnceItsDigitsAreDrawn) {
  auto& counter = Widget("Counter", {0, 400}, {400, 80}, nullptr, false).AddComponent<ui::Text>();
  counter.supportRichText = false;
  counter.alignment = ui::TextAnchor::MiddleLeft;
  // Draws each digit in each of the six places beforehand, so the counted frames need no new
  // glyphs or longer buffers.
  for (char digit = '0'; digit <= '9'; ++digit) {
    counter.text = std::string(6, digit);
    Step();
  }
  AllocationCounter count;
  // Runs from 100000 to 102603, so the length stays at six characters. Strings that short fit
  // inside std::string itself in the common standard libraries, so the test's own to_string adds
  // nothing to the count.
  for (int n = 100000; n < 100000 + 20 * 137; n += 137) {
    counter.text = std::to_string(n);
    Step();
  }
  EXPECT_EQ(count.Stop(), 0);
}

}  // namespace
}  // namespace trifront::testing

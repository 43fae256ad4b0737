// Where touches go when the control under them does not want them: through a control that
// cannot be pressed, from a button to the swipe area around it once the touch drags, and the
// mouse wheel up to the first handler that scrolls.

#include "ui/UiFixture.h"
#include "ui/UiProbe.h"

#include "platform/ui/Button.h"
#include "platform/ui/PointerHandler.h"

namespace trifront::testing {
namespace {

using Strings = std::vector<std::string>;

// A handler that journals what reaches it, taking drags and the wheel when told to.
class TouchJournal : public Component, public ui::PointerHandler {
  TRIFRONT_COMPONENT(TouchJournal)
 public:
  bool drags = false, scrolls = false;
  std::vector<std::string> calls;

  bool TakesDrags() const override { return drags; }
  bool TakesScroll() const override { return scrolls; }
  void OnPointerDown(const ui::PointerEventData&) override { calls.push_back("down"); }
  void OnPointerUp(const ui::PointerEventData&) override { calls.push_back("up"); }
  void OnPointerClick(const ui::PointerEventData&) override { calls.push_back("click"); }
  void OnBeginDrag(const ui::PointerEventData&) override { calls.push_back("begin drag"); }
  void OnEndDrag(const ui::PointerEventData& e) override {
    // Records how far the touch is from where it was pressed, cut to whole pixels; left is
    // negative, so a swipe from 960 to 660 gives -300.
    calls.push_back("end drag " + std::to_string(static_cast<int>(e.position.x - e.pressPosition.x)));
  }
  void OnScroll(const ui::PointerEventData&, Vec2 steps) override {
    calls.push_back("scroll " + std::to_string(static_cast<int>(steps.y)));
  }
};

TRIFRONT_REGISTER(TouchJournal, Component) {}

class TouchPassing : public UiFixture {
 protected:
  // The area is initialised before the button because the button's widget is parented to it;
  // members initialise in declaration order, so keep area declared before button. Both are
  // centred, so kCentre lies over both.
  TouchPassing()
      : probe(engine.CreateObject("Probe").AddComponent<UiProbe>()),
        area(Widget("Area", {0, 0}, {1600, 800}).AddComponent<TouchJournal>()),
        button(Widget("Button", {0, 0}, {200, 100}, &area.Object()).AddComponent<ui::Button>()) {
    // Only click and release are bound, so a press leaves no entry in probe.calls.
    button.onClick.bindings.push_back(probe.Bind("Clicked"));
    button.onRelease.bindings.push_back(probe.Bind("Released"));
  }
  // The down, each move and the up get a frame of their own, so the UI sees a gradual drag: a
  // swipe by -300 moves in four steps of -75 pixels.
  void Swipe(Vec2 from, Vec2 by) {
    Down(from);
    Step();
    for (int i = 1; i <= 4; ++i) {
      Move(from + by * (static_cast<float>(i) / 4));
      Step();
    }
    Up(from + by);
    Step();
  }
  void Wheel(Vec2 at, float steps) {
    Inject(input::InputEvent::Type::Wheel, at, 0, {0, steps});
    Step();
  }

  UiProbe& probe;
  TouchJournal& area;
  ui::Button& button;
};

TEST_F(TouchPassing, ATapOnAControlThatCannotBePressedReachesWhatHoldsIt) {
  Tap(kCentre);
  EXPECT_EQ(probe.calls, (Strings{"released", "clicked"}));
  EXPECT_EQ(area.calls, Strings{});
  button.interactable = false;
  probe.calls.clear();
  Tap(kCentre);
  EXPECT_EQ(probe.calls, Strings{});
  EXPECT_EQ(area.calls, (Strings{"down", "up", "click"}));
}

TEST_F(TouchPassing, ASwipeStartedOnAButtonGoesToTheAreaThatTakesDrags) {
  area.drags = true;
  Swipe(kCentre, {-300, 0});
  EXPECT_EQ(probe.calls, Strings{"released"}) << "the button lets go without a click";
  // No "down" and no "click" appear: the press went to the button, and the area joins in only when
  // the drag begins.
  EXPECT_EQ(area.calls, (Strings{"begin drag", "up", "end drag -300"}));
}

TEST_F(TouchPassing, WithoutAnAreaThatTakesDragsTheButtonKeepsTheTouch) {
  // The touch ends at x 660, left of the button's span of 860 to 1060, so the release brings no
  // click.
  Swipe(kCentre, {-300, 0});
  EXPECT_EQ(probe.calls, Strings{"released"});
  EXPECT_EQ(area.calls, Strings{});
}

TEST_F(TouchPassing, TheWheelGoesToTheFirstHandlerAboveThatScrolls) {
  Wheel(kCentre, -1);
  EXPECT_EQ(area.calls, Strings{});
  area.scrolls = true;
  Wheel(kCentre, -1);
  // At x 1460 the pointer is off the button but still within the area, so this wheel event reaches
  // the area without climbing.
  Wheel(kCentre + Vec2(500, 0), 2);
  EXPECT_EQ(area.calls, (Strings{"scroll -1", "scroll 2"}));
  EXPECT_EQ(probe.calls, Strings{});
}

}  // namespace
}  // namespace trifront::testing

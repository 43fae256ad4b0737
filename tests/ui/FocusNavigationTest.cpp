/*
 * Drives keyboard and gamepad focus through injected input events and checks which control holds
 * it. Each press is queued as a down and an up event, then one step lets the UI handle both. Tests
 * read the result from the UI's focus, from the controls' own state and from the probe, whose log
 * shows which button was activated.
 */
#include "ui/UiFixture.h"
#include "ui/UiProbe.h"

#include "platform/input/ActionNames.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace trifront::testing {
namespace {

using Strings = std::vector<std::string>;
using input::InputEvent;

// Three buttons: Top left, Top right and Bottom in the middle, with the game's bindings.
class FocusNavigation : public UiFixture {
 protected:
  // The probe is bound before the body runs because MakeButton needs it, and because a reference
  // cannot be set later.
  FocusNavigation() : probe(engine.CreateObject("Probe").AddComponent<UiProbe>()) {
    topLeft = &MakeButton("TopLeft", {-300, 200}, "Clicked");
    topRight = &MakeButton("TopRight", {300, 200}, "Pressed");
    bottom = &MakeButton("Bottom", {0, -200}, "Released");
  }

  // Each button is given a different probe operation, so an entry in `calls` tells which one was
  // clicked.
  ui::Button& MakeButton(const std::string& name, Vec2 position, const std::string& operation) {
    auto& b = Widget(name, position, {200, 100}).AddComponent<ui::Button>();
    b.onClick.bindings.push_back(probe.Bind(operation));
    return b;
  }
  // Down and up arrive in the same step, so a press is never held across frames; modifiers apply
  // to both events.
  void Press(const std::string& key, unsigned modifiers = 0) {
    InputEvent e;
    e.type = InputEvent::Type::KeyDown;
    e.key = key;
    e.modifiers = modifiers;
    input->InjectEvent(e);
    e.type = InputEvent::Type::KeyUp;
    input->InjectEvent(e);
    Step();
  }
  void PadPress(input::PadButton b) {
    InputEvent e;
    e.type = InputEvent::Type::PadButtonDown;
    e.button = static_cast<int>(b);
    input->InjectEvent(e);
    e.type = InputEvent::Type::PadButtonUp;
    input->InjectEvent(e);
    Step();
  }
  ui::Selectable* Focused() { return ui->Focus().Focused(); }

  UiProbe& probe;
  ui::Button* topLeft = nullptr;
  ui::Button* topRight = nullptr;
  ui::Button* bottom = nullptr;
};

// Reading order goes by position, top row first and left to right: TopLeft, TopRight, Bottom. With
// nothing focused, Tab starts at the first.
TEST_F(FocusNavigation, TabWalksTheControlsInReadingOrderAndWraps) {
  EXPECT_EQ(Focused(), nullptr);
  Press("Tab");
  EXPECT_EQ(Focused(), topLeft);
  EXPECT_TRUE(topLeft->HasNavFocus());
  EXPECT_TRUE(topLeft->IsHighlighted()) << "focus shows as the highlight";
  Press("Tab");
  EXPECT_EQ(Focused(), topRight);
  EXPECT_FALSE(topLeft->HasNavFocus());
  Press("Tab");
  EXPECT_EQ(Focused(), bottom);
  Press("Tab");
  EXPECT_EQ(Focused(), topLeft);
  Press("Tab", InputEvent::kShift);
  EXPECT_EQ(Focused(), bottom) << "Shift+Tab goes back, wrapping";
}

TEST_F(FocusNavigation, TheFocusedControlIsFramedOverItsEdges) {
  ui->BuildMesh();
  // The count before any focus is the baseline; each quad of the frame adds six vertices, 24 in
  // all.
  const size_t unfocused = ui->Mesh().Size();
  Press("Tab");
  ui->BuildMesh();
  EXPECT_EQ(ui->Mesh().Size(), unfocused + 4 * 6) << "four quads around the control";
  // The frame is appended last, so the mesh's last vertex has its colour and the frame is drawn
  // over the control.
  const Color frame = ui->Mesh().Vertices().back().color;
  EXPECT_EQ(frame, ui::UiSystem::kFocusFrameColor);
}

TEST_F(FocusNavigation, ArrowsAndTheDpadMoveToTheNearestControlThatWay) {
  Press("Right");
  EXPECT_EQ(Focused(), topLeft) << "the first navigation focuses the first control";
  Press("Right");
  EXPECT_EQ(Focused(), topRight);
  Press("Right");
  EXPECT_EQ(Focused(), topRight) << "nothing further right: the focus stays";
  PadPress(input::PadButton::DpadDown);
  EXPECT_EQ(Focused(), bottom);
  // TopLeft's centre is 300 units left of Bottom's but 400 above it, and Left must not reach it.
  PadPress(input::PadButton::DpadLeft);
  EXPECT_EQ(Focused(), bottom);
  Press("Up");
  // The two upper buttons are equally far from Bottom, so either may win. The Left that follows
  // ends on TopLeft from both.
  EXPECT_TRUE(Focused() == topLeft || Focused() == topRight);
  Press("Left");
  EXPECT_EQ(Focused(), topLeft);
}

TEST_F(FocusNavigation, EnterAndPadAActivateTheFocusedControlOnly) {
  Press("Return");
  EXPECT_TRUE(probe.calls.empty()) << "nothing focused: nothing happens";
  Press("Tab");
  Press("Return");
  EXPECT_EQ(probe.calls, (Strings{"clicked"}));
  Press("Tab");
  PadPress(input::PadButton::A);
  EXPECT_EQ(probe.calls, (Strings{"clicked", "pressed"}));
  // The focus is still on TopRight here. The next press must drop it without a click, so the log
  // stays at two entries.
  topRight->interactable = false;
  PadPress(input::PadButton::A);
  EXPECT_EQ(Focused(), nullptr) << "a control that stops being interactable loses the focus";
  EXPECT_EQ(probe.calls.size(), 2u);
}

// Cover is made after TopRight and hides all of it, yet has no control of its own to focus. With
// Bottom inactive, Tab wraps from TopLeft back to itself.
TEST_F(FocusNavigation, CoveredAndInactiveControlsAreSkipped) {
  Widget("Cover", {300, 200}, {400, 300});  // over TopRight
  bottom->Object().SetActive(false);
  Press("Tab");
  EXPECT_EQ(Focused(), topLeft);
  Press("Tab");
  EXPECT_EQ(Focused(), topLeft) << "the only control that can take focus";
}

TEST_F(FocusNavigation, ASliderStepsAlongItsDirectionAndLetsTheOtherWayMoveTheFocus) {
  // With the upper buttons gone, the slider is first in Tab order and Bottom is the only control
  // to move to.
  topLeft->Object().SetActive(false);
  topRight->Object().SetActive(false);
  auto& slider = Widget("Volume", {0, 200}, {400, 60}).AddComponent<ui::Slider>();
  slider.value = 0.5f;
  Press("Tab");
  ASSERT_EQ(Focused(), &slider);
  Press("Right");
  // One press moves the value by 0.1, so one Right and two Lefts go from 0.5 to 0.6, 0.5 and 0.4.
  EXPECT_NEAR(slider.value, 0.6f, 1e-5f);
  Press("Left");
  Press("Left");
  EXPECT_NEAR(slider.value, 0.4f, 1e-5f);
  EXPECT_EQ(Focused(), &slider);
  Press("Down");
  EXPECT_EQ(Focused(), bottom) << "across a horizontal slider the focus moves";
}

TEST_F(FocusNavigation, ATouchDropsTheFocus) {
  Press("Tab");
  ASSERT_EQ(Focused(), topLeft);
  // A screen point near the lower left, away from all three buttons, so the focus is dropped
  // without another control being touched.
  Tap({100, 1000});
  EXPECT_EQ(Focused(), nullptr);
  EXPECT_FALSE(topLeft->IsHighlighted());
}

TEST_F(FocusNavigation, SubmitFlipsAToggleAndStartsEditingAFieldWhoseKeysThenType) {
  // Only the toggle and the field are left to focus, in that order from top to bottom.
  topLeft->Object().SetActive(false);
  topRight->Object().SetActive(false);
  bottom->Object().SetActive(false);
  auto& toggle = Widget("Sound", {0, 200}, {80, 80}).AddComponent<ui::Toggle>();
  auto& field = Widget("Name", {0, -200}, {400, 80}).AddComponent<ui::InputField>();
  Press("Tab");
  ASSERT_EQ(Focused(), &toggle);
  Press("Return");
  EXPECT_FALSE(toggle.isOn);
  Press("Tab");
  ASSERT_EQ(Focused(), &field);
  Press("Return");
  // The field's own focus means that it is being edited; it is separate from the navigation focus,
  // which the field already had before Return.
  EXPECT_TRUE(field.IsFocused());
  TypeText("Ann");
  // If this Tab navigated, it would wrap from the field, the last control, to the toggle. That is
  // why the toggle is the one checked below.
  Press("Tab");
  Step();
  EXPECT_EQ(field.text, "Ann");
  EXPECT_NE(Focused(), &toggle) << "keys type while editing, they do not navigate";
}

}  // namespace
}  // namespace trifront::testing

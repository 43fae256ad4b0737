/*
 * Drives buttons, toggles, sliders, input fields and on-screen controls with injected touches,
 * text and keys, then checks widget state and the events fired. Events are bound to a probe that
 * lists its calls in order, so many checks compare whole sequences. Tests step the engine between
 * a gesture and its check to have the input delivered. Touch points are screen pixels with y down,
 * while widget positions are canvas units with y up.
 */
#include "ui/UiFixture.h"
#include "ui/UiProbe.h"

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/OnScreenButton.h"
#include "platform/ui/OnScreenStick.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/TouchLookArea.h"

namespace trifront::testing {
namespace {

using Strings = std::vector<std::string>;

class WidgetEvents : public UiFixture {
 protected:
  WidgetEvents() : probe(engine.CreateObject("Probe").AddComponent<UiProbe>()) {}

  ui::Button& MakeButton(const std::string& name, Vec2 position) {
    auto& b = Widget(name, position, {200, 100}).AddComponent<ui::Button>();
    b.onClick.bindings.push_back(probe.Bind("Clicked"));
    b.onPress.bindings.push_back(probe.Bind("Pressed"));
    b.onRelease.bindings.push_back(probe.Bind("Released"));
    return b;
  }

  UiProbe& probe;
};

TEST_F(WidgetEvents, AButtonClickFiresPressReleaseAndClickInOrder) {
  MakeButton("Play", {0, 0});
  Tap(kCentre);
  EXPECT_EQ(probe.calls, (Strings{"pressed", "released", "clicked"}));
}

TEST_F(WidgetEvents, ARendererPlanningNoFramesGetsNoTrianglesYetTouchesStillFindTheirButtons) {
  render->SetFramePlanning(false);
  MakeButton("Play", {0, 0});
  Step();
  // The mesh stays empty, so the tap below has to find the button without it.
  EXPECT_EQ(ui->Mesh().Size(), 0u);
  Tap(kCentre);
  EXPECT_EQ(probe.calls, (Strings{"pressed", "released", "clicked"}));
  render->SetFramePlanning(true);
  Step();
  EXPECT_GT(ui->Mesh().Size(), 0u);
}

TEST_F(WidgetEvents, AChildLabelPassesTheTouchToItsButton) {
  ui::Button& b = MakeButton("Play", {0, 0});
  // The label gets no Image, but its Text lies over the button's centre, so the tap lands on the
  // label and has to climb to the parent.
  Widget("Label", {0, 0}, {100, 40}, &b.Object(), false).AddComponent<ui::Text>().text = "Play";
  Tap(kCentre);
  EXPECT_EQ(probe.calls, (Strings{"pressed", "released", "clicked"}));
}

TEST_F(WidgetEvents, ClicksAreRefusedWhenCoveredInactiveOrNotInteractable) {
  struct Case {
    const char* what;
    void (*arrange)(WidgetEvents&, ui::Button&);
  };
  const Case cases[] = {
      {"covered", [](WidgetEvents& t, ui::Button&) { t.Widget("Cover", {0, 0}, {400, 400}); }},
      {"inactive", [](WidgetEvents&, ui::Button& b) { b.Object().SetActive(false); }},
      {"not interactable", [](WidgetEvents&, ui::Button& b) { b.interactable = false; }},
      {"disabled", [](WidgetEvents&, ui::Button& b) { b.SetEnabled(false); }},
      {"locked group", [](WidgetEvents& t, ui::Button& b) {
         SceneObject& panel = t.Widget("Panel", {0, 0}, {1000, 1000}, nullptr, false);
         panel.AddComponent<ui::CanvasGroup>().interactable = false;
         b.Object().SetParent(&panel, false);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui::Button& b = MakeButton("Target", {0, 0});
    c.arrange(*this, b);
    probe.calls.clear();
    Tap(kCentre);
    EXPECT_EQ(probe.calls, Strings{});
    // Clearing the canvas keeps an old cover or button from taking the next case's tap. The walk
    // by index counts on the child list not shrinking until the Step below.
    for (size_t i = 0; i < canvas->ChildCount(); ++i) engine.Destroy(*canvas->Child(i));
    Step();
  }
}

TEST_F(WidgetEvents, AReleaseAwayFromTheButtonReleasesWithoutAClick) {
  MakeButton("Plant", {0, 0});
  Down(kCentre);
  Step();
  EXPECT_EQ(probe.calls, Strings{"pressed"});
  // x 1460 is past the button's right edge at 1060; the press was delivered a frame earlier, so
  // the button is already held.
  Move(kCentre + Vec2(500, 0));
  Up(kCentre + Vec2(500, 0));
  Step();
  EXPECT_EQ(probe.calls, (Strings{"pressed", "released"}));
}

TEST_F(WidgetEvents, HidingAHeldButtonReleasesIt) {
  ui::Button& b = MakeButton("Plant", {0, 0});
  Down(kCentre);
  Step();
  b.Object().SetActive(false);
  // Checked with no Step in between: SetActive itself has to fire the release.
  EXPECT_EQ(probe.calls, (Strings{"pressed", "released"}));
  Up(kCentre);
  Step();
  EXPECT_EQ(probe.calls, (Strings{"pressed", "released"})) << "the later up finds nothing held";
}

TEST_F(WidgetEvents, TheTintFollowsTheButtonState) {
  ui::Button& b = MakeButton("Play", {0, 0});
  auto* image = b.GetComponent<ui::Image>();
  Step();
  EXPECT_EQ(image->Tint(), b.normalColor);
  Down(kCentre);
  Step();
  EXPECT_EQ(image->Tint(), b.pressedColor);
  Up(kCentre);
  Step();
  b.interactable = false;
  Step();
  EXPECT_EQ(image->Tint(), b.disabledColor);
  EXPECT_NEAR(image->FinalColor(1).a, 0.5f, 1e-6f);
}

TEST_F(WidgetEvents, SeveralFingersWorkTheStickTheLookAreaAndFireAtOnce) {
  SceneObject& look = Widget("Look", {480, 0}, {960, 1080});
  look.AddComponent<ui::TouchLookArea>();
  SceneObject& stickObject = Widget("Stick", {-700, -300}, {300, 300});
  auto& stick = stickObject.AddComponent<ui::OnScreenStick>();
  stick.movementRange = 100;
  SceneObject& fire = Widget("Fire", {750, -350}, {150, 150});  // over the look area
  fire.AddComponent<ui::OnScreenButton>().control = "Fire";

  // Screen x is 960 plus the canvas x and screen y is 540 minus the canvas y, so the stick at
  // (-700, -300) is touched at (260, 840). lookAt is a spot on the look area clear of the fire
  // button.
  const Vec2 stickAt{260, 840}, lookAt{1300, 400}, fireAt{1710, 890};
  Down(stickAt, 1);
  Down(lookAt, 2);
  Down(fireAt, 3);
  Step();
  EXPECT_TRUE(input->Action("Fire"));
  EXPECT_TRUE(input->ActionDown("Fire"));

  // The pull is about 206 pixels against a range of 100, so it is held to length 1: roughly (0.24,
  // 0.97), with y turned to point up.
  Move(stickAt + Vec2(50, -200), 1);  // right and well past full tilt up
  Move(lookAt + Vec2(30, 0), 2);
  // Move measures from the finger's last position, so this sends (30, 10) after (30, 0); the two
  // add up within the frame to a look of (60, -10), with y flipped.
  Move(lookAt + Vec2(60, 10), 2);
  Step();
  const Vec2 move = input->Vector("Move");
  EXPECT_NEAR(glm::length(move), 1, 1e-4f);
  EXPECT_GT(move.y, 0.9f);
  EXPECT_GT(move.x, 0.2f);
  EXPECT_EQ(input->Vector("Look"), Vec2(60, -10));
  EXPECT_TRUE(input->Action("Fire"));
  EXPECT_FALSE(input->ActionDown("Fire"));

  Up(fireAt, 3);
  Step();
  EXPECT_FALSE(input->Action("Fire"));
  EXPECT_TRUE(input->ActionUp("Fire"));
  EXPECT_GT(input->Vector("Move").y, 0.9f) << "the stick is still held";
  EXPECT_EQ(input->Vector("Look"), Vec2(0, 0)) << "no drag this frame";
  Up(stickAt, 1);
  Up(lookAt, 2);
  Step();
  EXPECT_EQ(input->Vector("Move"), Vec2(0, 0));
}

TEST_F(WidgetEvents, AToggleClickFlipsItAndPassesTheState) {
  SceneObject& t = Widget("Sound", {0, 0}, {80, 80});
  SceneObject& check = Widget("Check", {0, 0}, {60, 60}, &t);
  auto& toggle = t.AddComponent<ui::Toggle>();
  toggle.graphic = check.GetComponent<ui::Image>();
  toggle.onValueChanged.bindings.push_back(probe.Bind("Flag"));
  // The toggle starts on, so the first tap turns it off. The tap falls on Check, the child on top,
  // and passes up to the toggle.
  Tap(kCentre);
  EXPECT_FALSE(toggle.isOn);
  Step();
  EXPECT_EQ(check.GetComponent<ui::Image>()->FadeAlpha(), 0);
  Tap(kCentre);
  EXPECT_EQ(probe.calls, (Strings{"flag false", "flag true"}));
  toggle.SetIsOn(true);
  EXPECT_EQ(probe.calls.size(), 2u) << "no change, no event";
}

TEST_F(WidgetEvents, ASliderFollowsTheTouchAndDrivesItsFill) {
  SceneObject& s = Widget("Zoom", {0, 0}, {400, 40});
  SceneObject& area = Widget("Fill Area", {0, 0}, {0, 0}, &s, false);
  // Anchors at the parent's corners with a zero size make the fill area exactly as large as the
  // slider.
  auto* art = area.GetComponent<ui::RectTransform>();
  art->anchorMin = {0, 0};
  art->anchorMax = {1, 1};
  SceneObject& fill = Widget("Fill", {0, 0}, {0, 0}, &area);
  auto& slider = s.AddComponent<ui::Slider>();
  slider.fillRect = fill.GetComponent<ui::RectTransform>();
  slider.minValue = 10;
  slider.maxValue = 60;
  slider.onValueChanged.bindings.push_back(probe.Bind("Amount"));
  Down({860, 540});  // a quarter along
  Step();
  // The slider spans x 760 to 1160, so 860 is (860 - 760) / 400 = 0.25 along, and 10 + 0.25 * 50 =
  // 22.5.
  EXPECT_NEAR(slider.value, 22.5f, 0.01f);
  Move({1160, 540});
  Step();
  EXPECT_NEAR(slider.value, 60, 0.01f);
  const auto r = fill.GetComponent<ui::RectTransform>()->GetScreenRect();
  EXPECT_NEAR(r.xMin, 760, 0.01f);
  EXPECT_NEAR(r.xMax, 1160, 0.01f);
  Up({1160, 540});
  Step();
  // The up at the same point as the last move changes nothing, so there is no third call; the
  // assert also guards the index below.
  ASSERT_EQ(probe.calls.size(), 2u);
  EXPECT_EQ(probe.calls[0], "amount 22.500000");
  slider.wholeNumbers = true;
  slider.SetValue(33.4f);
  EXPECT_EQ(slider.value, 33);
}

TEST_F(WidgetEvents, AnInputFieldTypesUpToItsLimitAndEndsOnReturn) {
  SceneObject& f = Widget("Name", {0, 0}, {400, 60});
  auto& text = Widget("Text", {0, 0}, {380, 50}, &f, false).AddComponent<ui::Text>();
  auto& hint = Widget("Hint", {0, 0}, {380, 50}, &f, false).AddComponent<ui::Text>();
  hint.text = "Your name";
  auto& field = f.AddComponent<ui::InputField>();
  field.textComponent = &text;
  field.placeholder = &hint;
  field.characterLimit = 5;
  field.onValueChanged.bindings.push_back(probe.Bind("Words"));
  // The binding's own argument is used instead of the field's text, so ending the edit journals
  // "done" rather than "Zo".
  field.onEndEdit.bindings.push_back(probe.Bind("Words", Value("done")));

  TypeText("ignored");  // not focused yet
  Tap(kCentre);
  ASSERT_TRUE(field.IsFocused());
  TypeText("Zoë");
  // "Zoë" already takes three of the five code points, so only "xy" still fits and the z is
  // dropped.
  TypeText("xyz");
  Step();
  EXPECT_EQ(field.text, "Zoëxy") << "five code points";
  EXPECT_EQ(text.text, "Zoëxy");
  EXPECT_FALSE(hint.Enabled());
  Key("R");
  Step();
  EXPECT_FALSE(input->Action("Reload")) << "keys type, they do not reload";
  Key("Backspace");
  Key("Backspace");
  // The three backspaces take y, x and then the whole ë; each fires onValueChanged even though
  // they share one frame.
  Key("Backspace");
  Key("Return");
  Step();
  EXPECT_FALSE(field.IsFocused());
  EXPECT_EQ(field.text, "Zo");
  EXPECT_EQ(probe.calls, (Strings{"words Zoë", "words Zoëxy", "words Zoëx", "words Zoë", "words Zo", "words done"}));
}

TEST_F(WidgetEvents, ATouchElsewhereEndsEditing) {
  SceneObject& f = Widget("Name", {0, 0}, {400, 60});
  auto& field = f.AddComponent<ui::InputField>();
  // With no argument of its own, the binding passes the field's text on.
  field.onEndEdit.bindings.push_back(probe.Bind("Words"));
  field.text = "Ann";
  Tap(kCentre);
  ASSERT_TRUE(field.IsFocused());
  Tap({100, 100});
  EXPECT_FALSE(field.IsFocused());
  EXPECT_EQ(probe.calls, Strings{"words Ann"});
}

TEST_F(WidgetEvents, AFieldThatSelectsAllOnFocusIsReplacedByWhatIsTyped) {
  SceneObject& f = Widget("Name", {0, 0}, {400, 60});
  auto& field = f.AddComponent<ui::InputField>();
  field.characterLimit = 20;
  field.selectAllOnFocus = true;
  field.text = "Guest_7848";
  Tap(kCentre);
  ASSERT_TRUE(field.IsAllSelected());
  TypeText("Night");
  TypeText(" Owl");
  Step();
  EXPECT_EQ(field.text, "Night Owl") << "the first text typed replaces, the next appends";
  EXPECT_FALSE(field.IsAllSelected());
  // Return gives up the focus, so the next tap focuses the field afresh and selects the text
  // again.
  Key("Return");
  Step();

  Tap(kCentre);  // selected again on the next tap
  ASSERT_TRUE(field.IsAllSelected());
  // One backspace clears all nine characters of "Night Owl" because the whole text is selected.
  Key("Backspace");
  Step();
  EXPECT_EQ(field.text, "");
  TypeText("Ann");
  Step();
  EXPECT_EQ(field.text, "Ann");

  field.selectAllOnFocus = false;
  Key("Return");
  Tap(kCentre);
  EXPECT_FALSE(field.IsAllSelected());
  // Without the selection, typed text is added at the end: "Ann" becomes "Anne".
  TypeText("e");
  Step();
  EXPECT_EQ(field.text, "Anne");
}

}  // namespace
}  // namespace trifront::testing

/*
 * Injects device events or on-screen control calls, steps the engine and reads the actions back as
 * holds, edges, axes and vectors. Device events wait for the next step, while on-screen controls
 * change an action at once. An edge lasts for one frame, so the tests step once to see it and once
 * more to see it gone. Most tests share the bindings set up in InputActions, and those that rebind
 * replace the whole set.
 */
#include "input/InputFixture.h"

#include "platform/engine/Log.h"

namespace trifront::testing {
namespace {

using input::InputEvent;
using input::PadAxis;
using input::PadButton;
using Type = InputEvent::Type;

// The bindings overlap on purpose: Tab is both a plain key and part of a chord, and Fire, Jump,
// Move and Look can each be driven from several devices.
class InputActions : public InputFixture {
 protected:
  InputActions() {
    Bind(R"({
      "Reload": { "bindings": ["Key R", "Pad X"] },
      "Jump": { "bindings": ["Key Space", "Pad A", "Touch Jump"] },
      "Fire": { "bindings": ["Mouse Left", "Pad RightTrigger", "Touch Fire"] },
      "Back": { "bindings": ["Key Escape"] },
      "NavigateNext": { "bindings": ["Key Tab"] },
      "NavigatePrevious": { "bindings": ["Key Shift+Tab"] },
      "Lean": { "type": "axis", "positive": ["Key E"], "negative": ["Key Q"], "bindings": ["Pad LeftX"], "deadZone": 0.25 },
      "Move": { "type": "vector", "up": ["Key W"], "down": ["Key S"], "left": ["Key A"], "right": ["Key D"],
                "bindings": ["Stick Left", "Touch Move"] },
      "Look": { "type": "delta", "bindings": ["Stick Right", "Mouse Motion", "Touch Look"], "stickSpeed": 600, "mouseScale": 0.5 },
      "Next": { "bindings": ["Mouse WheelUp"] }
    })");
  }
};

TEST_F(InputActions, KeysAndPadButtonsHoldActionsWithTheirEdges) {
  KeyDown("r");  // case ignored
  Step();
  EXPECT_TRUE(input->Action("Reload"));
  EXPECT_TRUE(input->ActionDown("Reload"));
  // No new event arrives before this step, so the hold must go on while the down edge ends.
  Step();
  EXPECT_TRUE(input->Action("Reload"));
  EXPECT_FALSE(input->ActionDown("Reload"));
  KeyUp("R");
  Pad(PadButton::A, true);
  Step();
  EXPECT_FALSE(input->Action("Reload"));
  EXPECT_TRUE(input->ActionUp("Reload"));
  EXPECT_TRUE(input->ActionDown("Jump"));
}

// The release arrives before the frame reads the press. Comparing only the held state at the
// frame's end would lose the tap, so both edges must be recorded from the events.
TEST_F(InputActions, ATapInsideOneFrameStillReadsAsDownAndUp) {
  KeyDown("Escape");
  KeyUp("Escape");
  Step();
  EXPECT_TRUE(input->ActionDown("Back"));
  EXPECT_TRUE(input->ActionUp("Back"));
  EXPECT_FALSE(input->Action("Back"));
}

TEST_F(InputActions, AnUnknownActionIsLoggedOnceAndReadsAsNothing) {
  LogCapture log;
  EXPECT_FALSE(input->Action("Fier"));
  // A second query of the same unknown name through another reader must not add a second log line.
  EXPECT_EQ(input->Vector("Fier"), Vec2(0, 0));
  EXPECT_TRUE(log.ContainsError("no action 'Fier'"));
  EXPECT_EQ(log.ErrorCount(), 1u);
}

TEST_F(InputActions, AChordNeedsItsModifierAndAPlainKeyIgnoresModifiers) {
  KeyDown("Tab");
  Step();
  EXPECT_TRUE(input->ActionDown("NavigateNext"));
  EXPECT_FALSE(input->ActionDown("NavigatePrevious"));
  KeyUp("Tab");
  KeyDown("Left Shift");
  KeyDown("Tab");
  Step();
  EXPECT_TRUE(input->ActionDown("NavigatePrevious"));
  // Shift+Tab drives both actions, since the plain Tab binding does not look at modifiers. Code
  // that reads both has to settle which one wins.
  EXPECT_TRUE(input->ActionDown("NavigateNext"));
  KeyUp("Left Shift");
  Step();
  EXPECT_FALSE(input->Action("NavigatePrevious")) << "let go of Shift: no longer the chord";
  EXPECT_TRUE(input->Action("NavigateNext"));
  KeyUp("Tab");
  // Left Shift has been let go here, so the chord can be met only through the modifier bits
  // carried by the Tab event.
  KeyDown("Tab", InputEvent::kShift);  // the modifier as the window reports it
  Step();
  EXPECT_TRUE(input->ActionDown("NavigatePrevious"));
}

TEST_F(InputActions, TriggersPastThePressPointHoldAButton) {
  Axis(PadAxis::RightTrigger, 0.3f);
  Step();
  EXPECT_FALSE(input->Action("Fire"));
  // A value far outside -1 to 1 has to be scaled before it is compared with the press point.
  Axis(PadAxis::RightTrigger, 32767);  // a raw SDL value
  Step();
  EXPECT_TRUE(input->ActionDown("Fire"));
  Step();
  EXPECT_TRUE(input->Action("Fire"));
  EXPECT_FALSE(input->ActionDown("Fire"));
}

TEST_F(InputActions, MouseButtonsAndTheWheelDriveButtons) {
  Send(Type::PointerDown, "", 1);
  Step();
  EXPECT_TRUE(input->ActionDown("Fire"));
  Send(Type::PointerUp, "", 1);
  InputEvent wheel;
  wheel.type = Type::Wheel;
  wheel.delta = {0, 1};
  input->InjectEvent(wheel);
  Step();
  EXPECT_TRUE(input->ActionUp("Fire"));
  EXPECT_TRUE(input->ActionDown("Next"));
  // The wheel has no release event, so one step must give both edges in the same frame.
  EXPECT_TRUE(input->ActionUp("Next")) << "a wheel step is a tap";
}

TEST_F(InputActions, AnAxisAddsKeysAndAPadAxisPastItsDeadZone) {
  KeyDown("E");
  Step();
  EXPECT_FLOAT_EQ(input->Axis("Lean"), 1);
  // An axis can also be read as a button: it goes down when the value leaves 0.
  EXPECT_TRUE(input->ActionDown("Lean"));
  KeyDown("Q");
  Step();
  EXPECT_FLOAT_EQ(input->Axis("Lean"), 0);
  // E and Q are both still held, but 1 - 1 = 0, so the action counts as let go.
  EXPECT_TRUE(input->ActionUp("Lean"));
  KeyUp("E");
  KeyUp("Q");
  Axis(PadAxis::LeftX, 0.2f);  // inside the dead zone
  Step();
  EXPECT_FLOAT_EQ(input->Axis("Lean"), 0);
  Axis(PadAxis::LeftX, -0.625f);  // (0.625 - 0.25) / 0.75 = 0.5
  Step();
  EXPECT_NEAR(input->Axis("Lean"), -0.5f, 1e-5f);
}

TEST_F(InputActions, TheMoveVectorMixesKeysAndStickAndNeverExceedsOne) {
  KeyDown("W");
  KeyDown("D");
  Step();
  // W and D together give (1, 1) with length 1.414; brought back to length 1, each part is 0.7071.
  // Without that, diagonal movement would be faster than straight.
  EXPECT_NEAR(input->Vector("Move").x, 0.7071f, 1e-3f);
  EXPECT_NEAR(input->Vector("Move").y, 0.7071f, 1e-3f);
  KeyUp("W");
  KeyUp("D");
  Axis(PadAxis::LeftY, -1.0f);  // the window: up is negative
  Step();
  EXPECT_NEAR(input->Vector("Move").y, 1, 1e-4f);
  Axis(PadAxis::LeftY, -0.1f);  // inside the dead zone
  Step();
  EXPECT_EQ(input->Vector("Move"), Vec2(0, 0));
  EXPECT_FALSE(input->Action("Move"));
}

TEST_F(InputActions, LookAddsStickSpeedAndScaledMouseMotionForOneFrame) {
  Axis(PadAxis::RightX, 1.0f);
  InputEvent motion;
  motion.type = Type::PointerMove;
  motion.pointerId = 0;
  motion.delta = {10, 4};  // the window: +y down
  input->InjectEvent(motion);
  motion.pointerId = 1;  // a finger is a touch, not the mouse
  input->InjectEvent(motion);
  Step();
  // The stick gives 600 / 60 = 10 for one frame and the mouse 10 * 0.5 = 5, together 15. Counting
  // the finger's motion as well would make it 20. Vertically the stick adds nothing and the mouse
  // gives -(4 * 0.5) = -2.
  EXPECT_NEAR(input->Vector("Look").x, 600.0f / 60 + 5, 0.01f);
  EXPECT_NEAR(input->Vector("Look").y, -2, 1e-4f);
  Axis(PadAxis::RightX, 0);
  Step();
  EXPECT_EQ(input->Vector("Look"), Vec2(0, 0));
}

TEST_F(InputActions, OnScreenControlsDriveTheActionsThatBindThem) {
  Step();
  input->PressControl("Fire");
  input->PressControl("Fire");  // a second finger
  EXPECT_TRUE(input->ActionDown("Fire")) << "at once, as the UI routes touches after the input phase";
  input->SetControlVector("Move", {0, 0.5f});
  input->AddControlDelta("Look", {3, 4});
  EXPECT_EQ(input->Vector("Move"), Vec2(0, 0.5f));
  EXPECT_EQ(input->Vector("Look"), Vec2(3, 4));
  Step();
  EXPECT_EQ(input->Vector("Look"), Vec2(0, 0)) << "a drag lasts one frame";
  EXPECT_EQ(input->Vector("Move"), Vec2(0, 0.5f)) << "a stick stays where it is";
  // Two presses need two releases: the first leaves one finger on the control and the action held,
  // the second ends it.
  input->ReleaseControl("Fire");
  EXPECT_TRUE(input->Action("Fire"));
  input->ReleaseControl("Fire");
  EXPECT_FALSE(input->Action("Fire"));
  EXPECT_TRUE(input->ActionUp("Fire"));
}

TEST_F(InputActions, AnUnboundOnScreenControlIsLoggedOnce) {
  LogCapture log;
  input->PressControl("Fier");
  // Press and release both name the unbound control, yet only one error may be logged.
  input->ReleaseControl("Fier");
  EXPECT_TRUE(log.ContainsError("on-screen control 'Fier' drives no action"));
  EXPECT_EQ(log.ErrorCount(), 1u);
}

TEST_F(InputActions, KeysDriveNothingWhileTextIsEnteredAndAreNotStuckAfterwards) {
  KeyDown("R");
  Step();
  input->SetTextEntry(true);
  // The release must be noted during text entry, or R would still count as held when entry ends.
  KeyUp("R");
  KeyDown("Space");
  Step();
  EXPECT_FALSE(input->Action("Reload"));
  EXPECT_FALSE(input->Action("Jump"));
  input->SetTextEntry(false);
  Step();
  // Space went down during text entry and has not come up, and even so it must not start a jump
  // afterwards.
  EXPECT_FALSE(input->Action("Jump"));
}

TEST_F(InputActions, KeysHeldWhenTheWindowLosesTheFocusAreLetGo) {
  KeyDown("R");
  Send(Type::PointerDown, "", 1);
  Step();
  ASSERT_TRUE(input->Action("Reload"));
  ASSERT_TRUE(input->Action("Fire"));
  // Key and button releases may go to another window from here on, so the loss of focus itself has
  // to end the holds.
  Send(Type::FocusLost);
  Step();
  EXPECT_TRUE(input->ActionUp("Reload"));
  EXPECT_FALSE(input->Action("Fire"));
}

// A finger may stay on a control while the bindings change, so the hold has to outlive the set it
// was made under.
TEST_F(InputActions, RebindingKeepsOnScreenHolds) {
  input->PressControl("Jump");
  Bind(R"({ "Jump": { "bindings": ["Touch Jump"] } })");
  Step();
  EXPECT_TRUE(input->Action("Jump"));
}

TEST_F(InputActions, AnActionReadsTheSameByIdAsByName) {
  KeyDown("R");
  KeyDown("W");
  KeyDown("E");
  Step();
  // The first delta is used up by the next step and the second is added after it, so Look must
  // read (3, 4) and not (6, 8).
  input->AddControlDelta("Look", {3, 4});
  KeyUp("R");
  Step();
  input->AddControlDelta("Look", {3, 4});
  input->SetControlVector("Move", {0.5f, 0});
  for (const char* name : {"Reload", "Jump", "Lean", "Move", "Look"}) {
    const input::ActionId id = input->Id(name);
    // A valid index matters here: two lookups that both found nothing would also agree and prove
    // nothing.
    ASSERT_GE(id.index, 0) << name;
    EXPECT_EQ(input->Action(id), input->Action(name)) << name;
    EXPECT_EQ(input->ActionDown(id), input->ActionDown(name)) << name;
    EXPECT_EQ(input->ActionUp(id), input->ActionUp(name)) << name;
    EXPECT_EQ(input->Vector(id), input->Vector(name)) << name;
  }
  EXPECT_TRUE(input->ActionUp(input->Id("Reload")));
  EXPECT_EQ(input->Vector(input->Id("Look")), Vec2(3, 4));
}

TEST_F(InputActions, AnIdOfNoActionReadsAsNothingWithoutALogLine) {
  LogCapture log;
  // Covers an id looked up from an unknown name, a default id and an index past the end of the
  // actions. Looking up the unknown name must stay silent too.
  for (const input::ActionId id : {input->Id("Fier"), input::ActionId{}, input::ActionId{1000}}) {
    EXPECT_FALSE(input->Action(id));
    EXPECT_FALSE(input->ActionDown(id));
    EXPECT_FALSE(input->ActionUp(id));
    EXPECT_EQ(input->Vector(id), Vec2(0, 0));
  }
  EXPECT_EQ(log.ErrorCount(), 0u);
}

TEST_F(InputActions, RebindingChangesTheVersionIdsBelongTo) {
  const unsigned before = input->BindingsVersion();
  Bind(R"({ "Jump": { "bindings": ["Key Space"] } })");
  // A caller that keeps ids can compare this number and look them up again when it changes, as an
  // old index may no longer fit the new set.
  EXPECT_NE(input->BindingsVersion(), before);
  KeyDown("Space");
  Step();
  EXPECT_TRUE(input->Action(input->Id("Jump")));
  EXPECT_LT(input->Id("Reload").index, 0) << "no longer bound";
}

// Uses the plain fixture without any bindings, so raw events must reach FrameEvents even when no
// action wants them. Quit is delivered like the others and also sets the engine's quit request.
TEST_F(InputFixture, DeliversInjectedEventsForOneFrameAndQuitsOnQuit) {
  InputEvent key;
  key.type = Type::KeyDown;
  key.key = "Escape";
  InputEvent quit;
  quit.type = Type::Quit;
  input->InjectEvent(key);
  input->InjectEvent(quit);
  EXPECT_TRUE(input->FrameEvents().empty());  // not before the next frame
  Step();
  ASSERT_EQ(input->FrameEvents().size(), 2u);
  EXPECT_EQ(input->FrameEvents()[0].key, "Escape");
  EXPECT_TRUE(engine.QuitRequested());
  Step();
  EXPECT_TRUE(input->FrameEvents().empty());
}

}  // namespace
}  // namespace trifront::testing

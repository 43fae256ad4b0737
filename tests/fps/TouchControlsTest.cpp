/*
 * Plays fingers, keys, a gamepad and window focus against the touch controls and checks what
 * reaches the player's hub. Tests inject events, which wait until Step runs one frame; in that
 * frame the stick and look areas turn them into named controls and the player's input passes those
 * on to the hub. Several events injected before one Step therefore count as one frame's input.
 * Touches also share a table of last positions, from which each finger's movement is worked out.
 */
#include "platform/engine/PrefsStore.h"
#include "platform/fps/MoveStick.h"
#include "platform/fps/PlayerEventHandler.h"
#include "platform/fps/PlayerInput.h"
#include "platform/fps/TouchControls.h"
#include "platform/fps/TouchLook.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

#include <gtest/gtest.h>

namespace trifront::testing {
namespace {

// The touch controls on a 1920x1080 canvas, with the player's hub and input behind them.
class TouchControlsTest : public ::testing::Test {
 protected:
  TouchControlsTest() {
    render::RenderConfig config;
    config.headless = true;
    render = &engine.AddSystem(render::RenderSystem::Create(config));
    input::InputSystem& in = engine.AddSystem(std::make_unique<input::InputSystem>(engine));
    in.SetBindings(Bindings());
    inputSystem = &in;
    engine.AddSystem(std::make_unique<ui::UiSystem>(engine));
    engine.SetService<PrefsStore>(&prefs);
    // The scene's loader builds nothing; it is there because Widget creates its objects in the
    // active scene.
    engine.RegisterScene({"Touch", 0, [](Scene&) { return true; }});
    engine.LoadSceneNow("Touch");
    canvas = &engine.CreateObject("Canvas");
    canvas->AddComponent<ui::Canvas>();
    canvas->AddComponent<ui::CanvasScaler>();
    controls = &Widget("Controls", {0, 0}, {0, 0}, canvas, false);
    auto* full = controls->GetComponent<ui::RectTransform>();
    // Anchored to all four corners with no size of its own, the container fills the canvas. Places
    // inside it count from the centre: an area at -480 and 960 wide spans 0 to 960 on screen, and
    // its twin at +480 spans 960 to 1920. The tests' thumb at x = 300 and finger at x = 1400 land
    // in one each.
    full->anchorMin = {0, 0};
    full->anchorMax = {1, 1};
    controls->AddComponent<ui::CanvasGroup>();
    touchControls = &controls->AddComponent<fps::TouchControls>();
    // The left half moves, the right half looks.
    SceneObject& moveArea = Widget("MoveArea", {-480, 0}, {960, 1080}, controls);
    SceneObject& base = Widget("Base", {0, 0}, {220, 220}, &moveArea);
    SceneObject& knob = Widget("Knob", {0, 0}, {90, 90}, &base);
    stick = &moveArea.AddComponent<fps::MoveStick>();
    stick->stickBase = base.GetComponent<ui::RectTransform>();
    stick->knob = knob.GetComponent<ui::RectTransform>();
    stick->OnCreate();  // take the base's fields, set after it was made
    look = &Widget("LookArea", {480, 0}, {960, 1080}, controls).AddComponent<fps::TouchLook>();
    SceneObject& player = engine.CreateObject("Player");
    hub = &player.AddComponent<fps::PlayerEventHandler>();
    input = &player.AddComponent<fps::PlayerInput>();
    // One frame before any test, so that the components have started and the layout is in place
    // when the first touch lands.
    Step();
  }

  // The player's touch actions, as config.json binds them.
  static input::InputBindings Bindings() {
    // A touch binding names a control and not a key or axis, so the string must match the one the
    // on-screen control writes to.
    auto touch = [](const char* control) {
      input::Binding b;
      b.device = input::Binding::Device::Touch;
      b.name = control;
      return b;
    };
    input::InputBindings bindings;
    bindings.actions.push_back({"Move", input::ActionKind::Vector, {touch("Move")}});
    bindings.actions.push_back({"Turn", input::ActionKind::Delta, {touch("Turn")}});
    bindings.actions.push_back({"Run", input::ActionKind::Button, {touch("Run")}});
    input::Binding stick;
    stick.device = input::Binding::Device::Stick;
    stick.code = static_cast<int>(input::Stick::Right);
    input::ActionSpec look{"Look", input::ActionKind::Delta, {stick}};
    // The right stick test's numbers rest on this dead zone; changing it changes the tilt that
    // counts as half way.
    look.deadZone = 0.2f;
    look.stickSpeed = 900;
    bindings.actions.push_back(look);
    return bindings;
  }

  SceneObject& Widget(const std::string& name, Vec2 at, Vec2 size, SceneObject* parent, bool image = true) {
    SceneObject& o = engine.ActiveScene()->CreateObject(name, parent);
    auto& rt = o.AddComponent<ui::RectTransform>();
    rt.anchoredPosition = at;
    rt.sizeDelta = size;
    // Fully transparent, since the test needs the widget to be touched and not seen; the container
    // goes without one.
    if (image) o.AddComponent<ui::Image>().color.a = 0;
    return o;
  }
  void Touch(input::InputEvent::Type type, Vec2 at, int finger) {
    input::InputEvent e;
    e.type = type;
    e.pointerId = finger;
    e.position = at;
    // The movement since this finger's last event, whatever its type. A first press is measured
    // from the origin, so its delta is large and means nothing as a drag.
    e.delta = at - last[static_cast<size_t>(finger)];
    last[static_cast<size_t>(finger)] = at;
    inputSystem->InjectEvent(e);
  }
  void Down(Vec2 at, int finger) { Touch(input::InputEvent::Type::PointerDown, at, finger); }
  void Drag(Vec2 at, int finger) { Touch(input::InputEvent::Type::PointerMove, at, finger); }
  void Up(Vec2 at, int finger) { Touch(input::InputEvent::Type::PointerUp, at, finger); }
  void Step() {
    engine.Step(1.0 / 60);
    // Polled after the frame, so the checks that follow see the hub with this frame's input
    // already in it.
    hub->Poll();
  }

  Engine engine;
  PrefsStore prefs;
  render::RenderSystem* render = nullptr;
  input::InputSystem* inputSystem = nullptr;
  SceneObject* canvas = nullptr;
  SceneObject* controls = nullptr;
  fps::TouchControls* touchControls = nullptr;
  fps::MoveStick* stick = nullptr;
  fps::TouchLook* look = nullptr;
  fps::PlayerEventHandler* hub = nullptr;
  fps::PlayerInput* input = nullptr;
  // Indexed by finger number, so tests may use fingers 0 to 7.
  std::array<Vec2, 8> last{};
};

TEST_F(TouchControlsTest, TwoTouchesMoveAndLookAtOnce) {
  const Vec2 thumb{300, 800}, finger{1400, 500};
  Down(thumb, 1);
  Down(finger, 2);
  Step();
  EXPECT_EQ(hub->moveInput, Vec2(0, 0)) << "the floating base came to the thumb";
  // Screen y grows downward, so a drag of -80 has to arrive as a positive moveInput.y.
  Drag(thumb + Vec2(0, -80), 1);   // up the screen: forward
  Drag(finger + Vec2(40, 0), 2);   // right
  // Both drags fall in the same frame and must add up: 40 and then 60 more make the 100 expected
  // below. Keeping just the last event would give 60.
  Drag(finger + Vec2(100, 0), 2);
  Step();
  EXPECT_NEAR(hub->moveInput.y, 80 / stick->movementRange, 0.02f);
  EXPECT_NEAR(hub->moveInput.x, 0, 1e-3f);
  EXPECT_NEAR(hub->lookInput.x, 100 * look->sensitivity.x, 1e-3f);
  EXPECT_FLOAT_EQ(hub->lookInput.y, 0);
  // The look finger rests: no turn, the thumb still walks.
  Step();
  // Looking is a movement and ends with the frame, while the stick is a position and holds until
  // the thumb lifts.
  EXPECT_FLOAT_EQ(hub->lookInput.x, 0);
  EXPECT_GT(hub->moveInput.y, 0.5f);
  Up(thumb + Vec2(0, -80), 1);
  Up(finger + Vec2(100, 0), 2);
  Step();
  EXPECT_EQ(hub->moveInput, Vec2(0, 0));
}

TEST_F(TouchControlsTest, PushingTheStickFarUpRuns) {
  const Vec2 thumb{300, 800};
  Down(thumb, 1);
  Step();
  // Twice the range, well past the stick's end, so the run must start wherever its line lies.
  Drag(thumb + Vec2(0, -stick->movementRange * 2), 1);
  Step();
  EXPECT_TRUE(hub->Run.Active());
  Drag(thumb + Vec2(0, -stick->movementRange * 0.7f), 1);
  Step();
  EXPECT_FALSE(hub->Run.Active()) << "back under the line, the run ends";
  Up(thumb, 1);
  Step();
  EXPECT_FALSE(hub->Run.Active());
}

TEST_F(TouchControlsTest, TheStoredSensitivityLevelSetsTheLook) {
  struct Case {
    int level;
    Vec2 expected;
  };
  // Levels 0 to 2 each have their own pair. 3 and -1 are outside the known levels and must leave
  // the component's own value alone.
  for (const Case& c : {Case{0, {0.15f, 0.10f}}, Case{1, {0.30f, 0.20f}}, Case{2, {0.40f, 0.30f}}, Case{3, {0.5f, 0.5f}},
                        Case{-1, {0.5f, 0.5f}}}) {
    prefs.SetInt("sensivity", c.level);
    // Set back for each case; otherwise level 3 would still show the pair left by level 2.
    look->sensitivity = {0.5f, 0.5f};
    // Called by hand because the stored level is read at start, which has already happened once
    // for this component.
    look->OnStart();
    EXPECT_EQ(look->sensitivity, c.expected) << "level " << c.level;
  }
}

TEST_F(TouchControlsTest, KeysHideTheControlsAndTheNextTouchBringsThemBack) {
  input::InputEvent key;
  key.type = input::InputEvent::Type::KeyDown;
  // No action in Bindings uses this key, so it is the key press itself, and not a move, that hides
  // the controls.
  key.key = "W";
  inputSystem->InjectEvent(key);
  Step();
  EXPECT_FALSE(touchControls->Shown());
  // Hidden by alpha with the object kept, so it is still there when a touch calls the controls
  // back.
  EXPECT_FLOAT_EQ(controls->GetComponent<ui::CanvasGroup>()->alpha, 0);
  Down({1400, 500}, 1);
  Step();
  EXPECT_TRUE(touchControls->Shown());
}

TEST_F(TouchControlsTest, LeftHandedMirrorsTheControls) {
  auto* area = controls->FindChild("MoveArea")->GetComponent<ui::RectTransform>();
  touchControls->SetLeftHanded(true);
  // Mirroring flips the sign of x about the centre, from -480 to 480. The controls remember which
  // side they are on, so asking for the same side again must not flip them back.
  EXPECT_FLOAT_EQ(area->anchoredPosition.x, 480);
  touchControls->SetLeftHanded(true);
  EXPECT_FLOAT_EQ(area->anchoredPosition.x, 480) << "mirroring twice is not undone by asking again";
  touchControls->SetLeftHanded(false);
  EXPECT_FLOAT_EQ(area->anchoredPosition.x, -480);
}

TEST_F(TouchControlsTest, TheZoomedViewTurnsSlower) {
  // Without a camera the input cannot scale; the crosshair's assist scales it instead.
  input->aimAssist = 0.5f;
  const Vec2 finger{1400, 500};
  Down(finger, 2);
  Step();
  Drag(finger + Vec2(100, 0), 2);
  Step();
  EXPECT_NEAR(hub->lookInput.x, 100 * look->sensitivity.x * 0.5f, 1e-3f);
}

}  // namespace
}  // namespace trifront::testing

namespace trifront::testing {
namespace {

TEST_F(TouchControlsTest, LosingTheWindowsFocusLetsTheHeldMouseGoAndPauses) {
  render->SetMouseCaptured(true);  // as a click on the look area does in a window
  Step();
  EXPECT_FALSE(touchControls->Shown()) << "the held mouse looks; the touch controls make way";
  input::InputEvent lost;
  lost.type = input::InputEvent::Type::FocusLost;
  inputSystem->InjectEvent(lost);
  Step();
  // Two separate effects of one event: the mouse is released, and the time scale drops to zero so
  // the game stands still.
  EXPECT_FALSE(render->MouseCaptured());
  EXPECT_FLOAT_EQ(engine.GetTime().timeScale, 0);
}

TEST_F(TouchControlsTest, TheHeldMouseDoesNotTouchTheControls) {
  input::InputEvent e;
  e.type = input::InputEvent::Type::PointerDown;
  e.pointerId = 0;
  e.button = 1;
  e.position = {1400, 500};
  e.captured = true;
  inputSystem->InjectEvent(e);
  Step();
  EXPECT_FALSE(look->IsTouched());
  // The same press is sent again with just this flag changed, so the flag alone decides whether
  // the look area takes it.
  e.captured = false;
  inputSystem->InjectEvent(e);
  Step();
  EXPECT_TRUE(look->IsTouched()) << "headless, a click is a touch";
}

}  // namespace
}  // namespace trifront::testing

namespace trifront::testing {
namespace {

TEST_F(TouchControlsTest, TheRightStickTurnsThroughItsDeadZoneAndResponseCurve) {
  // Sets the stick's sideways tilt, runs one frame and returns the turn of that frame alone.
  auto tilt = [&](float x) {
    input::InputEvent e;
    e.type = input::InputEvent::Type::PadAxis;
    e.axis = static_cast<int>(input::PadAxis::RightX);
    e.value = x;
    inputSystem->InjectEvent(e);
    Step();
    return hub->lookInput.x;
  };
  // 0.15 is under the 0.2 set in Bindings, so the result must be exactly zero and not just small.
  EXPECT_FLOAT_EQ(tilt(0.15f), 0) << "inside the dead zone";
  // 0.6 is half way from the dead zone to full tilt; squared, a quarter of full speed.
  EXPECT_NEAR(tilt(0.6f), 0.25f * input->padLookSpeed.x / 60, 1e-3f);
  // padLookSpeed is per second and a frame lasts 1/60 s, hence the division.
  EXPECT_NEAR(tilt(1.0f), input->padLookSpeed.x / 60, 1e-3f);
  // Squaring would lose the sign, so the curve has to put it back for a tilt to the left.
  EXPECT_NEAR(tilt(-1.0f), -input->padLookSpeed.x / 60, 1e-3f);
}

}  // namespace
}  // namespace trifront::testing

namespace trifront::testing {
namespace {

TEST_F(TouchControlsTest, LosingTheWindowsFocusPausesUntilItComesBack) {
  input::InputEvent focus;
  focus.type = input::InputEvent::Type::FocusLost;
  inputSystem->InjectEvent(focus);
  Step();
  EXPECT_FLOAT_EQ(engine.GetTime().timeScale, 0);
  focus.type = input::InputEvent::Type::FocusGained;
  inputSystem->InjectEvent(focus);
  Step();
  // Getting the focus back restores normal speed without any key or touch.
  EXPECT_FLOAT_EQ(engine.GetTime().timeScale, 1);
}

TEST_F(TouchControlsTest, TheGamesOwnPauseTakesOverWhenItHasOne) {
  int pauses = 0;
  // With a handler set, losing focus calls it once and leaves the time scale alone; without one,
  // the input stops time by itself.
  input->onPause = [&] { ++pauses; };
  input::InputEvent focus;
  focus.type = input::InputEvent::Type::FocusLost;
  inputSystem->InjectEvent(focus);
  Step();
  EXPECT_EQ(pauses, 1);
  EXPECT_FLOAT_EQ(engine.GetTime().timeScale, 1) << "the game's pause decides";
}

}  // namespace
}  // namespace trifront::testing

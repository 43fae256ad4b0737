/*
 * Injects raw key, pad button and pad axis events into the renderer and checks the actions and
 * vectors that the input system derives from them. Events take effect at the next Step, so the
 * tests send first, step one frame, then read.
 */
#include "ui/UiFixture.h"

namespace trifront::testing {
namespace {

using Type = render::InputEvent::Type;

class InputActions : public UiFixture {
 protected:
  void Send(Type type, const std::string& key = "", int button = 0, int axis = 0, float value = 0) {
    render::InputEvent e;
    e.type = type;
    e.key = key;
    e.button = button;
    e.axis = axis;
    e.value = value;
    render->InjectEvent(e);
  }
};

TEST_F(InputActions, KeysAndPadButtonsHoldActions) {
  Send(Type::KeyDown, "r");
  Step();
  EXPECT_TRUE(input->Action("Reload"));
  EXPECT_TRUE(input->ActionDown("Reload"));
  // With no new event the key stays held, while the down edge lasts for a single frame.
  Step();
  EXPECT_TRUE(input->Action("Reload"));
  EXPECT_FALSE(input->ActionDown("Reload"));
  // Released in the other letter case on purpose: key names must match regardless of case, or
  // Reload would stay held.
  Send(Type::KeyUp, "R");
  Send(Type::PadButtonDown, "", static_cast<int>(ui::PadButton::A));
  Step();
  EXPECT_FALSE(input->Action("Reload"));
  EXPECT_TRUE(input->ActionUp("Reload"));
  EXPECT_TRUE(input->ActionDown("Jump"));
  EXPECT_FALSE(input->Action("NoSuchAction"));
}

TEST_F(InputActions, ATapInsideOneFrameStillReadsAsDownAndUp) {
  Send(Type::KeyDown, "Escape");
  Send(Type::KeyUp, "Escape");
  // Both edges arrive before one step, so they must be recorded separately from the held state,
  // which is already false again.
  Step();
  EXPECT_TRUE(input->ActionDown("Back"));
  EXPECT_TRUE(input->ActionUp("Back"));
  EXPECT_FALSE(input->Action("Back"));
}

TEST_F(InputActions, TriggersPastHalfWayHoldFire) {
  Send(Type::PadAxis, "", 0, static_cast<int>(ui::PadAxis::TriggerRight), 0.3f);
  Step();
  EXPECT_FALSE(input->Action("Fire"));
  Send(Type::PadAxis, "", 0, static_cast<int>(ui::PadAxis::TriggerRight), 32767);  // a raw SDL value
  Step();
  EXPECT_TRUE(input->ActionDown("Fire"));
}

TEST_F(InputActions, TheMoveVectorMixesKeysAndStickAndNeverExceedsOne) {
  Send(Type::KeyDown, "W");
  Send(Type::KeyDown, "D");
  Step();
  // Two keys give (1, 1), of length 1.414; scaled back to length 1, each part is 0.7071.
  EXPECT_NEAR(input->MoveVector().x, 0.7071f, 1e-3f);
  EXPECT_NEAR(input->MoveVector().y, 0.7071f, 1e-3f);
  // The keys must be released first, or they would still add to the stick's reading.
  Send(Type::KeyUp, "W");
  Send(Type::KeyUp, "D");
  Send(Type::PadAxis, "", 0, static_cast<int>(ui::PadAxis::LeftY), -1.0f);  // SDL: up is negative
  Step();
  EXPECT_NEAR(input->MoveVector().y, 1, 1e-4f);
  Send(Type::PadAxis, "", 0, static_cast<int>(ui::PadAxis::LeftY), -0.1f);  // inside the dead zone
  Step();
  EXPECT_EQ(input->MoveVector(), Vec2(0, 0));
}

TEST_F(InputActions, TheRightStickLooksAtLookSpeed) {
  Send(Type::PadAxis, "", 0, static_cast<int>(ui::PadAxis::RightX), 1.0f);
  Step();
  // Full deflection for one frame turns by lookSpeed per second times a 1/60 second step.
  EXPECT_NEAR(input->LookDelta().x, input->lookSpeed / 60, 0.01f);
}

}  // namespace
}  // namespace trifront::testing

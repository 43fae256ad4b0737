/*
 * Drives an Animator by hand and checks states, fades, triggers, events and layers through the
 * pose of the figure's bones. Evaluate takes the seconds to advance, so the expected angles follow
 * from the motions' speeds. A parameter set before Evaluate takes effect within that call: the
 * transition is taken first and the step then plays in the new state. Evaluate(0) therefore takes
 * a transition without moving time on. Most tests use the shared controller Test.Figure; the last
 * two define their own.
 */
#include "anim/AnimFixture.h"

#include "platform/anim/ControllerLibrary.h"
#include "platform/anim/MotionLibrary.h"
#include "platform/anim/PoseWriter.h"
#include "platform/anim/ProceduralMotion.h"
#include "platform/engine/Transform.h"
#include "support/Probe.h"

namespace trifront::testing {
namespace {

using anim::Animator;

class AnimatorTest : public AnimTest {
 protected:
  AnimatorTest() : animator(figure->AddComponent<Animator>()) {
    animator.controller.name = "Test.Figure";
    // Takes up the controller and enters its entry state without any time passing, so tests begin
    // at time zero of Idle.
    animator.Evaluate(0);
  }
  Animator& animator;
};

TEST_F(AnimatorTest, StartsInTheEntryStateWithTheInitialParameters) {
  EXPECT_EQ(animator.CurrentState(), "Idle");
  EXPECT_FLOAT_EQ(animator.GetFloat("speed"), 0);
  EXPECT_FALSE(animator.GetBool("crouch"));
  EXPECT_NEAR(ArmAngle(), 0, 1e-3f);
}

TEST_F(AnimatorTest, AFloatConditionStartsAStateWhoseSpeedFollowsTheParameter) {
  animator.SetFloat("speed", 0.5f);
  animator.Evaluate(0.5f);
  EXPECT_EQ(animator.CurrentState(), "Wave");
  EXPECT_NEAR(ArmAngle(), 90 * 0.5f * 0.5f, 1e-2f) << "half a second at half pace";
  animator.SetFloat("speed", 1);
  animator.Evaluate(0.25f);
  // The new pace applies only from now on: 22.5 degrees were reached at half pace, and 0.25 s at
  // full pace adds 22.5 more.
  EXPECT_NEAR(ArmAngle(), 22.5f + 22.5f, 1e-2f);
}

TEST_F(AnimatorTest, ACrossFadeBlendsFromTheLastPoseOverItsDuration) {
  animator.SetFloat("speed", 1);
  animator.Evaluate(0.5f);  // Idle to Wave at once, then half a second: 45 degrees
  ASSERT_NEAR(ArmAngle(), 45, 1e-2f);
  animator.SetFloat("speed", 0);
  // A zero step shows the fade at its very start, where the new state is already the current one.
  animator.Evaluate(0);  // starts the 0.5 s fade back to Idle
  EXPECT_EQ(animator.CurrentState(), "Idle");
  EXPECT_TRUE(animator.IsInTransition());
  animator.Evaluate(0.25f);
  EXPECT_NEAR(ArmAngle(), 22.5f, 0.5f) << "halfway from 45 degrees to the rest pose";
  animator.Evaluate(0.25f);
  EXPECT_FALSE(animator.IsInTransition());
  EXPECT_NEAR(ArmAngle(), 0, 1e-2f);
}

TEST_F(AnimatorTest, ATriggerFiresFromAnyStateOnceAndIsConsumed) {
  animator.SetFloat("speed", 1);
  animator.Evaluate(0.1f);
  ASSERT_EQ(animator.CurrentState(), "Wave");
  animator.SetTrigger("isFlyingDeath");
  // A trigger that is set but not yet taken reads as true.
  EXPECT_TRUE(animator.GetBool("isFlyingDeath"));
  animator.Evaluate(0.5f);
  EXPECT_EQ(animator.CurrentState(), "Death");
  EXPECT_FALSE(animator.GetBool("isFlyingDeath")) << "the transition took the trigger";
  EXPECT_NEAR(BodyHeight(), 0.5f, 1e-3f);
  // If the trigger were still set, the any-state transition would restart Death and its time would
  // fall back instead of growing.
  const float before = animator.NormalizedTime();
  animator.Evaluate(0.1f);
  EXPECT_EQ(animator.CurrentState(), "Death") << "not again into itself";
  EXPECT_GT(animator.NormalizedTime(), before);
}

TEST_F(AnimatorTest, AnExitTimeWaitsForTheStateToPlayThatMuch) {
  animator.SetInt("mode", 2);
  animator.Evaluate(0);
  ASSERT_EQ(animator.CurrentState(), "Nod");
  // Without this reset, Idle would go straight back to Nod, as its transition asks for mode 2.
  animator.SetInt("mode", 0);
  animator.Evaluate(1.5f);
  EXPECT_EQ(animator.CurrentState(), "Nod");
  EXPECT_NEAR(HeadAngle(), 20, 0.1f) << "a loop and a half: halfway through the second nod";
  animator.Evaluate(0.6f);
  // The step before brings Nod to 2.1 loops, past its exit time of 2. The zero step then gives the
  // animator a chance to act on it.
  animator.Evaluate(0);
  EXPECT_EQ(animator.CurrentState(), "Idle");
}

TEST_F(AnimatorTest, UnknownNamesAreLoggedOnceAndChangeNothing) {
  LogCapture log;
  animator.SetFloat("sped", 1);
  animator.SetFloat("sped", 2);
  animator.SetTrigger("speed");  // a float, not a trigger
  EXPECT_FALSE(animator.Play("Fly"));
  EXPECT_TRUE(log.ContainsError("has no parameter 'sped'"));
  EXPECT_TRUE(log.ContainsError("parameter 'speed' of 'Test.Figure' is a float"));
  EXPECT_TRUE(log.ContainsError("no state 'Fly'"));
  // Three errors for four bad calls: the second use of 'sped' adds none.
  EXPECT_EQ(log.ErrorCount(), 3u);
  EXPECT_EQ(animator.CurrentState(), "Idle");
}

TEST_F(AnimatorTest, DisabledItStopsWritingAndGoesOnFromItsStateWhenEnabled) {
  animator.Play("Wave");
  // Set before the first step, as at speed 0 Wave would at once go back to Idle.
  animator.SetFloat("speed", 1);
  animator.Evaluate(0.5f);
  animator.SetEnabled(false);
  arm->GetTransform().SetLocalEulerAngles({10, 0, 0});  // physics, say
  Frames(3);
  EXPECT_NEAR(ArmAngle(), 10, 1e-3f);
  animator.SetEnabled(true);
  animator.Evaluate(0.1f);
  EXPECT_EQ(animator.CurrentState(), "Wave");
  // The motion goes on from 0.5 s to 0.6 s, which is 54 degrees. Neither the frames spent disabled
  // nor the 10 degrees set by hand count.
  EXPECT_NEAR(ArmAngle(), 54, 0.05f);
}

TEST_F(AnimatorTest, MotionEventsReachTheObjectsComponentsAndTheListener) {
  auto& probe = figure->AddComponent<Probe>();
  int heard = 0;
  animator.onMotionEvent = [&](const anim::Motion&, const anim::MotionEvent& e) { heard += e.function == "SetLabel"; };
  animator.Play("Death");
  // Stops short of the event at 0.5 s; the next step, from 0.4 to 0.6 s, passes over it.
  animator.Evaluate(0.4f);
  EXPECT_TRUE(probe.calls.empty());
  animator.Evaluate(0.2f);
  EXPECT_EQ(probe.calls, (std::vector<std::string>{"SetLabel Landed"}));
  animator.Evaluate(2.0f);
  EXPECT_EQ(heard, 1) << "a motion that does not loop fires its events once";
}

TEST_F(AnimatorTest, AnEventHandlerMayStartAnotherState) {
  int heard = 0;
  animator.onMotionEvent = [&](const anim::Motion&, const anim::MotionEvent&) {
    ++heard;
    // Changes the state from inside Evaluate, while the animator is still handling the events of
    // Death.
    animator.Play("Nod");
  };
  animator.Play("Death");
  animator.Evaluate(0.6f);
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(animator.CurrentState(), "Nod");
  animator.Evaluate(0.25f);
  // 0.25 s of a nod at 40 degrees a second. Had the 0.1 s left over after the event been carried
  // into Nod, this would be 14.
  EXPECT_NEAR(HeadAngle(), 10, 0.05f) << "the nod plays from its start";
}

TEST_F(AnimatorTest, ALayerMovesOnlyItsOwnBonesByItsWeight) {
  anim::AnimatorController c;
  c.name = "Test.Layered";
  anim::LayerDef legs{"Legs", 1, "Wave", {{"Wave", "Test.Wave", 1, ""}}, {}};
  // The second value is the layer's weight, so this layer adds only half of its motion.
  anim::LayerDef look{"Look", 0.5f, "Nod", {{"Nod", "Test.Nod", 1, ""}}, {}};
  c.layers = {legs, look};
  ASSERT_TRUE(anim::ControllerLibrary::Global().Define(c));
  // A change of name is enough; the next Evaluate plays the new controller from its entry states.
  animator.controller.name = "Test.Layered";
  animator.Evaluate(0.5f);
  EXPECT_NEAR(ArmAngle(), 45, 1e-2f) << "the upper layer leaves the arm alone";
  EXPECT_NEAR(HeadAngle(), 10, 0.05f) << "half of the nod's 20 degrees";
}

TEST(AnimatorControllerTest, AControllerThatCannotPlayIsRefusedWithEveryProblem) {
  anim::AnimatorController c;
  c.name = "Test.Broken";
  c.parameters = {{"go", anim::ParameterType::Float, 0}, {"go", anim::ParameterType::Bool, 0}};
  anim::LayerDef l;
  l.name = "Base";
  l.entry = "Start";
  l.states = {{"Run", "NoSuchMotion", 1, ""}};
  l.transitions = {{"Walk", "Run", {{"go", anim::Condition::Test::Equals, 1}}, 0.2f},
                   {"", "Fly", {{"gone", anim::Condition::Test::If, 0}}, 0.2f}};
  c.layers = {l};
  LogCapture log;
  // One call must report every problem at once, not stop at the first.
  EXPECT_FALSE(anim::ControllerLibrary::Global().Define(c));
  // A refused controller is not stored, so an animator cannot find it by name.
  EXPECT_EQ(anim::ControllerLibrary::Global().Find("Test.Broken"), nullptr);
  for (const char* problem : {"parameter 'go' is declared twice", "motion 'NoSuchMotion', which is not defined",
                              "entry state 'Start'", "leaves 'Walk', which is not a state", "goes to 'Fly'",
                              "tests 'gone', which is not a parameter"}) {
    EXPECT_TRUE(log.ContainsError(problem)) << problem;
  }
}

}  // namespace
}  // namespace trifront::testing

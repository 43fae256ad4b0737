/*
 * Samples motions directly, without a component, and checks the pose that reaches the figure. Most
 * tests go through Pose, which starts from the rig's rest pose, lets a motion write into it
 * through a PoseWriter and applies the result to the objects. Keyframed, procedural and blended
 * motions are covered that way. The last two tests leave that path: one advances a MotionDeck to
 * hear its events, the other counts allocations over whole engine frames.
 */
#include "anim/AnimFixture.h"

#include "platform/anim/BlendMotion.h"
#include "platform/anim/KeyframeMotion.h"
#include "platform/anim/MotionDeck.h"
#include "platform/anim/MotionLibrary.h"
#include "platform/anim/ParameterSource.h"
#include "platform/anim/PoseWriter.h"
#include "platform/anim/ProceduralMotion.h"
#include "platform/anim/Rig.h"
#include "platform/engine/Transform.h"
#include "support/allocations/AllocationCounter.h"

#include <cmath>

namespace trifront::testing {
namespace {

using namespace anim;

// Answers 0 for any name but "speed", so a blend that asked for another parameter would stay at
// its child for 0.
class Speed : public ParameterSource {
 public:
  float value = 0;
  float Number(std::string_view name) const override { return name == "speed" ? value : 0.0f; }
};

// Poses the figure with one motion sampled at `seconds`.
class MotionTest : public AnimTest {
 protected:
  // Binds the rig on the first call and reuses it afterwards. The pose is reset to rest each time,
  // so a bone that the motion does not write returns to rest instead of keeping the previous
  // sample's value.
  void Pose(const Motion& m, float seconds, const ParameterSource* parameters = nullptr) {
    if (!rig.Bound()) rig.Bind(*figure, nullptr);
    pose = rig.Rest();
    PoseWriter writer(rig, pose, parameters);
    m.Sample(writer, seconds);
    rig.Fit(pose);
    rig.Apply(pose);
  }
  Rig rig;
  anim::Pose pose;
};

TEST_F(MotionTest, KeyframesInterpolateAndHoldBeyondTheirEnds) {
  KeyframeMotion m("Test.Keys", 2, false);
  m.AddPosition("Body", 1, {0, 2, 0});
  m.AddPosition("Body", 0, {0, 0, 0});  // out of order: sorted
  m.AddEuler("ArmL", 0, {0, 0, 0});
  m.AddEuler("ArmL", 2, {60, 0, 0});
  const struct {
    float seconds, height, angle;
  } cases[] = {{-1, 0, 0}, {0.25f, 0.5f, 7.5f}, {1, 2, 30}, {1.5f, 2, 45}, {5, 2, 60}};
  // At 0.25 s the body has gone a quarter of the way from 0 to 2, which is 0.5, and the arm an
  // eighth of the way to 60, which is 7.5. At 1.5 s the body already holds its last key while the
  // arm goes on to 45. Times before 0 and after 2 give the first and last keys.
  for (const auto& c : cases) {
    Pose(m, c.seconds);
    EXPECT_NEAR(BodyHeight(), c.height, 1e-4f) << c.seconds;
    EXPECT_NEAR(ArmAngle(), c.angle, 1e-2f) << c.seconds;
  }
}

TEST_F(MotionTest, APoseFunctionWritesNamedBonesAndLeavesTheRestAtRest) {
  ProceduralMotion m("Test.Lean", 1, true, [](PoseWriter& p, float s) {
    p.Offset("Head", {0, 0.1f * s, 0});
    p.SetEuler("Body/ArmL", {20, 0, 0});
  });
  // The time equals the motion's length, and although the motion loops the function receives 1 and
  // not 0: 1.6 + 0.1 * 1 = 1.7.
  Pose(m, 1);
  EXPECT_NEAR(head->GetTransform().LocalPosition().y, 1.7f, 1e-5f) << "an offset from the rest pose";
  EXPECT_NEAR(ArmAngle(), 20, 1e-3f) << "a path below the root finds the bone too";
  ProceduralMotion still("Test.Still", 1, true, [](PoseWriter&, float) {});
  // The objects still carry the lean from before, so this shows that unwritten bones are put back
  // to rest.
  Pose(still, 0);
  EXPECT_NEAR(head->GetTransform().LocalPosition().y, 1.6f, 1e-5f);
  EXPECT_NEAR(ArmAngle(), 0, 1e-3f);
}

TEST_F(MotionTest, AMissingBoneIsLoggedOnceAndSkipped) {
  ProceduralMotion m("Test.Tail", 1, true, [](PoseWriter& p, float) { p.Rotate("Tail", {10, 0, 0}); });
  LogCapture log;
  Pose(m, 0);
  // The second sample uses the same bound rig, and the missing name must not be logged again.
  Pose(m, 0.5f);
  EXPECT_TRUE(log.ContainsError("it has no object 'Tail' below it"));
  EXPECT_EQ(log.ErrorCount(), 1u);
}

TEST_F(MotionTest, ABlendMixesTheTwoChildrenAroundTheParameter) {
  ProceduralMotion walk("Test.Walk", 1, true, [](PoseWriter& p, float) { p.SetEuler("ArmL", {20, 0, 0}); });
  ProceduralMotion run("Test.Run", 1, true, [](PoseWriter& p, float) { p.SetEuler("ArmL", {60, 0, 0}); });
  ProceduralMotion idle("Test.Idle", 1, true, [](PoseWriter&, float) {});
  // The children are given out of order on purpose; the blend has to find the neighbours of the
  // parameter by threshold.
  BlendMotion blend("Test.Move", "speed", {{&run, 4}, {&idle, 0}, {&walk, 1.5f}});
  Speed speed;
  const struct {
    float speed, angle;
  } cases[] = {{-1, 0}, {0, 0}, {0.75f, 10}, {1.5f, 20}, {2.75f, 40}, {4, 60}, {9, 60}};
  // Speed 0.75 lies halfway between idle at 0 and walk at 1.5, giving 10. Speed 2.75 is (2.75 -
  // 1.5) / (4 - 1.5) = 0.5 of the way from walk to run: 20 + 0.5 * 40 = 40. Beyond the ends, at -1
  // and 9, the nearest child plays alone.
  for (const auto& c : cases) {
    speed.value = c.speed;
    Pose(blend, 0.3f, &speed);
    EXPECT_NEAR(ArmAngle(), c.angle, 0.05f) << "speed " << c.speed;
  }
}

TEST_F(MotionTest, ALoopingMotionFiresItsEventsEveryLoopInOrder) {
  class Journal : public MotionEventSink {
   public:
    std::vector<std::string> heard;
    void OnMotionEvent(const Motion&, const MotionEvent& e) override { heard.push_back(e.function); }
  } journal;
  ProceduralMotion m("Test.Steps", 1, true, [](PoseWriter&, float) {});
  // Added later event first, so the order heard below comes from the event times and not from the
  // order of adding.
  m.AddEvent({0.6f, "Right", {}});
  m.AddEvent({0.1f, "Left", {}});
  MotionDeck deck;
  deck.Play(&m);
  deck.Advance(0.5f, 0.5f, &journal);
  EXPECT_EQ(journal.heard, (std::vector<std::string>{"Left"}));
  deck.Advance(1.2f, 1.2f, &journal);  // past 0.6, 1.1 and 1.6
  EXPECT_EQ(journal.heard, (std::vector<std::string>{"Left", "Right", "Left", "Right"}));
  EXPECT_TRUE(deck.Wrapped());
}

TEST_F(MotionTest, ASteadyFrameOfAnimationAllocatesNothing) {
  auto& animator = figure->AddComponent<Animator>();
  animator.controller.name = "Test.Figure";
  animator.SetFloat("speed", 1);
  animator.Play("Wave");
  auto& nodder = head->AddComponent<LegacyAnimation>();
  nodder.clips.push_back({"Test.Hop"});
  // These frames let the components bind and grow their buffers before the counter starts; only
  // the steady state has to be free of allocations.
  Frames(5);
  AllocationCounter counter;
  for (int i = 0; i < 30; ++i) {
    // The parameter cycles through 1, 1.1 and 1.2, so the blend is worked out anew and a changing
    // parameter is covered as well.
    animator.SetFloat("speed", 1 + static_cast<float>(i % 3) * 0.1f);
    Frames(1);
  }
  EXPECT_EQ(counter.Stop(), 0);
  // Guards against an empty success: a figure that did not move would allocate nothing either.
  EXPECT_GT(ArmAngle(), 1);
}

}  // namespace
}  // namespace trifront::testing

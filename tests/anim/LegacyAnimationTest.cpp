/*
 * Drives LegacyAnimation by hand: a test adds a player to the fixture's figure, starts clips by
 * name and moves time on with Evaluate, then reads the resulting arm and head angles or the name
 * of the playing clip. The later tests follow who owns a bone. A player claims the transforms it
 * animates in TransformWriters, gives them up when disabled, and a second claimant is logged as an
 * error.
 */
#include "anim/AnimFixture.h"

#include "platform/engine/TransformWriters.h"
#include "support/Probe.h"

namespace trifront::testing {
namespace {

using anim::LegacyAnimation;

class LegacyTest : public AnimTest {
 protected:
  // The component is added before its clip has a name, so a named clip is started here with Play.
  // The three listed clips are the ones Play accepts.
  LegacyAnimation& Player(const char* clip = "") {
    auto& p = figure->AddComponent<LegacyAnimation>();
    p.clips = {{"Test.Wave"}, {"Test.Nod"}, {"Test.Hop"}};
    p.clip.name = clip;
    if (*clip) p.Play(clip);
    return p;
  }
};

TEST_F(LegacyTest, PlaysByNameAndCrossFadesFromWhereItIs) {
  LegacyAnimation& p = Player();
  EXPECT_FALSE(p.IsPlaying());
  ASSERT_TRUE(p.Play("Test.Wave"));
  p.Evaluate(0.5f);
  EXPECT_TRUE(p.IsPlaying("Test.Wave"));
  EXPECT_NEAR(ArmAngle(), 45, 1e-2f);
  ASSERT_TRUE(p.CrossFade("Test.Nod", 0.5f));
  // Halfway through the 0.5 s fade each motion weighs one half: the arm is at 45 * 0.5 = 22.5 and
  // the head at 10 * 0.5 = 5.
  p.Evaluate(0.25f);
  EXPECT_EQ(p.Current(), "Test.Nod");
  EXPECT_NEAR(ArmAngle(), 22.5f, 0.5f) << "the arm fades out of the wave";
  EXPECT_NEAR(HeadAngle(), 5, 0.1f) << "half of the nod's 10 degrees at 0.25 s";
  p.Evaluate(0.25f);
  EXPECT_NEAR(ArmAngle(), 0, 1e-2f);
  EXPECT_NEAR(HeadAngle(), 20, 0.05f);
}

TEST_F(LegacyTest, AQueuedMotionWaitsForTheEndOrTheLoop) {
  LegacyAnimation& p = Player();
  EXPECT_TRUE(p.PlayQueued("Test.Hop")) << "nothing plays: it starts at once";
  EXPECT_TRUE(p.IsPlaying("Test.Hop"));
  p.PlayQueued("Test.Nod");
  p.Evaluate(0.9f);
  EXPECT_TRUE(p.IsPlaying("Test.Hop"));
  // 0.9 + 0.2 = 1.1 s takes the hop past its end, which is what lets the queued nod start.
  p.Evaluate(0.2f);
  EXPECT_TRUE(p.IsPlaying("Test.Nod")) << "after the hop ended";
  p.PlayQueued("Test.Wave");
  p.Evaluate(0.5f);
  EXPECT_TRUE(p.IsPlaying("Test.Nod"));
  p.Evaluate(0.6f);
  EXPECT_TRUE(p.IsPlaying("Test.Wave")) << "at the end of the nod's loop";
}

TEST_F(LegacyTest, ItsClipPlaysWhenEnabledAndUnlistedNamesAreRefused) {
  LogCapture log;
  LegacyAnimation& p = Player();
  p.SetEnabled(false);
  p.clip.name = "Test.Wave";
  // Enabling is what starts the clip, so its name has to be set while the player is off.
  p.SetEnabled(true);
  EXPECT_TRUE(p.IsPlaying("Test.Wave"));
  EXPECT_FALSE(p.Play("Test.Sleep"));
  // The same refusal a second time must not log a second error, and neither refusal may disturb
  // the playing wave.
  EXPECT_FALSE(p.Play("Test.Sleep"));
  EXPECT_TRUE(log.ContainsError("its clips do not include 'Test.Sleep'"));
  EXPECT_EQ(log.ErrorCount(), 1u);
  EXPECT_TRUE(p.IsPlaying("Test.Wave"));
  p.Stop();
  EXPECT_FALSE(p.IsPlaying());
}

TEST_F(LegacyTest, TwoPlayersOnOneBoneAreReportedByName) {
  LegacyAnimation& p = Player("Test.Wave");
  auto& other = body->AddComponent<LegacyAnimation>();
  other.clips = {{"Test.Wave"}};
  LogCapture log;
  p.Evaluate(0.1f);
  other.Play("Test.Wave");
  // The second player sits on 'Body' and reaches the same arm from there. The first claim stands:
  // the conflict is logged and the writer remains p.
  other.Evaluate(0.1f);
  EXPECT_TRUE(log.ContainsError("two writers drive the transform of 'ArmL': LegacyAnimation on 'Figure' already "
                                "does, and LegacyAnimation on 'Body' animates it too"));
  EXPECT_EQ(log.ErrorCount(), 1u);
  EXPECT_EQ(TransformWriters::WriterOf(*arm), &p);
}

TEST_F(LegacyTest, ADisabledPlayerLetsAnotherWriterTakeItsBones) {
  LegacyAnimation& p = Player("Test.Wave");
  p.Evaluate(0.1f);
  ASSERT_EQ(TransformWriters::WriterOf(*arm), &p);
  p.SetEnabled(false);
  EXPECT_EQ(TransformWriters::WriterOf(*arm), nullptr);
  LogCapture log;
  auto& physics = arm->AddComponent<Probe>();  // stands for a ragdoll body
  TransformWriters::Claim(*arm, physics, "moves it");
  EXPECT_EQ(log.ErrorCount(), 0u);
  // No Evaluate follows, so the error comes from enabling itself: the player claims its bones
  // again and finds the probe on one of them.
  p.SetEnabled(true);
  EXPECT_TRUE(log.ContainsError("Probe on 'ArmL' already does, and LegacyAnimation on 'Figure' animates it too"));
}

}  // namespace
}  // namespace trifront::testing

/*
 * Drives coroutines on one test component through whole frames and checks when their steps run.
 * The coroutines append to steps or count in ticks; a test starts them, advances the engine with
 * Frames and compares those records or the scheduler's count of running sequences. The stretch up
 * to the first wait runs inside StartSequence, so the records can change before a frame has
 * passed. They build up over a test, so the looped tests reset the one they read before each case.
 */
#include "support/EngineFixture.h"

#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"

#include <gmock/gmock.h>

namespace trifront::testing {
namespace {

using ::testing::ElementsAre;

class Sequencer : public Component {
  TRIFRONT_COMPONENT(Sequencer)
 public:
  std::vector<std::string> steps;
  int ticks = 0;
  bool startInUpdate = false;
  bool released = false;

  Sequence Timed(Clock clock, float seconds) {
    steps.push_back("begin");
    if (clock == Clock::Game) {
      co_await WaitSeconds(seconds);
    } else {
      co_await WaitRealSeconds(seconds);
    }
    steps.push_back("end");
  }
  Sequence Frames() {
    steps.push_back("f0");
    co_await NextFrame();
    steps.push_back("f1");
    co_await NextFrame();
    steps.push_back("f2");
  }
  Sequence Until() {
    co_await WaitUntil([this] { return released; });
    steps.push_back("released");
  }
  Sequence Ticker() {
    // Counts before waiting, so the first tick falls inside StartSequence; the loop has no exit,
    // and the sequence ends only when it is stopped.
    for (;;) {
      ++ticks;
      co_await WaitSeconds(1.0f);
    }
  }
  Sequence StopsItself() {
    steps.push_back("before");
    // The body is still running when it stops itself, so it carries on to the next co_await and is
    // not resumed from there.
    StopAllSequences();
    co_await NextFrame();
    steps.push_back("after");  // never reached
  }
  // Waits far below what the clock can resolve.
  Sequence Tiny(Clock clock) {
    // A hundred rounds are far more than the three frames the test runs, so waits that resumed
    // within one frame would push ticks past 3.
    for (int i = 0; i < 100; ++i) {
      if (clock == Clock::Game) {
        co_await WaitSeconds(1e-30f);
      } else {
        co_await WaitRealSeconds(1e-30f);
      }
      ++ticks;
    }
  }
  // Gives up from inside its own predicate on the second test.
  Sequence GivesUp() {
    co_await WaitUntil([this] {
      // Here ticks counts predicate calls: the first makes it 1 and fails, the second makes it 2,
      // stops the sequence and returns true, which must not resume the body.
      if (++ticks < 2) return false;
      StopAllSequences();
      return true;
    });
    steps.push_back("after");  // never reached
  }
  bool startOnDisable = false;
  void OnDisable() override {
    if (startOnDisable) StartSequence(Frames());
  }
  void OnUpdate() override {
    if (startInUpdate) {
      startInUpdate = false;
      StartSequence(Frames());
      steps.push_back("returned");
    }
  }
};
TRIFRONT_REGISTER(Sequencer, Component) {}

class SequenceTest : public EngineTest {
 protected:
  Sequencer& seq = Make("s").AddComponent<Sequencer>();
};

TEST_F(SequenceTest, StartingInsideAnUpdateRunsTheFirstStepBeforeReturning) {
  seq.startInUpdate = true;
  Frames(1);
  EXPECT_THAT(seq.steps, ElementsAre("f0", "returned"));  // f1 waits for the next frame
  Frames(1);
  EXPECT_THAT(seq.steps, ElementsAre("f0", "returned", "f1"));
  Frames(5);
  EXPECT_THAT(seq.steps, ElementsAre("f0", "returned", "f1", "f2"));
  EXPECT_EQ(engine.GetScheduler().RunningSequences(), 0u);
}

TEST_F(SequenceTest, OneStartedWhileItsComponentIsDestroyedSaysWhyItDidNotStart) {
  Frames(1);
  seq.startOnDisable = true;
  // Opened before Destroy and read after a frame, so the message is caught whether OnDisable runs
  // inside the call or during that frame.
  LogCapture log;
  engine.Destroy(seq);
  Frames(1);
  EXPECT_TRUE(log.ContainsError("not started, the component is being destroyed"));
  EXPECT_FALSE(log.Contains("the object is inactive"));
}

TEST_F(SequenceTest, StartedBetweenFramesItsNextStepRunsInTheComingFrame) {
  // As the first scene's sequences are: it is loaded before the first frame.
  seq.StartSequence(seq.Frames());
  seq.StartSequence(seq.Until());
  seq.released = true;
  Frames(1);
  EXPECT_THAT(seq.steps, ElementsAre("f0", "f1", "released"));
}

TEST_F(SequenceTest, WaitsShorterThanTheClockCanTellResumeOncePerFrame) {
  for (Clock clock : {Clock::Game, Clock::Real}) {
    seq.ticks = 0;
    seq.StartSequence(seq.Tiny(clock));
    Frames(3);
    EXPECT_EQ(seq.ticks, 3) << static_cast<int>(clock);
    // Tiny still has 97 rounds to go; left running, it would add to the next clock's ticks.
    seq.StopAllSequences();
  }
}

TEST_F(SequenceTest, APredicateMayStopItsOwnSequence) {
  seq.StartSequence(seq.GivesUp());
  Frames(3);
  EXPECT_EQ(seq.ticks, 2);
  EXPECT_TRUE(seq.steps.empty());
  EXPECT_EQ(engine.GetScheduler().RunningSequences(), 0u);
}

TEST_F(SequenceTest, GameTimeWaitsStandStillWhilePausedAndRealTimeWaitsDoNot) {
  struct Case {
    Clock clock;
    bool endsWhilePaused;
  };
  for (Case c : {Case{Clock::Game, false}, Case{Clock::Real, true}}) {
    seq.steps.clear();
    engine.GetTime().SetTimeScale(0);
    seq.StartSequence(seq.Timed(c.clock, 0.5f));
    // One real second passes but no game time, so only the real 0.5 s wait can end; the game wait
    // ends in the second batch, at scale 1.
    Frames(60);
    EXPECT_EQ(seq.steps.size() == 2, c.endsWhilePaused) << static_cast<int>(c.clock);
    engine.GetTime().SetTimeScale(1);
    Frames(60);
    EXPECT_THAT(seq.steps, ElementsAre("begin", "end"));
  }
}

TEST_F(SequenceTest, SlowMotionStretchesGameTimeWaits) {
  engine.GetTime().SetTimeScale(0.5f);
  seq.StartSequence(seq.Timed(Clock::Game, 1.0f));
  Frames(100);  // 1.67 s real, 0.83 s game
  EXPECT_EQ(seq.steps.size(), 1u);
  // 130 frames in all make 1.08 s of game time, just past the wait.
  Frames(30);
  EXPECT_EQ(seq.steps.size(), 2u);
}

TEST_F(SequenceTest, DeactivatingTheObjectEndsItsSequencesButDisablingTheComponentDoesNot) {
  seq.StartSequence(seq.Ticker());
  seq.SetEnabled(false);
  Frames(70);
  EXPECT_EQ(seq.ticks, 2);  // t = 0 and t = 1
  seq.Object().SetActive(false);
  EXPECT_EQ(engine.GetScheduler().RunningSequences(), 0u);
  seq.Object().SetActive(true);
  // Over two seconds, enough for a surviving or restarted Ticker to raise ticks above 2.
  Frames(130);
  EXPECT_EQ(seq.ticks, 2);
}

TEST_F(SequenceTest, DestroyingTheObjectEndsItsSequences) {
  seq.StartSequence(seq.Ticker());
  engine.Destroy(seq.Object());
  Frames(1);
  EXPECT_EQ(engine.GetScheduler().RunningSequences(), 0u);
  // Gives a Ticker left in some queue two seconds to resume on its destroyed component.
  Frames(120);
}

TEST_F(SequenceTest, WaitUntilResumesOnceThePredicateHolds) {
  seq.StartSequence(seq.Until());
  Frames(10);
  EXPECT_TRUE(seq.steps.empty());
  seq.released = true;
  Frames(1);
  EXPECT_THAT(seq.steps, ElementsAre("released"));
}

TEST_F(SequenceTest, ASequenceCanStopItselfAndStopIsIdempotent) {
  const SequenceId id = seq.StartSequence(seq.StopsItself());
  EXPECT_FALSE(id);  // it ended during its first step
  Frames(3);
  EXPECT_THAT(seq.steps, ElementsAre("before"));
  seq.StopSequence(id);
}

TEST_F(SequenceTest, TenThousandCopiesOfOneSequenceWaitSideBySide) {
  // The waits run from 1.0 to 1.9 s, so the 3 s below outlast the longest; each copy logs "begin"
  // and "end", hence 20000 steps.
  for (int i = 0; i < 10000; ++i) seq.StartSequence(seq.Timed(Clock::Game, 1.0f + (i % 10) * 0.1f));
  EXPECT_EQ(engine.GetScheduler().RunningSequences(), 10000u);
  Frames(60 * 3);
  EXPECT_EQ(engine.GetScheduler().RunningSequences(), 0u);
  EXPECT_EQ(seq.steps.size(), 20000u);
}

TEST_F(SequenceTest, AnInactiveObjectCannotStartASequence) {
  seq.Object().SetActive(false);
  LogCapture log;
  // Ticker counts in its first statement, so ticks staying 0 also shows that calling the coroutine
  // does not run its body.
  EXPECT_FALSE(seq.StartSequence(seq.Ticker(), "ticker"));
  EXPECT_TRUE(log.ContainsError("ticker"));
  EXPECT_EQ(seq.ticks, 0);
}

}  // namespace
}  // namespace trifront::testing

/*
 * Checks how coroutine sequences behave when one awaits another: the child's end status is the
 * value of the parent's co_await, and stopping the parent tears down the whole chain. Director
 * supplies the sequences and writes its progress to steps and statuses, which the tests compare
 * after running a number of frames. Local counts the coroutine locals still alive, so a count of
 * zero shows that the frames holding one were destroyed. A sequence runs at once up to its first
 * wait, and the frame counts assume about 60 frames to a second.
 */
#include "support/EngineFixture.h"

#include "platform/engine/Registry.h"

#include <gmock/gmock.h>

#include <stdexcept>

namespace trifront::testing {
namespace {

using ::testing::ElementsAre;

// Counts the coroutine locals alive, and may act when one goes.
struct Local {
  // Static, so a leak would carry into the next test; the fixture's constructor sets it back to
  // zero.
  static inline int alive = 0;
  std::function<void()> onEnd;
  Local() { ++alive; }
  explicit Local(std::function<void()> end) : onEnd(std::move(end)) { ++alive; }
  Local(const Local&) = delete;
  Local& operator=(const Local&) = delete;
  ~Local() {
    // The count drops before onEnd runs, so sequences started by the callback add their own locals
    // to a count that no longer has this one.
    --alive;
    if (onEnd) onEnd();
  }
};

class Director : public Component {
  TRIFRONT_COMPONENT(Director)
 public:
  std::vector<std::string> steps;
  std::vector<SequenceStatus> statuses;
  bool stop = false;
  bool released = false;

  // The name is taken by value so that the coroutine keeps its own copy across the wait.
  Sequence Walk(std::string name, float seconds) {
    Local local;
    steps.push_back(name + " begins");
    co_await WaitSeconds(seconds);
    steps.push_back(name + " ends");
  }
  Sequence GivesUp() {
    Local local;
    steps.push_back("gives up");
    // Ends the sequence here with status Failed; the step after it must not appear.
    co_await Fail();
    steps.push_back("never");
  }
  Sequence Throws() {
    steps.push_back("throws");
    co_await NextFrame();
    throw std::runtime_error("jammed");
  }
  Sequence Parent() {
    steps.push_back("parent begins");
    statuses.push_back(co_await Walk("child", 1.0f));
    statuses.push_back(co_await GivesUp());
    statuses.push_back(co_await Throws());
    steps.push_back("parent ends");
  }
  Sequence Middle() {
    Local local;
    statuses.push_back(co_await Walk("inner", 10.0f));
    steps.push_back("middle ends");
  }
  Sequence Guarded() {
    statuses.push_back(co_await StopWhen(Middle(), [this] { return stop; }));
    steps.push_back("after guard");
    co_await WaitSeconds(1.0f);
    steps.push_back("waited");
  }
  // Its local's destructor stops `other` and starts fifty more.
  std::vector<SequenceId> started;
  Sequence Owner(SequenceId other) {
    Local local([this, other] {
      StopSequence(other);
      for (int i = 0; i < 50; ++i) started.push_back(StartSequence(Walk("late", 1.0f)));
    });
    co_await WaitSeconds(100.0f);
  }
  Sequence Race(float seconds) {
    // Yields true when the condition held and false when the time ran out first.
    const bool held = co_await WaitUntil([this] { return released; }, seconds);
    steps.push_back(held ? "condition" : "time");
  }
};
TRIFRONT_REGISTER(Director, Component) {}

class SequenceCompositionTest : public EngineTest {
 protected:
  SequenceCompositionTest() { Local::alive = 0; }
  Director& d = Make("d").AddComponent<Director>();
  Scheduler& scheduler = engine.GetScheduler();
};

TEST_F(SequenceCompositionTest, AChildRunsInItsParentsSlotAndHandsBackHowItEnded) {
  LogCapture log;
  d.StartSequence(d.Parent());
  EXPECT_THAT(d.steps, ElementsAre("parent begins", "child begins"));
  EXPECT_EQ(scheduler.RunningSequences(), 1u);
  Frames(70);
  EXPECT_THAT(d.steps, ElementsAre("parent begins", "child begins", "child ends", "gives up", "throws", "parent ends"));
  // Walk ends normally, GivesUp fails by choice and Throws by its exception; neither failure stops
  // the parent.
  EXPECT_THAT(d.statuses, ElementsAre(SequenceStatus::Done, SequenceStatus::Failed, SequenceStatus::Failed));
  EXPECT_TRUE(log.ContainsError("jammed"));
  EXPECT_EQ(Local::alive, 0);
  EXPECT_EQ(scheduler.RunningSequences(), 0u);
}

TEST_F(SequenceCompositionTest, StoppingTheParentEndsTheChildAndItsLocals) {
  // The stop functions capture id by reference, so each acts on the sequence its own round
  // started.
  SequenceId id;
  struct Case {
    const char* how;
    std::function<void()> stop;
  };
  const Case cases[] = {
      {"stopped", [&] { d.StopSequence(id); }},
      {"deactivated", [&] { d.Object().SetActive(false); }},
      {"destroyed", [&] { engine.Destroy(d.Object()); Frames(1); }},  // last: d is gone
  };
  for (const Case& c : cases) {
    id = d.StartSequence(d.Guarded());
    EXPECT_EQ(Local::alive, 2) << c.how;  // Middle's and Walk's
    Frames(5);
    // Also shows, from the second round on, that the previous stop resumed neither Middle nor
    // Guarded, since either would have added a status.
    EXPECT_TRUE(d.statuses.empty()) << c.how;
    c.stop();
    EXPECT_EQ(scheduler.RunningSequences(), 0u) << c.how;
    EXPECT_EQ(Local::alive, 0) << c.how;
    // Undoes the deactivation for the next round; after the last case d is a dangling reference
    // and must not be touched.
    if (&c != &cases[2]) d.Object().SetActive(true);
  }
}

TEST_F(SequenceCompositionTest, StopWhenEndsTheGuardedChildWithEverythingItRunsAndThenTheParentGoesOn) {
  d.stop = true;  // already true: still first tested in the next frame
  d.StartSequence(d.Guarded());
  EXPECT_EQ(Local::alive, 2);
  Frames(1);
  EXPECT_EQ(Local::alive, 0);
  // The one entry is Guarded's: Middle was ended while waiting on Walk and so stored no status.
  EXPECT_THAT(d.statuses, ElementsAre(SequenceStatus::Stopped));
  EXPECT_THAT(d.steps, ElementsAre("inner begins", "after guard"));
  // The stopped child's 10 s wait is stale; the parent's own 1 s wait is what resumes it.
  Frames(59);
  EXPECT_EQ(d.steps.size(), 2u);
  Frames(2);
  EXPECT_THAT(d.steps, ElementsAre("inner begins", "after guard", "waited"));
}

TEST_F(SequenceCompositionTest, AGuardedChildThatEndsByItselfIsDone) {
  d.StartSequence(d.Guarded());
  Frames(11 * 60);
  // The first Done is Walk's, stored by Middle; the second is Middle's, passed through StopWhen to
  // Guarded.
  EXPECT_THAT(d.statuses, ElementsAre(SequenceStatus::Done, SequenceStatus::Done));
  d.stop = true;
  Frames(1);
  EXPECT_THAT(d.steps, ElementsAre("inner begins", "inner ends", "middle ends", "after guard", "waited"));
}

TEST_F(SequenceCompositionTest, WaitUntilWithALimitResumesAtWhicheverComesFirst) {
  struct Case {
    float seconds;
    bool heldBefore;
    int releaseAtFrame;  // -1: never
    int framesToEnd;     // frames until it went on (0: at once)
    const char* outcome;
  };
  const Case cases[] = {
      {1.0f, false, 10, 11, "condition"},
      {1.0f, false, -1, 61, "time"},
      {1.0f, true, -1, 0, "condition"},
      {0.0f, false, -1, 0, "time"},
      {1e-30f, false, -1, 1, "time"},
  };
  for (const Case& c : cases) {
    d.steps.clear();
    d.released = c.heldBefore;
    d.StartSequence(d.Race(c.seconds));
    int frames = 0;
    while (d.steps.empty() && frames < 200) {
      // A release at frame 10 is set before the eleventh Frames(1), giving 11 frames; -1 never
      // matches.
      if (frames == c.releaseAtFrame) d.released = true;
      Frames(1);
      ++frames;
    }
    EXPECT_NEAR(frames, c.framesToEnd, 1) << c.seconds << " " << c.outcome;
    EXPECT_THAT(d.steps, ElementsAre(c.outcome)) << c.seconds;
    EXPECT_EQ(scheduler.RunningSequences(), 0u);
  }
}

// Release frees a slot before destroying the frame, so destructors of locals may start and
// stop sequences, reusing slots and growing the list.
TEST_F(SequenceCompositionTest, LocalsDestructorsMayStartAndStopOtherSequences) {
  const SequenceId other = d.StartSequence(d.Walk("other", 5.0f));
  const SequenceId id = d.StartSequence(d.Owner(other));
  const std::vector<SequenceId>& started = d.started;
  EXPECT_EQ(scheduler.RunningSequences(), 2u);
  // Destroying Owner's frame runs its Local's callback inside this call: other is stopped and
  // fifty Walks start, so the count goes from 2 to 50.
  d.StopSequence(id);
  EXPECT_FALSE(scheduler.IsRunning(id));
  EXPECT_FALSE(scheduler.IsRunning(other));
  ASSERT_EQ(started.size(), 50u);
  for (SequenceId s : started) EXPECT_TRUE(scheduler.IsRunning(s));
  EXPECT_EQ(scheduler.RunningSequences(), 50u);
  Frames(70);
  EXPECT_EQ(scheduler.RunningSequences(), 0u);
  EXPECT_EQ(Local::alive, 0);
}

}  // namespace
}  // namespace trifront::testing

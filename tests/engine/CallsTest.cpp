/*
 * Checks how a component's operations are called by name: later or repeatedly through the
 * scheduler, by messages to an object, by Invoke and by event bindings. The operations of Caller
 * leave counts, sums and times behind, and the tests advance game time frame by frame and compare
 * these with the expected schedule. Because names and arguments are checked only at run time,
 * mistakes show up as logged errors, which LogCapture collects.
 */
#include "support/EngineFixture.h"

#include "platform/engine/Registry.h"

#include <gmock/gmock.h>

#include <cmath>

namespace trifront::testing {
namespace {

using ::testing::ElementsAre;

class Caller : public Component {
  TRIFRONT_COMPONENT(Caller)
 public:
  std::vector<double> fired;  // game time of each SetCount
  int others = 0;
  float damage = 0;
  void SetCount() { fired.push_back(GetTime().time); }
  void Other() { ++others; }
  void Damage(float amount) { damage += amount; }
  // Cancels before it counts, so a count above 1 would mean the repetition went on.
  void CancelMe() { CancelCall("CancelMe"); ++others; }
  // Swaps its own repeated call for another, which takes over the freed slot.
  void Rearm() {
    CancelCall("Rearm");
    CallRepeating("Other", 1, 1);
  }
};
// Calls find an operation by the string given here, not by the C++ method name.
TRIFRONT_REGISTER(Caller, Component) {
  type.Operation("SetCount", &Caller::SetCount);
  type.Operation("Other", &Caller::Other);
  type.Operation("Damage", &Caller::Damage);
  type.Operation("CancelMe", &Caller::CancelMe);
  type.Operation("Rearm", &Caller::Rearm);
}

class CallsTest : public EngineTest {
 protected:
  // Made while the fixture is constructed, after its EngineTest base, so each test starts with a
  // new Caller.
  Caller& caller = Make("c").AddComponent<Caller>();
};

TEST_F(CallsTest, ARepeatedCallFiresAfterItsFirstDelayAndThenEveryInterval) {
  engine.GetTime().SetMaximumDeltaTime(1.0f);
  caller.CallRepeating("SetCount", 5, 30);
  // Calls are due at 5, 35 and 65 s; the next, at 95 s, lies beyond the 70 s run. Each may come up
  // to one step of 0.1 s late, hence the tolerance.
  for (int i = 0; i < 700; ++i) engine.Step(0.1);  // 70 s
  ASSERT_EQ(caller.fired.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(caller.fired[i], 5.0 + 30.0 * i, 0.1001) << i;
}

TEST_F(CallsTest, CancellingByNameCancelsThatNameOnly) {
  caller.CallLater("SetCount", 1);
  caller.CallLater("SetCount", 2);
  // In 2.33 s this fires at 0.5, 1, 1.5 and 2 s, so 4 times, while both calls of SetCount are gone
  // after one cancel.
  caller.CallRepeating("Other", 0.5f, 0.5f);
  EXPECT_TRUE(caller.IsCallPending("SetCount"));
  caller.CancelCall("SetCount");
  EXPECT_FALSE(caller.IsCallPending("SetCount"));
  EXPECT_TRUE(caller.IsCallPending("Other"));
  Frames(140);  // 2.33 s
  EXPECT_TRUE(caller.fired.empty());
  EXPECT_EQ(caller.others, 4);
}

TEST_F(CallsTest, CallsGoOnWhileInactiveAndEndWithTheObject) {
  caller.CallLater("Other", 0.5f);
  caller.CallRepeating("SetCount", 0.1f, 0.1f);
  caller.Object().SetActive(false);
  Frames(60);
  EXPECT_EQ(caller.others, 1);
  // The repeated SetCount is still scheduled at this point, so the count of 0 a frame later shows
  // that it went with its object.
  engine.Destroy(caller.Object());
  Frames(1);
  EXPECT_EQ(engine.GetScheduler().PendingCalls(), 0u);
}

TEST_F(CallsTest, ARepeatedCallMayCancelItselfAndZeroDelaysCannotLoopWithinAFrame) {
  caller.CallRepeating("CancelMe", 0, 0.001f);
  Frames(10);
  EXPECT_EQ(caller.others, 1);
  // The interval is far shorter than a frame. Without a limit of one call a frame, a single frame
  // would have to make well over a hundred.
  caller.CallRepeating("Other", 0, 0.0001f);
  Frames(3);
  EXPECT_LE(caller.others, 1 + 3);  // at most once per frame
}

TEST_F(CallsTest, ACallScheduledFromARepeatedCallThatCancelledItselfFiresOncePerInterval) {
  // Rearm runs at 0.5 s and cancels itself, then Other runs every second from 1.5 s. Had the new
  // call kept the 100 s interval of the old one, Other would fire only once in these 4 s. One
  // pending call at the end means that Rearm is gone.
  caller.CallRepeating("Rearm", 0.5f, 100);
  Frames(60 * 4);  // Other at 1.5, 2.5 and 3.5 s
  EXPECT_EQ(caller.others, 3);
  EXPECT_EQ(engine.GetScheduler().PendingCalls(), 1u);
}

TEST_F(CallsTest, BadCallsAreLoggedAndScheduleNothing) {
  struct Case {
    std::function<void()> call;
    const char* error;
  };
  const Case cases[] = {
      {[&] { caller.CallLater("Nope", 1); }, "no operation 'Nope'"},
      {[&] { caller.CallLater("Damage", 1); }, "takes float"},
      {[&] { caller.CallRepeating("Other", 1, 0); }, "interval above 0"},
  };
  for (const Case& c : cases) {
    // A new capture for each case keeps an earlier error from satisfying a later check.
    LogCapture log;
    c.call();
    EXPECT_TRUE(log.ContainsError(c.error)) << c.error;
  }
  EXPECT_EQ(engine.GetScheduler().PendingCalls(), 0u);
}

TEST_F(CallsTest, MessagesReachEveryComponentThatHandlesThem) {
  SceneObject& o = caller.Object();
  // Two components of one class on the same object: both get each message, so each sums 2 and 3 to
  // 5.
  Caller& second = o.AddComponent<Caller>();
  o.AddComponent<Recorder>();
  o.Send("Damage", 2.0f);
  o.Send("Damage", 3);  // an int where a float is wanted
  o.Send("NobodyListens", 1);
  EXPECT_EQ(caller.damage, 5.0f);
  EXPECT_EQ(second.damage, 5.0f);

  LogCapture log;
  o.Send("Damage", "lots");
  EXPECT_TRUE(log.ContainsError("takes float"));
  EXPECT_EQ(caller.damage, 5.0f);

  // An inactive object gets no messages, although its scheduled calls go on.
  o.SetActive(false);
  o.Send("Damage", 1.0f);
  EXPECT_EQ(caller.damage, 5.0f);
}

TEST_F(CallsTest, InvokeByNameChecksTheArgument) {
  EXPECT_TRUE(caller.Invoke("Damage", 1.5f));
  EXPECT_TRUE(caller.Invoke("Other"));
  LogCapture log;
  // A bool is not converted to float, unlike the int that Send accepts above. Both refusals return
  // false, log one error each and leave the damage at 1.5.
  EXPECT_FALSE(caller.Invoke("Damage", true));
  EXPECT_FALSE(caller.Invoke("Missing"));
  EXPECT_EQ(log.ErrorCount(), 2u);
  EXPECT_EQ(caller.damage, 1.5f);
}

TEST_F(CallsTest, EventBindingsCallTheirOperationsAndSkipMissingTargets) {
  Event e;
  e.bindings.push_back({ObjectHandle(&caller.Object()), "Caller", "Damage", Value(4)});
  // This binding stands in the middle on purpose: its missing component is logged, and the binding
  // after it must still run.
  e.bindings.push_back({ObjectHandle(&caller.Object()), "Missing", "Other", {}});
  e.bindings.push_back({ObjectHandle(&caller.Object()), "Caller", "Other", {}});
  LogCapture log;
  e.Invoke();
  EXPECT_EQ(caller.damage, 4.0f);
  EXPECT_EQ(caller.others, 1);
  EXPECT_TRUE(log.ContainsError("no Missing component"));
}

}  // namespace
}  // namespace trifront::testing

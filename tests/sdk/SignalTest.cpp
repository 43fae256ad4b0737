/*
 * Checks the two ways the SDK passes events on. Signal calls its subscribers during Emit, in the
 * order they connected and for as long as their Connection lives, while DeferredQueue keeps posted
 * work for a later frame. Several tests have callbacks change the very signal or queue that is
 * running them.
 */
#include "platform/sdk/DeferredQueue.h"
#include "platform/sdk/Signal.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace trifront {
namespace {

TEST(Signal, SubscribersRunInOrderUntilTheirConnectionGoes) {
  Signal<int> signal;
  std::vector<std::string> calls;
  Connection a = signal.Connect([&](int v) { calls.push_back("a" + std::to_string(v)); });
  {
    Connection b = signal.Connect([&](int v) { calls.push_back("b" + std::to_string(v)); });
    signal.Emit(1);
  }
  // The second subscriber's connection ended with the block above, so only the first hears this.
  signal.Emit(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a2"}));
  EXPECT_EQ(signal.Subscribers(), 1u);
}

TEST(Signal, ChangesDuringAnEmitTakeEffectAfterIt) {
  Signal<> signal;
  std::vector<std::string> calls;
  // Declared ahead of the first subscriber, whose lambda refers to both.
  Connection late, second;
  // The first subscriber drops the second and adds a third while the emit walks the list.
  Connection first = signal.Connect([&] {
    calls.push_back("first");
    second.Disconnect();
    // Without this check the second emit would connect a new subscriber again.
    if (!late.Connected()) late = signal.Connect([&] { calls.push_back("late"); });
  });
  second = signal.Connect([&] { calls.push_back("second"); });
  signal.Emit();
  // The dropped subscriber is skipped even in the emit under way, while the added one waits for
  // the next.
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
  signal.Emit();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "late"}));
}

TEST(Signal, SubscriberMayDisconnectItselfAndConnectionsMayOutliveTheSignal) {
  Connection survivor;
  int calls = 0;
  {
    auto signal = std::make_unique<Signal<>>();
    Connection self;
    self = signal->Connect([&] {
      ++calls;
      self.Disconnect();
    });
    survivor = signal->Connect([] {});
    signal->Emit();
    signal->Emit();
  }
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(survivor.Connected());
  survivor.Disconnect();  // the signal is gone: nothing to do, nothing to crash
}

TEST(DeferredQueue, WorkWaitsForTheNextFrameAndForItsDelay) {
  DeferredQueue queue;
  std::vector<std::string> ran;
  queue.BeginFrame();
  queue.Post([&] { ran.push_back("now"); }, 10.0);
  // Due at 10.5: the run at 10.1 must leave it, and the run at exactly 10.5 must take it.
  queue.Post([&] { ran.push_back("later"); }, 10.0, 0.5);
  queue.Run(10.0);  // the frame it was posted in
  EXPECT_TRUE(ran.empty());
  queue.BeginFrame();
  queue.Run(10.1);
  EXPECT_EQ(ran, (std::vector<std::string>{"now"}));
  queue.BeginFrame();
  queue.Run(10.5);
  EXPECT_EQ(ran, (std::vector<std::string>{"now", "later"}));
  EXPECT_EQ(queue.Pending(), 0u);
}

TEST(DeferredQueue, WorkPostedWhileRunningWaitsForTheNextFrame) {
  DeferredQueue queue;
  int inner = 0;
  queue.Post([&] { queue.Post([&] { ++inner; }, 1.0); }, 0.0);
  queue.BeginFrame();
  queue.Run(1.0);
  // The inner work is already due by its time, but a second run in the same frame must not start
  // it.
  queue.Run(1.0);
  EXPECT_EQ(inner, 0);
  queue.BeginFrame();
  queue.Run(1.0);
  EXPECT_EQ(inner, 1);
}

}  // namespace
}  // namespace trifront

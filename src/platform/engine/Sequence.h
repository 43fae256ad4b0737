#pragma once
// Timed sequences: C++20 coroutines owned by a component.
//
//   Sequence Blink() {
//     for (;;) { Flip(); co_await WaitSeconds(0.5f); }
//   }
//   StartSequence(Blink());
//
// Starting a sequence runs its first step at once. It then waits in the scheduler's timer
// queues; a waiting sequence costs nothing per frame until it is due. A sequence ends when
// it returns, when it is stopped, or when its object is deactivated or destroyed; ending it
// destroys the coroutine frame, so locals are cleaned up as usual.
//
// Sequences compose: `SequenceStatus s = co_await Patrol();` runs Patrol in this sequence's
// slot (its waits are this sequence's waits, stopping this stops it) and goes on when it
// ends, with how it ended: Done when it returned, Failed when it gave up with
// `co_await Fail()` (or threw), Stopped when StopWhen ended it.
//
// Parameters are copied into the coroutine frame, references are not: a sequence takes its
// parameters by value (a style test refuses references), and lambdas that are sequences
// capture nothing by reference.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace trifront {

class Scheduler;

struct SequenceId {
  uint32_t index = 0;
  uint32_t generation = 0;
  explicit operator bool() const { return index != 0; }
  friend bool operator==(SequenceId, SequenceId) = default;
};

enum class SequenceStatus { Done, Failed, Stopped };
const char* SequenceStatusName(SequenceStatus status);

class Sequence {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    Scheduler* scheduler = nullptr;
    SequenceId id;
    const char* name = "sequence";
    Handle parent;  // the sequence awaiting this one, if any
    Handle child;   // the sequence this one awaits, until it is freed
    SequenceStatus status = SequenceStatus::Done;       // how this one ended
    SequenceStatus childStatus = SequenceStatus::Done;  // how the awaited one ended
    bool timedOut = false;           // the last WaitUntil with a time limit ran out
    std::function<bool()> stopWhen;  // StopWhen's condition, on the sequence it guards
    int64_t guardFrame = 0;          // frame in which the guard was set

    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Sequence() = default;
  Sequence(Sequence&& other) noexcept : handle(std::exchange(other.handle, {})) {}
  Sequence& operator=(Sequence&& other) noexcept {
    if (this != &other) {
      if (handle) handle.destroy();
      handle = std::exchange(other.handle, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() {
    if (handle) handle.destroy();
  }

  // Hands the coroutine to its new owner (the scheduler).
  Handle Release() { return std::exchange(handle, {}); }

  // co_await Child(): runs the child in this sequence's slot until it ends. The chain of
  // frames belongs to the scheduler from then on: the parent frees the child when it goes
  // on, the scheduler frees the whole chain, innermost first, when the sequence is stopped.
  struct ChildAwaiter {
    Handle child;
    Handle parent{};
    bool await_ready() const noexcept { return !child; }
    std::coroutine_handle<> await_suspend(Handle awaiting);
    SequenceStatus await_resume() const noexcept;
  };
  ChildAwaiter operator co_await() && { return {Release()}; }

 private:
  explicit Sequence(Handle h) : handle(h) {}
  Handle handle;
};

// co_await WaitSeconds(s): resumes after s seconds of game time (stands still while the time
// scale is 0). Zero or less waits for the next frame.
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

// co_await WaitRealSeconds(s): resumes after s seconds of real time, also while paused.
struct WaitRealSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

// co_await NextFrame(): resumes in the next frame's sequence phase.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

// co_await WaitUntil(pred): goes straight on when pred() already holds; otherwise resumes in
// the first sequence phase in which it holds, testing it once per frame from the next frame on.
// With a time limit, `bool held = co_await WaitUntil(pred, seconds)` resumes at whichever
// comes first, the condition or `seconds` of game time, and says which: true for the
// condition. A limit of 0 does not wait; below 0 (the default) there is no limit.
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> condition, float limitSeconds = -1)
      : predicate(std::move(condition)), seconds(limitSeconds) {}

  bool await_ready() {
    held = predicate();
    return held || seconds == 0;
  }
  void await_suspend(Sequence::Handle h);
  bool await_resume() const noexcept;

 private:
  std::function<bool()> predicate;
  float seconds;  // game time; below 0 no limit
  Sequence::Handle waiting;
  bool held = false;
};

// co_await Fail(): ends this sequence with SequenceStatus::Failed; its parent goes on and
// reads it. A sequence without a parent just ends.
struct Fail {
  bool await_ready() const noexcept { return false; }
  std::coroutine_handle<> await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

// co_await StopWhen(Child(), pred): runs the child as co_await does, and ends it with
// SequenceStatus::Stopped as soon as pred() holds, tested once per frame from the next
// frame on, after the frame's waits have resumed.
class StopWhen {
 public:
  StopWhen(Sequence child, std::function<bool()> condition)
      : awaiter(std::move(child).operator co_await()), predicate(std::move(condition)) {}

  bool await_ready() const noexcept { return awaiter.await_ready(); }
  std::coroutine_handle<> await_suspend(Sequence::Handle parent);
  SequenceStatus await_resume() const noexcept { return awaiter.await_resume(); }

 private:
  Sequence::ChildAwaiter awaiter;
  std::function<bool()> predicate;
};

}  // namespace trifront

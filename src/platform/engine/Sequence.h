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

class Sequence {
 public:
  struct promise_type {
    Scheduler* scheduler = nullptr;
    SequenceId id;
    const char* name = "sequence";

    Sequence get_return_object() {
      return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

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
struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const { return predicate(); }
  void await_suspend(Sequence::Handle h);
  void await_resume() const noexcept {}
};

}  // namespace trifront

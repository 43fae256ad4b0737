#pragma once
// Timer queues for sequences and for delayed and repeated calls by name. Waiting work sits in
// min-heaps keyed on its due time, one for game time and one for real time, so a frame only
// looks at what is due. Work that ends is released at once; stale queue entries are skipped
// by their generation.

#include "platform/engine/Scratch.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/Time.h"

#include <cstdint>
#include <functional>
#include <queue>
#include <string>
#include <string_view>
#include <vector>

namespace trifront {

class Component;
struct OperationInfo;

enum class Clock { Game, Real };

struct CallId {
  uint32_t index = 0;
  uint32_t generation = 0;
  explicit operator bool() const { return index != 0; }
};

class Scheduler {
 public:
  explicit Scheduler(const Time& time);
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Sequences ------------------------------------------------------------------------------
  // Takes the coroutine, runs its first step and returns; the id is null if it already ended.
  SequenceId Start(Sequence sequence, Component* owner, const char* name);
  void Stop(SequenceId id);
  void StopAll(Component& owner);
  bool IsRunning(SequenceId id) const;
  size_t RunningSequences() const { return liveSequences; }

  // Called by the awaiters.
  void Wait(SequenceId id, Clock clock, double seconds);
  void WaitFrame(SequenceId id);
  // With seconds >= 0, also resumes after that much game time, marking the waiter timed out.
  void WaitUntil(SequenceId id, std::function<bool()> predicate, float seconds = -1);
  // The coroutine of the sequence's chain that runs next: a child entered or a parent returned to.
  void SetCurrent(SequenceId id, Sequence::Handle current);
  // A frame of the sequence's chain has a StopWhen condition to test each frame.
  void Guard(SequenceId id, Sequence::promise_type& guarded);

  // Calls ----------------------------------------------------------------------------------
  // Calls op on owner after `delay` seconds of game time, then every `interval` seconds if
  // interval > 0. A repeated call fires at most once per frame and keeps its phase.
  CallId CallLater(Component& owner, const OperationInfo& op, float delay, float interval);
  CallId CallLater(std::function<void()> fn, float delay, Clock clock = Clock::Game);
  void Cancel(CallId id);
  void Cancel(Component& owner, std::string_view name);  // every pending call of that name
  void CancelAll(Component& owner);
  bool IsPending(const Component& owner, std::string_view name) const;
  size_t PendingCalls() const { return liveCalls; }

  // Frame phases, in this order.
  void RunDueCalls();
  void ResumeSequences();

  // One line per running sequence and pending call, for debugging.
  std::vector<std::string> Describe() const;

 private:
  enum class WaitKind { None, Timer, Frame, Until };
  struct SequenceSlot {
    Sequence::Handle handle;   // the outermost coroutine, which owns the chain
    Sequence::Handle current;  // the innermost, which the next resume continues
    uint32_t generation = 1;
    uint32_t waitSerial = 0;   // bumped on every resume, so older waits are stale
    Component* owner = nullptr;
    const char* name = "";
    WaitKind wait = WaitKind::None;
    int64_t waitFrame = 0;  // frame in which it began waiting for a frame or a predicate
    std::function<bool()> until;
    bool running = false;
    bool stopRequested = false;
    bool live = false;
    bool guarded = false;  // on the list of guarded sequences
  };
  struct Waiter {
    SequenceId id;
    uint32_t serial;
  };
  struct CallSlot {
    Component* owner = nullptr;
    const OperationInfo* op = nullptr;
    std::function<void()> fn;
    double due = 0;
    float interval = 0;
    Clock clock = Clock::Game;
    uint32_t generation = 1;
    bool live = false;
  };
  struct Entry {
    double due;
    uint64_t order;  // keeps equal due times first come, first served
    uint32_t index;
    uint32_t generation;
    uint32_t serial = 0;  // of a sequence's wait
    bool operator>(const Entry& o) const { return due != o.due ? due > o.due : order > o.order; }
  };
  using Heap = std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>>;

  double Now(Clock clock) const { return clock == Clock::Game ? time.time : time.realTime; }
  int64_t CurrentFrame() const;
  SequenceSlot* Find(SequenceId id);
  const SequenceSlot* Find(SequenceId id) const;
  void Resume(uint32_t index);
  void Release(uint32_t index);
  // Frees the coroutines from the innermost up to and including `last`.
  static void DestroyChain(Sequence::Handle innermost, Sequence::Handle last);
  void ResumeDue(Heap& heap, Clock clock);
  void ResumeWaiters(std::vector<Waiter>& waiters, WaitKind kind);
  void CheckGuards();
  CallId AddCall(CallSlot slot, float delay);
  void ReleaseCall(uint32_t index);
  void PushCall(uint32_t index);

  const Time& time;
  uint64_t order = 0;

  std::vector<SequenceSlot> sequences{1};
  std::vector<uint32_t> freeSequences;
  size_t liveSequences = 0;
  Heap sequenceTimers[2];
  std::vector<Waiter> frameWaiters, untilWaiters;
  std::vector<SequenceId> guardedSequences;
  Scratch<Waiter> waiterScratch;
  Scratch<SequenceId> idScratch;

  std::vector<CallSlot> calls{1};
  std::vector<uint32_t> freeCalls;
  size_t liveCalls = 0;
  Heap callTimers[2];
  bool inCallPhase = false;
  std::vector<CallId> deferredCalls;  // with the generation: a slot may be freed and reused meanwhile
  Scratch<uint32_t> indexScratch;
};

}  // namespace trifront

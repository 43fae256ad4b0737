/*
 * Runs coroutine sequences and delayed calls out of two slot tables whose first element stays
 * unused, so index 0 can mean a null id. Work enters through Start or CallLater, which fill a
 * slot, and a frame drives it with RunDueCalls and then ResumeSequences. The queues refer to slots
 * by index and generation rather than by pointer, because code run from here can grow the tables
 * or free and reuse a slot; a slot is therefore looked up again after control has been handed out.
 * Stopping or cancelling leaves queue entries where they are, and they are dropped when their turn
 * comes.
 */
#include "platform/engine/Scheduler.h"

#include "platform/engine/Component.h"
#include "platform/engine/Log.h"

#include <algorithm>
#include <cassert>

namespace trifront {

namespace {
// Fills the gap with the last element, so nothing shifts but the order is lost: erasing 4 from {4,
// 7, 9} leaves {9, 7}. An index that is not in the list is ignored.
void EraseIndex(std::vector<uint32_t>& v, uint32_t index) {
  auto it = std::find(v.begin(), v.end(), index);
  if (it != v.end()) {
    *it = v.back();
    v.pop_back();
  }
}
}  // namespace

Scheduler::Scheduler(const Time& t) : time(t) {}

// Frees the coroutines directly instead of through Release, so the owners' lists are not touched
// and no slot is recycled.
Scheduler::~Scheduler() {
  for (auto& s : sequences) {
    if (s.live && s.handle) DestroyChain(s.current, s.handle);
  }
}

// Sequences ----------------------------------------------------------------------------------

SequenceId Scheduler::Start(Sequence sequence, Component* owner, const char* name) {
  Sequence::Handle h = sequence.Release();
  if (!h) return {};
  uint32_t index;
  // A reused slot keeps its generation and wait serial, which tell old ids and queue entries from
  // those of the new occupant.
  if (!freeSequences.empty()) {
    index = freeSequences.back();
    freeSequences.pop_back();
  } else {
    index = static_cast<uint32_t>(sequences.size());
    sequences.emplace_back();
  }
  SequenceSlot& s = sequences[index];
  s.handle = h;
  s.current = h;
  s.owner = owner;
  s.name = name;
  s.wait = WaitKind::None;
  s.live = true;
  s.running = false;
  s.stopRequested = false;
  s.guarded = false;
  ++liveSequences;
  h.promise().scheduler = this;
  h.promise().id = {index, s.generation};
  h.promise().name = name;
  if (owner) owner->ownedSequences.push_back(index);
  // Taken before the first step runs, since Resume may grow the table and leave s dangling, or end
  // the sequence and raise the generation.
  const SequenceId id{index, s.generation};
  Resume(index);
  return IsRunning(id) ? id : SequenceId{};
}

// An id whose slot has been released no longer matches, because Release raises the generation. The
// pointer holds only until the table next grows.
Scheduler::SequenceSlot* Scheduler::Find(SequenceId id) {
  if (id.index == 0 || id.index >= sequences.size()) return nullptr;
  SequenceSlot& s = sequences[id.index];
  return s.live && s.generation == id.generation ? &s : nullptr;
}

const Scheduler::SequenceSlot* Scheduler::Find(SequenceId id) const {
  return const_cast<Scheduler*>(this)->Find(id);
}

// A sequence that stopped itself stays live until it suspends, but already counts as not running
// here.
bool Scheduler::IsRunning(SequenceId id) const {
  const SequenceSlot* s = Find(id);
  return s && !s->stopRequested;
}

void Scheduler::SetCurrent(SequenceId id, Sequence::Handle current) {
  if (SequenceSlot* s = Find(id)) s->current = current;
}

void Scheduler::Resume(uint32_t index) {
  SequenceSlot& slot = sequences[index];
  slot.wait = WaitKind::None;
  slot.until = nullptr;
  slot.running = true;
  // Makes what is left of the ended wait stale. A WaitUntil with a limit has a timer and a waiter,
  // both with serial 5, say; whichever resumes first moves the slot to 6, and the other is
  // skipped.
  ++slot.waitSerial;
  Sequence::Handle root = slot.handle;
  // Runs the innermost coroutine; children and parents hand over to each other directly.
  slot.current.resume();
  // The slot vector may have grown while the sequence ran.
  SequenceSlot& after = sequences[index];
  after.running = false;
  // A stop requested during the step only set a flag. With running cleared again, Release now
  // frees the chain.
  if (after.stopRequested || root.done()) Release(index);
}

void Scheduler::Release(uint32_t index) {
  SequenceSlot& s = sequences[index];
  assert(s.live);
  if (s.running) {
    // A sequence that stops itself (or its object) is destroyed once it has suspended.
    s.stopRequested = true;
    return;
  }
  // Copied out because the slot is emptied and back on the free list before the coroutines are
  // destroyed; a destructor that starts a sequence may be given this very slot.
  const Sequence::Handle root = s.handle, current = s.current;
  if (s.owner) EraseIndex(s.owner->ownedSequences, index);
  s.handle = {};
  s.current = {};
  s.owner = nullptr;
  s.until = nullptr;
  s.live = false;
  s.stopRequested = false;
  s.guarded = false;
  s.wait = WaitKind::None;
  // On overflow 0 is skipped, so the generation of a default id never matches a slot.
  if (++s.generation == 0) s.generation = 1;
  freeSequences.push_back(index);
  --liveSequences;
  DestroyChain(current, root);  // last: locals' destructors may start or stop other sequences
}

void Scheduler::DestroyChain(Sequence::Handle innermost, Sequence::Handle last) {
  for (Sequence::Handle h = innermost; h;) {
    // Read before the destroy, since the promise lives inside the coroutine frame.
    const Sequence::Handle parent = h.promise().parent;
    const bool done = h == last;
    h.destroy();
    if (done) break;
    h = parent;
  }
}

void Scheduler::Stop(SequenceId id) {
  if (Find(id)) Release(id.index);
}

void Scheduler::StopAll(Component& owner) {
  // Copy: releasing edits the owner's list.
  auto owned = indexScratch.Borrow();
  owned->assign(owner.ownedSequences.begin(), owner.ownedSequences.end());
  for (uint32_t index : *owned) {
    // Releasing one sequence may stop others on the list, or let another owner's sequence into a
    // freed slot, so each index is checked again.
    if (sequences[index].live && sequences[index].owner == &owner) Release(index);
  }
}

void Scheduler::Wait(SequenceId id, Clock clock, double seconds) {
  SequenceSlot* s = Find(id);
  if (!s) return;
  const double due = Now(clock) + seconds;
  // Written as a negation so that NaN also takes this path. At 1e6 seconds, for example, adding
  // 1e-12 leaves a double unchanged.
  if (!(due > Now(clock))) {
    // Too short to move the clock: it would be due again in this same phase, over and over.
    WaitFrame(id);
    return;
  }
  s->wait = WaitKind::Timer;
  sequenceTimers[static_cast<int>(clock)].push({due, order++, id.index, id.generation, s->waitSerial});
}

int64_t Scheduler::CurrentFrame() const {
  // Between frames, waiting begins in the frame just completed, so the coming one resumes it.
  return time.inFrame ? time.frameCount : time.frameCount - 1;
}

void Scheduler::WaitFrame(SequenceId id) {
  SequenceSlot* s = Find(id);
  if (!s) return;
  s->wait = WaitKind::Frame;
  s->waitFrame = CurrentFrame();
  frameWaiters.push_back({id, s->waitSerial});
}

void Scheduler::WaitUntil(SequenceId id, std::function<bool()> predicate, float seconds) {
  SequenceSlot* s = Find(id);
  if (!s) return;
  // Cleared on the innermost coroutine, the one that waits: ResumeDue sets the flag there and the
  // awaiter reads it there.
  s->current.promise().timedOut = false;
  if (seconds >= 0) {
    const double due = Now(Clock::Game) + seconds;
    if (!(due > Now(Clock::Game))) {
      // A limit too short to move the clock has run out by the next frame.
      s->current.promise().timedOut = true;
      WaitFrame(id);
      return;
    }
    sequenceTimers[static_cast<int>(Clock::Game)].push({due, order++, id.index, id.generation, s->waitSerial});
  }
  s->wait = WaitKind::Until;
  s->waitFrame = CurrentFrame();
  s->until = std::move(predicate);
  untilWaiters.push_back({id, s->waitSerial});
}

void Scheduler::Guard(SequenceId id, Sequence::promise_type& guarded) {
  SequenceSlot* s = Find(id);
  if (!s) return;
  guarded.guardFrame = CurrentFrame();
  // A sequence is listed once however many guarded children are nested in it, because CheckGuards
  // walks the whole chain.
  if (!s->guarded) {
    s->guarded = true;
    guardedSequences.push_back(id);
  }
}

void Scheduler::ResumeDue(Heap& heap, Clock clock) {
  const double now = Now(clock);
  while (!heap.empty() && heap.top().due <= now) {
    // Copied and popped first, because the resumed sequence may push its next timer onto this same
    // heap.
    const Entry e = heap.top();
    heap.pop();
    SequenceSlot& s = sequences[e.index];
    if (!s.live || s.generation != e.generation || s.waitSerial != e.serial) continue;
    // A condition with a time limit whose time ran out first.
    if (s.wait == WaitKind::Until) s.current.promise().timedOut = true;
    Resume(e.index);
  }
}

void Scheduler::ResumeWaiters(std::vector<Waiter>& waiters, WaitKind kind) {
  auto pending = waiterScratch.Borrow();
  // Waits that begin while the loop runs land in the emptied list, not in the one being walked.
  pending->swap(waiters);
  for (const Waiter& w : *pending) {
    SequenceSlot* s = Find(w.id);
    if (!s || s->waitSerial != w.serial || s->wait != kind) continue;
    // Waiters that began waiting in this frame resume in the next one.
    if (s->waitFrame >= time.frameCount) {
      waiters.push_back(w);
      continue;
    }
    if (kind == WaitKind::Frame) {
      Resume(w.id.index);
      continue;
    }
    // Held outside the slot while it runs: it may stop its own sequence or start others.
    std::function<bool()> until = std::move(s->until);
    const bool ready = until();
    // The predicate may have stopped this sequence or grown the table, so the slot is looked up
    // again before it is resumed or given its predicate back.
    s = Find(w.id);
    if (!s || s->waitSerial != w.serial) continue;
    if (ready) {
      Resume(w.id.index);
    } else {
      s->until = std::move(until);
      waiters.push_back(w);
    }
  }
}

void Scheduler::CheckGuards() {
  auto pending = idScratch.Borrow();
  pending->swap(guardedSequences);
  for (SequenceId id : *pending) {
    SequenceSlot* s = Find(id);
    if (!s) continue;
    // Cleared before any condition or resumed code runs, so that a Guard call made from there can
    // list the sequence again. The check at the end keeps it from being listed twice.
    s->guarded = false;
    // The outermost guarded coroutine whose condition holds is stopped, with all it runs.
    Sequence::Handle stop;
    bool guardsLeft = false;
    // Goes from the innermost outward, and each condition that holds overwrites stop. With guarded
    // B inside guarded A and both holding, B is noted first, then A, and stopping A frees B too.
    for (Sequence::Handle h = s->current; h;) {
      Sequence::promise_type& p = h.promise();
      const Sequence::Handle parent = p.parent;
      if (p.stopWhen) {
        guardsLeft = true;
        if (p.guardFrame < time.frameCount) {
          // Held outside the frame while it runs: it may stop the whole sequence.
          std::function<bool()> condition = std::move(p.stopWhen);
          const bool holds = condition();
          // If the condition stopped the sequence, p went away with its frame, so the condition
          // must not be put back.
          if (!(s = Find(id))) break;
          p.stopWhen = std::move(condition);
          if (holds) stop = h;
        }
      }
      h = parent;
    }
    if (!s) continue;
    if (stop) {
      // The parent goes on from the stopped child's chain, which is freed first.
      Sequence::promise_type& parent = stop.promise().parent.promise();
      // Cleared so that the parent's await_resume does not destroy the child a second time; it
      // then returns the Stopped status set here.
      parent.child = {};
      parent.childStatus = SequenceStatus::Stopped;
      const Sequence::Handle current = s->current;
      s->current = stop.promise().parent;
      // Marked as running so that a stop coming from a local's destructor only sets the flag,
      // instead of releasing the chain while part of it is being freed.
      s->running = true;
      DestroyChain(current, stop);
      SequenceSlot& after = sequences[id.index];
      after.running = false;
      if (after.stopRequested) {
        Release(id.index);
      } else {
        Resume(id.index);
      }
      s = Find(id);
    }
    // guardsLeft also counts a guard that was just stopped, so the sequence may stay listed one
    // frame longer; the next pass finds no condition and drops it.
    if (s && guardsLeft && !s->guarded) {
      s->guarded = true;
      guardedSequences.push_back(id);
    }
  }
}

// The order decides ties. Timers go before predicates, so a limit that runs out in the frame its
// condition comes true reports a timeout. Guards go last, so a child that ends by itself in this
// frame keeps its own status rather than Stopped.
void Scheduler::ResumeSequences() {
  ResumeDue(sequenceTimers[0], Clock::Game);
  ResumeDue(sequenceTimers[1], Clock::Real);
  ResumeWaiters(frameWaiters, WaitKind::Frame);
  ResumeWaiters(untilWaiters, WaitKind::Until);
  CheckGuards();
}

// Calls --------------------------------------------------------------------------------------

CallId Scheduler::AddCall(CallSlot slot, float delay) {
  uint32_t index;
  if (!freeCalls.empty()) {
    index = freeCalls.back();
    freeCalls.pop_back();
  } else {
    index = static_cast<uint32_t>(calls.size());
    calls.emplace_back();
  }
  // The assignment below replaces the whole slot, so the generation is carried over; otherwise ids
  // of earlier calls could match again.
  slot.generation = calls[index].generation;
  slot.live = true;
  // A negative delay counts as zero.
  slot.due = Now(slot.clock) + std::max(0.0f, delay);
  calls[index] = std::move(slot);
  ++liveCalls;
  if (calls[index].owner) calls[index].owner->ownedCalls.push_back(index);
  PushCall(index);
  return {index, calls[index].generation};
}

void Scheduler::PushCall(uint32_t index) {
  const CallSlot& c = calls[index];
  if (inCallPhase) {
    // Scheduled while calls are firing: joins the queues after this phase, so a zero delay
    // cannot fire in a loop within one frame.
    deferredCalls.push_back({index, c.generation});
    return;
  }
  callTimers[static_cast<int>(c.clock)].push({c.due, order++, index, c.generation});
}

// Keeps the addresses of owner and op, not copies, so both must outlive the pending call.
// CancelAll drops what an owner still has pending.
CallId Scheduler::CallLater(Component& owner, const OperationInfo& op, float delay, float interval) {
  CallSlot slot;
  slot.owner = &owner;
  slot.op = &op;
  slot.interval = interval;
  return AddCall(std::move(slot), delay);
}

CallId Scheduler::CallLater(std::function<void()> fn, float delay, Clock clock) {
  CallSlot slot;
  slot.fn = std::move(fn);
  slot.clock = clock;
  return AddCall(std::move(slot), delay);
}

// The heap entry stays behind, and the raised generation makes RunDueCalls skip it. Releasing a
// free slot does nothing.
void Scheduler::ReleaseCall(uint32_t index) {
  CallSlot& c = calls[index];
  if (!c.live) return;
  if (c.owner) EraseIndex(c.owner->ownedCalls, index);
  c.live = false;
  c.owner = nullptr;
  c.op = nullptr;
  c.fn = nullptr;
  if (++c.generation == 0) c.generation = 1;
  freeCalls.push_back(index);
  --liveCalls;
}

void Scheduler::Cancel(CallId id) {
  if (id.index == 0 || id.index >= calls.size()) return;
  if (calls[id.index].live && calls[id.index].generation == id.generation) ReleaseCall(id.index);
}

void Scheduler::Cancel(Component& owner, std::string_view name) {
  auto owned = indexScratch.Borrow();
  owned->assign(owner.ownedCalls.begin(), owner.ownedCalls.end());
  for (uint32_t index : *owned) {
    const CallSlot& c = calls[index];
    if (c.live && c.op && c.op->name == name) ReleaseCall(index);
  }
}

void Scheduler::CancelAll(Component& owner) {
  auto owned = indexScratch.Borrow();
  owned->assign(owner.ownedCalls.begin(), owner.ownedCalls.end());
  for (uint32_t index : *owned) ReleaseCall(index);
}

// A one-shot call is released before it is invoked, so inside its own handler it no longer counts
// as pending; a repeated one still does.
bool Scheduler::IsPending(const Component& owner, std::string_view name) const {
  return std::any_of(owner.ownedCalls.begin(), owner.ownedCalls.end(), [&](uint32_t index) {
    const CallSlot& c = calls[index];
    return c.live && c.op && c.op->name == name;
  });
}

void Scheduler::RunDueCalls() {
  inCallPhase = true;
  for (int clock = 0; clock < 2; ++clock) {
    Heap& heap = callTimers[clock];
    const double now = Now(static_cast<Clock>(clock));
    while (!heap.empty() && heap.top().due <= now) {
      const Entry e = heap.top();
      heap.pop();
      CallSlot& c = calls[e.index];
      if (!c.live || c.generation != e.generation) continue;
      const bool repeats = c.interval > 0;
      // Copy what the call needs: it may cancel itself or schedule others while it runs.
      Component* owner = c.owner;
      const OperationInfo* op = c.op;
      std::function<void()> fn = repeats ? c.fn : std::move(c.fn);
      if (repeats) {
        // Counts on from the old due time, not from now. With interval 0.5 and due 1.0, a frame at
        // 1.7 fires once and sets 1.5; the next frame fires again and sets 2.0.
        c.due += c.interval;
        PushCall(e.index);
      } else {
        ReleaseCall(e.index);
      }
      if (op) {
        op->invoke(*owner, Value{});
      } else if (fn) {
        fn();
      }
    }
  }
  inCallPhase = false;
  // A call cancelled during the phase fails the generation check, even if its slot has a new
  // occupant, which has an entry of its own in this list.
  for (CallId id : deferredCalls) {
    const CallSlot& c = calls[id.index];
    if (c.live && c.generation == id.generation) {
      callTimers[static_cast<int>(c.clock)].push({c.due, order++, id.index, c.generation});
    }
  }
  deferredCalls.clear();
}

std::vector<std::string> Scheduler::Describe() const {
  std::vector<std::string> out;
  // Free slots and the reserved first one are not live and are left out. A slot with no wait set
  // shows as running.
  for (const auto& s : sequences) {
    if (!s.live) continue;
    const char* wait = s.wait == WaitKind::Timer ? "timer" : s.wait == WaitKind::Frame ? "next frame"
                       : s.wait == WaitKind::Until ? "until" : "running";
    out.push_back(fmt::format("sequence {} of {} waiting for {}", s.name,
                              s.owner ? s.owner->Type().name : std::string("(engine)"), wait));
  }
  for (const auto& c : calls) {
    if (!c.live) continue;
    out.push_back(fmt::format("call {} of {} due at {:.3f}{}", c.op ? c.op->name : std::string("(internal)"),
                              c.owner ? c.owner->Type().name : std::string("(engine)"), c.due,
                              c.interval > 0 ? fmt::format(" every {}", c.interval) : std::string()));
  }
  return out;
}

}  // namespace trifront

/*
 * Connects the suspension points of sequences to the scheduler. Plain waits register under the
 * sequence's id and let control return to Scheduler::Resume. Entering a child, or going back to
 * its parent, transfers straight to the other coroutine, after SetCurrent has recorded which one
 * is now innermost. The child's status is copied into the parent's childStatus, where await_resume
 * reads it.
 */
#include "platform/engine/Sequence.h"

#include "platform/engine/Log.h"
#include "platform/engine/Scheduler.h"

#include <cassert>
#include <utility>

namespace trifront {

const char* SequenceStatusName(SequenceStatus status) {
  switch (status) {
    case SequenceStatus::Done: return "done";
    case SequenceStatus::Failed: return "failed";
    case SequenceStatus::Stopped: return "stopped";
  }
  return "?";
}

// The exception goes no further than the log, so the coroutine reaches its final suspend and a
// parent reads Failed. The bare throw works because this runs while the exception is being
// handled.
void Sequence::promise_type::unhandled_exception() {
  status = SequenceStatus::Failed;
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error("sequence '{}' ended by an exception: {}", name, e.what());
  } catch (...) {
    Log::Error("sequence '{}' ended by an exception", name);
  }
}

namespace {
// Ends a child with its status and hands over to its parent, which frees it.
std::coroutine_handle<> BackToParent(Sequence::promise_type& p) {
  // The caller has checked that there is a parent. p stays valid, since the child's frame is freed
  // only in the parent's await_resume.
  Sequence::promise_type& parent = p.parent.promise();
  parent.childStatus = p.status;
  p.scheduler->SetCurrent(p.id, p.parent);
  return p.parent;
}
}  // namespace

std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& p = h.promise();
  if (!p.parent) return std::noop_coroutine();  // the scheduler sees it done and frees it
  return BackToParent(p);
}

std::coroutine_handle<> Sequence::ChildAwaiter::await_suspend(Handle awaiting) {
  parent = awaiting;
  promise_type& p = parent.promise();
  promise_type& c = child.promise();
  assert(p.scheduler && "a sequence runs under the scheduler");
  // Sharing the id makes the child's waits register on the parent's slot.
  c.scheduler = p.scheduler;
  c.id = p.id;
  c.name = p.name;
  c.parent = parent;
  p.child = child;
  p.childStatus = SequenceStatus::Done;
  p.scheduler->SetCurrent(p.id, child);
  return child;
}

SequenceStatus Sequence::ChildAwaiter::await_resume() const noexcept {
  // Unset when await_suspend never ran, which is the case for an empty child.
  if (!parent) return SequenceStatus::Done;
  promise_type& p = parent.promise();
  if (p.child) std::exchange(p.child, {}).destroy();  // ended by itself; a stopped one is freed already
  return p.childStatus;
}

void WaitSeconds::await_suspend(Sequence::Handle h) const {
  auto& p = h.promise();
  if (seconds > 0) {
    p.scheduler->Wait(p.id, Clock::Game, seconds);
  } else {
    p.scheduler->WaitFrame(p.id);
  }
}

void WaitRealSeconds::await_suspend(Sequence::Handle h) const {
  auto& p = h.promise();
  if (seconds > 0) {
    p.scheduler->Wait(p.id, Clock::Real, seconds);
  } else {
    p.scheduler->WaitFrame(p.id);
  }
}

void NextFrame::await_suspend(Sequence::Handle h) const {
  h.promise().scheduler->WaitFrame(h.promise().id);
}

void WaitUntil::await_suspend(Sequence::Handle h) {
  waiting = h;
  h.promise().scheduler->WaitUntil(h.promise().id, std::move(predicate), seconds);
}

bool WaitUntil::await_resume() const noexcept {
  if (!waiting) return held;  // did not wait: it held, or the limit was 0
  return !waiting.promise().timedOut;
}

std::coroutine_handle<> Fail::await_suspend(Sequence::Handle h) const {
  Sequence::promise_type& p = h.promise();
  p.status = SequenceStatus::Failed;
  if (p.parent) return BackToParent(p);
  // The sequence is running at this point, so Stop only flags it; Scheduler::Resume frees it once
  // control is back there.
  p.scheduler->Stop(p.id);
  return std::noop_coroutine();
}

std::coroutine_handle<> StopWhen::await_suspend(Sequence::Handle parent) {
  Sequence::promise_type& child = awaiter.child.promise();
  // The condition moves into the child's promise and so goes away with the child. Guard runs
  // before the child's first step, which starts only when the returned handle is resumed.
  child.stopWhen = std::move(predicate);
  parent.promise().scheduler->Guard(parent.promise().id, child);
  return awaiter.await_suspend(parent);
}

}  // namespace trifront

#include "platform/engine/Sequence.h"

#include "platform/engine/Log.h"
#include "platform/engine/Scheduler.h"

namespace trifront {

void Sequence::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error("sequence '{}' ended by an exception: {}", name, e.what());
  } catch (...) {
    Log::Error("sequence '{}' ended by an exception", name);
  }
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
  h.promise().scheduler->WaitUntil(h.promise().id, std::move(predicate));
}

}  // namespace trifront

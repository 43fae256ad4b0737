#pragma once
// An SDK event with typed arguments. Emitting calls the subscribers present when it began,
// in the order they subscribed; one that unsubscribes meanwhile is skipped, and one that
// subscribes meanwhile waits for the next emit. The subscriber list is swept after the
// outermost emit, never while it is walked.

#include "platform/sdk/Connection.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace trifront {

template <class... A>
class Signal {
 public:
  Signal() : core(std::make_shared<Core>()) {}
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;

  [[nodiscard]] Connection Connect(std::function<void(A...)> fn) {
    const uint32_t id = core->nextId++;
    (core->emitting > 0 ? core->joining : core->slots).push_back({id, std::move(fn), true});
    return Connection(core, id);
  }

  void Emit(A... args) const {
    const std::shared_ptr<Core> keep = core;  // a subscriber may destroy this signal's owner
    Core& c = *keep;
    ++c.emitting;
    const size_t n = c.slots.size();
    for (size_t i = 0; i < n; ++i) {
      if (c.slots[i].live) c.slots[i].fn(args...);
    }
    if (--c.emitting == 0) c.Settle();
  }

  size_t Subscribers() const {
    return static_cast<size_t>(std::count_if(core->slots.begin(), core->slots.end(), [](const Slot& s) { return s.live; })) +
           core->joining.size();
  }

 private:
  struct Slot {
    uint32_t id;
    std::function<void(A...)> fn;
    bool live;
  };
  struct Core final : detail::SignalCore {
    std::vector<Slot> slots, joining;
    uint32_t nextId = 1;
    int emitting = 0;

    void Drop(uint32_t id) override {
      for (Slot& s : slots) {
        if (s.id == id) s.live = false;
      }
      std::erase_if(joining, [id](const Slot& s) { return s.id == id; });
      if (emitting == 0) Settle();
    }
    void Settle() {
      std::erase_if(slots, [](const Slot& s) { return !s.live; });
      for (Slot& s : joining) slots.push_back(std::move(s));
      joining.clear();
    }
  };

  std::shared_ptr<Core> core;
};

}  // namespace trifront

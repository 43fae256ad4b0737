#pragma once
// A subscription to an SDK event. It lasts as long as this value: a component that keeps its
// Connection as a member is unsubscribed when it is destroyed. Outliving the event's owner
// is harmless.

#include <cstdint>
#include <memory>
#include <utility>

namespace trifront {

namespace detail {
class SignalCore {
 public:
  virtual ~SignalCore() = default;
  virtual void Drop(uint32_t id) = 0;
};
}  // namespace detail

class Connection {
 public:
  Connection() = default;
  Connection(std::weak_ptr<detail::SignalCore> core, uint32_t id) : core(std::move(core)), id(id) {}
  Connection(Connection&& other) noexcept : core(std::move(other.core)), id(std::exchange(other.id, 0)) {}
  Connection& operator=(Connection&& other) noexcept {
    if (this != &other) {
      Disconnect();
      core = std::move(other.core);
      id = std::exchange(other.id, 0);
    }
    return *this;
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { Disconnect(); }

  void Disconnect() {
    if (auto c = core.lock(); c && id != 0) c->Drop(id);
    core.reset();
    id = 0;
  }
  bool Connected() const { return id != 0 && !core.expired(); }

 private:
  std::weak_ptr<detail::SignalCore> core;
  uint32_t id = 0;
};

}  // namespace trifront

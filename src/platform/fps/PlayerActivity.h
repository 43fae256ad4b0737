#pragma once
// One of the player's activities (zoom, crouch, reload, attack, run, jump): it is active or
// not, and starting or stopping it may be refused. Conditions and listeners are added once,
// when the rig is created; the hub's users then only start, stop and ask.
//
// TryStart: refused when already active or when any start condition says no; otherwise the
// activity is active and every start listener runs, in the order added. TryStop likewise with
// the stop conditions. ForceStop stops whatever the conditions say (death, a weapon change).

#include <functional>
#include <string>
#include <vector>

namespace trifront::fps {

class PlayerActivity {
 public:
  explicit PlayerActivity(std::string name) : name(std::move(name)) {}
  PlayerActivity(const PlayerActivity&) = delete;
  PlayerActivity& operator=(const PlayerActivity&) = delete;

  const std::string& Name() const { return name; }
  bool Active() const { return active; }
  // Seconds of game time at the last start; meaningful while active.
  double StartTime() const { return startTime; }

  bool TryStart();
  bool TryStop();
  void ForceStop();
  // Starts when stopped and stops when active (a toggle button).
  bool TryToggle() { return active ? TryStop() : TryStart(); }

  void AddStartCondition(std::function<bool()> allowed) { startConditions.push_back(std::move(allowed)); }
  void AddStopCondition(std::function<bool()> allowed) { stopConditions.push_back(std::move(allowed)); }
  void AddStartListener(std::function<void()> listener) { startListeners.push_back(std::move(listener)); }
  void AddStopListener(std::function<void()> listener) { stopListeners.push_back(std::move(listener)); }

  // The game clock the start times are read from (the hub sets it).
  void SetClock(const double* gameTime) { clock = gameTime; }

 private:
  static bool AllAllow(const std::vector<std::function<bool()>>& conditions);
  void Stop();

  std::string name;
  bool active = false;
  double startTime = 0;
  const double* clock = nullptr;
  std::vector<std::function<bool()>> startConditions, stopConditions;
  std::vector<std::function<void()>> startListeners, stopListeners;
};

// A one-shot event of the player's (throw a grenade, the weapon changed).
class PlayerOneShot {
 public:
  explicit PlayerOneShot(std::string name) : name(std::move(name)) {}
  const std::string& Name() const { return name; }
  void Send() {
    for (auto& l : listeners) l();
  }
  void AddListener(std::function<void()> listener) { listeners.push_back(std::move(listener)); }

 private:
  std::string name;
  std::vector<std::function<void()>> listeners;
};

// A value of the player's that others read (the current weapon's name, health); listeners
// hear every change.
template <class T>
class PlayerValue {
 public:
  const T& Get() const { return value; }
  void Set(T v) {
    if (v == value) return;
    value = std::move(v);
    for (auto& l : listeners) l(value);
  }
  void AddListener(std::function<void(const T&)> listener) { listeners.push_back(std::move(listener)); }

 private:
  T value{};
  std::vector<std::function<void(const T&)>> listeners;
};

}  // namespace trifront::fps

#pragma once
// How a campaign mission ended, as one signal the app and the computer player wait for:
// victory when the mission-complete screen opens, defeat when the mission-failed screen
// opens. The first outcome stands while the object that raised it lives; a second raise (the
// screen enabled again, a bullet still in flight) is ignored, and once that object is gone
// with its scene the next mission starts with no outcome.
//
// The engine owns the one publisher (Engine::Owned<MissionResult>).

#include "platform/engine/Handle.h"

#include <functional>
#include <vector>

namespace trifront {

class Component;
class Engine;

enum class MissionOutcome { None, Victory, Defeat };

// The mission's figures as the HUD and the result screens count them.
struct MissionStats {
  int kills = 0;      // soldiers killed in this mission
  int headshots = 0;  // headshots the mission manager counted
  int shots = 0;      // the player's shots fired in this mission
};

class MissionResult {
 public:
  static MissionResult& Of(Engine& engine);

  // Records the outcome raised by that component (a result screen's), once, and tells every
  // listener.
  void Raise(Component& from, MissionOutcome outcome);
  // The outcome of the running mission, or None.
  MissionOutcome Outcome() const;
  // Game seconds of the run (unscaled) when it was raised.
  double RaisedAt() const { return raisedAt; }

  // Called with each outcome as it is raised. Listeners live as long as the engine.
  void Listen(std::function<void(MissionOutcome)> listener) { listeners.push_back(std::move(listener)); }

  // The running mission's figures: kills of the placement manager, headshots of the mission
  // manager, shots from the profile's per-mission counter. Zero where a piece is missing.
  static MissionStats CurrentStats(Engine& engine);

 private:
  MissionOutcome outcome = MissionOutcome::None;
  ObjectHandle raisedBy;  // gone with the mission's scene
  double raisedAt = 0;
  std::vector<std::function<void(MissionOutcome)>> listeners;
};

}  // namespace trifront

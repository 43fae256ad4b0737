#pragma once
// The content's "Arena" scene played headless on a fixed 60 Hz step to the last soldier of a
// team: a journal of every death (when, who, killed by whom) and the shots fired. Shared by
// the tests and the benchmark.

#include "platform/engine/Engine.h"
#include "platform/engine/PrefsStore.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace trifront {

class AiSystem;

class ArenaFight {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  // navCache: where the navigation mesh is cached.
  ArenaFight(uint64_t seed, const std::filesystem::path& navCache);
  ~ArenaFight();

  bool Loaded() const { return loaded; }
  // Steps until a team is down to nobody or maxSeconds of game time have passed.
  void Run(double maxSeconds);
  void Step();
  bool Over() const;

  int Alive(int team) const;
  // Soldiers' objects still in the scene, the dead not yet removed included.
  int Bodies() const;
  int Soldiers() const { return soldierCount; }
  double Seconds() const;
  uint64_t Shots() const;
  const std::vector<std::string>& Deaths() const { return deaths; }
  Engine& GetEngine() { return engine; }
  AiSystem& Ai() { return *ai; }

 private:
  void WatchNewSoldiers();

  PrefsStore prefs;
  Engine engine;
  AiSystem* ai = nullptr;
  bool loaded = false;
  int soldierCount = 0;
  std::vector<std::string> deaths;
  std::vector<ObjectHandle> bodies;
};

}  // namespace trifront

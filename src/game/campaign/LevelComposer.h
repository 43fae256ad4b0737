#pragma once
// Turns a row of a level table into a level: where the player starts, which soldiers stand
// where in each wave with what strength, style and idle behaviour, where the player wakes the
// next wave. Composing is a pure function of the table: the same table gives the same levels
// on every run and platform, and a row's level changes only when its row, the places it
// names, the skills or the table's seed change. content/README.md ("Composed levels") states
// the rules for designers.
//
// The level is then written as the content a designer would write by hand (LevelObject), so
// that it is built and checked by the same loader as every hand-made level.

#include "game/campaign/LevelTable.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace trifront {

struct ComposedSoldier {
  std::string soldierTemplate;
  int health = 0;
  Vec3 position{0};
  int aiId = 1;         // EnemyGenerator's AI_ID: 1 tactical, 0 charge
  int behaviourId = 1;  // EnemyGenerator's behaviour_ID: 1 search, 2 patrol, 3 wander
  float spawnSeconds = 0;  // after its wave shows
};

struct ComposedWave {
  std::string area;
  Vec3 trigger{0};  // waves after the first: where the player walking in shows this one
  std::vector<ComposedSoldier> soldiers;
};

struct ComposedLevel {
  int level = 0;
  LevelObjective objective = LevelObjective::Eliminate;
  std::string startName;
  Vec3 start{0};
  std::vector<ComposedWave> waves;
  int bombs = 0;  // the placement manager's bombInLevel entry
  LevelReward reward = LevelReward::None;
};

class LevelComposer {
 public:
  static constexpr float kTriggerSize = 10;        // metres across the wave trigger's box
  static constexpr float kTriggerHeight = 3;       // metres
  static constexpr float kWaveSpawnInterval = 0.6f;  // seconds between a late wave's soldiers

  explicit LevelComposer(const LevelTable& table) : table(table) {}

  // The level of row `index` (from 0). The row must come from a table that read cleanly.
  ComposedLevel Compose(size_t index) const;

  // The level as a content object: the inactive level root with its LevelHandler, child 0
  // the start, child 1 the soldiers (wave 1's spawners, then each later wave as a hidden
  // group of spawners), child 2 the wave triggers.
  nlohmann::json LevelObject(const ComposedLevel& level) const;

 private:
  const LevelTable& table;
};

}  // namespace trifront

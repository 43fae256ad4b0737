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

// What the level asks besides its soldiers; each list empty when the objective is another.
struct ComposedObjectives {
  std::vector<Vec3> bombSpots;      // one or two plant spots
  Vec3 detonation{0};               // where the planted bombs are set off
  bool door = false;
  ExitPlace exit;                   // with door: where it stands
  std::vector<Vec3> keys;
  std::vector<Vec3> waypoints;      // in route order
  bool boss = false;
  Vec3 bossAt{0};
  int bossHealth = 0;        // 0 keeps the boss template's own
  bool scopedRifle = false;  // a sniper level's rifle, a step from the start
  Vec3 rifleAt{0};
};

struct ComposedLevel {
  int level = 0;
  LevelObjective objective = LevelObjective::Eliminate;
  std::string startName;
  Vec3 start{0};
  std::vector<ComposedWave> waves;
  int bombs = 0;  // the placement manager's bombInLevel entry
  LevelReward reward = LevelReward::None;
  ComposedObjectives objectives;
};

class LevelComposer {
 public:
  static constexpr float kTriggerSize = 10;        // metres across the wave trigger's box
  static constexpr float kTriggerHeight = 3;       // metres
  static constexpr float kWaveSpawnInterval = 0.6f;  // seconds between a late wave's soldiers
  static constexpr float kRifleStep = 2;             // metres from the start towards the fight
  // The objectives' templates (content/templates/objectives/).
  static constexpr const char* kBombSpot = "objectives/BombSpot";
  static constexpr const char* kDetonationSpot = "objectives/DetonationSpot";
  static constexpr const char* kExitDoor = "objectives/ExitDoor";
  static constexpr const char* kKey = "objectives/Key";
  static constexpr const char* kWaypointRoute = "objectives/WaypointRoute";
  static constexpr const char* kWaypoint = "objectives/Waypoint";
  static constexpr const char* kBoss = "objectives/Boss";
  static constexpr const char* kScopedRifle = "levels/SniperRiflePickUp";

  explicit LevelComposer(const LevelTable& table) : table(table) {}

  // The level of row `index` (from 0). The row must come from a table that read cleanly.
  ComposedLevel Compose(size_t index) const;

  // The level as a content object: the inactive level root with its LevelHandler, child 0
  // the start, child 1 the soldiers (wave 1's spawners, then each later wave as a hidden
  // group of spawners), child 2 the wave triggers (WaveTriggers), child 3 the objectives and the boss.
  nlohmann::json LevelObject(const ComposedLevel& level) const;

 private:
  void PlaceObjectives(const LevelRow& row, ComposedLevel& level) const;

  const LevelTable& table;
};

}  // namespace trifront

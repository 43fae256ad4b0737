#pragma once
// An environment's compact level table (content/levels/ENV.json): one row per composed level,
// from `firstLevel` on, and the places the rows name. LevelComposer turns a row into a level;
// content/README.md ("Composed levels") is the designer's page for the format.
//
// Reading reports every mistake with the file, the JSON path and, for a row, its level
// number; a table with any mistake is not used.

#include "platform/engine/Math.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trifront {

class ContentSource;
class Diagnostics;
class JsonReader;

enum class LevelObjective { Eliminate, Bomb, TwoBombs, Door, Keys, Waypoints, Sniper };
enum class CombatMix { Charge, Tactical, Mixed };

// What finishing a level hands out: the mission-complete screen's reward types.
enum class LevelReward { None = -1, Grenades = 0, Helmets = 1, Jackets = 3, CQ16 = 4 };

struct LevelRow {
  int level = 0;
  LevelObjective objective = LevelObjective::Eliminate;
  int soldiers = 0;                // [1, kMaxSoldiers], over every wave
  int waves = 1;                   // [1, kMaxWaves]; wave 1 is there from the start
  std::vector<std::string> areas;  // one per wave, in wave order, all different
  CombatMix styles = CombatMix::Mixed;
  float skill = 1;                 // [1, skills in the table]; a fraction mixes two skills
  bool boss = false;
  int bossHealth = 0;              // with boss: [1, kMaxHealth]; 0 keeps the boss template's own
  LevelReward reward = LevelReward::None;
  std::string start;               // the player's start; empty: of those that look over the fight, the farthest from wave 1

  // Soldiers of wave w (from 0): an even share, the first waves taking what is left over.
  int SoldiersInWave(int w) const {
    const int n = waves < 1 ? 1 : waves;
    return soldiers / n + (w < soldiers % n ? 1 : 0);
  }
};

// One step of soldier strength: the template spawned and the health it is given.
struct SoldierSkill {
  std::string soldierTemplate;
  int health = 100;  // [1, LevelTable::kMaxHealth]
};

// Where an exit door stands: its position and the way its opening zone faces.
struct ExitPlace {
  Vec3 position{0};
  float yawDegrees = 0;  // about +y; 0 puts the zone on the door's +z side
};

struct LevelTable {
  static constexpr int kMaxSoldiers = 40;
  static constexpr int kMaxWaves = 4;
  static constexpr int kLastLevel = 100;  // the level selection's last button
  static constexpr int kMaxHealth = 10000;  // a soldier skill's or a boss's

  std::string file;   // "levels/pool.json": errors name it
  int firstLevel = 1;  // the levels before it are the scene's own
  int seed = 1;        // changes every composed level's draws; rows stay as written
  std::string spawner;  // the template of a soldier's spawner (an EnemyGenerator)
  std::vector<SoldierSkill> skills;                    // weakest first
  std::map<std::string, Vec3> starts;                  // player start points by name
  std::map<std::string, std::vector<Vec3>> areas;      // soldier spots by area name
  std::map<std::string, ExitPlace> exits;              // door levels' doors by name; optional
  std::vector<LevelRow> rows;                          // levels firstLevel, firstLevel + 1, ...

  // The player keeps facing +z where it is put, so a start serves a level only when the
  // fight lies ahead: on the screen or at its edge, never behind.
  static constexpr float kFacingDegrees = 60;

  // The middle of an area's spots.
  Vec3 AreaMiddle(const std::string& area) const;
  // The middle of the row's soldiers: each wave's area middle, weighted by its soldiers.
  Vec3 FightMiddle(const LevelRow& row) const;
  // From `start`, looking along +z, the middle of the first wave's area and the middle of the
  // whole fight lie within kFacingDegrees. The row's areas must be the table's.
  bool LooksOverFight(const LevelRow& row, const Vec3& start) const;

  // Hand-made levels and composed ones together.
  int LevelCount() const { return firstLevel - 1 + static_cast<int>(rows.size()); }

  // The table in `file`; nothing when it is missing or has any mistake (each reported).
  static std::optional<LevelTable> Read(const ContentSource& source, const std::string& file,
                                        Diagnostics& diagnostics);
};

std::string_view ObjectiveName(LevelObjective objective);

// Degrees about +y between the +z view from `from` and the way to `to`: 0 ahead, 180 behind.
float DegreesOffView(const Vec3& from, const Vec3& to);

}  // namespace trifront

/*
 * Turns one row of the level table into a level in two stages: Compose decides who stands where
 * and with what strength, and LevelObject writes the result as the JSON an object builder reads.
 * The random draws come from a generator seeded by the table's seed and the level number, so the
 * same row and table give the same level again. The order of the draws is part of the result:
 * adding or moving one changes the levels that follow from it. PlaceObjectives draws nothing, but
 * it needs the start point to be chosen first.
 */
#include "game/campaign/LevelComposer.h"

#include "platform/engine/Random.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace trifront {

namespace {

using Json = nlohmann::json;

constexpr int kTactical = 1;
constexpr int kCharge = 0;
// The idle behaviours a first wave cycles through: search, wander, and patrol (which, with no
// route, keeps watch where it stands).
constexpr int kIdleCycle[] = {1, 3, 2};
constexpr int kSearch = 1;
constexpr int kGuard = 2;

// A level's own stream: the table's seed and the level number, well mixed, so neighbours
// draw unrelated numbers and no level's draws depend on another row.
uint64_t LevelSeed(int seed, int level) {
  // The seed fills the upper 32 bits and the level the lower 32. Going through uint32_t keeps a
  // negative number from spreading its sign over the other half.
  uint64_t x = (static_cast<uint64_t>(static_cast<uint32_t>(seed)) << 32) ^ static_cast<uint32_t>(level);
  // These are the mixing steps of SplitMix64. Each can be undone, so two different pairs of seed
  // and level never end up with the same value.
  x += 0x9e3779b97f4a7c15ull;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

template <class T>
void Shuffle(std::vector<T>& items, Random& random) {
  // A Fisher-Yates shuffle from the back: j may equal i - 1, which leaves the item in place. Lists
  // of no or one item use no draw.
  for (size_t i = items.size(); i > 1; --i) {
    const size_t j = static_cast<size_t>(random.Range(0, static_cast<int>(i)));
    std::swap(items[i - 1], items[j]);
  }
}

// `count` of `n` slots marked, which ones drawn: an exact share however the draws fall.
std::vector<char> Marked(int n, int count, Random& random) {
  std::vector<char> marks(static_cast<size_t>(n), 0);
  // The clamp keeps the fill inside the list when the count is below 0 or above n.
  std::fill_n(marks.begin(), std::clamp(count, 0, n), char{1});
  Shuffle(marks, random);
  return marks;
}

Vec3 Centroid(const std::vector<Vec3>& points) {
  Vec3 sum(0);
  for (const Vec3& p : points) sum += p;
  // An empty list gives the origin instead of a division by zero.
  return points.empty() ? sum : sum / static_cast<float>(points.size());
}

// The area's point nearest its middle: a spot on the ground where the area's fight happens.
Vec3 Middle(const std::vector<Vec3>& points) {
  // The average of the points may lie where none of them is, so the nearest listed point is
  // returned instead. At equal distance the earlier one wins.
  const Vec3 c = Centroid(points);
  Vec3 best = points.empty() ? c : points.front();
  float bestDistance = std::numeric_limits<float>::max();
  for (const Vec3& p : points) {
    const float d = glm::length(p - c);
    if (d < bestDistance) {
      bestDistance = d;
      best = p;
    }
  }
  return best;
}

int BombsFor(LevelObjective objective) {
  switch (objective) {
    case LevelObjective::Bomb: return 1;
    case LevelObjective::TwoBombs: return 2;
    case LevelObjective::Door: return 1;  // the door stands for one: only opening it completes
    default: return 0;
  }
}

Json Position(const Vec3& p) { return Json::array({p.x, p.y, p.z}); }

}  // namespace

ComposedLevel LevelComposer::Compose(size_t index) const {
  const LevelRow& row = table.rows.at(index);
  Random random(LevelSeed(table.seed, row.level));
  ComposedLevel level;
  level.level = row.level;
  level.objective = row.objective;
  level.bombs = BombsFor(row.objective);
  level.reward = row.reward;

  // The strength of each soldier: the whole part of the skill for most, the next skill for
  // the fraction of them.
  const int total = row.soldiers;
  // Skills count from 1. A skill of 2.25 with 8 soldiers gives base 2 and fraction 0.25, so 2
  // soldiers get skill 3 and 6 get skill 2.
  const int baseSkill = std::clamp(static_cast<int>(std::floor(row.skill)), 1, static_cast<int>(table.skills.size()));
  const float fraction = row.skill - static_cast<float>(baseSkill);
  // At the highest skill there is no next one, so nobody is made stronger and the lookup below
  // stays inside the table.
  const int stronger = baseSkill < static_cast<int>(table.skills.size())
                           ? static_cast<int>(std::lround(fraction * static_cast<float>(total)))
                           : 0;
  const std::vector<char> isStronger = Marked(total, stronger, random);
  // In a mixed level the odd soldier is tactical: 7 soldiers make 4 tactical and 3 charging.
  const int tacticalCount = row.styles == CombatMix::Tactical ? total
                            : row.styles == CombatMix::Charge ? 0
                                                              : (total + 1) / 2;
  const std::vector<char> isTactical = Marked(total, tacticalCount, random);
  const int idleOffset = random.Range(0, static_cast<int>(std::size(kIdleCycle)));

  // s runs on through all waves and picks the soldier's marks, while j restarts in each wave and
  // picks the spot.
  int s = 0;
  for (int w = 0; w < row.waves; ++w) {
    ComposedWave wave;
    wave.area = row.areas.at(static_cast<size_t>(w));
    // A copy is shuffled, so the table keeps its order for the other levels and for Middle.
    std::vector<Vec3> spots = table.areas.at(wave.area);
    Shuffle(spots, random);
    // A later wave is set off from the middle of the area before it, so it arrives once the player
    // reaches the previous fight's ground.
    if (w > 0) wave.trigger = Middle(table.areas.at(row.areas.at(static_cast<size_t>(w - 1))));
    const int inWave = row.SoldiersInWave(w);
    for (int j = 0; j < inWave; ++j, ++s) {
      const size_t k = static_cast<size_t>(s);
      // The list counts from 0: base skill 2 reads index 1, and a stronger soldier reads index 2.
      const SoldierSkill& skill = table.skills.at(static_cast<size_t>(baseSkill - 1 + (isStronger[k] ? 1 : 0)));
      ComposedSoldier soldier;
      soldier.soldierTemplate = skill.soldierTemplate;
      soldier.health = skill.health;
      // Each soldier of the wave takes a different entry of the shuffled list. A wave larger than
      // its area has points would make at() throw.
      soldier.position = spots.at(static_cast<size_t>(j));
      soldier.aiId = isTactical[k] ? kTactical : kCharge;
      // A wave that arrives comes looking for the player; the first one is about its business.
      soldier.behaviourId = w == 0 ? kIdleCycle[static_cast<size_t>(j + idleOffset) % std::size(kIdleCycle)] : kSearch;
      // A sniper level's soldiers keep their posts, at range from the player.
      if (row.objective == LevelObjective::Sniper) soldier.behaviourId = kGuard;
      // The first wave is there at once. Later ones come in one by one: the first soldier at 0,
      // the fourth after three intervals.
      soldier.spawnSeconds = w == 0 ? 0 : kWaveSpawnInterval * static_cast<float>(j);
      wave.soldiers.push_back(std::move(soldier));
    }
    level.waves.push_back(std::move(wave));
  }

  if (!row.start.empty()) {
    level.startName = row.start;
  } else {
    // Of the starts that look over the fight, the one farthest from the first wave, so the
    // player comes at it across the ground. Reading the table made sure there is one.
    const Vec3 first = table.AreaMiddle(row.areas.front());
    // Starts below zero so that a start point at distance 0 can still be chosen.
    float farthest = -1;
    for (const auto& [name, point] : table.starts) {
      const float d = glm::length(point - first);
      if (table.LooksOverFight(row, point) && d > farthest) {
        farthest = d;
        level.startName = name;
      }
    }
  }
  if (level.startName.empty()) level.startName = table.starts.begin()->first;  // a table read with errors
  level.start = table.starts.at(level.startName);
  // Must follow the choice of the start, which the detonation spot, the key, the last waypoint and
  // the rifle are measured from.
  PlaceObjectives(row, level);
  return level;
}

void LevelComposer::PlaceObjectives(const LevelRow& row, ComposedLevel& level) const {
  const std::vector<Vec3>& first = table.areas.at(row.areas.front());
  const std::vector<Vec3>& last = table.areas.at(row.areas.back());
  ComposedObjectives& o = level.objectives;
  // The point of an area farthest from another: the far side of the fight.
  auto farthest = [](const std::vector<Vec3>& points, const Vec3& from) {
    // The list must not be empty, as the search begins from its first point.
    Vec3 best = points.front();
    for (const Vec3& p : points) {
      if (glm::length(p - from) > glm::length(best - from)) best = p;
    }
    return best;
  };
  switch (row.objective) {
    case LevelObjective::Bomb:
    case LevelObjective::TwoBombs:
      o.bombSpots.push_back(Middle(last));
      if (row.objective == LevelObjective::TwoBombs) {
        // With one wave the first and last areas are the same, and both bombs would lie on one
        // spot. The second then goes to the point farthest from the first bomb.
        o.bombSpots.push_back(row.waves > 1 ? Middle(first) : farthest(last, Middle(last)));
      }
      o.detonation = level.start;  // set off from where the player came in, clear of the blast
      break;
    case LevelObjective::Door: {
      o.door = true;
      const Vec3 end = Middle(last);
      // The exit nearest the middle of the last area becomes the door, so the way out lies by the
      // final fight.
      float nearest = std::numeric_limits<float>::max();
      for (const auto& [name, exit] : table.exits) {
        const float d = glm::length(exit.position - end);
        if (d < nearest) {
          nearest = d;
          o.exit = exit;
        }
      }
      break;
    }
    case LevelObjective::Keys: o.keys.push_back(farthest(last, level.start)); break;
    case LevelObjective::Waypoints:
      for (const std::string& area : row.areas) o.waypoints.push_back(Middle(table.areas.at(area)));
      // The extra waypoint is left out when it is the same point as the last one. A level of 3
      // waves therefore has 3 or 4 waypoints.
      if (const Vec3 end = farthest(last, level.start); end != o.waypoints.back()) o.waypoints.push_back(end);
      break;
    case LevelObjective::Sniper: {
      // A step towards the soldiers, so the player sees it lie there and picks it up walking on.
      o.scopedRifle = true;
      // Height is dropped, so the step is level and the rifle lies at the height of the start.
      Vec3 towards = Middle(first) - level.start;
      towards.y = 0;
      const float d = glm::length(towards);
      // The step is cut to the distance, so the rifle never lies beyond the area's middle. The
      // test for d avoids a division by zero when the start is right there.
      o.rifleAt = d > 0 ? level.start + towards * (std::min(kRifleStep, d) / d) : level.start;
      break;
    }
    default: break;
  }
  // Outside the switch, so a boss can join a level with any objective.
  if (row.boss) {
    o.boss = true;
    o.bossAt = Middle(last);
    o.bossHealth = row.bossHealth;
  }
}

// The object names here also serve as paths. playerPos finds "Start" below the level, and a
// trigger climbs two levels to reach "Soldiers/Wave2", so renaming a node or changing the nesting
// breaks those references.
Json LevelComposer::LevelObject(const ComposedLevel& level) const {
  Json soldiers = Json::array();
  Json triggers = Json::array();
  for (size_t w = 0; w < level.waves.size(); ++w) {
    const ComposedWave& wave = level.waves[w];
    Json spawners = Json::array();
    for (size_t j = 0; j < wave.soldiers.size(); ++j) {
      const ComposedSoldier& s = wave.soldiers[j];
      spawners.push_back({
          {"template", table.spawner},
          {"name", fmt::format("W{}Soldier{}", w + 1, j + 1)},
          {"transform", {{"position", Position(s.position)}}},
          {"overrides",
           Json::array({{{"component", "EnemyGenerator"},
                         {"fields",
                          {{"enemyPrefab", s.soldierTemplate},
                           {"enemyPower", s.health},
                           {"AI_ID", s.aiId},
                           {"behaviour_ID", s.behaviourId},
                           {"spawnTime", s.spawnSeconds}}}}})},
      });
    }
    // The first wave's spawners sit directly under Soldiers and come alive with the level. Each
    // later wave gets an inactive group and a trigger that names it.
    if (w == 0) {
      for (Json& spawner : spawners) soldiers.push_back(std::move(spawner));
      continue;
    }
    // Waves count from 1 in names, so w = 1 makes "Wave2" and "Wave2Trigger".
    const std::string group = fmt::format("Wave{}", w + 1);
    soldiers.push_back({{"name", group}, {"active", false}, {"children", std::move(spawners)}});
    triggers.push_back({
        {"name", group + "Trigger"},
        {"layer", "Ignore Raycast"},
        {"transform", {{"position", Position(wave.trigger)}}},
        {"components",
         Json::array({{{"type", "BoxCollider"},
                       {"fields",
                        {{"isTrigger", true},
                         {"center", Json::array({0, kTriggerHeight / 2, 0})},
                         {"size", Json::array({kTriggerSize, kTriggerHeight, kTriggerSize})}}}},
                      {{"type", "LevelEnemySpawningDetector"}, {"fields", {{"enemies", "../../Soldiers/" + group}}}}})},
    });
  }
  const ComposedObjectives& o = level.objectives;
  Json objectives = Json::array();
  for (size_t b = 0; b < o.bombSpots.size(); ++b) {
    Json spot = {{"template", kBombSpot},
                 {"name", fmt::format("BombSpot{}", b + 1)},
                 {"transform", {{"position", Position(o.bombSpots[b])}}}};
    // The flag is overridden only when there are several spots; a single one keeps what its
    // template says.
    if (o.bombSpots.size() > 1) {
      spot["overrides"] = Json::array(
          {{{"object", "Spot"}, {"component", "BombAdjuster"}, {"fields", {{"isMultiBomb", true}}}}});
    }
    objectives.push_back(std::move(spot));
  }
  // The blast is a child of the detonation spot, so its position is an offset: a bomb at x = 10
  // and a spot at x = 4 give 6.
  if (!o.bombSpots.empty()) {
    // The blast plays where the first charge lies.
    objectives.push_back({{"template", kDetonationSpot},
                          {"name", "DetonationSpot"},
                          {"transform", {{"position", Position(o.detonation)}}},
                          {"overrides", Json::array({{{"object", "Blast"},
                                                      {"transform", {{"position", Position(o.bombSpots[0] - o.detonation)}}}}})}});
  }
  if (o.door) {
    objectives.push_back({{"template", kExitDoor},
                          {"name", "ExitDoor"},
                          {"transform",
                           {{"position", Position(o.exit.position)}, {"rotation", Json::array({0, o.exit.yawDegrees, 0})}}}});
  }
  for (size_t k = 0; k < o.keys.size(); ++k) {
    objectives.push_back(
        {{"template", kKey}, {"name", fmt::format("Key{}", k + 1)}, {"transform", {{"position", Position(o.keys[k])}}}});
  }
  if (!o.waypoints.empty()) {
    Json points = Json::array();
    for (size_t k = 0; k < o.waypoints.size(); ++k) {
      points.push_back({{"template", kWaypoint},
                        {"name", fmt::format("Waypoint{}", k + 1)},
                        {"transform", {{"position", Position(o.waypoints[k])}}}});
    }
    objectives.push_back({{"template", kWaypointRoute}, {"name", "Route"}, {"children", std::move(points)}});
  }
  if (o.scopedRifle) {
    objectives.push_back({{"template", kScopedRifle}, {"name", "ScopedRifle"}, {"transform", {{"position", Position(o.rifleAt)}}}});
  }
  if (o.boss) {
    Json boss = {{"template", kBoss}, {"name", "Boss"}, {"transform", {{"position", Position(o.bossAt)}}}};
    // A health of 0 or less means the row sets none, and the boss keeps its template's value.
    if (o.bossHealth > 0) {
      boss["overrides"] = Json::array({{{"component", "BossAIScript"}, {"fields", {{"health", o.bossHealth}}}}});
    }
    objectives.push_back(std::move(boss));
  }
  // The level is built inactive, so its soldiers and objectives wait until the level is switched
  // on.
  return {
      {"name", fmt::format("Level_{}", level.level)},
      {"active", false},
      {"components", Json::array({{{"type", "LevelHandler"}, {"fields", {{"playerPos", "Start"}}}}})},
      {"children",
       Json::array({{{"name", "Start"}, {"transform", {{"position", Position(level.start)}}}},
                    {{"name", "Soldiers"}, {"children", std::move(soldiers)}},
                    {{"name", "WaveTriggers"}, {"children", std::move(triggers)}},
                    {{"name", "Objectives"}, {"children", std::move(objectives)}}})},
  };
}

}  // namespace trifront

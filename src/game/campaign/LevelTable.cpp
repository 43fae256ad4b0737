/*
 * Reads an environment's JSON level table into a LevelTable, and works out whether a row's fight
 * lies ahead of a start point. LevelTable::Read parses the file and hands the document to a
 * TableReader, which fills the table and reports mistakes to the shared Diagnostics. Skills,
 * starts, areas and exits are read before the rows, because a row is checked against them. The
 * middle and angle functions at the end serve those row checks and work on a finished table too. A
 * table is returned when its reading added no report.
 */
#include "game/campaign/LevelTable.h"

#include "platform/content/Diagnostics.h"
#include "platform/content/JsonReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <utility>

namespace trifront {

namespace {

using Json = JsonReader::Json;

// Pairs the word written in the JSON with its enumerator. The same arrays drive the lookup in
// ReadName, the list of choices in its error message and, for objectives, the way back from value
// to word.
template <class E>
struct Named {
  const char* name;
  E value;
};

// ObjectiveName searches this array in reverse, so an objective without an entry here can neither
// be written in a table nor be named in a message.
constexpr std::array<Named<LevelObjective>, 7> kObjectives{{{"eliminate", LevelObjective::Eliminate},
                                                            {"bomb", LevelObjective::Bomb},
                                                            {"bombs", LevelObjective::TwoBombs},
                                                            {"door", LevelObjective::Door},
                                                            {"keys", LevelObjective::Keys},
                                                            {"waypoints", LevelObjective::Waypoints},
                                                            {"sniper", LevelObjective::Sniper}}};
constexpr std::array<Named<CombatMix>, 3> kStyles{
    {{"charge", CombatMix::Charge}, {"tactical", CombatMix::Tactical}, {"mixed", CombatMix::Mixed}}};
constexpr std::array<Named<LevelReward>, 5> kRewards{{{"none", LevelReward::None},
                                                      {"grenades", LevelReward::Grenades},
                                                      {"helmets", LevelReward::Helmets},
                                                      {"jackets", LevelReward::Jackets},
                                                      {"cq16", LevelReward::CQ16}}};

// Lists the accepted words for an error message, quoted and in array order; the separator is left
// out while the text is still empty. For kStyles it gives "charge", "tactical", "mixed".
template <class E, size_t N>
std::string Choices(const std::array<Named<E>, N>& names) {
  std::string out;
  for (const auto& n : names) out += fmt::format("{}\"{}\"", out.empty() ? "" : ", ", n.name);
  return out;
}

// Reads one table. Every mistake is reported and reading goes on, so one run names them all.
class TableReader {
 public:
  // Both references are kept, not copied, so the JsonReader and the table must outlive this
  // object.
  TableReader(JsonReader& reader, LevelTable& table) : reader(reader), table(table) {}

  void ReadTop(const Json& doc) {
    const JsonCursor top;
    if (!reader.ExpectObject(doc, top, "a level table")) return;
    reader.OnlyKeys(doc, top, {"firstLevel", "seed", "spawner", "skills", "starts", "areas", "exits", "rows"});
    if (const Json* v = reader.Require(doc, top, "firstLevel")) {
      const JsonCursor at = top.Key("firstLevel");
      // The range is tested after a successful read, so a value of the wrong type is not reported
      // a second time as out of range.
      if (reader.ReadInt(*v, at, table.firstLevel) && (table.firstLevel < 1 || table.firstLevel > LevelTable::kLastLevel)) {
        reader.Error(at, fmt::format("firstLevel must be 1 to {}, not {}", LevelTable::kLastLevel, table.firstLevel));
      }
    }
    // The seed may be left out, and the table then keeps its default of 1.
    if (const Json* v = JsonReader::Find(doc, "seed")) reader.ReadInt(*v, top.Key("seed"), table.seed);
    if (const Json* v = reader.Require(doc, top, "spawner")) reader.ReadString(*v, top.Key("spawner"), table.spawner);
    // These four sections must come before the rows: ReadRow takes the highest skill from the
    // number of skills, and looks up starts, areas and exits by name.
    if (const Json* v = reader.Require(doc, top, "skills")) ReadSkills(*v, top.Key("skills"));
    if (const Json* v = reader.Require(doc, top, "starts")) ReadStarts(*v, top.Key("starts"));
    if (const Json* v = reader.Require(doc, top, "areas")) ReadAreas(*v, top.Key("areas"));
    if (const Json* v = JsonReader::Find(doc, "exits")) ReadExits(*v, top.Key("exits"));
    if (const Json* v = reader.Require(doc, top, "rows")) ReadRows(*v, top.Key("rows"));
  }

 private:
  // Leaves `out` untouched unless all three numbers were read, so callers store a point only on
  // true.
  bool ReadPoint(const Json& v, const JsonCursor& at, Vec3& out) {
    float xyz[3];
    if (!reader.ReadFloats(v, at, xyz, 3)) return false;
    out = Vec3(xyz[0], xyz[1], xyz[2]);
    return true;
  }

  void ReadSkills(const Json& v, const JsonCursor& at) {
    if (!reader.ExpectArray(v, at, "skills")) return;
    if (v.empty()) reader.Error(at, "skills needs at least one entry");
    for (size_t i = 0; i < v.size(); ++i) {
      const JsonCursor here = at.Index(i);
      const Json& entry = v[i];
      if (!reader.ExpectObject(entry, here, "a skill")) continue;
      reader.OnlyKeys(entry, here, {"template", "health"});
      SoldierSkill skill;
      if (const Json* t = reader.Require(entry, here, "template")) {
        reader.ReadString(*t, here.Key("template"), skill.soldierTemplate);
      }
      if (const Json* h = reader.Require(entry, here, "health")) {
        const JsonCursor hAt = here.Key("health");
        if (reader.ReadInt(*h, hAt, skill.health) && (skill.health < 1 || skill.health > LevelTable::kMaxHealth)) {
          reader.Error(hAt, fmt::format("health must be 1 to {}, not {}", LevelTable::kMaxHealth, skill.health));
        }
      }
      // An entry with a bad template or health is still added, so that the number of skills, which
      // limits a row's skill, does not shrink and set off further errors in the rows.
      table.skills.push_back(std::move(skill));
    }
  }

  void ReadStarts(const Json& v, const JsonCursor& at) {
    if (!reader.ExpectObject(v, at, "starts")) return;
    if (v.empty()) reader.Error(at, "starts needs at least one start point");
    for (const auto& [name, point] : v.items()) {
      Vec3 p;
      // A point that could not be read is not stored, so a row naming that start is reported as
      // well.
      if (ReadPoint(point, at.Key(name), p)) table.starts[name] = p;
    }
  }

  void ReadAreas(const Json& v, const JsonCursor& at) {
    if (!reader.ExpectObject(v, at, "areas")) return;
    if (v.empty()) reader.Error(at, "areas needs at least one area");
    for (const auto& [name, points] : v.items()) {
      const JsonCursor here = at.Key(name);
      if (!reader.ExpectArray(points, here, fmt::format("area '{}'", name))) continue;
      if (points.empty()) reader.Error(here, fmt::format("area '{}' has no points", name));
      // The entry is made before its points are read. An area whose points are all bad therefore
      // still exists by name, and rows that use it are not told that it is unknown; CheckFacing
      // has to allow for such an empty area.
      std::vector<Vec3>& out = table.areas[name];
      for (size_t i = 0; i < points.size(); ++i) {
        Vec3 p;
        if (ReadPoint(points[i], here.Index(i), p)) out.push_back(p);
      }
    }
  }

  void ReadExits(const Json& v, const JsonCursor& at) {
    if (!reader.ExpectObject(v, at, "exits")) return;
    for (const auto& [name, place] : v.items()) {
      // Four numbers: x, y, z and then the yaw in degrees.
      float xyzYaw[4];
      if (!reader.ReadFloats(place, at.Key(name), xyzYaw, 4)) continue;
      table.exits[name] = {Vec3(xyzYaw[0], xyzYaw[1], xyzYaw[2]), xyzYaw[3]};
    }
  }

  void ReadRows(const Json& v, const JsonCursor& at) {
    if (!reader.ExpectArray(v, at, "rows")) return;
    if (v.empty()) reader.Error(at, "rows needs at least one level");
    // The level of the last row. With firstLevel 31, 70 rows end at 30 + 70 = 100 and pass, while
    // 71 rows reach 101 and are reported. The rows are read all the same, so their own mistakes
    // show up in the same run.
    const int last = table.firstLevel - 1 + static_cast<int>(v.size());
    if (last > LevelTable::kLastLevel) {
      reader.Error(at, fmt::format("{} rows from level {} reach level {}: the level selection ends at {}", v.size(),
                                   table.firstLevel, last, LevelTable::kLastLevel));
    }
    for (size_t i = 0; i < v.size(); ++i) {
      const JsonCursor here = at.Index(i);
      LevelRow row;
      // ReadRow may give up early, but the row is added anyway, so that rows[i] stays level
      // firstLevel + i.
      ReadRow(v[i], here, static_cast<int>(i), row);
      table.rows.push_back(std::move(row));
    }
  }

  // Matches the whole word, case included. Without a match `out` keeps the value it had, which for
  // a row is the field's default.
  template <class E, size_t N>
  bool ReadName(const Json& v, const JsonCursor& at, const std::array<Named<E>, N>& names, std::string_view field,
                const LevelRow& row, E& out) {
    std::string text;
    if (!reader.ReadString(v, at, text)) return false;
    for (const auto& n : names) {
      if (text == n.name) {
        out = n.value;
        return true;
      }
    }
    RowError(at, row, fmt::format("{} must be one of {}, not \"{}\"", field, Choices(names), text));
    return false;
  }

  // Takes the level number from the row, so row.level has to be set before the first call.
  void RowError(const JsonCursor& at, const LevelRow& row, std::string reason) {
    reader.Error(at, fmt::format("level {}: {}", row.level, reason));
  }

  // Reads a required integer with both bounds allowed. A value out of range is reported but stays
  // in `value`, so later checks must cope with it. `out` serves only to name the level in the
  // message.
  void RangeInt(const Json& row, const JsonCursor& at, const char* key, int min, int max, LevelRow& out, int& value) {
    const Json* v = reader.Require(row, at, key);
    if (!v) return;
    const JsonCursor here = at.Key(key);
    if (reader.ReadInt(*v, here, value) && (value < min || value > max)) {
      RowError(here, out, fmt::format("{} must be {} to {}, not {}", key, min, max, value));
    }
  }

  void ReadRow(const Json& v, const JsonCursor& at, int index, LevelRow& row) {
    // A row that cannot say its level is named by the level it should be.
    row.level = table.firstLevel + index;
    if (!reader.ExpectObject(v, at, fmt::format("level {}'s row", row.level))) return;
    reader.OnlyKeys(v, at, {"level", "objective", "soldiers", "waves", "areas", "styles", "skill", "boss", "bossHealth", "reward",
                            "start"});
    const int expected = table.firstLevel + index;
    // The written level is a cross-check and does not replace row.level. With firstLevel 11, the
    // row at index 2 must say 13.
    if (const Json* level = reader.Require(v, at, "level")) {
      const JsonCursor here = at.Key("level");
      int written = 0;
      if (reader.ReadInt(*level, here, written) && written != expected) {
        reader.Error(here, fmt::format("row {} is level {} (firstLevel {} and one row a level), not {}", index,
                                       expected, table.firstLevel, written));
      }
    }
    if (const Json* o = reader.Require(v, at, "objective")) {
      const JsonCursor here = at.Key("objective");
      // The objective has to be read before it is compared, and the exits are already in the
      // table, so an empty map here means that no door could be placed.
      if (ReadName(*o, here, kObjectives, "objective", row, row.objective) && row.objective == LevelObjective::Door &&
          table.exits.empty()) {
        RowError(here, row, "a door level needs the table's exits, and it has none");
      }
    }
    RangeInt(v, at, "soldiers", 1, LevelTable::kMaxSoldiers, row, row.soldiers);
    RangeInt(v, at, "waves", 1, LevelTable::kMaxWaves, row, row.waves);
    if (const Json* s = reader.Require(v, at, "styles")) ReadName(*s, at.Key("styles"), kStyles, "styles", row, row.styles);
    if (const Json* s = reader.Require(v, at, "skill")) {
      const JsonCursor here = at.Key("skill");
      // At least 1, so that a table without skills gives the range 1 to 1 instead of 1 to 0. With
      // three skills 2.5 passes and 3.5 is reported.
      const int strongest = std::max<int>(1, static_cast<int>(table.skills.size()));
      if (reader.ReadFloat(*s, here, row.skill) && (row.skill < 1 || row.skill > static_cast<float>(strongest))) {
        RowError(here, row, fmt::format("skill must be 1 to {} (the table's skills), not {}", strongest, row.skill));
      }
    }
    if (const Json* b = JsonReader::Find(v, "boss")) reader.ReadBool(*b, at.Key("boss"), row.boss);
    // RangeInt demands its key, so it is called only once the optional key is known to be there.
    // The boss flag must be read first, as it is tested below.
    if (JsonReader::Find(v, "bossHealth")) {
      RangeInt(v, at, "bossHealth", 1, LevelTable::kMaxHealth, row, row.bossHealth);
      if (!row.boss) RowError(at.Key("bossHealth"), row, "bossHealth needs \"boss\": true");
    }
    if (const Json* r = JsonReader::Find(v, "reward")) ReadName(*r, at.Key("reward"), kRewards, "reward", row, row.reward);
    if (const Json* s = JsonReader::Find(v, "start")) {
      const JsonCursor here = at.Key("start");
      if (reader.ReadString(*s, here, row.start) && !table.starts.contains(row.start)) {
        RowError(here, row, fmt::format("start '{}' is not one of the table's starts", row.start));
      }
    }
    // Read after soldiers and waves, because the number of areas and the points each one needs
    // depend on both.
    if (const Json* a = reader.Require(v, at, "areas")) ReadRowAreas(*a, at.Key("areas"), row);
    // Every wave needs a soldier: 3 soldiers in 4 waves would share out as 1, 1, 1, 0. A soldier
    // count below 1 was already reported and is not reported again here.
    if (row.soldiers >= 1 && row.waves > row.soldiers) {
      RowError(at.Key("waves"), row, fmt::format("{} waves need at least {} soldiers, not {}", row.waves, row.waves,
                                                 row.soldiers));
      return;
    }
    CheckFacing(at, row);
  }

  // The player faces +z at the start: the row's start, named or chosen, must look over its fight.
  void CheckFacing(const JsonCursor& at, const LevelRow& row) {
    // Rows with mistakes in these fields are passed over, since a direction worked out from them
    // would mean nothing. The tests also protect the calls below: front() needs an area, and
    // AreaMiddle throws for a name that is not in the table.
    if (row.soldiers < 1 || row.waves < 1 || static_cast<int>(row.areas.size()) != row.waves) return;
    for (const std::string& area : row.areas) {
      if (!table.areas.contains(area) || table.areas.at(area).empty()) return;
    }
    // The worse of the two angles that LooksOverFight tests, for the message. If the first area
    // lies 20 degrees off and the whole fight 75, it says 75.
    const auto off = [&](const Vec3& start) {
      return std::max(DegreesOffView(start, table.AreaMiddle(row.areas.front())),
                      DegreesOffView(start, table.FightMiddle(row)));
    };
    if (!row.start.empty()) {
      const auto start = table.starts.find(row.start);
      // An unknown start was reported by ReadRow, so it ends the check without a second message.
      if (start == table.starts.end() || table.LooksOverFight(row, start->second)) return;
      RowError(at.Key("start"), row,
               fmt::format("start '{}' looks away from the fight: the player faces +z there, and the soldiers lie {:.0f} "
                           "degrees off it (at most {:.0f})",
                           row.start, off(start->second), LevelTable::kFacingDegrees));
      return;
    }
    // With no start named, one suitable start is enough for the row to pass.
    for (const auto& [name, point] : table.starts) {
      if (table.LooksOverFight(row, point)) return;
    }
    RowError(at.Key("areas"), row,
             fmt::format("no start looks over the fight: the player faces +z, and from every start the soldiers lie more "
                         "than {:.0f} degrees off it",
                         LevelTable::kFacingDegrees));
  }

  void ReadRowAreas(const Json& v, const JsonCursor& at, LevelRow& row) {
    if (!reader.ExpectArray(v, at, "areas")) return;
    std::set<std::string> seen;
    for (size_t i = 0; i < v.size(); ++i) {
      const JsonCursor here = at.Index(i);
      std::string name;
      if (!reader.ReadString(v[i], here, name)) continue;
      // An unknown name is not put into `seen`, so naming it twice gives two "not one of" errors
      // and no "named twice".
      if (!table.areas.contains(name)) {
        RowError(here, row, fmt::format("area '{}' is not one of the table's areas", name));
      } else if (!seen.insert(name).second) {
        RowError(here, row, fmt::format("area '{}' is named twice: each wave has an area of its own", name));
      }
      // Unknown and repeated names are kept too, so that the areas stay lined up with their waves.
      row.areas.push_back(std::move(name));
    }
    // Compares the entries as written, not the names read, so an unreadable entry is not also
    // reported as a missing area.
    if (static_cast<int>(v.size()) != row.waves) {
      RowError(at, row, fmt::format("{} wave(s) need {} area(s), one a wave, not {}", row.waves, row.waves, v.size()));
      return;
    }
    // Each wave's soldiers stand on spots of their own.
    const int waves = std::max(1, row.waves);
    // The second bound matters when an entry could not be read and there are fewer names than
    // waves.
    for (int w = 0; w < waves && w < static_cast<int>(row.areas.size()); ++w) {
      const auto area = table.areas.find(row.areas[static_cast<size_t>(w)]);
      if (area == table.areas.end()) continue;
      // For example, 10 soldiers in 4 waves make 3, 3, 2 and 2, so an area with two points is too
      // small for wave 1 but enough for wave 3.
      const int inWave = row.SoldiersInWave(w);
      if (inWave > static_cast<int>(area->second.size())) {
        RowError(at.Index(static_cast<size_t>(w)), row,
                 fmt::format("wave {} puts {} soldiers in area '{}', which has {} points", w + 1, inWave, area->first,
                             area->second.size()));
      }
    }
  }

  JsonReader& reader;
  LevelTable& table;
};

}  // namespace

std::optional<LevelTable> LevelTable::Read(const ContentSource& source, const std::string& file,
                                           Diagnostics& diagnostics) {
  // The Diagnostics may already hold reports from other reads, so this one is judged by whether
  // the count has moved, not by whether it is zero.
  const size_t before = diagnostics.Reported();
  std::optional<Json> doc = JsonReader::Parse(source, file, diagnostics);
  if (!doc) return std::nullopt;
  LevelTable table;
  table.file = file;
  JsonReader reader(diagnostics, file);
  TableReader(reader, table).ReadTop(*doc);
  if (diagnostics.Reported() != before) return std::nullopt;
  return table;
}

// The average of the spots, or the zero vector for an area without any, which avoids a division by
// zero. at() throws std::out_of_range for an unknown name, so callers check the name first.
Vec3 LevelTable::AreaMiddle(const std::string& area) const {
  const std::vector<Vec3>& spots = areas.at(area);
  Vec3 sum(0);
  for (const Vec3& p : spots) sum += p;
  return spots.empty() ? sum : sum / static_cast<float>(spots.size());
}

// With 5 soldiers in two waves, 3 and 2, and area middles at z = 10 and z = 20, the result is (3 *
// 10 + 2 * 20) / 5 = 14. A row without soldiers gives the zero vector.
Vec3 LevelTable::FightMiddle(const LevelRow& row) const {
  Vec3 sum(0);
  int count = 0;
  for (int w = 0; w < row.waves && w < static_cast<int>(row.areas.size()); ++w) {
    const int n = row.SoldiersInWave(w);
    sum += AreaMiddle(row.areas[static_cast<size_t>(w)]) * static_cast<float>(n);
    count += n;
  }
  return count > 0 ? sum / static_cast<float>(count) : sum;
}

// Needs at least one area in the row, because of front(). Exactly kFacingDegrees still counts as
// looking over the fight.
bool LevelTable::LooksOverFight(const LevelRow& row, const Vec3& start) const {
  return DegreesOffView(start, AreaMiddle(row.areas.front())) <= kFacingDegrees &&
         DegreesOffView(start, FightMiddle(row)) <= kFacingDegrees;
}

// The x distance goes first because the angle is measured from +z, and its absolute value makes
// left and right count alike. A target at dx = -3, dz = 3 is 45 degrees off, and one at dx = 0, dz
// = -5 is 180. Height plays no part.
float DegreesOffView(const Vec3& from, const Vec3& to) {
  return glm::degrees(std::atan2(std::abs(to.x - from.x), to.z - from.z));
}

// The view points at a string literal, so it stays valid for the whole run. A value missing from
// kObjectives gives "?".
std::string_view ObjectiveName(LevelObjective objective) {
  for (const auto& n : kObjectives) {
    if (n.value == objective) return n.name;
  }
  return "?";
}

}  // namespace trifront

#pragma once
// What the local game service remembers of its player, in a JSON file of its own beside the
// profile (never in the game's store). A file that cannot be read as such a record is moved
// aside to "<file>.corrupt" (or "<file>.corrupt-N") and the record starts empty; it is
// never trusted and never overwritten.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace trifront {

struct AchievementRecord {
  std::string id;
  double progress = 0;  // the highest progress reported
  bool unlocked = false;
  int reports = 0;
};

struct ScoreRecord {
  std::string leaderboardId;
  int64_t best = 0;
  int64_t last = 0;
  int reports = 0;
};

class GameServicesRecord {
 public:
  explicit GameServicesRecord(std::filesystem::path file);

  // Reads the file; a missing file is an empty record. Errors are logged with the file.
  void Load();
  // Writes the whole record to a temporary file and renames it over the old one. Returns
  // false (after logging) when it could not.
  bool Save() const;

  AchievementRecord& Achievement(std::string_view id);  // made on first use
  const AchievementRecord* FindAchievement(std::string_view id) const;
  ScoreRecord& Score(std::string_view leaderboardId);  // made on first use
  const ScoreRecord* FindScore(std::string_view leaderboardId) const;
  const std::vector<AchievementRecord>& Achievements() const { return achievements; }
  const std::vector<ScoreRecord>& Scores() const { return scores; }

  const std::filesystem::path& File() const { return file; }
  // Where the last corrupt file was moved; empty when none was.
  const std::filesystem::path& MovedAside() const { return movedAside; }

 private:
  bool Parse(const std::string& text, std::string& error);
  void MoveAside(const std::string& reason);

  std::filesystem::path file;
  std::filesystem::path movedAside;
  bool writable = true;  // false when a corrupt file could not be moved out of the way
  std::vector<AchievementRecord> achievements;
  std::vector<ScoreRecord> scores;
};

}  // namespace trifront

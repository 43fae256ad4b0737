/*
 * Holds achievements and scores in two lists and moves them to and from one JSON file. Load hands
 * the file's text to Parse, which checks each field before using it and stops at the first fault;
 * MoveAside then renames the refused file, so that a later Save cannot replace it. If the file
 * cannot be read or moved, writable turns false and stays so, and Save does nothing but return
 * false from then on.
 */
#include "platform/sdk/GameServicesRecord.h"

#include "platform/engine/FileRead.h"
#include "platform/engine/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>
#include <unistd.h>

namespace trifront {

namespace {
using Json = nlohmann::json;

constexpr std::string_view kFormat = "trifront-game-services";
// Parse accepts exactly this number, so raising it sends files saved under the old one to
// MoveAside.
constexpr int kVersion = 1;
// Far above any real record; a bigger file is not read.
constexpr size_t kMaxFileBytes = size_t(4) << 20;

// A field of an object, checked for its kind; records the JSON path of what is wrong.
const Json* Member(const Json& object, const char* key, Json::value_t kind, const std::string& where,
                   std::string& error) {
  auto it = object.find(key);
  if (it == object.end()) {
    error = fmt::format("{}.{} is missing", where, key);
    return nullptr;
  }
  // Two kinds are wider than an exact match. A float field takes any number, because the parser
  // stores 50 as an integer and 50.5 as a float; an integer field takes signed and unsigned,
  // because it stores 7 as unsigned and -7 as signed.
  const bool fits = it->type() == kind ||
                    (kind == Json::value_t::number_float && it->is_number()) ||
                    (kind == Json::value_t::number_integer && it->is_number_integer());
  if (!fits) {
    error = fmt::format("{}.{} is {}, not {}", where, key, it->type_name(), Json(kind).type_name());
    return nullptr;
  }
  // Points into object, so it is valid only as long as the parsed document is.
  return &*it;
}

// Returns true only when the text was written, flushed, synced and closed without an error;
// otherwise error describes the first step that failed.
bool WriteAll(const std::filesystem::path& path, const std::string& text, std::string& error) {
  std::FILE* f = std::fopen(path.c_str(), "w");
  if (!f) {
    error = std::strerror(errno);
    return false;
  }
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0;
  if (ok) ok = ::fsync(::fileno(f)) == 0;  // the rename must not outrun the data
  if (!ok) error = std::strerror(errno);
  if (std::fclose(f) != 0 && ok) {
    error = std::strerror(errno);
    ok = false;
  }
  return ok;
}
}  // namespace

GameServicesRecord::GameServicesRecord(std::filesystem::path f) : file(std::move(f)) {}

// Starts from empty lists, so a second call replaces what is in memory and drops unsaved changes.
void GameServicesRecord::Load() {
  achievements.clear();
  scores.clear();
  FileRead read = FileRead::Whole(file, kMaxFileBytes);
  // With no file yet the lists stay empty and writable is left as it was, so the first Save can
  // create the file.
  if (read.status == FileRead::Status::Missing) return;
  if (!read) {
    // A file that cannot be read (a folder, a pipe, a device, a huge file) is not a corrupt
    // one: leave it for the player to fix, and do not write over it.
    Log::Error("game services: cannot read {}: {}; achievements and scores are not saved this session",
               file.string(), read.error);
    writable = false;
    return;
  }
  std::string error;
  if (!Parse(read.bytes, error)) {
    // Parse fills the lists as it goes: a fault in the third entry leaves the first two behind,
    // and they must not pass for a good record.
    achievements.clear();
    scores.clear();
    MoveAside(error);
  }
}

// On failure, error gives the JSON path of the fault, as in "$.achievements[2].progress is
// missing". The lists may then be partly filled, which Load clears up.
bool GameServicesRecord::Parse(const std::string& text, std::string& error) {
  // The last argument turns exceptions off, so bad text gives a discarded value instead of a
  // throw.
  const Json root = Json::parse(text, nullptr, false);
  if (root.is_discarded()) {
    error = "it is not valid JSON";
    return false;
  }
  if (!root.is_object()) {
    error = "$ is not an object";
    return false;
  }
  const Json* format = Member(root, "format", Json::value_t::string, "$", error);
  if (!format) return false;
  if (format->get<std::string>() != kFormat) {
    error = fmt::format("$.format is '{}', not '{}'", format->get<std::string>(), kFormat);
    return false;
  }
  const Json* version = Member(root, "version", Json::value_t::number_integer, "$", error);
  if (!version) return false;
  if (version->get<int64_t>() != kVersion) {
    error = fmt::format("$.version is {}, this build reads {}", version->dump(), kVersion);
    return false;
  }
  const Json* list = Member(root, "achievements", Json::value_t::array, "$", error);
  if (!list) return false;
  for (size_t i = 0; i < list->size(); ++i) {
    const Json& a = (*list)[i];
    const std::string where = fmt::format("$.achievements[{}]", i);
    if (!a.is_object()) {
      error = where + " is not an object";
      return false;
    }
    const Json* id = Member(a, "id", Json::value_t::string, where, error);
    // Each lookup runs only if the one before it succeeded. So error names the first bad field,
    // and a non-null reports means that all four fields are there with the right kind.
    const Json* progress = id ? Member(a, "progress", Json::value_t::number_float, where, error) : nullptr;
    const Json* unlocked = progress ? Member(a, "unlocked", Json::value_t::boolean, where, error) : nullptr;
    const Json* reports = unlocked ? Member(a, "reports", Json::value_t::number_integer, where, error) : nullptr;
    if (!reports) return false;
    // The search covers the entries already added, so of two equal ids the second is the one
    // refused. Achievement and Score rely on unique ids, since they stop at the first match.
    if (id->get<std::string>().empty() || FindAchievement(id->get<std::string>())) {
      error = where + ".id is empty or repeated";
      return false;
    }
    achievements.push_back({id->get<std::string>(), progress->get<double>(), unlocked->get<bool>(),
                            reports->get<int>()});
  }
  list = Member(root, "scores", Json::value_t::array, "$", error);
  if (!list) return false;
  for (size_t i = 0; i < list->size(); ++i) {
    const Json& s = (*list)[i];
    const std::string where = fmt::format("$.scores[{}]", i);
    if (!s.is_object()) {
      error = where + " is not an object";
      return false;
    }
    const Json* id = Member(s, "leaderboard", Json::value_t::string, where, error);
    const Json* best = id ? Member(s, "best", Json::value_t::number_integer, where, error) : nullptr;
    const Json* last = best ? Member(s, "last", Json::value_t::number_integer, where, error) : nullptr;
    const Json* reports = last ? Member(s, "reports", Json::value_t::number_integer, where, error) : nullptr;
    if (!reports) return false;
    if (id->get<std::string>().empty() || FindScore(id->get<std::string>())) {
      error = where + ".leaderboard is empty or repeated";
      return false;
    }
    scores.push_back({id->get<std::string>(), best->get<int64_t>(), last->get<int64_t>(), reports->get<int>()});
  }
  return true;
}

void GameServicesRecord::MoveAside(const std::string& reason) {
  std::filesystem::path target = file.string() + ".corrupt";
  std::error_code ec;
  // rename replaces an existing target silently, so a free name is looked for first: with .corrupt
  // and .corrupt-1 taken, the loop stops at .corrupt-2.
  for (int n = 1; std::filesystem::exists(target, ec) && n < 1000; ++n) {
    target = fmt::format("{}.corrupt-{}", file.string(), n);
  }
  std::filesystem::rename(file, target, ec);
  if (ec) {
    Log::Error("game services: {} is corrupt ({}) and could not be moved aside: {}; achievements and scores are "
               "not saved this session",
               file.string(), reason, ec.message());
    // The corrupt file is still at its old path, where the next Save would rename a new record
    // over it.
    writable = false;
    return;
  }
  movedAside = target;
  Log::Error("game services: {} is corrupt ({}); moved it to {} and started a new record", file.string(), reason,
             target.string());
}

bool GameServicesRecord::Save() const {
  if (!writable) return false;
  Json list = Json::array();
  for (const AchievementRecord& a : achievements) {
    list.push_back({{"id", a.id}, {"progress", a.progress}, {"unlocked", a.unlocked}, {"reports", a.reports}});
  }
  Json scoreList = Json::array();
  for (const ScoreRecord& s : scores) {
    scoreList.push_back({{"leaderboard", s.leaderboardId}, {"best", s.best}, {"last", s.last}, {"reports", s.reports}});
  }
  const Json root = {{"format", kFormat}, {"version", kVersion}, {"achievements", list}, {"scores", scoreList}};
  std::error_code ec;
  // The result is not tested here: if the folder is not there, WriteAll fails to open the
  // temporary file and reports that.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  // Sits in the same folder as the target because rename cannot cross file systems. Until the
  // rename the old record stays whole, so a failed write costs only the temporary file.
  const std::filesystem::path temp = file.string() + ".tmp";
  std::string error;
  // The replace handler swaps bytes that are not UTF-8 for a replacement character; the default
  // handler would throw on such an id.
  if (!WriteAll(temp, root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n", error)) {
    Log::Error("game services: cannot write {}: {}", temp.string(), error);
    std::filesystem::remove(temp, ec);
    return false;
  }
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    Log::Error("game services: cannot replace {}: {}", file.string(), ec.message());
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

// A new id is added locked, with zero progress and no reports, and reaches the file only with the
// next Save. The reference points into the vector, so adding another achievement or calling Load
// may invalidate it.
AchievementRecord& GameServicesRecord::Achievement(std::string_view id) {
  auto it = std::find_if(achievements.begin(), achievements.end(), [&](const auto& a) { return a.id == id; });
  if (it != achievements.end()) return *it;
  return achievements.emplace_back(AchievementRecord{std::string(id)});
}

// Adds nothing for an unknown id but returns null. The pointer has the same short life as the
// reference from Achievement.
const AchievementRecord* GameServicesRecord::FindAchievement(std::string_view id) const {
  auto it = std::find_if(achievements.begin(), achievements.end(), [&](const auto& a) { return a.id == id; });
  return it == achievements.end() ? nullptr : &*it;
}

// Finds or adds as Achievement does, with the same limit on the reference. A new entry has best at
// 0, so a first score below zero cannot be told from a worse one by best alone; reports is there
// to tell them apart.
ScoreRecord& GameServicesRecord::Score(std::string_view leaderboardId) {
  auto it = std::find_if(scores.begin(), scores.end(), [&](const auto& s) { return s.leaderboardId == leaderboardId; });
  if (it != scores.end()) return *it;
  return scores.emplace_back(ScoreRecord{std::string(leaderboardId)});
}

const ScoreRecord* GameServicesRecord::FindScore(std::string_view leaderboardId) const {
  auto it = std::find_if(scores.begin(), scores.end(), [&](const auto& s) { return s.leaderboardId == leaderboardId; });
  return it == scores.end() ? nullptr : &*it;
}

}  // namespace trifront

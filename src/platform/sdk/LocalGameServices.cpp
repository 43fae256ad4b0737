/*
 * Stands in for an online game service on the local machine, keeping achievements and scores in a
 * record that is saved after each accepted report. Initialise must come before Authenticate, and
 * reports and screens are refused until a sign-in has succeeded. Outcomes are not handed back
 * directly: they are posted to a queue and delivered when Update runs it. The two screens are
 * built as rows that join the configured listings with the record, then passed to the presenter if
 * one is set.
 */
#include "platform/sdk/LocalGameServices.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/sdk/GameServicesPresenter.h"

#include <algorithm>
#include <cstdlib>

namespace trifront {

// The record takes its path from the settings member, because s has been moved from by then. This
// relies on the header declaring settings before record.
LocalGameServices::LocalGameServices(Engine& e, LocalGameServicesSettings s)
    : engine(e), settings(std::move(s)), record(settings.file) {}

// The delay counts from the engine's real time, the same clock that Update passes to Run; the two
// must stay on one clock.
void LocalGameServices::Post(std::function<void()> fn, double delaySeconds) {
  queue.Post(std::move(fn), engine.GetTime().realTime, delaySeconds);
}

void LocalGameServices::Update() {
  const Time& t = engine.GetTime();
  queue.Run(t.realTime);
}

void LocalGameServices::Debug(std::string_view line) const {
  if (config.debugLog) Log::Info("game services: {}", line);
}

// Refusals and results both go through the queue with no delay; an empty callback posts nothing.
void LocalGameServices::Finish(ReportDone done, bool succeeded) {
  if (done) Post([done = std::move(done), succeeded] { done(succeeded); });
}

void LocalGameServices::Initialise(const GameServicesConfig& c) {
  // Stored before the check below, so a second call can change the listings and the debug switch
  // without loading the record again.
  config = c;
  if (initialised) {
    Debug("initialised again");
    return;
  }
  initialised = true;
  record.Load();
  Debug(fmt::format("initialised with the record {}", settings.file.string()));
}

void LocalGameServices::Authenticate(std::function<void(bool)> done) {
  if (!initialised) {
    Log::Info("game services: sign-in before initialisation fails");
    if (done) Post([done = std::move(done)] { done(false); });
    return;
  }
  Post([this, done = std::move(done)] {
    // Decided when the queued function runs, so SetSignInAllowed still counts during the delay. A
    // user already signed in stays so, even if sign-in has since been disallowed. With no
    // configured name and USER set to "sam", the name is "sam" and the id "local:sam".
    if (!signedIn && !settings.startSignedOut) {
      const char* envUser = std::getenv("USER");
      user.name = !settings.userName.empty() ? settings.userName : (envUser && *envUser ? envUser : "Player");
      user.id = "local:" + user.name;
      signedIn = true;
    }
    Debug(signedIn ? fmt::format("signed in as {}", user.name) : std::string("sign-in failed: signed out"));
    if (done) done(signedIn);
  }, settings.signInSeconds);
}

void LocalGameServices::SignOut() {
  // Only the user is cleared; the record stays, so whoever signs in next sees the same
  // achievements and scores.
  signedIn = false;
  user = {};
}

void LocalGameServices::ReportProgress(std::string_view achievementId, double progress, ReportDone done) {
  if (!signedIn || achievementId.empty()) {
    Debug(fmt::format("progress report for '{}' refused: {}", achievementId,
                      signedIn ? "no identifier" : "signed out"));
    Finish(std::move(done), false);
    return;
  }
  AchievementRecord& a = record.Achievement(achievementId);
  // The first report is taken as it is and later ones can only raise the value: 40 followed by 25
  // stays at 40.
  a.progress = a.reports == 0 ? progress : std::max(a.progress, progress);
  a.unlocked = true;
  ++a.reports;
  // The caller is told whether the save worked; the change stays in memory either way.
  const bool saved = record.Save();
  Debug(fmt::format("achievement '{}' progress {} reported", achievementId, progress));
  Finish(std::move(done), saved);
}

void LocalGameServices::ReportScore(int64_t score, std::string_view leaderboardId, ReportDone done) {
  if (!signedIn || leaderboardId.empty()) {
    Debug(fmt::format("score report for '{}' refused: {}", leaderboardId, signedIn ? "no identifier" : "signed out"));
    Finish(std::move(done), false);
    return;
  }
  ScoreRecord& s = record.Score(leaderboardId);
  // A first score is not compared with the field's initial value, so a first score of -5 becomes
  // the best. The last score is stored even when it is lower than the best.
  s.best = s.reports == 0 ? score : std::max(s.best, score);
  s.last = score;
  ++s.reports;
  const bool saved = record.Save();
  Debug(fmt::format("score {} reported to '{}'", score, leaderboardId));
  Finish(std::move(done), saved);
}

void LocalGameServices::ShowAchievementsUI() {
  if (!signedIn) {
    Debug("achievements screen refused: signed out");
    return;
  }
  ++achievementsOpens;
  if (presenter) presenter->ShowAchievements(AchievementRows());
}

// The listed achievements in their order, then any reported under an identifier not listed.
std::vector<ServiceScreenRow> LocalGameServices::AchievementRows() const {
  std::vector<ServiceScreenRow> rows;
  for (const ServiceListing& l : config.achievements) {
    const AchievementRecord* a = record.FindAchievement(l.id);
    // A listed achievement with no record yet still gets a row, shown as not done.
    rows.push_back({l.title.empty() ? l.id : l.title, l.description, a && a->unlocked});
  }
  for (const AchievementRecord& a : record.Achievements()) {
    const bool listed = std::any_of(config.achievements.begin(), config.achievements.end(),
                                    [&](const ServiceListing& l) { return l.id == a.id; });
    if (!listed) rows.push_back({a.id, "", a.unlocked});
  }
  return rows;
}

std::vector<ServiceScreenRow> LocalGameServices::LeaderboardRows() const {
  std::vector<ServiceScreenRow> rows;
  auto row = [&](const std::string& id, const std::string& title) {
    const ScoreRecord* s = record.FindScore(id);
    rows.push_back({title.empty() ? id : title, s ? fmt::format("{}: best {}", user.name, s->best) : "No score yet",
                    s != nullptr});
  };
  for (const ServiceListing& l : config.leaderboards) row(l.id, l.title);
  // Scores reported to a leaderboard that is not configured follow the listed ones, with the
  // identifier as their title.
  for (const ScoreRecord& s : record.Scores()) {
    const bool listed = std::any_of(config.leaderboards.begin(), config.leaderboards.end(),
                                    [&](const ServiceListing& l) { return l.id == s.leaderboardId; });
    if (!listed) row(s.leaderboardId, "");
  }
  return rows;
}

void LocalGameServices::ShowLeaderboardUI() {
  if (!signedIn) {
    Debug("leaderboard screen refused: signed out");
    return;
  }
  ++leaderboardOpens;
  if (presenter) presenter->ShowLeaderboards(LeaderboardRows());
}

}  // namespace trifront

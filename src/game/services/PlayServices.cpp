/*
 * Connects the game's achievements and scores to the platform's game service. OnStart keeps the
 * object, retires older copies, then registers the listings and begins signing in. Game code earns
 * an achievement through AwardOnce, which guards it with a profile flag and passes it to
 * UnlockAchievement on the current instance. Reports and service screens go through SignedIn,
 * which gives null until the user is authenticated.
 */
#include "game/services/PlayServices.h"

#include "game/profile/GamePrefs.h"
#include "platform/engine/Log.h"
#include "platform/sdk/GameServices.h"
#include "platform/sdk/SdkConfig.h"


namespace trifront {

TRIFRONT_REGISTER(PlayServices, Component) {
  type.Field("playerScore", &PlayServices::playerScore);
  type.Field("isLoaded", &PlayServices::isLoaded);
  // The cast picks the int overload; the bare name would be ambiguous.
  type.Operation("UnlockAchievement", static_cast<void (PlayServices::*)(int)>(&PlayServices::UnlockAchievement));
  type.Operation("ShowAchievement", &PlayServices::ShowAchievement);
  type.Operation("ShowLeaderboard", &PlayServices::ShowLeaderboard);
}

namespace {
constexpr char kFailedLine[] = "failed >>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>";
void IgnoreResult(bool) {}
}  // namespace

void PlayServices::OnCreate() { instance = this; }

void PlayServices::OnStart() {
  // Comes before the isLoaded test, so an instance whose flag is already true is still kept,
  // though it neither retires others nor signs in.
  GetEngine().KeepAcrossLoads(Object());
  if (isLoaded) return;
  isLoaded = true;
  // Done before the service lookup, so older copies go even when there is no game service.
  RetireOthers();
  GameServices* sdk = GetEngine().GetService<GameServices>();
  if (!sdk) {
    Log::Info("PlayServices: no game service; achievements are not reported");
    return;
  }
  sdk->Initialise(Listings());
  sdk->Authenticate({});  // the result is read later through the signed-in query
}

void PlayServices::OnDestroy() {
  // A copy retired by RetireOthers stops here, because instance already points to its replacement.
  if (instance.Get() != this) return;
  // The newest copy went first (a reloaded scene's, say): fall back to one that lives on.
  instance = nullptr;
  for (PlayServices* other : GetEngine().FindObjectsOfType<PlayServices>(true)) {
    if (other != this && !other->Object().IsDestroying()) instance = other;
  }
}

void PlayServices::RetireOthers() {
  for (PlayServices* other : GetEngine().FindObjectsOfType<PlayServices>(true)) {
    if (other == this) continue;
    // The older copy's object was kept for its sake and is a copy of this one's: whatever
    // else it carries goes with it, or each return to the menu would keep one more.
    GetEngine().Destroy(other->Object());
  }
  instance = this;
}

GameServicesConfig PlayServices::Listings() const {
  GameServicesConfig config;
  config.debugLog = true;
  // Reports use AchievementId too, so an achievement is listed and reported under the same
  // identifier.
  for (const AchievementInfo& a : AllAchievements()) config.achievements.push_back({AchievementId(a), a.title, a.description});
  config.leaderboards.push_back({LeaderboardId(), "High scores", ""});
  return config;
}

GameServices* PlayServices::SignedIn() const {
  GameServices* sdk = GetEngine().GetService<GameServices>();
  return sdk && sdk->IsAuthenticated() ? sdk : nullptr;
}

void PlayServices::UnlockAchievement(int achievement) {
  UnlockAchievement(static_cast<AchievementsType>(achievement));
}

void PlayServices::UnlockAchievement(AchievementsType achievement) {
  GameServices* sdk = SignedIn();
  if (!sdk) return;
  const AchievementInfo* info = FindAchievement(achievement);
  if (!info) {
    Log::Error("{}", kFailedLine);
    return;
  }
  sdk->ReportProgress(AchievementId(*info), info->progress, &IgnoreResult);
  Log::Error("{}", info->logLine);
}

void PlayServices::ShowAchievement() {
  if (GameServices* sdk = SignedIn()) sdk->ShowAchievementsUI();
}

void PlayServices::ShowLeaderboard() {
  if (GameServices* sdk = SignedIn()) sdk->ShowLeaderboardUI();
}

// The score is stored before the sign-in check, so it is kept while signed out. It replaces the
// old value even when lower: with 300 stored, a call with 200 leaves 200.
void PlayServices::AddScoreToLeaderboard(std::string_view prefId, int currScore) {
  PrefsStore& prefs = GamePrefs(GetEngine());
  prefs.SetInt(prefId, currScore);
  playerScore = prefs.GetInt(prefId);
  if (GameServices* sdk = SignedIn()) sdk->ReportScore(playerScore, LeaderboardId(), &IgnoreResult);
}

bool PlayServices::AwardOnce(Engine& engine, AchievementsType achievement) {
  const AchievementInfo* info = FindAchievement(achievement);
  if (!info) {
    Log::Error("PlayServices: no achievement has the number {}", static_cast<int>(achievement));
    return false;
  }
  PrefsStore& prefs = GamePrefs(engine);
  if (prefs.GetInt(info->flagKey) != 0) return false;
  // Set before the unlock, and also when there is no instance. For rookie, the first call finds 0,
  // writes 1 and returns true; the next finds 1 and returns false without reaching the service.
  prefs.SetInt(info->flagKey, 1);
  if (PlayServices* services = instance.Get()) services->UnlockAchievement(achievement);
  return true;
}

// Falls back to the achievement's name in two cases: silently when there is no config, and with an
// error logged when the config lacks an entry for it.
std::string PlayServices::AchievementId(const AchievementInfo& achievement) const {
  if (const SdkConfig* config = GetEngine().GetService<SdkConfig>()) {
    auto it = config->achievementIds.find(achievement.name);
    if (it != config->achievementIds.end()) return it->second;
    Log::Error("PlayServices: the config has no identifier for achievement '{}'", achievement.name);
  }
  return achievement.name;
}

std::string PlayServices::LeaderboardId() const {
  const SdkConfig* config = GetEngine().GetService<SdkConfig>();
  return config && !config->leaderboardId.empty() ? config->leaderboardId : std::string("leaderboard");
}

}  // namespace trifront

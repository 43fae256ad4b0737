#pragma once
// The one place that talks to the game service: signs the local user in when it starts,
// reports achievements and scores, opens the service's screens. Nothing is reported while
// the user is signed out, and a report that fails is not retried.
//
// Its object is kept across scene loads. A PlayServices that comes with a reloaded scene
// initialises again and becomes instance; the object of the one it replaces is removed with
// everything on it, so reloads do not pile up copies.

#include "game/services/AchievementsType.h"
#include "platform/engine/Registry.h"

#include <string>
#include <string_view>

namespace trifront {

class GameServices;
struct GameServicesConfig;

class PlayServices : public Component {
  TRIFRONT_COMPONENT(PlayServices)
 public:
  static inline Handle<PlayServices> instance;  // the one created last

  int playerScore = 0;    // the last score read for the leaderboard
  bool isLoaded = false;  // initialisation has run for this instance

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  // Reports the achievement with its progress number and logs its line; an unknown number
  // logs the failure line. Nothing at all while signed out.
  void UnlockAchievement(AchievementsType achievement);
  void UnlockAchievement(int achievement);
  void ShowAchievement();
  void ShowLeaderboard();
  // Stores currScore under prefId in the profile and reports it to the leaderboard.
  void AddScoreToLeaderboard(std::string_view prefId, int currScore);

  // The rule of every place that earns an achievement: the first time, set its once-only
  // flag and unlock it through instance (signed out, the flag is set all the same and the
  // achievement is never reported later). Returns whether this was the first time.
  static bool AwardOnce(Engine& engine, AchievementsType achievement);

  // The service identifiers from the config; without one (code-built scenes) an
  // achievement's identifier is its name and the leaderboard's "leaderboard".
  std::string AchievementId(const AchievementInfo& achievement) const;
  std::string LeaderboardId() const;

 private:
  GameServices* SignedIn() const;
  // What the service's screens show of the game's achievements and leaderboard.
  GameServicesConfig Listings() const;
  void RetireOthers();
};

}  // namespace trifront

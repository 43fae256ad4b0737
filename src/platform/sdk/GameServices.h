#pragma once
// The game-services SDK as the game sees it: sign-in of the local user, achievement progress
// and score reports, and the service's achievements and leaderboard screens. Completion
// callbacks run on the main thread from the engine's frame, never from inside the call.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace trifront {

// An achievement or a leaderboard as the game set it up with the service: what the
// service's own screens call it.
struct ServiceListing {
  std::string id;
  std::string title;
  std::string description;  // how an achievement is earned; may be empty
};

struct GameServicesConfig {
  bool debugLog = false;  // log every call and result
  std::vector<ServiceListing> achievements{};  // listed on the achievements screen, in this order
  std::vector<ServiceListing> leaderboards{};
};

struct LocalUser {
  std::string id;
  std::string name;
};

using ReportDone = std::function<void(bool succeeded)>;

class GameServices {
 public:
  virtual ~GameServices() = default;

  virtual void Initialise(const GameServicesConfig& config) = 0;
  virtual bool IsInitialised() const = 0;

  // Starts signing in the local user; done (may be empty) learns whether it worked.
  virtual void Authenticate(std::function<void(bool signedIn)> done) = 0;
  virtual bool IsAuthenticated() const = 0;
  virtual const LocalUser& User() const = 0;  // empty while signed out

  // Fails while signed out. What a progress number means is the service's: here any report
  // unlocks the achievement and the highest progress reported is kept.
  virtual void ReportProgress(std::string_view achievementId, double progress, ReportDone done) = 0;
  // The service keeps each leaderboard's best score.
  virtual void ReportScore(int64_t score, std::string_view leaderboardId, ReportDone done) = 0;

  // Open the service's own screens over the game; nothing happens while signed out.
  virtual void ShowAchievementsUI() = 0;
  virtual void ShowLeaderboardUI() = 0;
};

}  // namespace trifront

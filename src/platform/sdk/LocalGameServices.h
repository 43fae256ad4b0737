#pragma once
// The game service of this build: a local user signs in after a short real-time delay
// (or never, with startSignedOut), and achievements and scores are kept in the service's
// own record file beside the profile.

#include "platform/sdk/DeferredQueue.h"
#include "platform/sdk/GameServices.h"
#include "platform/sdk/GameServicesPresenter.h"
#include "platform/sdk/GameServicesRecord.h"

#include <filesystem>
#include <functional>

namespace trifront {

class Engine;
class GameServicesPresenter;

struct LocalGameServicesSettings {
  std::filesystem::path file;   // the service's record, beside the profile
  bool startSignedOut = false;  // sign-in fails (--signed-out)
  double signInSeconds = 0.2;   // real seconds a sign-in takes [>= 0]
  std::string userName;         // the local user's name; empty: $USER, else "Player"
};

class LocalGameServices final : public GameServices {
 public:
  LocalGameServices(Engine& engine, LocalGameServicesSettings settings);

  void Initialise(const GameServicesConfig& config) override;
  bool IsInitialised() const override { return initialised; }
  void Authenticate(std::function<void(bool signedIn)> done) override;
  bool IsAuthenticated() const override { return signedIn; }
  const LocalUser& User() const override { return user; }
  void ReportProgress(std::string_view achievementId, double progress, ReportDone done) override;
  void ReportScore(int64_t score, std::string_view leaderboardId, ReportDone done) override;
  void ShowAchievementsUI() override;
  void ShowLeaderboardUI() override;

  // Raises due events and closes timed-out ads; SdkSystem calls it every frame.
  void Update();
  void BeginFrame() { queue.BeginFrame(); }

  void SetPresenter(GameServicesPresenter* presenter) { this->presenter = presenter; }
  // The user signs out (and may sign in again with Authenticate).
  void SignOut();
  // Whether sign-in succeeds from now on (tests, and --signed-out).
  void SetSignInAllowed(bool allowed) { settings.startSignedOut = !allowed; }

  const GameServicesRecord& Record() const { return record; }
  int AchievementsScreenOpens() const { return achievementsOpens; }
  int LeaderboardScreenOpens() const { return leaderboardOpens; }

 private:
  void Finish(ReportDone done, bool succeeded);
  void Post(std::function<void()> fn, double delaySeconds = 0);
  void Debug(std::string_view line) const;
  std::vector<ServiceScreenRow> AchievementRows() const;
  std::vector<ServiceScreenRow> LeaderboardRows() const;

  Engine& engine;
  LocalGameServicesSettings settings;
  GameServicesConfig config;
  bool initialised = false;
  bool signedIn = false;
  LocalUser user;
  GameServicesRecord record;
  GameServicesPresenter* presenter = nullptr;
  int achievementsOpens = 0;
  int leaderboardOpens = 0;
  DeferredQueue queue;
};

}  // namespace trifront

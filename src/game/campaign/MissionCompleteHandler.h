#pragma once
// The campaign mission-complete screen. When the screen opens it settles the mission at once:
// cash for kills and headshots plus the bonus, experience, the unlock of the next level,
// lifetime headshots and their achievements. Then it only shows what it settled: accuracy,
// kills and headshots, the count-ups of cash, bonus counters and the experience bar, the
// level reward, the rating prompt after levels 3 and 6, and the rank-up when the bar is full.
//
// Everything is settled once per screen, however often the screen is enabled again; the
// count-ups wait in real time (the clock may be stopped) and allocate nothing once running.

#include "platform/engine/Registry.h"
#include "platform/engine/Sequence.h"

#include <string_view>
#include <vector>

namespace trifront {

class AchievementsManagersScript;
class GamePlaySoundHandler;
class UserStatsHolder;
namespace ui {
class Image;
class Text;
}  // namespace ui

class MissionCompleteHandler : public Component {
  TRIFRONT_COMPONENT(MissionCompleteHandler)
 public:
  static constexpr const char* kSoundTag = "GP_SoundManager";
  static constexpr const char* kAnalyticsText = "Solo Match Completed";
  static constexpr float kPointsPerKill = 4.5f;  // experience; 100 points make a rank
  static constexpr int kPointsPerRank = 100;
  static constexpr int kBonusCash = 10;          // per bonus: accuracy, headshots, kills
  static constexpr int kBonusCountTo = 10;       // the bonus counters count 0 to this
  static constexpr int kCountSteps = 10;         // the cash counts up in about this many steps
  static constexpr float kCountStepSeconds = 0.1f;
  static constexpr float kBarStepPerFrame = 0.01f;
  static constexpr float kRewardAfterSeconds = 0.5f;
  static constexpr float kRateUsAfterSeconds = 0.5f;
  static constexpr float kRankUpAfterSeconds = 1;
  static constexpr float kResultVolume = 0.6f;
  static constexpr int kResultClip = 1;          // entry of the sound handler's BGSoundsEffect
  static constexpr int kNoNextLevel = 100;       // a level without a next one
  static constexpr int kSkullBusterHeadshots = 50;  // lifetime headshots, exactly
  static constexpr int kRookieProgress = 5;         // progress above this
  static constexpr int kAceFighterProgress = 30;    // progress above this
  static constexpr int kGrenadeReward = 2;

  Handle<AchievementsManagersScript> achievements;
  std::vector<int> RewardedAmount;
  Handle<ui::Text> accuracy;
  Handle<ui::Text> cashTM;    // holds a whole number; the count-up adds to it
  Handle<ui::Text> tKills;
  Handle<ui::Text> headShots;
  Handle<ui::Image> ExpBar;   // filled image, [0, 1]
  int getRewardedAmount = 0;  // run time: cash for kills and headshots
  ObjectHandle crossHair;
  Handle<UserStatsHolder> statsHolder;  // found by its tag when created
  Handle<GamePlaySoundHandler> soundHandler;
  ObjectHandle btnNext;
  std::vector<int> levelToGiveRewards;  // level levelToGiveRewards[i] gives rewardType[i]
  std::vector<int> rewardType;
  ObjectHandle rewardedPanel;
  Handle<ui::Text> rewardText;
  Handle<ui::Image> rewardedIcon;
  std::vector<SpriteRef> rewardedSprites;  // at least five
  std::vector<ObjectHandle> ads;
  int killAmount = 0;      // cash per enemy of the level
  int headshotAmount = 0;  // cash per headshot
  int totalKills = 0;      // run time
  int totalHeadshots = 0;  // run time
  ObjectHandle rewardPanel;  // while shown, the offers in ads are not brought back
  ObjectHandle rankUpPanel;
  Handle<ui::Text> rankNum;
  Handle<ui::Text> GainedExperience;
  Handle<ui::Text> AddExperience;
  Handle<ui::Text> Rank;
  Handle<ui::Text> Rank2;
  std::vector<Handle<ui::Text>> Coins;  // bonus counters: 0 accuracy, 1 headshots, 2 kills
  int AdditionalCoins = 0;  // run time: this mission's bonus cash, 0 to 30
  bool isOnceAds = false;   // false: the offers hide while the reward table is searched

  void OnCreate() override;
  void OnEnable() override;

  void RewardPlayer();
  void RateUsScreen();
  void RankUp();
  // Ranks up a second after, when the bar is full and no reward panel stands in the way.
  void CheckRankUp();
  void ShowAds();
  void RewardPanel();
  void ShowRewardePanelByID(int type);

 private:
  void Settle();
  void Display();
  void ShowRanks(int rank);
  bool BarFull() const;

  Sequence AddToExperience();
  Sequence CoinReward();
  Sequence AddTotalCoins();
  Sequence AfterSeconds(float seconds, void (MissionCompleteHandler::*then)());

  // What the settlement decided, for showing it again if the screen is enabled again.
  bool settled = false;
  bool lastLevel = false;
  bool rankUpPending = false;
  float expBefore = 0;       // the bar before this mission
  float hitRatio = 0;        // hits per shot; 0 with no shot fired
  int cashShownBefore = 0;   // the number cashTM held when the screen first opened
  int cashShown = 0;
  Handle<GamePlaySoundHandler> coinSound;
};

}  // namespace trifront

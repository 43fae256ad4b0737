/*
 * Pays out a won mission and plays the mission-complete screen. The first time the screen is
 * enabled, Settle stores the earnings and keeps the figures to show; Display then sets up the
 * widgets each time and starts three sequences that run side by side. Of these, AddTotalCoins
 * carries the flow on: when its count ends it calls RewardPlayer, which after a wait leads to
 * RateUsScreen, CheckRankUp and, for a full experience bar, RankUp. The level reward and the new
 * rank are stored by those later steps, not by Settle. The delays run on real time, while the bar
 * moves by frames.
 */
#include "game/campaign/MissionCompleteHandler.h"

#include "game/audio/GamePlaySoundHandler.h"
#include "game/campaign/LevelPlacementManager.h"
#include "game/campaign/MissionResult.h"
#include "game/flow/LevelManagerScript.h"
#include "game/flow/NumberLabel.h"
#include "game/flow/SceneUi.h"
#include "game/menus/RateUsScript.h"
#include "game/profile/GamePrefs.h"
#include "game/profile/ProfileKeys.h"
#include "game/profile/UserStatsHolder.h"
#include "game/services/AchievementsManagersScript.h"
#include "game/services/AdsManagers.h"
#include "game/services/PlayServices.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/fps/PlayerInput.h"
#include "platform/sdk/Analytics.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace trifront {

namespace {

// The float "EXP" is a sum of hundredths; a bar this close to 1 is full.
constexpr float kFullBar = 1.0f - 1e-4f;

// The preference that holds how far an environment has been unlocked, or null for an environment
// without one; Settle logs that case and unlocks nothing.
const char* ProgressKey(int envID) {
  switch (envID) {
    case 1: return keys::kPoolEnvProgress;
    case 2: return keys::kTurrenEnvProgress;
    case 3: return keys::kForestEnvProgress;
    default: return nullptr;
  }
}

}  // namespace

TRIFRONT_REGISTER(MissionCompleteHandler, Component) {
  type.Field("achievements", &MissionCompleteHandler::achievements);
  type.Field("RewardedAmount", &MissionCompleteHandler::RewardedAmount);
  type.Field("accuracy", &MissionCompleteHandler::accuracy);
  type.Field("cashTM", &MissionCompleteHandler::cashTM);
  type.Field("tKills", &MissionCompleteHandler::tKills);
  type.Field("headShots", &MissionCompleteHandler::headShots);
  type.Field("ExpBar", &MissionCompleteHandler::ExpBar);
  type.Field("getRewardedAmount", &MissionCompleteHandler::getRewardedAmount);
  type.Field("crossHair", &MissionCompleteHandler::crossHair);
  type.Field("statsHolder", &MissionCompleteHandler::statsHolder);
  type.Field("soundHandler", &MissionCompleteHandler::soundHandler);
  type.Field("btnNext", &MissionCompleteHandler::btnNext);
  type.Field("levelToGiveRewards", &MissionCompleteHandler::levelToGiveRewards);
  type.Field("rewardType", &MissionCompleteHandler::rewardType);
  type.Field("rewardedPanel", &MissionCompleteHandler::rewardedPanel);
  type.Field("rewardText", &MissionCompleteHandler::rewardText);
  type.Field("rewardedIcon", &MissionCompleteHandler::rewardedIcon);
  type.Field("rewardedSprites", &MissionCompleteHandler::rewardedSprites);
  type.Field("ads", &MissionCompleteHandler::ads);
  type.Field("killAmount", &MissionCompleteHandler::killAmount);
  type.Field("headshotAmount", &MissionCompleteHandler::headshotAmount);
  type.Field("totalKills", &MissionCompleteHandler::totalKills);
  type.Field("totalHeadshots", &MissionCompleteHandler::totalHeadshots);
  type.Field("rewardPanel", &MissionCompleteHandler::rewardPanel);
  type.Field("rankUpPanel", &MissionCompleteHandler::rankUpPanel);
  type.Field("rankNum", &MissionCompleteHandler::rankNum);
  type.Field("GainedExperience", &MissionCompleteHandler::GainedExperience);
  type.Field("AddExperience", &MissionCompleteHandler::AddExperience);
  type.Field("Rank", &MissionCompleteHandler::Rank);
  type.Field("Rank2", &MissionCompleteHandler::Rank2);
  type.Field("Coins", &MissionCompleteHandler::Coins);
  type.Field("AdditionalCoins", &MissionCompleteHandler::AdditionalCoins);
  type.Field("isOnceAds", &MissionCompleteHandler::isOnceAds);
  // The later steps of the screen are registered as operations besides being called by the
  // sequences below.
  type.Operation("RewardPlayer", &MissionCompleteHandler::RewardPlayer);
  type.Operation("RateUsScreen", &MissionCompleteHandler::RateUsScreen);
  type.Operation("RankUp", &MissionCompleteHandler::RankUp);
  type.Operation("CheckRankUp", &MissionCompleteHandler::CheckRankUp);
  type.Operation("ShowAds", &MissionCompleteHandler::ShowAds);
  type.Operation("RewardPanel", &MissionCompleteHandler::RewardPanel);
  type.Operation("ShowRewardePanelByID", &MissionCompleteHandler::ShowRewardePanelByID);
}

void MissionCompleteHandler::OnCreate() {
  Engine& engine = GetEngine();
  // Victory starts a slow motion, which would otherwise go on behind this screen.
  engine.GetTime().SetTimeScale(1);
  if (Analytics* analytics = engine.GetService<Analytics>()) {
    analytics->ProgressionEvent(ProgressionStatus::Start, kAnalyticsText);
  }
  SceneObject* holder = engine.FindWithTag(UserStatsHolder::kTag);
  // Replaces whatever the registered statsHolder field held. Without a holder the methods below
  // work with level 0 and environment 0.
  statsHolder = holder ? holder->GetComponent<UserStatsHolder>() : nullptr;
  if (!statsHolder) Log::Error("mission complete: no selection holder tagged {}", UserStatsHolder::kTag);
  if (AdsManagers* adsManagers = AdsManagers::Current(engine)) adsManagers->HideBanner();
}

void MissionCompleteHandler::OnEnable() {
  // The flag keeps a second showing of the screen from paying the mission again. Settle has to run
  // before Display, which reads the figures it leaves behind.
  if (!settled) {
    Settle();
    settled = true;
  }
  Display();
  MissionResult::Of(GetEngine()).Raise(*this, MissionOutcome::Victory);
}

// Every stored change of the mission, made at once so that leaving the screen early loses
// nothing; what follows only shows it.
void MissionCompleteHandler::Settle() {
  Engine& engine = GetEngine();
  PrefsStore& prefs = GamePrefs(engine);
  const UserStatsHolder* holder = statsHolder.Get();
  const int level = holder ? holder->selectedLevelID : 0;

  AdditionalCoins = 0;
  const LevelPlacementManager* placement = LevelPlacementManager::Find(engine);
  // Without a placement manager the count is 0, so no kills are paid and no experience is gained.
  const int enemies = placement ? placement->enemiesInLevel : 0;
  totalKills = enemies;  // the mission is won, so every soldier of the level is down
  const LevelManagerScript* manager = LevelManagerScript::instance.Get();
  totalHeadshots = manager ? manager->totalHeadshot : 0;

  if (!prefs.HasKey(keys::kZarvoTotalShots)) prefs.SetInt(keys::kZarvoTotalShots, 0);
  const int lifetimeHeadshots = prefs.GetInt(keys::kZarvoTotalShots) + totalHeadshots;
  prefs.SetInt(keys::kZarvoTotalShots, lifetimeHeadshots);
  if (lifetimeHeadshots == kSkullBusterHeadshots) PlayServices::AwardOnce(engine, AchievementsType::skull_buster);

  // With a killAmount of 10 and a headshotAmount of 5, say, 12 soldiers and 4 headshots pay 12 *
  // 10 + 4 * 5 = 140. The amount is kept in the field because AddTotalCoins counts it up later.
  getRewardedAmount = killAmount * enemies + headshotAmount * totalHeadshots;
  prefs.SetInt(keys::kCurrentCash, prefs.GetInt(keys::kCurrentCash) + getRewardedAmount);

  // A profile without a stored rank starts at 1, so that the screen does not show rank 0.
  if (!prefs.HasKey(keys::kPlayerRank)) prefs.SetInt(keys::kPlayerRank, 1);

  // On the last level neither the progress nor the stored selection moves on, and Display hides
  // the next button.
  lastLevel = level == kNoNextLevel || prefs.GetInt(keys::kTDM_Level_Selection) == kNoNextLevel;
  if (!lastLevel) {
    const int envID = holder ? holder->selectedEnvID : 0;
    if (const char* progressKey = ProgressKey(envID)) {
      const int progress = prefs.GetInt(progressKey);
      // Only finishing the newest unlocked level unlocks another; replays change nothing.
      if (prefs.GetInt(keys::kTDM_Level_Selection) == progress) {
        // If both the progress and the selection are 7, the progress becomes 8. The achievement
        // tests below hold for later unlocks as well, so AwardOnce is called again each time.
        prefs.SetInt(progressKey, progress + 1);
        if (progress + 1 > kRookieProgress) PlayServices::AwardOnce(engine, AchievementsType::rookie);
        if (progress + 1 > kAceFighterProgress) PlayServices::AwardOnce(engine, AchievementsType::ace_fighter);
      }
    } else {
      Log::Error("mission complete: environment {} has no progress key; no level unlocked", envID);
    }
    // Moves the selection to the next level, after a replay too. It must follow the comparison
    // above, which needs the number of the level just finished.
    prefs.SetInt(keys::kTDM_Level_Selection, prefs.GetInt(keys::kTDM_Level_Selection) + 1);
  }

  const float fired = prefs.GetFloat(keys::kBulletFired);
  const float hit = prefs.GetFloat(keys::kBulletHit);
  // No shots fired gives 0 instead of a division by zero, and a quotient that is not finite is
  // dropped as well.
  hitRatio = fired > 0 && std::isfinite(hit / fired) ? hit / fired : 0;

  // The bonus: 10 each for any accuracy, any headshot, any kill.
  for (const bool earned : {hitRatio > 0, totalHeadshots > 0, totalKills > 0}) {
    if (earned) AdditionalCoins += kBonusCash;
  }
  // The bonus is stored apart from the kill cash so that AddTotalCoins can count the two one after
  // the other. Accuracy and kills without a headshot make 20.
  prefs.SetInt(keys::kCurrentCash, prefs.GetInt(keys::kCurrentCash) + AdditionalCoins);

  // Taken before the new points are added, because the bar climbs from this value to the stored
  // one.
  expBefore = prefs.GetFloat(keys::kEXP);
  const float points = static_cast<float>(totalKills) * kPointsPerKill;
  // The same experience is stored twice, as a fraction of a rank here and as points below, so both
  // must change together. If a rank took 100 points, a mission worth 12 would add 0.12 and 12.
  prefs.SetFloat(keys::kEXP, expBefore + points / kPointsPerRank);
  prefs.SetInt(keys::kPlayerExp, prefs.GetInt(keys::kPlayerExp) + static_cast<int>(points));

  // The label is read once, before any counting changes it, so a second showing counts from the
  // same number. A missing label is not logged and counts as 0.
  const std::optional<int> shown = ReadWholeNumber(cashTM);
  if (!shown && cashTM) Log::Error("mission complete: cashTM shows '{}', not a whole number; counting from 0", cashTM->text);
  cashShownBefore = shown.value_or(0);
}

void MissionCompleteHandler::Display() {
  Engine& engine = GetEngine();
  const PrefsStore& prefs = GamePrefs(engine);

  // The other sounds are stopped before the result clip starts, since stopping them afterwards
  // would silence the clip as well.
  if (LevelManagerScript* manager = LevelManagerScript::instance.Get()) {
    manager->StopAllAudioSource();
  } else if (AudioSystem* audio = engine.GetSystem<AudioSystem>()) {
    audio->StopAllSources();
  }
  if (GamePlaySoundHandler* sound = soundHandler.Get()) {
    AudioSource* s = sound->source.Get();
    // The index is compared as an unsigned number, so a negative one would also fail the test and
    // be logged rather than read outside the list.
    if (s && static_cast<size_t>(kResultClip) < sound->BGSoundsEffect.size()) {
      s->clip = sound->BGSoundsEffect[kResultClip];
      s->volume = kResultVolume;
      s->loop = false;
      s->Play();
    } else if (s) {
      Log::Error("mission complete: no result clip (BGSoundsEffect {}; there are {})", kResultClip,
                 sound->BGSoundsEffect.size());
    }
  }
  if (fps::PlayerInput* input = fps::PlayerInput::Instance.Get()) input->StopFiring();

  Show(crossHair, false);
  // The bar starts at the experience from before the mission, and AddToExperience lets it climb
  // from there.
  if (ui::Image* bar = ExpBar.Get()) bar->fillAmount = std::clamp(expBefore, 0.0f, 1.0f);
  ShowRanks(prefs.GetInt(keys::kPlayerRank));
  if (lastLevel) Show(btnNext, false);

  // Rounded down, so a hit ratio of 0.756 shows as 75%.
  ShowNumber(accuracy, static_cast<int>(std::floor(hitRatio * 100)), {}, "%");
  ShowNumber(tKills, totalKills);
  ShowNumber(headShots, totalHeadshots);

  SceneObject* soundObject = engine.FindWithTag(kSoundTag);
  // Looked up by its tag, separately from soundHandler. If nothing is found, the coins are counted
  // without sound.
  coinSound = soundObject ? soundObject->GetComponent<GamePlaySoundHandler>() : nullptr;
  // Goes back to the number from before the mission, so that showing the screen again repeats the
  // count instead of adding to it.
  cashShown = cashShownBefore;
  ShowNumber(cashTM, cashShown);
  rankUpPending = false;  // a wait cut short by hiding the screen is over
  if (ui::Text* cash = cashTM.Get()) cash->text.reserve(16);  // room for any count
  for (const Handle<ui::Text>& counter : Coins) {
    if (ui::Text* c = counter.Get()) c->text.reserve(16);
  }

  // None of the three waits for another, so the reward can appear while the bar is still climbing.
  StartSequence(AddToExperience(), "AddToExperience");
  StartSequence(CoinReward(), "CoinReward");
  StartSequence(AddTotalCoins(), "AddTotalCoins");
}

// Shows the rank held and the one being worked towards: 4 and 5 for rank 4.
void MissionCompleteHandler::ShowRanks(int rank) {
  ShowNumber(Rank, rank);
  ShowNumber(Rank2, rank + 1);
}

// The small tolerance absorbs float rounding, so a stored 0.99995 already counts as a full rank.
bool MissionCompleteHandler::BarFull() const { return GamePrefs(GetEngine()).GetFloat(keys::kEXP) >= kFullBar; }

Sequence MissionCompleteHandler::AddToExperience() {
  const PrefsStore& prefs = GamePrefs(GetEngine());
  ShowNumber(AddExperience, static_cast<int>(static_cast<float>(totalKills) * kPointsPerKill), "+");
  // Stored experience can exceed one rank, but the bar ends at 1.
  const float target = std::min(prefs.GetFloat(keys::kEXP), 1.0f);
  // Moves one step per frame and stops short of the target: from 0.25 to 0.30 in steps of 0.02 it
  // would show 0.25, 0.27 and 0.29. That is why a full bar is set to 1 afterwards.
  for (float v = std::clamp(expBefore, 0.0f, 1.0f); v < target; v += kBarStepPerFrame) {
    // Fetched again after each wait, as the image may have gone in the meantime. Leaving the loop
    // still lets the labels below be written.
    ui::Image* bar = ExpBar.Get();
    if (!bar) break;
    bar->fillAmount = v;
    co_await NextFrame();
  }
  // A bar that reached a whole rank ends full, whatever the rounding of its steps.
  if (ui::Image* bar = ExpBar.Get(); bar && BarFull()) bar->fillAmount = 1;
  const int points = prefs.GetInt(keys::kPlayerExp);
  // Points beyond a rank are not shown; the label stops at kPointsPerRank.
  if (points >= kPointsPerRank) {
    SetLabel(GainedExperience, std::to_string(kPointsPerRank) + " / ");
  } else {
    ShowNumber(GainedExperience, points, {}, " / ");
  }
}

Sequence MissionCompleteHandler::CoinReward() {
  // The order accuracy, headshots, kills must match the order of the labels in Coins, as both are
  // read with the same index.
  const bool shown[] = {hitRatio > 0, totalHeadshots > 0, totalKills > 0};
  if (!shown[0] && !shown[1] && !shown[2]) co_return;  // no bonus, nothing to count
  // The end value is included, so the labels finish on kBonusCountTo itself. All earned labels
  // count together, and those not earned keep their text.
  for (int n = 0; n <= kBonusCountTo; ++n) {
    for (size_t k = 0; k < std::size(shown) && k < Coins.size(); ++k) {
      if (shown[k]) ShowNumber(Coins[k], n);
    }
    co_await WaitRealSeconds(kCountStepSeconds);
  }
}

// Counts the cash paid, then the bonus, onto cashTM, each in about ten steps. The last step
// of each is cut short so that the count ends on what was paid, and amounts below ten count
// one at a time. One loop rather than a child sequence per amount: nothing is made mid-count.
Sequence MissionCompleteHandler::AddTotalCoins() {
  for (const int amount : {getRewardedAmount, AdditionalCoins}) {
    // If kCountSteps is 10, an amount of 47 gives steps of 4: eleven of them make 44 and a last
    // one adds 3. An amount of 7 gives 7 / 10 = 0, raised to 1, without which the loop would never
    // end. An amount of 0 skips the loop.
    const int step = std::max(1, amount / kCountSteps);
    for (int counted = 0; counted < amount;) {
      co_await WaitRealSeconds(kCountStepSeconds);
      const int add = std::min(step, amount - counted);
      cashShown += add;
      counted += add;
      ShowNumber(cashTM, cashShown);
      if (GamePlaySoundHandler* sound = coinSound.Get()) sound->PlayRandomCoinEffect();
    }
  }
  // Reached even when nothing was paid, so the reward and what follows it do not depend on there
  // being cash to count.
  co_await WaitRealSeconds(kRewardAfterSeconds);
  RewardPlayer();
}

// Waits in real time, then calls the given method on this component. It serves both the rate
// prompt and the rank-up.
Sequence MissionCompleteHandler::AfterSeconds(float seconds, void (MissionCompleteHandler::*then)()) {
  co_await WaitRealSeconds(seconds);
  (this->*then)();
}

void MissionCompleteHandler::RewardPlayer() {
  const UserStatsHolder* holder = statsHolder.Get();
  const int level = holder ? holder->selectedLevelID : 0;
  for (size_t i = 0; i < levelToGiveRewards.size(); ++i) {
    // levelToGiveRewards and rewardType are parallel lists: entry i of one belongs to entry i of
    // the other. The search stops at the first match, so a level listed twice gets its first
    // reward alone.
    if (levelToGiveRewards[i] == level) {
      if (i < rewardType.size()) {
        ShowRewardePanelByID(rewardType[i]);
      } else {
        Log::Error("mission complete: level reward {} has no rewardType ({} entries)", i, rewardType.size());
      }
      break;
    }
    if (!isOnceAds) Show(ads, false);
  }
  RewardPanel();
  // Started whether or not the level had a reward, because RateUsScreen also leads on to the rank
  // check.
  StartSequence(AfterSeconds(kRateUsAfterSeconds, &MissionCompleteHandler::RateUsScreen), "RateUsScreen");
}

void MissionCompleteHandler::RewardPanel() {
  if (!IsShown(rewardPanel)) ShowAds();
}

void MissionCompleteHandler::ShowAds() { Show(ads, true); }

void MissionCompleteHandler::ShowRewardePanelByID(int type) {
  PrefsStore& prefs = GamePrefs(GetEngine());
  // Sets the picture and the text of the reward. A picture index beyond the list is logged, and
  // the text is still set.
  auto show = [this](int sprite, const char* text) {
    if (static_cast<size_t>(sprite) < rewardedSprites.size()) {
      SetSprite(rewardedIcon, &rewardedSprites[static_cast<size_t>(sprite)]);
    } else {
      Log::Error("mission complete: no reward picture {} (there are {})", sprite, rewardedSprites.size());
    }
    SetLabel(rewardText, text);
  };
  switch (type) {
    case 0:
      // The text is fixed, so it has to be changed along with kGrenadeReward.
      show(0, "2 Grenades.");
      prefs.SetInt(keys::kGrenadeCounter, prefs.GetInt(keys::kGrenadeCounter) + kGrenadeReward);
      break;
    case 1:
    case 2: show(2, "2 Armory Helmets."); break;
    case 3: show(2, "2 Armory Jackets."); break;
    case 4:
      show(4, "CQ16 Unlocked");
      prefs.SetInt(keys::kIsCQ, 1);
      break;
    default: break;
  }
  Show(rewardedPanel, true);
}

void MissionCompleteHandler::RateUsScreen() {
  const UserStatsHolder* holder = statsHolder.Get();
  const int level = holder ? holder->selectedLevelID : 0;
  if (RateUsScript* rateUs = RateUsScript::instance.Get()) {
    // Settle moved on the stored selection but not the holder's, so this is still the level just
    // finished.
    if (level == 3) rateUs->ShowRateUsPanel(LevelNum::Level_3);
    if (level == 6) rateUs->ShowRateUsPanel(LevelNum::Level_6);
  }
  // Runs after every level, with or without a prompt, as this is how the sequences reach the
  // rank-up.
  CheckRankUp();
}

// Full is read from the stored experience rather than the bar: the bar may still be climbing
// on a slow device, and it is not emptied by a rank-up, so a second check ranks up nothing.
void MissionCompleteHandler::CheckRankUp() {
  const RateUsScript* rateUs = RateUsScript::instance.Get();
  const bool noPrompt = !rateUs || !rateUs->rateUsPanel;
  // An open reward panel holds the rank-up back as long as there is a rate panel, and then a later
  // call has to start it. The stored experience stays full until RankUp clears it, so without
  // rankUpPending a second call during the wait would raise the rank twice.
  if ((!IsShown(rewardedPanel) || noPrompt) && BarFull() && !rankUpPending) {
    rankUpPending = true;
    StartSequence(AfterSeconds(kRankUpAfterSeconds, &MissionCompleteHandler::RankUp), "RankUp");
  }
}

void MissionCompleteHandler::RankUp() {
  rankUpPending = false;
  PrefsStore& prefs = GamePrefs(GetEngine());
  // Raises the rank by exactly one and does not test the bar itself; that is left to CheckRankUp.
  // From rank 4 it stores 5, and the labels then show 5 and 6.
  const int rank = prefs.GetInt(keys::kPlayerRank) + 1;
  prefs.SetInt(keys::kPlayerRank, rank);
  // Emptying this value is what makes BarFull false again. The points below hold the same
  // experience in another unit and must be cleared with it.
  prefs.SetFloat(keys::kEXP, 0.0f);  // points beyond a rank are not carried over
  prefs.SetInt(keys::kPlayerExp, 0);
  Show(rankUpPanel, true);
  ShowNumber(rankNum, rank);
  ShowRanks(rank);
}

}  // namespace trifront

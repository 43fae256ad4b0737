#pragma once
// The game's achievements by number, and what belongs to each: its once-only flag in the
// profile, the progress number sent with its report and the line logged after it.

#include "platform/engine/Registry.h"

#include <span>

namespace trifront {

enum class AchievementsType {
  none = 0,
  gladiator = 1,
  skull_buster = 2,
  team_trooper = 3,
  ace_fighter = 4,
  rookie = 5,
  annihilator = 6,
  grenade_god = 7,
};

struct AchievementInfo {
  AchievementsType type;
  const char* name;     // as in the enumeration; also names its service identifier in the config
  const char* flagKey;  // profile int: 0 until reported, then 1
  int progress;         // sent with the report
  const char* logLine;  // written to the error log after the report
  const char* title;        // what the service's screens call it
  const char* description;  // how it is earned, on those screens
};

// Every achievement, by number.
std::span<const AchievementInfo> AllAchievements();

// Null for none and for numbers without an achievement.
const AchievementInfo* FindAchievement(AchievementsType type);

}  // namespace trifront

TRIFRONT_ENUM(trifront::AchievementsType, {"none", trifront::AchievementsType::none},
              {"gladiator", trifront::AchievementsType::gladiator},
              {"skull_buster", trifront::AchievementsType::skull_buster},
              {"team_trooper", trifront::AchievementsType::team_trooper},
              {"ace_fighter", trifront::AchievementsType::ace_fighter},
              {"rookie", trifront::AchievementsType::rookie},
              {"annihilator", trifront::AchievementsType::annihilator},
              {"grenade_god", trifront::AchievementsType::grenade_god})

/*
 * Holds one constant table of achievements and hands it out whole or one row at a time. The rows
 * are static, so the span and the pointers stay valid for the life of the program. PlayServices
 * uses the span to list the achievements and the lookup to award or report one.
 */
#include "game/services/AchievementsType.h"

#include "game/profile/ProfileKeys.h"

namespace trifront {

namespace {
using A = AchievementsType;
// The log lines are kept character for character (the trailing space, the double space).
constexpr AchievementInfo kAchievements[] = {
    {A::gladiator, "gladiator", keys::kGladiator, 5, "Achievement Unlocked! Kill 200 Enemies", "Gladiator",
     "Kill 200 enemies"},
    {A::skull_buster, "skull_buster", keys::kSkullBuster, 1, "Achievement Unlocked! Take 50 Headshots",
     "Skull Buster", "Land 50 headshots"},
    {A::team_trooper, "team_trooper", keys::kTeamTrooper, 5,
     "Achievement Unlocked! Complete First Level of Team Death Match ", "Team Trooper", "Win a Team Deathmatch"},
    {A::ace_fighter, "ace_fighter", keys::kAceFighter, 0, "Achievement Unlocked! Complete 30 Levels", "Ace Fighter",
     "Finish 30 levels of one front"},
    {A::rookie, "rookie", keys::kRookie, 0, "Achievement Unlocked! You completed 5 levels", "Rookie",
     "Finish 5 levels of one front"},
    {A::annihilator, "annihilator", keys::kAnnihilator, 0, "Achievement Unlocked!  Kill 70 Enemies", "Annihilator",
     "Kill 70 enemies"},
    {A::grenade_god, "grenade_god", keys::kGrenadeGod, 0, "Achievement Unlocked! Use 30 Grenades to Kill Enemies",
     "Grenade God", "Throw 30 grenades"},
};
}  // namespace

std::span<const AchievementInfo> AllAchievements() { return kAchievements; }

// Searches the rows in order: 5 gives the rookie row, while none or a number cast from outside the
// enumeration, such as 9, matches nothing and gives null.
const AchievementInfo* FindAchievement(AchievementsType type) {
  for (const AchievementInfo& a : kAchievements) {
    if (a.type == type) return &a;
  }
  return nullptr;
}

}  // namespace trifront

#pragma once
// Every key the game keeps in the profile store, spelled once. Keys are case-sensitive and
// stay exactly as they are, odd spellings included: existing profiles are read by them.
// Yes/no flags are ints, 1 meaning yes.

namespace trifront::keys {

// Profile and progress ------------------------------------------------------------------
inline constexpr char kV1_0[] = "v1.0";                      // int: 1 once the first-run defaults are written
inline constexpr char kPlayerName[] = "PlayerName";          // string
inline constexpr char kPlayerIconID[] = "playerIconID";      // int: chosen avatar
inline constexpr char kSelectedFlagID[] = "SelectedFlagID";  // int: chosen country flag
inline constexpr char kCurrentCash[] = "currentCash";        // int
inline constexpr char kPlayerRank[] = "PlayerRank";          // int, from 1
inline constexpr char kEXP[] = "EXP";                        // float: experience bar filling [0, 1]
inline constexpr char kPlayerExp[] = "PlayerExp";            // int: experience within the rank
inline constexpr char kPlayerKills[] = "PlayerKills";        // int: lifetime campaign kills
inline constexpr char kZarvoTotalShots[] = "_ZarvoTotalShots";  // int: lifetime campaign headshots
inline constexpr char kPoolEnvProgress[] = "PoolEnvProgress";      // int: unlocked campaign levels, env 1
inline constexpr char kTurrenEnvProgress[] = "TurrenEnvProgress";  // env 2
inline constexpr char kForestEnvProgress[] = "ForestEnvProgress";  // env 3
inline constexpr char kTDM_PoolEnvProgress[] = "TDM_PoolEnvProgress";      // int: unlocked deathmatch levels, env 1
inline constexpr char kTDM_TurrenEnvProgress[] = "TDM_TurrenEnvProgress";  // env 2
inline constexpr char kTDM_ForestEnvProgress[] = "TDM_ForestEnvProgress";  // env 3
inline constexpr char kTDM_Level_Selection[] = "TDM_Level_Selection";  // int: level last chosen, either mode
inline constexpr char kZarvo_TDM_Scene[] = "Zarvo_TDM_Scene";          // string: scene the menu loaded last

// Settings --------------------------------------------------------------------------------
inline constexpr char kIsSound[] = "isSound";                  // int: 0 mutes every source
inline constexpr char kSoundInitialize[] = "SoundInitialize";  // int: 1 once isSound has its default
inline constexpr char kSensivity[] = "sensivity";              // int: 0 low, 1 medium, 2 high
inline constexpr char kIsAutoFire[] = "isAutoFire";            // int: the settings screen's auto fire
inline constexpr char kAutoFireBtnState[] = "AutoFireBtnState";              // int: last in-mission fire mode
inline constexpr char kZarvoAutoFireBtnState[] = "_ZarvoAutoFireBtnState";  // int: the running mission's
inline constexpr char kIsFirstTime[] = "IsFirstTime";  // int: 1 once consent was accepted
inline constexpr char kRemoveAds[] = "RemoveAds";      // int: 1 shows no advertisement

// Mission counters, reset when an environment scene starts -------------------------------
inline constexpr char kBulletFired[] = "BulletFired";  // float
inline constexpr char kBulletHit[] = "BulletHit";      // float

// Weapons and inventory -------------------------------------------------------------------
inline constexpr char kWeaponOne[] = "weaponOne";  // string: weapon object name of loadout slot one
inline constexpr char kWeaponTwo[] = "weaponTwo";  // string: slot two
inline constexpr char kEW[] = "EW";                // int: weapon index in hand, 0 to 11, never 8
inline constexpr char kIsM5[] = "isM5";                    // weapon 2 owned
inline constexpr char kIsAdShotGun[] = "isAdShotGun";      // weapon 3
inline constexpr char kIsAK47[] = "isAK47";                // weapon 4
inline constexpr char kIsSniper[] = "isSniper";            // weapon 5
inline constexpr char kIsHMG[] = "isHMG";                  // weapon 6
inline constexpr char kIsGatling[] = "isGatling";          // weapon 7
inline constexpr char kIsCQ[] = "isCQ";                    // weapon 9
inline constexpr char kIsScarl[] = "isScarl";              // weapon 10
inline constexpr char kIsPDR[] = "isPDR";                  // weapon 11
inline constexpr char kIsGrenadeLauncher[] = "isGrenadeLauncher";  // written by the first run only
inline constexpr char kIsMp5[] = "isMp5";                  // never written: always reads 0
inline constexpr char kGrenadeCounter[] = "GrenadeCounter";  // int: grenades owned
inline constexpr char kThrownGrenades[] = "ThrownGrenades";  // int: lifetime throws
inline constexpr char kTDM_Weapon[] = "TDM_Weapon";          // int: deathmatch weapon index
inline constexpr char kCurrentGun[] = "CurrentGun";          // int: the rewarded-weapon panel's
inline constexpr char k1stTime[] = "1stTime";                // int: daily-bonus prizes handed over
inline constexpr char kLastClaimed[] = "LastClaimed";        // string: local time of the last claim

// Team deathmatch -------------------------------------------------------------------------
inline constexpr char kIsTDMPlayed[] = "isTDMPlayed";  // int: result screens shown
inline constexpr char kHaveCoins[] = "haveCoins";      // int: deathmatch coins
inline constexpr char kIsTDMT[] = "isTDMT";            // int: 1 once a match started

// One-time flags --------------------------------------------------------------------------
inline constexpr char kRookie[] = "Rookie";
inline constexpr char kAceFighter[] = "AceFighter";
inline constexpr char kSkullBuster[] = "SkullBuster";
inline constexpr char kAnnihilator[] = "Annihilator";
inline constexpr char kGladiator[] = "Gladiator";
inline constexpr char kGrenadeGod[] = "GrenadeGod";
inline constexpr char kTeamTrooper[] = "TeamTrooper";
inline constexpr char kNeverShowRateUs[] = "NeverShowRateUs";
inline constexpr char kLevel3RateUsShown[] = "level3RateUsShown";
inline constexpr char kLevel6RateUsShown[] = "level6RateUsShown";
inline constexpr char kPTutorial[] = "PTutorial";  // the profile-screen hint was shown
inline constexpr char kIsOT[] = "isOT";            // 0: the menu opens on the flag choice
inline constexpr char kIsOT1[] = "isOT1";          // 0: the first flag choice leads to the profile

}  // namespace trifront::keys

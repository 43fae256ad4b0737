#pragma once
// What the computer player knows, read from the scene the way a player's eyes and the HUD
// would tell it: its own body (feet, eyes, view, health, the weapon in hand and its rounds),
// the enemies (soldiers and bosses) with whether each can be seen from the player's eyes (rays against the
// world, a few a frame), and the goals that move the mission on (AutopilotGoal.h). It reads
// only; nothing here changes the game.

#include "game/autopilot/AutopilotAim.h"
#include "game/autopilot/AutopilotGoal.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"

#include <vector>

namespace trifront {

class AiTarget;
class BossAIScript;
class Engine;
class SceneObject;

struct AutopilotBody {
  bool present = false;  // a player rig is in the scene
  bool alive = false;
  int team = 1;
  Vec3 feet{0};
  Vec3 eye{0};
  AimAngles view;      // the look, recoil not included
  float lookScale = 1; // how much of a thumb's turn the view takes now: less through the sights (0, 1]
  float health = 1;    // fraction of the most [0, 1]
  bool hasWeapon = false;
  bool usesAmmo = false;
  int rounds = 0;      // in the magazine
  int magazine = 0;    // its size
  int reserve = 0;     // spare rounds
  bool reloading = false;
  bool ready = false;  // drawn, not reloading, not switching
  bool canReload = false;
  float range = 0;     // metres the weapon reaches
  float spread = 0;    // degrees, half the cone the next shot may take (the crosshair's size)
  int pellets = 1;     // shot at once (a shotgun's spray)
  bool autoFire = false;      // the HUD's fire mode fires by itself over an enemy
  ObjectHandle tapFireButton;  // the HUD's choice of firing with the fire button
  bool melee = false;  // a blade: it strikes only at arm's length
  bool automatic = false;  // fires while held: a rifle, not the pistol
  bool throws = false; // a grenade in the hand, not a gun
  bool scoped = false; // a scoped rifle: slow, wild from the hip, sure through the scope
  bool crouched = false;
  bool zoomed = false;   // looking through the sights or the scope
  bool canZoom = false;  // the weapon in hand has sights to look through
  float hurtAt = -1e9f;  // game seconds of the last loss of health
  int soldiersLeft = -1; // the HUD's kill counter: soldiers the mission still waits for; -1 unknown
  const SceneObject* object = nullptr;  // valid this frame
};

// An enemy: a soldier of the other team, or a boss.
struct AutopilotContact {
  Handle<AiTarget> target;     // a soldier's
  Handle<BossAIScript> boss;   // or a boss's
  uint64_t id = 0;
  Vec3 feet{0};
  Vec3 aim{0};          // the point to shoot at: the head when near and showing, else the chest
  bool head = false;    // aim is the head
  Vec3 chest{0};        // the chest's point
  bool chestSeen = false;  // the chest showed at the last look (a head may show over a wall alone)
  ObjectHandle headZone;  // the head's hit zone, when the figure has one
  float distance = 0;   // metres from the eyes
  bool visible = false;
  double checkedAt = -1e9;  // game seconds of the last sight ray
  double seenAt = -1e9;     // game seconds it was last seen
  float reach = 0;          // metres within which it hurts, seen or not (a boss's gun); 0 for a soldier
  float wakes = 0;          // metres within which it comes after the player (a boss); 0 for a soldier
};

class AutopilotPerception {
 public:
  static constexpr int kRaysPerFrame = 8;       // sight rays a frame at most
  static constexpr float kLookSeconds = 0.1f;   // each contact is looked at this often
  static constexpr float kGoalScanSeconds = 0.5f;
  static constexpr float kSightMetres = 120;    // farther is not looked at
  static constexpr float kHeadMetres = 16;       // nearer, the head is aimed at first
  static constexpr float kHeadRadius = 0.14f;   // metres
  static constexpr float kHeadAbove = 0.4f;     // metres from the chest point to the head, without a head zone

  // Reads this frame's scene; false when there is no player.
  bool Sense(Engine& engine);

  const AutopilotBody& Body() const { return body; }
  const std::vector<AutopilotContact>& Contacts() const { return contacts; }
  const std::vector<AutopilotGoal>& Goals() const { return goals; }

  // The contact to fight: the nearest one in sight, bosses only when `bosses`; -1 when none is.
  static int ChooseTarget(const std::vector<AutopilotContact>& contacts, bool bosses = true);
  // The contact nearest the feet, seen or not, bosses too unless `soldiersOnly`; -1 when there
  // are none.
  static int Nearest(const std::vector<AutopilotContact>& contacts, const Vec3& feet, bool soldiersOnly = false);
  // The boss whose reach comes nearest the feet; -1 when there is none.
  static int NearestBoss(const std::vector<AutopilotContact>& contacts, const Vec3& feet);

 private:
  void SenseBody(Engine& engine);
  void SenseContacts(Engine& engine, double now);
  void Add(AutopilotContact contact, const SceneObject& figure, uint64_t id);
  bool Standing(const AutopilotContact& contact) const;
  void Look(Engine& engine, AutopilotContact& contact, double now);
  void ScanGoals(Engine& engine);

  AutopilotBody body;
  std::vector<AutopilotContact> contacts;
  std::vector<AutopilotGoal> goals;
  size_t cursor = 0;  // round robin of the sight rays
  double goalsScannedAt = -1e9;
  float lastHealth = 1;
  float hurtAt = -1e9f;
};

}  // namespace trifront

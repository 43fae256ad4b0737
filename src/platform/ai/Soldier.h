#pragma once
// A computer-controlled soldier's mind: what it has seen and heard, what it is doing, where it
// goes and when it fires. The AI system steps it (AiSystem.h); it moves through its
// NavMeshAgent, turns its "body" child, and pulls its gun's trigger.
//
// Idle behaviours: 1 search (goes from place to place over the ground within searchRadius,
// looking round at each: how bots hunt in team deathmatch), 2 patrol
// (walks its route from point to point, round and round), 3 wander (strolls to random places
// near its post). A squad follower walks behind its captain instead.
//
// Combat styles: 0 charge (closes in while firing and holds at a close range), 1 tactical
// (takes cover that shelters it from its enemy, crouches, comes out to fire, reloads behind
// cover and moves to other cover when its enemy gets round it).
//
// Skill: accuracy, reactionSeconds, aggression and viewDistance, set per soldier in content.

#include "platform/ai/AiTarget.h"
#include "platform/engine/DebugLine.h"
#include "platform/engine/Math.h"
#include "platform/engine/Registry.h"
#include "platform/fps/Hit.h"

#include <vector>

namespace trifront {

class AiSystem;
class NavMeshAgent;
class SoldierAnimation;
class SoldierGun;
class SoldierHealth;
class SquadCaptain;
class SquadFollower;

class Soldier : public Component {
  TRIFRONT_COMPONENT(Soldier)
 public:
  enum class Mode { Idle, Alert, Combat };
  enum class CoverPhase { None, Moving, Hiding, Peeking };

  int combatStyle = 1;      // 0 charge, 1 tactical; any other value charges
  int idleBehaviour = 1;    // 1 search, 2 patrol, 3 wander; any other value patrols
  // Skill.
  float accuracy = 0.5f;          // 0 poor to 1 sharp: narrows the gun's spread [0, 1]
  float reactionSeconds = 0.6f;   // from first sight of an enemy to the first shot
  float aggression = 0.5f;        // 0 cautious to 1 reckless: range held, time out of cover [0, 1]
  float viewDistance = 40;        // metres
  float viewAngle = 140;          // degrees, the whole cone
  float hearing = 1;              // scales the radius of the noises it hears
  // Movement.
  float walkSpeed = 1.6f;         // metres per second
  float runSpeed = 4.2f;          // metres per second
  float turnSpeed = 360;          // degrees per second
  float wanderRadius = 12;        // metres round its post
  float searchRadius = 60;        // metres round its post that a search covers
  float forgetSeconds = 12;       // an enemy unseen this long is forgotten
  std::vector<ObjectHandle> patrolRoute;
  ObjectHandle body;              // the child it turns to face where it looks

  // The state, for the game, tests and the debug view.
  struct Memory {
    Handle<AiTarget> target;
    Vec3 lastSeen{0};             // where the target was last seen (or heard), metres
    double lastSeenTime = -1e9;   // game time, seconds
    double seenSince = -1e9;      // start of the current unbroken sighting
    bool visible = false;         // in sight at the last look
    bool known = false;           // there is a target to fight
  };
  Mode GetMode() const { return mode; }
  const Memory& GetMemory() const { return memory; }
  CoverPhase GetCoverPhase() const { return coverPhase; }
  int CoverIndex() const { return cover; }
  bool Crouching() const { return crouching; }
  int Team() const;
  Vec3 Eye() const;
  Vec3 Facing() const;  // unit, horizontal
  SquadCaptain* Captain() const;
  bool OffNavMesh() const { return offMesh; }

  // Called by the AI system. Perceive returns false when the frame's sight rays ran out
  // before it finished looking; it looks again next frame.
  bool Perceive(AiSystem& ai);
  void Think(AiSystem& ai, float dt);
  void Hear(const Vec3& where, SceneObject* source);
  // Called by the soldier's health for every hit it takes.
  void OnHit(const fps::Hit& hit);
  // Told by a squad mate.
  void Inform(const Handle<AiTarget>& target, const Vec3& where, double when);
  // Ends every behaviour: it stands still and holds fire (death).
  void Stop();
  void AppendDebugLines(const AiSystem& ai, std::vector<DebugLine>& out) const;

  void OnCreate() override;
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void See(AiTarget& target, double now);
  void Forget();
  void ShareWithSquad(double now);
  void FollowCaptainTarget();
  void Decide(AiSystem& ai);
  void Idle(AiSystem& ai);
  void Investigate(AiSystem& ai);
  void Charge(AiSystem& ai);
  void Tactical(AiSystem& ai);
  // advance: only spots nearer the enemy than this soldier is now.
  bool PickCover(AiSystem& ai, bool advance = false, int skip = -1);
  // The farthest point toward `to` it can walk to in a straight line.
  Vec3 Reachable(const Vec3& to) const;
  void LeaveCover(AiSystem& ai);
  void MoveTo(const Vec3& destination, bool run);
  void Hold();
  void IssueMove(AiSystem& ai);
  void Turn(float dt);
  void Shoot(AiSystem& ai);
  bool FriendInLineOfFire(const AiSystem& ai, const Vec3& from, const Vec3& to) const;
  void Animate();
  float YawTo(const Vec3& point) const;

  NavMeshAgent* agent = nullptr;
  SoldierGun* gun = nullptr;
  SoldierHealth* health = nullptr;
  SoldierAnimation* animation = nullptr;
  AiTarget* self = nullptr;
  SquadFollower* follower = nullptr;

  Mode mode = Mode::Idle;
  Memory memory;
  double nextSight = 0, nextThink = 0, phaseUntil = 0, staggerUntil = 0, lookUntil = 0, phaseStarted = 0;
  double coverRetry = 0;  // no cover was found: the next look for one
  CoverPhase coverPhase = CoverPhase::None;
  int cover = -1;
  bool crouching = false;
  bool stopped = false;
  bool offMesh = false;
  // Movement wanted and movement asked of the agent.
  Vec3 destination{0}, issued{0};
  bool wantsMove = false, moveIssued = false, running = false;
  std::vector<Vec3> debugPath;
  // Where it looks: degrees about up, 0 along +z.
  float yaw = 0, desiredYaw = 0, rootYaw = 0;
  float heading = 0;
  float lookYaw = 0;  // where a search's look round is centred  // yaw of its last movement; the frame of its squad's formation
  Vec3 home{0};
  float homeYaw = 0;
  int patrolIndex = 0;
};

}  // namespace trifront

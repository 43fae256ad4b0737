#include "game/autopilot/AutopilotPerception.h"

#include "game/enemies/BossAIScript.h"
#include "game/enemies/LevelEnemySpawningDetector.h"
#include "game/campaign/LevelPlacementManager.h"
#include "game/flow/LevelManagerScript.h"
#include "game/objectives/BombAdjuster.h"
#include "game/objectives/BombTriggerScript.h"
#include "game/objectives/DoorOpeningScript.h"
#include "game/objectives/KeyCollectionScript.h"
#include "game/objectives/NavigationManager.h"
#include "game/objectives/ObjectiveHud.h"
#include "game/weapons/InGameWeaponPickupScript.h"
#include "platform/ai/AiLayers.h"
#include "platform/ai/AiSystem.h"
#include "platform/ai/AiTarget.h"
#include "platform/engine/Engine.h"
#include "platform/fps/DamageZone.h"
#include "platform/fps/FirstPersonController.h"
#include "platform/fps/PlayerCamera.h"
#include "platform/fps/PlayerDamageHandler.h"
#include "platform/fps/PlayerEventHandler.h"
#include "platform/fps/PlayerInput.h"
#include "platform/fps/Weapon.h"
#include "platform/fps/WeaponHandler.h"
#include "platform/ui/Button.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace trifront {

namespace {
uint64_t IdOf(const Component& c) {
  const HandleId id = c.Id();
  return (uint64_t(id.generation) << 32) | id.index;
}

// The figure's head hit zone, where a shot does the most.
ObjectHandle HeadOf(const SceneObject& figure) {
  for (fps::DamageZone* zone : figure.GetComponentsInChildren<fps::DamageZone>(true)) {
    if (zone->zone == fps::HitZone::Head) return &zone->Object();
  }
  return {};
}

// The middle of the head: its sphere's centre, else a little above the zone's origin.
Vec3 HeadPoint(const SceneObject& head) {
  if (const auto* sphere = head.GetComponent<SphereCollider>()) return head.GetTransform().TransformPoint(sphere->center);
  return head.GetTransform().Position() + Vec3(0, 0.13f, 0);
}
// The automatic guns of the weapon catalogue: the submachine gun, the assault rifles, the
// heavy machine gun and the gatling.
bool IsAutomaticGun(int index) {
  constexpr int kGuns[] = {2, 4, 6, 7, 9, 10};
  return std::find(std::begin(kGuns), std::end(kGuns), index) != std::end(kGuns);
}

// Where a trigger zone is: its collider's centre over the ground under the object.
Vec3 ZoneCentre(const SceneObject& zone) {
  const Transform& t = zone.GetTransform();
  Vec3 centre = t.Position();
  if (const auto* box = zone.GetComponent<BoxCollider>()) {
    centre = t.TransformPoint(box->center);
  } else if (const auto* sphere = zone.GetComponent<SphereCollider>()) {
    centre = t.TransformPoint(sphere->center);
  }
  return {centre.x, t.Position().y, centre.z};
}

// A figure's chest: a soldier's aim point; a boss's between its feet and its head.
Vec3 ChestOf(const AutopilotContact& c) {
  if (const AiTarget* t = c.target.Get()) return t->AimPoint();
  const SceneObject& figure = c.boss.Get()->Object();
  const Vec3 feet = figure.GetTransform().Position();
  const SceneObject* head = c.headZone.Get();
  return head ? feet + (HeadPoint(*head) - feet) * 0.72f : feet + Vec3(0, 1.4f, 0);
}

const SceneObject* FigureOf(const AutopilotContact& c) {
  if (const AiTarget* t = c.target.Get()) return &t->Object();
  if (const BossAIScript* b = c.boss.Get()) return &b->Object();
  return nullptr;
}
}  // namespace

bool AutopilotPerception::Sense(Engine& engine) {
  SenseBody(engine);
  if (!body.present) {
    contacts.clear();
    goals.clear();
    return false;
  }
  const double now = engine.GetTime().time;
  if (body.health < lastHealth - 1e-4f) hurtAt = static_cast<float>(now);
  lastHealth = body.health;
  body.hurtAt = hurtAt;
  SenseContacts(engine, now);
  if (now - goalsScannedAt >= kGoalScanSeconds || now < goalsScannedAt) {
    goalsScannedAt = now;
    ScanGoals(engine);
  }
  return true;
}

void AutopilotPerception::SenseBody(Engine& engine) {
  body = {};
  fps::PlayerInput* input = fps::PlayerInput::Instance.Get();
  if (!input || !input->Object().ActiveInHierarchy()) return;
  SceneObject& rig = input->Object();
  auto* eyes = rig.GetComponentInChildren<fps::PlayerCamera>(true);
  if (!eyes) return;
  body.present = true;
  body.object = &rig;
  body.feet = rig.GetTransform().Position();
  body.eye = eyes->GetTransform().Position();
  body.view = {rig.GetTransform().EulerAngles().y, eyes->Pitch()};
  // The look's slowing through the sights, felt by any thumb. (The aim assist's slowing over
  // an enemy comes and goes with the crosshair from frame to frame; it is left to help.)
  if (eyes->defaultFieldOfView > 0) {
    body.lookScale = std::clamp(eyes->renderingFieldOfView / eyes->defaultFieldOfView, 0.05f, 1.0f);
  }
  const auto* health = rig.GetComponent<fps::PlayerDamageHandler>();
  body.alive = !health || !health->IsDead();
  if (health && health->MaxHealth > 0) body.health = std::clamp(health->CurrentHealth / health->MaxHealth, 0.0f, 1.0f);
  if (const auto* target = rig.GetComponent<AiTarget>()) body.team = target->team;
  if (const auto* legs = rig.GetComponent<fps::FirstPersonController>()) body.crouched = legs->IsCrouched();
  if (const auto* hub = rig.GetComponent<fps::PlayerEventHandler>()) body.zoomed = hub->Zoom.Active();
  // The fire mode the HUD shows chosen: automatic fire shoots whenever the crosshair is on
  // an enemy, rounds or not to spare.
  if (const auto* manager = LevelManagerScript::instance.Get()) {
    const SceneObject* autoChosen = manager->autofireModes.size() > 1 ? manager->autofireModes[1].Get() : nullptr;
    body.autoFire = autoChosen && autoChosen->ActiveInHierarchy();
    // The tap-fire button sits beside the look of its choice.
    const SceneObject* tapChosen = manager->autofireModes.empty() ? nullptr : manager->autofireModes[0].Get();
    SceneObject* choice = tapChosen ? tapChosen->Parent() : nullptr;
    if (SceneObject* tap = choice ? choice->FindChild("Tap") : nullptr; tap && tap->GetComponent<ui::Button>()) {
      body.tapFireButton = tap;
    }
  }
  if (const auto* placement = LevelPlacementManager::Find(engine)) {
    body.soldiersLeft = std::max(placement->enemiesInLevel - placement->killCounter, 0);
  }
  const auto* weapons = rig.GetComponentInChildren<fps::WeaponHandler>(true);
  const fps::Weapon* w = weapons ? weapons->Current() : nullptr;
  if (!w) return;
  body.hasWeapon = true;
  body.usesAmmo = w->UsesAmmo();
  body.rounds = w->roundsInMagazine;
  body.magazine = w->magazineSize;
  body.reserve = w->reserveRounds;
  body.reloading = w->IsReloading();
  body.ready = w->IsReady() && !weapons->IsSwitching();
  body.canReload = w->CanReload();
  body.range = w->range;
  body.spread = w->CurrentSpread();
  body.pellets = std::max(w->pellets, 1);
  body.melee = w->fireKind == fps::FireKind::Melee;
  body.automatic = w->fireKind == fps::FireKind::Automatic || w->fireKind == fps::FireKind::Burst;
  body.throws = w->fireKind == fps::FireKind::GrenadeThrow;
  body.scoped = w->fireKind == fps::FireKind::Scoped;
  body.canZoom = w->zoomFieldOfView > 0 && !body.melee && !body.throws;
}

bool AutopilotPerception::Standing(const AutopilotContact& c) const {
  if (const AiTarget* t = c.target.Get()) return t->IsAlive() && t->team != body.team;
  const BossAIScript* b = c.boss.Get();
  return b && b->IsActiveAndEnabled() && !b->IsDead();
}

void AutopilotPerception::Add(AutopilotContact c, const SceneObject& figure, uint64_t id) {
  if (std::any_of(contacts.begin(), contacts.end(), [id](const AutopilotContact& k) { return k.id == id; })) return;
  c.id = id;
  c.headZone = HeadOf(figure);
  contacts.push_back(c);
}

void AutopilotPerception::SenseContacts(Engine& engine, double now) {
  const auto* ai = engine.GetSystem<AiSystem>();
  // Keep what was learnt of each enemy still standing, in place; drop the fallen.
  std::erase_if(contacts, [&](const AutopilotContact& c) { return !Standing(c); });
  if (ai) {
    for (const Handle<AiTarget>& h : ai->Targets()) {
      const AiTarget* t = h.Get();
      if (!t || !t->IsAlive() || t->team == body.team) continue;
      AutopilotContact c;
      c.target = h;
      Add(c, t->Object(), IdOf(*t));
    }
  }
  for (BossAIScript* boss : engine.FindObjectsOfType<BossAIScript>()) {
    if (!boss->IsActiveAndEnabled() || boss->IsDead()) continue;
    AutopilotContact c;
    c.boss = boss;
    // Learnt the hard way by anyone who has met it: how near its gun reaches, and how near
    // it notices the player and comes.
    c.reach = std::max(boss->AttackDistance, 0.0f);
    c.wakes = std::max(boss->FollowDistance, 0.0f);
    Add(c, boss->Object(), IdOf(*boss));
  }
  for (AutopilotContact& c : contacts) {
    const Vec3 chest = ChestOf(c);
    c.chest = chest;
    c.feet = FigureOf(c)->GetTransform().Position();
    if (!c.visible) {
      c.aim = chest;
      c.head = false;
    }
    c.distance = glm::length(chest - body.eye);
  }
  // A few sight rays a frame, round robin, to those due.
  int rays = 0;
  for (size_t n = 0; n < contacts.size() && rays < kRaysPerFrame; ++n) {
    cursor = (cursor + 1) % contacts.size();
    AutopilotContact& c = contacts[cursor];
    if (now - c.checkedAt < kLookSeconds && now >= c.checkedAt) continue;
    Look(engine, c, now);
    rays += 2;
  }
}

void AutopilotPerception::Look(Engine& engine, AutopilotContact& contact, double now) {
  contact.checkedAt = now;
  contact.visible = false;
  contact.chestSeen = false;
  const auto* physics = engine.GetSystem<PhysicsSystem>();
  const SceneObject* figure = FigureOf(contact);
  if (!physics || !figure || contact.distance > kSightMetres) return;
  const SceneObject& soldier = *figure;
  QueryFilter filter;
  filter.layerMask = ai::kSightMask;
  filter.ignore = body.object;
  const Vec3 chest = ChestOf(contact);
  const SceneObject* head = contact.headZone.Get();
  const Vec3 top = head ? HeadPoint(*head) : chest + Vec3(0, kHeadAbove, 0);
  const auto clear = [&](const Vec3& point) {
    const Vec3 line = point - body.eye;
    const float length = glm::length(line);
    RaycastHit hit;
    return length < 1e-3f || !physics->Raycast(body.eye, line, hit, length, filter) ||
           (hit.object && (hit.object == &soldier || hit.object->IsChildOf(soldier)));
  };
  const bool headSeen = clear(top);
  contact.chestSeen = clear(chest);
  if (!headSeen && !contact.chestSeen) return;
  contact.visible = true;
  contact.seenAt = now;
  // A hit on the head does the most: near, it is the mark when it shows.
  contact.head = headSeen && (!contact.chestSeen || (head && contact.distance < kHeadMetres));
  contact.aim = contact.head ? top : chest;
}

void AutopilotPerception::ScanGoals(Engine& engine) {
  goals.clear();
  const auto add = [&](GoalKind kind, SceneObject& object, float reach, int priority) -> AutopilotGoal& {
    AutopilotGoal& g = goals.emplace_back();
    g.kind = kind;
    g.position = ZoneCentre(object);
    g.reach = reach;
    g.priority = priority;
    g.object = &object;
    return g;
  };
  for (LevelEnemySpawningDetector* wave : engine.FindObjectsOfType<LevelEnemySpawningDetector>()) {
    if (wave->IsActiveAndEnabled()) add(GoalKind::WaveTrigger, wave->Object(), 0.5f, 0);
  }
  for (KeyCollectionScript* key : engine.FindObjectsOfType<KeyCollectionScript>()) {
    if (key->IsActiveAndEnabled() && !key->Collected()) add(GoalKind::Key, key->Object(), 0.4f, 1);
  }
  // Only the route's next waypoint counts; the others do nothing until it is passed.
  if (const NavigationManager* route = NavigationManager::instance.Get();
      route && route->IsActiveAndEnabled() && !route->RouteDone() && route->passTargerts >= 0) {
    SceneObject* next = route->targets[size_t(route->passTargerts)].Get();
    if (next && next->ActiveInHierarchy()) add(GoalKind::Waypoint, *next, 0.4f, 1);
  }
  // The HUD offers the plant and detonate buttons for the spot the player stands in.
  const ObjectiveHud* hud = ObjectiveHud::Instance.Get();
  for (BombAdjuster* spot : engine.FindObjectsOfType<BombAdjuster>()) {
    if (!spot->IsActiveAndEnabled() || spot->Planted()) continue;
    AutopilotGoal& g = add(GoalKind::PlantSpot, spot->Object(), 0.5f, 2);
    const SceneObject* plant = hud ? hud->plantUi.Get() : nullptr;
    if (plant && plant->ActiveInHierarchy() && hud->plantSpot.Get() == spot) {
      if (const auto* button = plant->GetComponentInChildren<ui::Button>()) g.button = &button->Object();
      g.hold = true;
    }
  }
  for (BombTriggerScript* spot : engine.FindObjectsOfType<BombTriggerScript>()) {
    if (!spot->IsActiveAndEnabled() || spot->Detonated()) continue;
    AutopilotGoal& g = add(GoalKind::DetonationSpot, spot->Object(), 0.5f, 3);
    const SceneObject* detonate = hud ? hud->detonateButton.Get() : nullptr;
    if (detonate && detonate->ActiveInHierarchy() && hud->detonationSpot.Get() == spot) g.button = hud->detonateButton;
  }
  // A weapon lying ready, by the model shown: taking it puts it in the hands, so it is taken
  // when it is an automatic gun and the hands hold none, or when the rounds run short (a
  // blade in the hand is what is left when every gun is empty).
  const bool fewRounds = !body.usesAmmo || body.rounds + body.reserve < 2 * std::max(body.magazine, 1);
  for (InGameWeaponPickupScript* pickUp : engine.FindObjectsOfType<InGameWeaponPickupScript>()) {
    const SceneObject* shown = pickUp->pickupGameObject.Get();
    if (!pickUp->IsActiveAndEnabled() || (shown && !shown->ActiveInHierarchy())) continue;
    const size_t offered = static_cast<size_t>(std::max(pickUp->weaponID, 0));
    const bool better = !body.automatic && offered < pickUp->weaponOrgGameID.size() &&
                        IsAutomaticGun(pickUp->weaponOrgGameID[offered]);
    if (fewRounds || better) add(GoalKind::WeaponPickUp, pickUp->Object(), 0.4f, 3);
  }
  // The door's zone opens to the player once the level's soldiers are dead.
  for (DoorOpeningScript* door : engine.FindObjectsOfType<DoorOpeningScript>()) {
    if (door->IsActiveAndEnabled() && door->allEnemyDie && !door->progressionDone) {
      add(GoalKind::ExitDoor, door->Object(), 0.4f, 2);
    }
  }
}

int AutopilotPerception::ChooseTarget(const std::vector<AutopilotContact>& contacts, bool bosses) {
  int best = -1;
  for (size_t i = 0; i < contacts.size(); ++i) {
    if (!contacts[i].visible || (!bosses && contacts[i].boss.Get())) continue;
    if (best < 0 || contacts[i].distance < contacts[size_t(best)].distance) best = static_cast<int>(i);
  }
  return best;
}

int AutopilotPerception::Nearest(const std::vector<AutopilotContact>& contacts, const Vec3& feet, bool soldiersOnly) {
  int best = -1;
  float bestDistance = 0;
  for (size_t i = 0; i < contacts.size(); ++i) {
    if (soldiersOnly && contacts[i].boss.Get()) continue;
    const float d = glm::length(contacts[i].feet - feet);
    if (best < 0 || d < bestDistance) {
      best = static_cast<int>(i);
      bestDistance = d;
    }
  }
  return best;
}

int AutopilotPerception::NearestBoss(const std::vector<AutopilotContact>& contacts, const Vec3& feet) {
  int best = -1;
  float bestMargin = 0;
  for (size_t i = 0; i < contacts.size(); ++i) {
    if (!contacts[i].boss.Get()) continue;
    const Vec3 d = contacts[i].feet - feet;
    const float margin = std::hypot(d.x, d.z) - contacts[i].reach;
    if (best < 0 || margin < bestMargin) {
      best = static_cast<int>(i);
      bestMargin = margin;
    }
  }
  return best;
}

}  // namespace trifront

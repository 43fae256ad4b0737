#include "game/autopilot/AutopilotPerception.h"

#include "game/enemies/LevelEnemySpawningDetector.h"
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
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/SphereCollider.h"

#include <algorithm>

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
  const auto* health = rig.GetComponent<fps::PlayerDamageHandler>();
  body.alive = !health || !health->IsDead();
  if (health && health->MaxHealth > 0) body.health = std::clamp(health->CurrentHealth / health->MaxHealth, 0.0f, 1.0f);
  if (const auto* target = rig.GetComponent<AiTarget>()) body.team = target->team;
  if (const auto* legs = rig.GetComponent<fps::FirstPersonController>()) body.crouched = legs->IsCrouched();
  if (const auto* hub = rig.GetComponent<fps::PlayerEventHandler>()) body.zoomed = hub->Zoom.Active();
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
  body.melee = w->fireKind == fps::FireKind::Melee;
  body.throws = w->fireKind == fps::FireKind::GrenadeThrow;
  body.canZoom = w->zoomFieldOfView > 0 && !body.melee && !body.throws;
  (void)engine;
}

void AutopilotPerception::SenseContacts(Engine& engine, double now) {
  const auto* ai = engine.GetSystem<AiSystem>();
  // Keep what was learnt of each soldier still standing, in place; drop the fallen.
  std::erase_if(contacts, [&](const AutopilotContact& c) {
    const AiTarget* t = c.target.Get();
    return !t || !t->IsAlive() || t->team == body.team;
  });
  if (ai) {
    for (const Handle<AiTarget>& h : ai->Targets()) {
      const AiTarget* t = h.Get();
      if (!t || !t->IsAlive() || t->team == body.team) continue;
      const uint64_t id = IdOf(*t);
      if (std::any_of(contacts.begin(), contacts.end(), [id](const AutopilotContact& c) { return c.id == id; })) continue;
      AutopilotContact c;
      c.target = h;
      c.id = id;
      c.head = HeadOf(t->Object());
      contacts.push_back(c);
    }
  }
  for (AutopilotContact& c : contacts) {
    const AiTarget* t = c.target.Get();
    c.feet = t->GetTransform().Position();
    if (!c.visible) c.aim = t->AimPoint();
    c.distance = glm::length(t->AimPoint() - body.eye);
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
  const auto* physics = engine.GetSystem<PhysicsSystem>();
  const AiTarget* t = contact.target.Get();
  if (!physics || !t || contact.distance > kSightMetres) return;
  const SceneObject& soldier = t->Object();
  QueryFilter filter;
  filter.layerMask = ai::kSightMask;
  filter.ignore = body.object;
  const Vec3 chest = t->AimPoint();
  const SceneObject* head = contact.head.Get();
  const Vec3 top = head ? HeadPoint(*head) : chest + Vec3(0, kHeadAbove, 0);
  for (const Vec3& point : {chest, top}) {
    const Vec3 line = point - body.eye;
    const float length = glm::length(line);
    RaycastHit hit;
    const bool clear = length < 1e-3f || !physics->Raycast(body.eye, line, hit, length, filter) ||
                       (hit.object && (hit.object == &soldier || hit.object->IsChildOf(soldier)));
    if (clear) {
      contact.visible = true;
      contact.seenAt = now;
      contact.aim = point;
      return;
    }
  }
}

void AutopilotPerception::ScanGoals(Engine& engine) {
  goals.clear();
  for (LevelEnemySpawningDetector* wave : engine.FindObjectsOfType<LevelEnemySpawningDetector>()) {
    if (!wave->IsActiveAndEnabled()) continue;
    AutopilotGoal g;
    g.kind = GoalKind::WaveTrigger;
    g.position = wave->GetTransform().Position();
    g.reach = 0.5f;
    g.object = &wave->Object();
    goals.push_back(g);
  }
  // Each objective kind adds its spots here as an Objective goal, with a priority above the
  // wave triggers when it must be done before the soldiers it wakes.
}

int AutopilotPerception::ChooseTarget(const std::vector<AutopilotContact>& contacts) {
  int best = -1;
  for (size_t i = 0; i < contacts.size(); ++i) {
    if (!contacts[i].visible) continue;
    if (best < 0 || contacts[i].distance < contacts[size_t(best)].distance) best = static_cast<int>(i);
  }
  return best;
}

int AutopilotPerception::Nearest(const std::vector<AutopilotContact>& contacts, const Vec3& feet) {
  int best = -1;
  float bestDistance = 0;
  for (size_t i = 0; i < contacts.size(); ++i) {
    const float d = glm::length(contacts[i].feet - feet);
    if (best < 0 || d < bestDistance) {
      best = static_cast<int>(i);
      bestDistance = d;
    }
  }
  return best;
}

}  // namespace trifront

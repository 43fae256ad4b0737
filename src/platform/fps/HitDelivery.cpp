/*
 * Sends a hit in two steps: the attacker's id to the struck object itself, then the Hit to the
 * nearest receiver found by climbing from it through its parents.
 */
#include "platform/fps/HitDelivery.h"

#include "platform/engine/SceneObject.h"
#include "platform/fps/Hit.h"

namespace trifront::fps {

namespace {
bool Receives(const SceneObject& o) {
  for (const auto& c : o.Components()) {
    if (!c->IsDestroying() && c->Type().FindReceiver(Hit::StaticMessage())) return true;
  }
  return false;
}
}  // namespace

SceneObject* FindHitTarget(SceneObject& struck) {
  for (SceneObject* o = &struck; o; o = o->Parent()) {
    // An inactive object ends the climb instead of being passed over, so no hit goes through it to
    // a parent.
    if (!o->ActiveInHierarchy()) return nullptr;
    if (Receives(*o)) return o;
  }
  return nullptr;
}

bool DeliverHit(SceneObject& struck, const Hit& hit) {
  const ObjectHandle struckHandle(&struck);
  struck.Send("RecordhitByEnemyID", hit.attackerId);
  // The record may have ended the object; the hit then has nobody to hurt.
  SceneObject* alive = struckHandle.Get();
  if (!alive || alive->IsDestroying()) return false;
  SceneObject* target = FindHitTarget(*alive);
  if (!target) return false;
  target->Send(hit);
  return true;
}

}  // namespace trifront::fps

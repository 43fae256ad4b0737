#include "platform/fps/HitDelivery.h"

#include "platform/engine/SceneObject.h"
#include "platform/fps/HitReceiver.h"

namespace trifront::fps {

namespace {
HitReceiver* ReceiverOf(Component& c) {
  if (c.IsDestroying() || !c.Enabled()) return nullptr;
  return dynamic_cast<HitReceiver*>(&c);
}
}  // namespace

SceneObject* FindHitTarget(SceneObject& struck) {
  for (SceneObject* o = &struck; o; o = o->Parent()) {
    if (!o->ActiveInHierarchy()) return nullptr;
    for (const auto& c : o->Components()) {
      if (ReceiverOf(*c)) return o;
    }
  }
  return nullptr;
}

bool DeliverHit(SceneObject& struck, const Hit& hit) {
  const ObjectHandle struckHandle(&struck);
  struck.Send("RecordhitByEnemyID", hit.attackerId);
  // The record may have ended the object; the hit then has nobody to hurt.
  SceneObject* alive = struckHandle.Get();
  if (!alive) return false;
  SceneObject* target = FindHitTarget(*alive);
  if (!target) return false;
  const ObjectHandle targetHandle(target);
  // By index: a receiver may add components or end the object.
  for (size_t i = 0; i < target->Components().size(); ++i) {
    if (HitReceiver* r = ReceiverOf(*target->Components()[i])) r->OnHit(hit);
    if (!targetHandle.Get()) break;
  }
  return true;
}

}  // namespace trifront::fps

/*
 * Switches a soldier from animated limbs to physics, once. Colliders come on first, then the limbs
 * are reparented, and only then do the bodies turn dynamic.
 */
#include "platform/ai/SoldierRagdoll.h"

#include "platform/ai/AiLayers.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace trifront {

TRIFRONT_REGISTER(SoldierRagdoll, Component) {
  type.Field("bodies", &SoldierRagdoll::bodies);
  type.Field("deathColliders", &SoldierRagdoll::deathColliders);
  type.Field("pushSpeed", &SoldierRagdoll::pushSpeed);
  // The cast picks the overload without arguments, as Activate has two.
  type.Operation("Activate", static_cast<void (SoldierRagdoll::*)()>(&SoldierRagdoll::Activate));
}

namespace {
void SetLayerTree(SceneObject& o, int layer) {
  o.SetLayer(layer);
  for (const auto& child : o.Children()) SetLayerTree(*child, layer);
}
}  // namespace

void SoldierRagdoll::Activate() { Activate(Vec3(0)); }

void SoldierRagdoll::Activate(const Vec3& push) {
  if (active) return;
  active = true;
  SceneObject& root = Object();
  for (const auto& c : deathColliders) {
    if (Collider* collider = c.Get()) collider->SetEnabled(true);
  }
  // Every limb first becomes the root's child, so that no body moves under another.
  for (const auto& b : bodies) {
    // The root is skipped since an object cannot be its own parent.
    if (Rigidbody* body = b.Get(); body && &body->Object() != &root) body->Object().SetParent(&root, true);
  }
  // A second pass, so that no body goes live while another limb still hangs under it.
  for (const auto& b : bodies) {
    Rigidbody* body = b.Get();
    if (!body) continue;
    SetLayerTree(body->Object(), ai::kRagdollLayer);
    body->isKinematic = false;
    // The plain Activate passes a zero push, so limbs start at rest.
    body->velocity = push * pushSpeed;
    body->SetEnabled(true);
  }
}

}  // namespace trifront

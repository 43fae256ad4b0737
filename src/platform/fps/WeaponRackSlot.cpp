#include "platform/fps/WeaponRackSlot.h"

#include "platform/engine/Engine.h"
#include "platform/fps/Weapon.h"
#include "platform/fps/WeaponHandler.h"
#include "platform/physics/Collider.h"

#include <functional>

namespace trifront::fps {

namespace {
constexpr int kDefaultLayer = 0;
}

TRIFRONT_REGISTER(WeaponRackSlot, Component) {
  type.Field("weaponName", &WeaponRackSlot::weaponName);
  type.Field("display", &WeaponRackSlot::display);
  type.Field("displayRotation", &WeaponRackSlot::displayRotation);
}

void WeaponRackSlot::OnCreate() {
  const SceneObject* prototype = display.Get();
  if (!prototype) return;
  SceneObject& copy = GetEngine().Spawn(*prototype, &Object());
  // A model on the rack, not a weapon in hand: plain layer, no weapon behaviour.
  std::function<void(SceneObject&)> plain = [&](SceneObject& o) {
    o.SetLayer(kDefaultLayer);
    // The hands and sleeves that hold it in first person stay behind.
    const std::string& n = o.Name();
    if (n.ends_with("Hand") || n.ends_with("Sleeve")) o.SetActive(false);
    for (size_t i = 0; i < o.ChildCount(); ++i) plain(*o.Child(i));
  };
  plain(copy);
  if (auto* w = copy.GetComponent<Weapon>()) w->SetEnabled(false);
  copy.GetTransform().SetLocalPosition({0, 0, 0});
  copy.GetTransform().SetLocalEulerAngles(displayRotation);
  copy.SetActive(true);
}

void WeaponRackSlot::OnTriggerEnter(Collider& other) {
  if (!other.Object().CompareTag("Player")) return;
  if (auto* handler = other.Object().GetComponentInChildren<WeaponHandler>(true)) handler->SelectWeaponByName(weaponName);
}

}  // namespace trifront::fps

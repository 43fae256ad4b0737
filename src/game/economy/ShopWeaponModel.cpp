/*
 * Builds a display model from a weapon template's direct children and gives access to the tuning
 * on the template itself. The copies are made once, in OnCreate.
 */
#include "game/economy/ShopWeaponModel.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/fps/Weapon.h"

#include <algorithm>

namespace trifront {

TRIFRONT_REGISTER(ShopWeaponModel, Component) {
  type.Field("weapon", &ShopWeaponModel::weapon);
  type.Field("leaveOut", &ShopWeaponModel::leaveOut);
}

namespace {
// Goes down through all descendants, as SetLayer is called on each object separately.
void SetLayerBelow(SceneObject& object, int layer) {
  object.SetLayer(layer);
  for (const auto& child : object.Children()) SetLayerBelow(*child, layer);
}
}  // namespace

void ShopWeaponModel::OnCreate() {
  const SceneObject* prototype = weapon.Get();
  if (!prototype) {
    Log::Error("{}: ShopWeaponModel has no weapon template; the stand stays empty", Object().Name());
    return;
  }
  for (const auto& part : prototype->Children()) {
    // Names are compared for direct children only; a deeper part comes along with its parent.
    if (std::find(leaveOut.begin(), leaveOut.end(), part->Name()) != leaveOut.end()) continue;
    SceneObject& copy = GetEngine().Spawn(*part, &Object());
    SetLayerBelow(copy, Object().Layer());
  }
}

// Reads the template, since the root's components are not among the copied children.
const fps::Weapon* ShopWeaponModel::Tuning() const {
  const SceneObject* prototype = weapon.Get();
  return prototype ? prototype->GetComponent<fps::Weapon>() : nullptr;
}

}  // namespace trifront

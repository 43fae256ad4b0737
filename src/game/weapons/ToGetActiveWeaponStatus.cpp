/*
 * Polls the event hub on its own object and mirrors the weapon name into two strings. The hub is
 * looked up once, in OnCreate; without it OnUpdate leaves both names as they are.
 */
#include "game/weapons/ToGetActiveWeaponStatus.h"

#include "platform/engine/Log.h"
#include "platform/fps/PlayerEventHandler.h"

namespace trifront {

TRIFRONT_REGISTER(ToGetActiveWeaponStatus, Component) {
  type.Field("activeWeaponName", &ToGetActiveWeaponStatus::activeWeaponName);
  type.Field("currentWeapon", &ToGetActiveWeaponStatus::currentWeapon);
}

void ToGetActiveWeaponStatus::OnCreate() {
  // Set before the hub is checked, so instance is published even when the lookup fails.
  instance = this;
  m_Player = GetComponent<fps::PlayerEventHandler>();
  if (!m_Player.Get()) Log::Error("weapon publisher '{}': no player event handler on this object", Object().Path());
}

void ToGetActiveWeaponStatus::OnUpdate() {
  const fps::PlayerEventHandler* hub = m_Player.Get();
  if (!hub) return;
  // Assigning an equal string copies nothing, so a steady frame allocates nothing.
  const std::string& now = hub->CurrentWeaponName.Get();
  if (activeWeaponName != now) activeWeaponName = now;
  if (currentWeapon != now) currentWeapon = now;
}

}  // namespace trifront

/*
 * Copies the current weapon's name and ammunition and the player's health to the screen on each
 * update, once the player reference has refreshed. The shown values remember what each text last
 * displayed, so a text is rebuilt only on a change, while the health bar is set each time. Health
 * comes last and needs no weapon.
 */
#include "platform/fps/WeaponHud.h"

#include "platform/fps/PlayerDamageHandler.h"
#include "platform/fps/PlayerInput.h"
#include "platform/fps/Weapon.h"
#include "platform/fps/WeaponHandler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <fmt/format.h>

namespace trifront::fps {

TRIFRONT_REGISTER(WeaponHud, Component) {
  type.Field("ammoText", &WeaponHud::ammoText);
  type.Field("weaponText", &WeaponHud::weaponText);
  type.Field("healthBar", &WeaponHud::healthBar);
  type.Field("healthText", &WeaponHud::healthText);
}

void WeaponHud::OnUpdate() {
  if (!player.Refresh()) return;
  auto* handler = player.weapons.Get();
  Weapon* w = handler ? handler->Current() : nullptr;
  if (ui::Text* name = weaponText.Get(); name && shownWeapon.Get() != w) {
    shownWeapon = w;
    name->text = w ? w->displayName : std::string();
  }
  if (ui::Text* ammo = ammoText.Get()) {
    // -1 stands for no weapon or one that needs no ammunition. It fails the magazine >= 0 test
    // below, so out.size stays 0 and the label is emptied.
    const int magazine = w && w->UsesAmmo() ? w->roundsInMagazine : -1;
    const int reserve = w && w->UsesAmmo() ? w->reserveRounds : -1;
    const bool reloading = w && w->IsReloading();
    // Only rewritten when a number changes: no text work in a steady frame.
    if (magazine != shownMagazine || reserve != shownReserve || reloading != shownReloading) {
      shownMagazine = magazine;
      shownReserve = reserve;
      shownReloading = reloading;
      // Into a buffer, then into the label's own string: no allocation once it has grown.
      char buffer[128];
      fmt::format_to_n_result<char*> out{buffer, 0};
      if (reloading) {
        out = fmt::format_to_n(buffer, sizeof buffer, "<size=40>RELOADING</size>  <color=#bbbbbb>{}</color>", reserve);
      } else if (magazine >= 0) {
        // Whole-number division, but at least 1: a magazine of 30 turns red at 7 rounds, one of 2
        // at its last round.
        const bool low = magazine <= std::max(w->magazineSize / 4, 1);
        out = low ? fmt::format_to_n(buffer, sizeof buffer, "<color=#ff5040>{}</color> <size=40><color=#bbbbbb>/ {}</color></size>",
                                     magazine, reserve)
                  : fmt::format_to_n(buffer, sizeof buffer, "{} <size=40><color=#bbbbbb>/ {}</color></size>", magazine, reserve);
      }
      // format_to_n reports the untruncated length, which can exceed the buffer, hence the min.
      ammo->text.assign(buffer, std::min(out.size, sizeof buffer));
    }
  }
  const auto* health = player.health.Get();
  if (!health) return;
  const float fraction = health->CurrentHealth / health->MaxHealth;
  if (ui::Image* bar = healthBar.Get()) {
    bar->fillAmount = fraction;
    bar->color = fraction < 0.3f ? Color{0.9f, 0.2f, 0.15f, 0.95f} : Color{0.3f, 0.85f, 0.4f, 0.95f};
  }
  // Rounded up, so 0.4 health shows as 1 and 0 appears only when none is left.
  const int hp = static_cast<int>(std::ceil(health->CurrentHealth));
  if (ui::Text* text = healthText.Get(); text && hp != shownHealth) {
    shownHealth = hp;
    char buffer[16];
    const auto out = fmt::format_to_n(buffer, sizeof buffer, "{}", hp);
    text->text.assign(buffer, std::min(out.size, sizeof buffer));
  }
}

}  // namespace trifront::fps

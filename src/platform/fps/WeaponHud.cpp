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
  type.Field("healthBar", &WeaponHud::healthBar);
  type.Field("healthText", &WeaponHud::healthText);
}

void WeaponHud::OnUpdate() {
  PlayerInput* input = PlayerInput::Instance.Get();
  if (!input) return;
  auto* handler = input->GetComponentInChildren<WeaponHandler>(true);
  const Weapon* w = handler ? handler->Current() : nullptr;
  if (ui::Text* ammo = ammoText.Get()) {
    const int magazine = w && w->UsesAmmo() ? w->roundsInMagazine : -1;
    const int reserve = w && w->UsesAmmo() ? w->reserveRounds : -1;
    const bool reloading = w && w->IsReloading();
    // Only rewritten when a number changes: no text work in a steady frame.
    if (magazine != shownMagazine || reserve != shownReserve || reloading != shownReloading) {
      shownMagazine = magazine;
      shownReserve = reserve;
      shownReloading = reloading;
      if (magazine < 0) {
        ammo->text.clear();
      } else if (reloading) {
        ammo->text = fmt::format("<size=40>RELOADING</size>  <color=#bbbbbb>{}</color>", reserve);
      } else {
        const bool low = magazine <= std::max(w->magazineSize / 4, 1);
        ammo->text = low ? fmt::format("<color=#ff5040>{}</color> <size=40><color=#bbbbbb>/ {}</color></size>", magazine, reserve)
                         : fmt::format("{} <size=40><color=#bbbbbb>/ {}</color></size>", magazine, reserve);
      }
    }
  }
  const auto* health = input->GetComponent<PlayerDamageHandler>();
  if (!health) return;
  const float fraction = health->CurrentHealth / health->MaxHealth;
  if (ui::Image* bar = healthBar.Get()) {
    bar->fillAmount = fraction;
    bar->color = fraction < 0.3f ? Color{0.9f, 0.2f, 0.15f, 0.95f} : Color{0.3f, 0.85f, 0.4f, 0.95f};
  }
  const int hp = static_cast<int>(std::ceil(health->CurrentHealth));
  if (ui::Text* text = healthText.Get(); text && hp != shownHealth) {
    shownHealth = hp;
    text->text = fmt::format("{}", hp);
  }
}

}  // namespace trifront::fps

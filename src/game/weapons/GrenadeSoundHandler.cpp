/*
 * Passes a throw on to the GamePlaySoundHandler of the tagged object, which is looked up anew at
 * each call, so no handle is kept between throws.
 */
#include "game/weapons/GrenadeSoundHandler.h"

#include "game/audio/GamePlaySoundHandler.h"
#include "platform/engine/Log.h"

namespace trifront {

TRIFRONT_REGISTER(GrenadeSoundHandler, Component) {
  type.Operation("ThrowGrenadeEffect", &GrenadeSoundHandler::ThrowGrenadeEffect);
}

namespace {
constexpr char kSoundManagerTag[] = "GP_SoundManager";
}

void GrenadeSoundHandler::ThrowGrenadeEffect() {
  SceneObject* o = GetEngine().FindWithTag(kSoundManagerTag);
  // A missing object and one without the component end alike: an error and no sound.
  auto* sound = o ? o->GetComponent<GamePlaySoundHandler>() : nullptr;
  if (!sound) {
    Log::Error("grenade sound '{}': no sound handler tagged {}", Object().Path(), kSoundManagerTag);
    return;
  }
  sound->TriggerThrowEffectGrenade();
}

}  // namespace trifront

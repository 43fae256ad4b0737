#include "game/weapons/ReloadSoundEffect.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/Log.h"

namespace trifront {

TRIFRONT_REGISTER(ReloadSoundEffect, Component) { type.Field("source", &ReloadSoundEffect::source); }

void ReloadSoundEffect::OnStart() {
  SceneObject* holder = GetEngine().FindWithTag(kSourceTag);
  source = holder ? holder->GetComponent<AudioSource>() : nullptr;
  if (!source.Get()) Log::Error("reload sounds '{}': no audio source tagged '{}'", Object().Path(), kSourceTag);
}

void ReloadSoundEffect::PlayOnce(const ClipRef& clip) {
  // A phase that arrives before the first frame finds the source then.
  if (!source.Get()) OnStart();
  if (AudioSource* s = source.Get(); s && clip) s->PlayOneShot(clip);
}

}  // namespace trifront

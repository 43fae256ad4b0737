#pragma once
// The family of reload-sound components on a weapon: the weapon sends each phase of its
// reload to its own object by name, and the family member plays that phase's clip once on
// the shared weapon audio source (the object tagged "WeaponSource", found when it starts).
// Clips may overlap; a missing clip or source plays nothing.

#include "platform/engine/Registry.h"

namespace trifront {

class AudioSource;

class ReloadSoundEffect : public Component {
  TRIFRONT_COMPONENT(ReloadSoundEffect)
 public:
  static constexpr const char* kSourceTag = "WeaponSource";

  Handle<AudioSource> source;  // run time: the weapon audio source

  void OnStart() override;

 protected:
  void PlayOnce(const ClipRef& clip);
};

}  // namespace trifront

#pragma once
// The main menu's sound: its music, the click sounds, and the stored sound switch applied to
// every audio source.

#include "platform/engine/Registry.h"

#include <vector>

namespace trifront {

class AudioSource;

class MMSoundHandler : public Component {
  TRIFRONT_COMPONENT(MMSoundHandler)
 public:
  static inline Handle<MMSoundHandler> Instance;

  Handle<AudioSource> source;      // the source on this object, taken when created
  std::vector<ClipRef> clips;      // music: 0 the menu, 1 level selection, 2 the shop
  std::vector<ClipRef> clickClip;  // click sounds
  bool SoundSetUp = false;         // not used by its logic
  bool Once = false;               // not used by its logic

  void OnCreate() override;
  void OnEnable() override;

  // Mutes (true) or unmutes every audio source in the loaded scenes and the kept objects,
  // those on inactive objects too, so a panel that opens later does not bring sound back.
  void SetAllAudioSource(bool isActive);
  void TriggerMMSound();
  void TriggerLSSound();
  void TriggerGSSound();
  void TriggerClickSoundEffect(int clickID);

 private:
  void PlayMusic(size_t index);
};

}  // namespace trifront

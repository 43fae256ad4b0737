#pragma once
// Sounds for an animated scene (entry points for animation events) and an object shown
// 3.73 s of game time after the start.

#include "platform/engine/Registry.h"
#include "platform/engine/Sequence.h"

namespace trifront {

class AudioSource;

class PlaySFX : public Component {
  TRIFRONT_COMPONENT(PlaySFX)
 public:
  Handle<AudioSource> aud;  // the source on this object, taken when it starts
  ObjectHandle palm;        // shown after the wait
  ClipRef strclp;
  ClipRef slideclp;
  ClipRef Dingclp;

  void OnStart() override;

  void playSound();
  void playSlideSound();
  void playDingSound();

 private:
  Sequence Wait();
  void PlayOnce(const ClipRef& clip);
};

}  // namespace trifront

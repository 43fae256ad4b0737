/*
 * On start this component takes the audio source of its own object and launches a sequence that
 * activates `palm` once the wait is over. The three sound operations share PlayOnce, which stays
 * silent while `aud` is empty, so a call made before OnStart plays nothing unless the field was
 * already filled.
 */
#include "game/audio/PlaySFX.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/Sequence.h"

namespace trifront {

namespace {
constexpr float kShowAfterSeconds = 3.73f;
}

TRIFRONT_REGISTER(PlaySFX, Component) {
  type.Field("aud", &PlaySFX::aud);
  type.Field("palm", &PlaySFX::palm);
  type.Field("strclp", &PlaySFX::strclp);
  type.Field("slideclp", &PlaySFX::slideclp);
  type.Field("Dingclp", &PlaySFX::Dingclp);
  type.Operation("playSound", &PlaySFX::playSound);
  type.Operation("playSlideSound", &PlaySFX::playSlideSound);
  type.Operation("playDingSound", &PlaySFX::playDingSound);
}

void PlaySFX::OnStart() {
  aud = GetComponent<AudioSource>();
  StartSequence(Wait(), "Wait");
}

Sequence PlaySFX::Wait() {
  co_await WaitSeconds(kShowAfterSeconds);
  if (SceneObject* p = palm.Get()) p->SetActive(true);
}

void PlaySFX::playSound() { PlayOnce(strclp); }
void PlaySFX::playSlideSound() { PlayOnce(slideclp); }
void PlaySFX::playDingSound() { PlayOnce(Dingclp); }

void PlaySFX::PlayOnce(const ClipRef& clip) {
  if (AudioSource* s = aud.Get()) s->PlayOneShot(clip);
}

}  // namespace trifront

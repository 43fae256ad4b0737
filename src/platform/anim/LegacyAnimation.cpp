/*
 * Plays listed motions by name on an object's tree. Play, CrossFade and PlayQueued resolve the
 * name and hand the motion to the deck or the queue; each late update then advances the deck,
 * starts the next queued motion if it is due, and applies the resulting pose through the rig. The
 * deck and queue are kept while the component is disabled.
 */
#include "platform/anim/LegacyAnimation.h"

#include "platform/anim/Motion.h"
#include "platform/anim/MotionLibrary.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

#include <algorithm>
#include <cmath>

namespace trifront::anim {

TRIFRONT_REGISTER(LegacyAnimation, Component) {
  type.Field("clip", &LegacyAnimation::clip);
  type.Field("clips", &LegacyAnimation::clips);
  type.Field("playAutomatically", &LegacyAnimation::playAutomatically);
  type.Field("speed", &LegacyAnimation::speed);
  type.Field("unscaledTime", &LegacyAnimation::unscaledTime);
  type.Operation("Play", &LegacyAnimation::PlayOperation);
  type.Operation("CrossFade", &LegacyAnimation::CrossFadeOperation);
  type.Operation("Stop", &LegacyAnimation::Stop);
}

namespace {
// Current returns a reference, so its empty result needs storage that outlives the call.
const std::string kNoClip;
}

const Motion* LegacyAnimation::Resolve(std::string_view name) const {
  const bool listed = clip.name == name ||
                      std::any_of(clips.begin(), clips.end(), [&](const MotionRef& c) { return c.name == name; });
  const Motion* m = listed ? MotionLibrary::Global().Find(name) : nullptr;
  // The set remembers names, not reasons, so a name is logged once whichever of the two failures
  // comes first.
  if (!m && reported.insert(std::string(name)).second) {
    Log::Error("legacy animation on '{}': {} '{}'", Object().Name(),
               listed ? "no motion is defined by the name" : "its clips do not include", name);
  }
  return m;
}

void LegacyAnimation::OnCreate() { rig.Bind(Object(), this); }

void LegacyAnimation::OnEnable() {
  rig.Claim(true);
  // A deck that is still playing from before a disable goes on instead of starting the clip again.
  if (playAutomatically && clip && !deck.Playing()) Play(clip.name);
}

void LegacyAnimation::OnDisable() { rig.Claim(false); }

void LegacyAnimation::OnDestroy() { rig.Unbind(); }

void LegacyAnimation::OnLateUpdate() {
  const Time& t = GetTime();
  Evaluate(static_cast<float>(unscaledTime ? t.unscaledDeltaTime : t.deltaTime));
}

bool LegacyAnimation::Play(std::string_view name) { return CrossFade(name, 0); }

bool LegacyAnimation::CrossFade(std::string_view name, float seconds) {
  const Motion* m = Resolve(name);
  if (!m) return false;
  // A direct request drops whatever was queued, even when the motion asked for is already playing.
  // An unknown name has returned by now and leaves the queue alone.
  queue.clear();
  // Asked again for what already plays, it goes on (a walk cycle asked every frame).
  if (deck.Playing() && deck.Current() == m && !deck.Finished()) return true;
  deck.Play(m, std::max(0.0f, seconds));
  return true;
}

bool LegacyAnimation::PlayQueued(std::string_view name) {
  const Motion* m = Resolve(name);
  if (!m) return false;
  // A finished motion does not count as playing, so the new one starts at once rather than waiting
  // in the queue.
  if (!IsPlaying()) {
    deck.Play(m, 0);
  } else {
    queue.push_back(m);
  }
  return true;
}

void LegacyAnimation::Stop() {
  deck.Stop();
  queue.clear();
}

bool LegacyAnimation::IsPlaying() const { return deck.Playing() && deck.Current() && !deck.Finished(); }

bool LegacyAnimation::IsPlaying(std::string_view name) const { return IsPlaying() && deck.Current()->Name() == name; }

const std::string& LegacyAnimation::Current() const { return deck.Playing() && deck.Current() ? deck.Current()->Name() : kNoClip; }

void LegacyAnimation::Evaluate(float seconds) {
  // A NaN, infinite or negative time is ignored, and with nothing playing the rig is left
  // untouched, which is how the tree keeps its pose after Stop.
  if (!std::isfinite(seconds) || seconds < 0 || !deck.Playing()) return;
  deck.Advance(seconds * std::max(0.0f, speed), seconds * std::max(0.0f, speed), this);
  // Checked after the advance, so an end or loop reached in this step starts the next motion
  // before the pose is made. At most one queued motion is taken per call.
  if (!queue.empty() && (deck.Finished() || deck.Wrapped())) {
    const Motion* next = queue.front();
    queue.erase(queue.begin());
    deck.Play(next, 0);
  }
  // Starting from the rest pose each time keeps the last frame's result out of this one.
  pose = rig.Rest();
  deck.Evaluate(rig, pose, nullptr, 1);
  rig.Apply(pose);
}

// The callback runs before the message is sent; an event without a function name reaches only the
// callback.
void LegacyAnimation::OnMotionEvent(const Motion& motion, const MotionEvent& event) {
  if (onMotionEvent) onMotionEvent(motion, event);
  if (!event.function.empty()) Object().Send(event.function, event.argument);
}

}  // namespace trifront::anim

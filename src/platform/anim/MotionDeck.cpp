/*
 * Keeps the clock of one motion and turns it into a pose. Play resets the clock and copies the
 * last evaluated pose as the start of a fade, Advance moves clock and fade and reports the events
 * passed, and Evaluate samples, fades and lays the result over the caller's pose. What Evaluate
 * leaves in last is what the next Play fades from.
 */
#include "platform/anim/MotionDeck.h"

#include "platform/anim/Motion.h"
#include "platform/anim/PoseWriter.h"
#include "platform/anim/Rig.h"

#include <algorithm>
#include <cmath>

namespace trifront::anim {

void MotionDeck::Play(const Motion* m, float fadeSeconds, float startSeconds) {
  const bool fade = started && fadeSeconds > 0;
  snapshot = last;  // keeps its capacity: no allocation once warm
  fadeDuration = fade ? fadeSeconds : 0;
  fadeElapsed = 0;
  motion = m;
  time = std::max(0.0f, startSeconds);
  wrapped = false;
  playing = true;
  started = true;
  ++plays;
}

bool MotionDeck::Finished() const { return motion && !motion->Loops() && time >= motion->Length(); }

float MotionDeck::Normalized() const { return motion ? time / motion->Length() : 0.0f; }

float MotionDeck::SampleTime() const {
  if (!motion) return 0;
  if (motion->Loops()) return std::fmod(time, motion->Length());
  return std::min(time, motion->Length());
}

void MotionDeck::Advance(float seconds, float clockSeconds, MotionEventSink* sink) {
  wrapped = false;
  if (!playing) return;
  if (Fading()) fadeElapsed += std::max(0.0f, clockSeconds);
  if (!motion || seconds <= 0) return;
  const float length = motion->Length();
  const float from = time;
  time += seconds;
  if (motion->Loops()) {
    wrapped = std::floor(time / length) > std::floor(from / length);
  }
  if (!sink || motion->Events().empty()) return;
  // Events in (from, to], loop by loop; a motion that does not loop fires them once.
  const float to = motion->Loops() ? time : std::min(time, length);
  if (to <= from) return;
  const Motion& m = *motion;
  const unsigned play = plays;
  // With length 2, from 3.5 and to 4.5, loopStart begins at 2: an event at 1.8 lands on 3.8 and
  // fires, then the loop at 4 fires one at 0.3.
  float loopStart = m.Loops() ? std::floor(from / length) * length : 0.0f;
  for (; loopStart <= to; loopStart += length) {
    for (const MotionEvent& e : m.Events()) {
      const float at = loopStart + e.seconds;
      const bool first = from == 0 && at == 0;  // an event at 0 fires when the motion starts
      if ((at > from || first) && at <= to) sink->OnMotionEvent(m, e);
      // A handler that called Play has reset time and motion, so from and to no longer describe
      // what is playing.
      if (plays != play) return;
    }
    if (!m.Loops()) break;
  }
}

void MotionDeck::Evaluate(Rig& rig, Pose& pose, const ParameterSource* parameters, float weight) {
  if (!started || !playing) return;
  rig.Fit(pose);
  work = pose;
  if (motion) {
    PoseWriter writer(rig, work, parameters);
    motion->Sample(writer, SampleTime());
  }
  // Sampling may have found new bones, so the poses are grown again before they are mixed index by
  // index.
  rig.Fit(work);
  rig.Fit(pose);
  if (Fading()) {
    rig.Fit(snapshot);
    const float k = fadeElapsed / fadeDuration;
    for (size_t i = 0; i < work.size(); ++i) work[i] = Mix(snapshot[i], work[i], k);
  }
  last = work;
  const float w = std::clamp(weight, 0.0f, 1.0f);
  for (size_t i = 0; i < pose.size(); ++i) pose[i] = w >= 1 ? work[i] : Mix(pose[i], work[i], w);
}

}  // namespace trifront::anim

#pragma once
// One motion playing, with its time, the cross-fade into it and the events it passes: a layer
// of an animator, or the legacy player. A cross-fade starts from the deck's last pose, held,
// and reaches the new motion's after fadeSeconds.

#include "platform/anim/BonePose.h"

namespace trifront::anim {

class Motion;
class ParameterSource;
class Rig;
struct MotionEvent;

class MotionEventSink {
 public:
  virtual ~MotionEventSink() = default;
  virtual void OnMotionEvent(const Motion& motion, const MotionEvent& event) = 0;
};

class MotionDeck {
 public:
  // motion may be null: the pose below, unchanged. The first motion a deck plays starts at
  // once, whatever the fade.
  void Play(const Motion* motion, float fadeSeconds = 0, float startSeconds = 0);
  // Stops: Evaluate leaves the pose below as it is.
  void Stop() { playing = false; }

  // Moves the motion on by motionSeconds (its pace applied) and the cross-fade by
  // clockSeconds, and tells `sink` of every event the motion passes, in order. A handler
  // that plays another motion ends the telling.
  void Advance(float motionSeconds, float clockSeconds, MotionEventSink* sink);
  // Lays this deck's pose over `pose` by weight [0, 1].
  void Evaluate(Rig& rig, Pose& pose, const ParameterSource* parameters, float weight);

  const Motion* Current() const { return motion; }
  bool Playing() const { return playing; }
  // A motion that does not loop and has played to its end.
  bool Finished() const;
  float Seconds() const { return time; }  // since it started, loops counted
  float Normalized() const;               // Seconds over the motion's length
  bool Fading() const { return fadeDuration > 0 && fadeElapsed < fadeDuration; }
  // Whether the last Advance carried a looping motion past the end of a loop.
  bool Wrapped() const { return wrapped; }

 private:
  float SampleTime() const;

  const Motion* motion = nullptr;
  bool playing = false;
  bool started = false;  // has played anything
  unsigned plays = 0;    // counts Play calls: an event handler may start another motion
  float time = 0;
  bool wrapped = false;
  float fadeElapsed = 0, fadeDuration = 0;
  Pose snapshot;  // where the fade starts
  Pose last;      // the deck's own pose last evaluated
  Pose work;
};

}  // namespace trifront::anim

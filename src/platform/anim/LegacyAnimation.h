#pragma once
// The legacy player: plays motions by name on its object's tree, with cross-fades and a
// queue. `clip` plays when it is enabled (with playAutomatically); `clips` are the other
// motions it may play. Like the animator it poses in its late update, claims the bones it
// writes, stops writing while disabled, and sends its motions' events as messages by name.
//
//   walk.CrossFade("RunPose", 0.3f);   // fade from wherever it is
//   walk.PlayQueued("IdlePose");       // after the current motion ends (a loop: its loop)

#include "platform/anim/MotionDeck.h"
#include "platform/anim/Rig.h"
#include "platform/engine/Registry.h"

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace trifront::anim {

class LegacyAnimation : public Component, public MotionEventSink {
  TRIFRONT_COMPONENT(LegacyAnimation)
 public:
  MotionRef clip;
  std::vector<MotionRef> clips;
  bool playAutomatically = true;
  float speed = 1;            // [>= 0]
  bool unscaledTime = false;  // runs on real time, also while the game is paused

  std::function<void(const Motion&, const MotionEvent&)> onMotionEvent;

  // False (logged once) for a name that is neither `clip` nor one of `clips`.
  bool Play(std::string_view name);
  bool CrossFade(std::string_view name, float seconds = 0.3f);
  // Plays at once when nothing plays; else after the current motion ends, or for a looping
  // one at the end of its loop. Queued names play in order.
  bool PlayQueued(std::string_view name);
  // Stops and forgets the queue; the tree keeps its pose.
  void Stop();
  bool IsPlaying() const;
  bool IsPlaying(std::string_view name) const;
  // The motion playing, or "".
  const std::string& Current() const;

  // For content's events and calls by name.
  void PlayOperation(std::string name) { Play(name); }
  void CrossFadeOperation(std::string name) { CrossFade(name); }

  void Evaluate(float seconds);
  void OnMotionEvent(const Motion& motion, const MotionEvent& event) override;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnLateUpdate() override;
  void OnDestroy() override;

 private:
  const Motion* Resolve(std::string_view name) const;

  Rig rig;
  Pose pose;
  MotionDeck deck;
  std::vector<const Motion*> queue;
  mutable std::set<std::string, std::less<>> reported;
};

}  // namespace trifront::anim

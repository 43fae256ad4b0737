#pragma once
// Plays an animator controller (ControllerLibrary) on its object's tree: parameters set by
// code, states, transitions and cross-fades, layers (AnimatorController.h). It evaluates in
// its late update, after the frame's updates have set the parameters, and writes the local
// transforms of the bones its motions name; it claims them (TransformWriters), so physics or
// another animator moving one of them is logged as an error naming both.
//
// Disabling it (the switch a ragdoll flips) stops its writing and frees its bones; enabling it
// again goes on from the same state. Events of the playing motions (Motion.h) are sent to the
// components of its object as messages by name, and handed to onMotionEvent.
//
// Names that are not parameters of the controller, or a value of the wrong kind, are logged
// once each and ignored.

#include "platform/anim/MotionDeck.h"
#include "platform/anim/ParameterSource.h"
#include "platform/anim/Rig.h"
#include "platform/engine/Registry.h"

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace trifront::anim {

struct AnimatorController;
struct LayerDef;
struct TransitionDef;
enum class ParameterType;

class Animator : public Component, public ParameterSource, public MotionEventSink {
  TRIFRONT_COMPONENT(Animator)
 public:
  AnimatorControllerRef controller;
  float speed = 1;            // times every state's speed [>= 0]
  bool unscaledTime = false;  // runs on real time, also while the game is paused

  std::function<void(const Motion&, const MotionEvent&)> onMotionEvent;

  void SetFloat(std::string_view name, float value);
  void SetInt(std::string_view name, int value);
  void SetBool(std::string_view name, bool value);
  // Stays set until a transition reads it, or ResetTrigger.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  float GetFloat(std::string_view name) const;
  int GetInt(std::string_view name) const;
  bool GetBool(std::string_view name) const;  // also a trigger that is set

  // Jumps to a state at once, or cross-fades to it over `seconds`. False (logged) for an
  // unknown state or layer.
  bool Play(std::string_view state, int layer = 0);
  bool CrossFade(std::string_view state, float seconds, int layer = 0);

  bool IsInState(std::string_view state, int layer = 0) const;
  // The state playing (the one being faded into, during a cross-fade); "" before it starts.
  const std::string& CurrentState(int layer = 0) const;
  bool IsInTransition(int layer = 0) const;
  // How much of the state's length it has played, loops counted.
  float NormalizedTime(int layer = 0) const;
  const AnimatorController* Controller() const { return def; }

  // Moves on by `seconds` of its clock (times speed) and poses the tree now. The late update
  // calls it with the frame's time; tests may call it themselves.
  void Evaluate(float seconds);

  // The same, for content's events and calls by name.
  void SetTriggerOperation(std::string name) { SetTrigger(name); }
  void ResetTriggerOperation(std::string name) { ResetTrigger(name); }
  void PlayOperation(std::string state) { Play(state); }

  float Number(std::string_view name) const override;
  void OnMotionEvent(const Motion& motion, const MotionEvent& event) override;

  void OnEnable() override;
  void OnDisable() override;
  void OnLateUpdate() override;
  void OnDestroy() override;

 private:
  struct Layer {
    const LayerDef* def = nullptr;
    int state = -1;
    MotionDeck deck;
  };
  bool Bind();
  int ParameterIndex(std::string_view name, ParameterType want, const char* as) const;
  bool Enter(Layer& layer, int state, float fadeSeconds);
  void Step(Layer& layer, float seconds);
  bool Holds(const TransitionDef& t) const;
  bool CheckLayer(int layer) const;

  const AnimatorController* def = nullptr;
  std::string boundName;  // the controller name def was found for
  std::vector<float> values;
  std::vector<Layer> layers;
  Rig rig;
  Pose pose;
  mutable std::set<std::string, std::less<>> reported;
};

}  // namespace trifront::anim

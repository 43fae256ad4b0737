#pragma once
// What an animator plays: parameters, and layers of states joined by transitions. Plain data,
// defined by code and named by content (ControllerLibrary).
//
// A state plays a motion at a speed (times a float parameter when speedParameter is set). A
// transition leaves its `from` state (any state when `from` is empty) for `to` when every
// condition holds and, with hasExitTime, once the state has played exitTime of its length
// (1 = once through; loops count on: 2.5 is halfway into the third time); the two are
// cross-faded over `duration` seconds. Transitions are looked at in order, those from any
// state first, and not while a cross-fade runs. A transition that fires resets the triggers
// its conditions read.
//
// Layers are laid over one another in order, each pulling the pose below toward its own by
// its weight; a layer moves only the bones its motions write (an upper-body aim layer over
// the legs' walk).

#include <string>
#include <vector>

namespace trifront::anim {

enum class ParameterType { Float, Int, Bool, Trigger };

struct ParameterDef {
  std::string name;
  ParameterType type = ParameterType::Float;
  float initial = 0;  // bools and triggers: 0 or 1
};

struct Condition {
  enum class Test { If, IfNot, Greater, Less, Equals, NotEqual };
  std::string parameter;
  Test test = Test::If;  // If, IfNot: bools and triggers; Greater, Less: numbers; Equals, NotEqual: ints
  float threshold = 0;
};

struct StateDef {
  std::string name;
  std::string motion;          // a MotionLibrary name; empty: the pose below, unchanged
  float speed = 1;             // times the motion's own pace
  std::string speedParameter;  // a float parameter multiplying speed, or empty
};

struct TransitionDef {
  std::string from;  // empty: from any state (not to itself unless canTransitionToSelf)
  std::string to;
  std::vector<Condition> conditions;
  float duration = 0.25f;  // seconds of cross-fade [>= 0]
  bool hasExitTime = false;
  float exitTime = 1;      // of the state's length
  bool canTransitionToSelf = false;
};

struct LayerDef {
  std::string name;
  float weight = 1;  // [0, 1]
  std::string entry;  // the state it starts in
  std::vector<StateDef> states;
  std::vector<TransitionDef> transitions;
};

struct AnimatorController {
  std::string name;
  std::vector<ParameterDef> parameters;
  std::vector<LayerDef> layers;

  const ParameterDef* FindParameter(std::string_view parameter) const;
  // Every mistake (an unknown state, parameter or motion, a test that does not fit its
  // parameter), one line each; empty when it can be played.
  std::vector<std::string> Problems() const;
};

}  // namespace trifront::anim

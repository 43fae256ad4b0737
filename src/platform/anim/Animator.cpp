/*
 * Plays a controller's layered state machines on an object's rig. Bind looks the controller up by
 * name and builds the parameter values and layers; the setters, CrossFade and Evaluate call it
 * first, so a changed name takes effect on next use. Each late update steps all layers, taking
 * transitions and advancing their decks, then blends them into one pose for the rig. Parameter
 * values are shared by the layers, so a trigger used up by one is gone for those stepped after it.
 */
#include "platform/anim/Animator.h"

#include "platform/anim/AnimatorController.h"
#include "platform/anim/ControllerLibrary.h"
#include "platform/anim/Motion.h"
#include "platform/anim/MotionLibrary.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

#include <cmath>

namespace trifront::anim {

TRIFRONT_REGISTER(Animator, Component) {
  type.Field("controller", &Animator::controller);
  type.Field("speed", &Animator::speed);
  type.Field("unscaledTime", &Animator::unscaledTime);
  type.Operation("SetTrigger", &Animator::SetTriggerOperation);
  type.Operation("ResetTrigger", &Animator::ResetTriggerOperation);
  type.Operation("Play", &Animator::PlayOperation);
}

namespace {
// CurrentState returns a reference, so its "no state" answer needs a string that outlives the
// call.
const std::string kNoState;

const char* TypeName(ParameterType t) {
  switch (t) {
    case ParameterType::Float: return "float";
    case ParameterType::Int: return "int";
    case ParameterType::Bool: return "bool";
    case ParameterType::Trigger: return "trigger";
  }
  return "?";
}
}  // namespace

bool Animator::Bind() {
  if (controller.name.empty()) return false;  // none yet: nothing to play
  if (def && boundName == controller.name) return true;
  // A failed lookup is not tried or logged again until the name changes, which keeps a missing
  // controller from filling the log each frame.
  if (!def && boundName == controller.name && !boundName.empty()) return false;  // already reported
  boundName = controller.name;
  def = ControllerLibrary::Global().Find(controller.name);
  layers.clear();
  values.clear();
  if (!def) {
    Log::Error("animator on '{}': no animator controller '{}'", Object().Name(), controller.name);
    return false;
  }
  // Values sit at the same index as their definitions; every lookup below relies on that.
  for (const ParameterDef& p : def->parameters) values.push_back(p.initial);
  rig.Bind(Object(), this);
  // A setter can bind a disabled animator, which must not claim the rig.
  rig.Claim(IsActiveAndEnabled());
  pose.clear();
  layers.resize(def->layers.size());
  for (size_t i = 0; i < layers.size(); ++i) {
    Layer& l = layers[i];
    // Layers point into the controller's own data, so that data must stay in place while bound.
    l.def = &def->layers[i];
    for (size_t s = 0; s < l.def->states.size(); ++s) {
      // The entry state starts without a fade, as there is nothing to blend from.
      if (l.def->states[s].name == l.def->entry) Enter(l, static_cast<int>(s), 0);
    }
  }
  return true;
}

void Animator::OnEnable() {
  // Bind returns early when already bound, so re-enabling needs its own claim.
  if (Bind()) rig.Claim(true);
}

void Animator::OnDisable() { rig.Claim(false); }

void Animator::OnDestroy() { rig.Unbind(); }

void Animator::OnLateUpdate() {
  const Time& t = GetTime();
  Evaluate(static_cast<float>(unscaledTime ? t.unscaledDeltaTime : t.deltaTime));
}

// Parameters --------------------------------------------------------------------------------

int Animator::ParameterIndex(std::string_view name, ParameterType want, const char* as) const {
  if (!def) return -1;
  for (size_t i = 0; i < def->parameters.size(); ++i) {
    const ParameterDef& p = def->parameters[i];
    if (p.name != name) continue;
    // Besides exact matches, a trigger may be used as a bool and an int as a float. The reverse is
    // refused: asking for an int when the parameter is a float logs an error and gives -1.
    const bool fits = p.type == want || (want == ParameterType::Bool && p.type == ParameterType::Trigger) ||
                      (want == ParameterType::Float && p.type == ParameterType::Int);
    if (fits) return static_cast<int>(i);
    // The insert succeeds only the first time, so each name is logged once however often it is
    // asked for.
    if (reported.insert(std::string(name)).second) {
      Log::Error("animator on '{}': parameter '{}' of '{}' is a {}, not read or set as {}", Object().Name(), name,
                 def->name, TypeName(p.type), as);
    }
    return -1;
  }
  if (reported.insert(std::string(name)).second) {
    Log::Error("animator on '{}': controller '{}' has no parameter '{}'", Object().Name(), def->name, name);
  }
  return -1;
}

void Animator::SetFloat(std::string_view name, float value) {
  Bind();
  const int i = ParameterIndex(name, ParameterType::Float, "a float");
  // NaN and infinity are dropped and the old value stays, because they would upset the condition
  // tests and the playback pace.
  if (i >= 0 && std::isfinite(value)) values[static_cast<size_t>(i)] = value;
}

void Animator::SetInt(std::string_view name, int value) {
  Bind();
  const int i = ParameterIndex(name, ParameterType::Int, "an int");
  // All values are stored as floats, so integers are exact only up to 16,777,216 in size.
  if (i >= 0) values[static_cast<size_t>(i)] = static_cast<float>(value);
}

void Animator::SetBool(std::string_view name, bool value) {
  Bind();
  const int i = ParameterIndex(name, ParameterType::Bool, "a bool");
  if (i >= 0) values[static_cast<size_t>(i)] = value ? 1.0f : 0.0f;
}

void Animator::SetTrigger(std::string_view name) {
  Bind();
  const int i = ParameterIndex(name, ParameterType::Trigger, "a trigger");
  // Stays set until a transition that tests it fires or ResetTrigger clears it.
  if (i >= 0) values[static_cast<size_t>(i)] = 1;
}

void Animator::ResetTrigger(std::string_view name) {
  Bind();
  const int i = ParameterIndex(name, ParameterType::Trigger, "a trigger");
  if (i >= 0) values[static_cast<size_t>(i)] = 0;
}

float Animator::GetFloat(std::string_view name) const {
  // The getters are const and do not bind, so before the first bind they return zero and not the
  // controller's initial value.
  const int i = ParameterIndex(name, ParameterType::Float, "a float");
  return i >= 0 ? values[static_cast<size_t>(i)] : 0.0f;
}

int Animator::GetInt(std::string_view name) const {
  const int i = ParameterIndex(name, ParameterType::Int, "an int");
  return i >= 0 ? static_cast<int>(values[static_cast<size_t>(i)]) : 0;
}

bool Animator::GetBool(std::string_view name) const {
  const int i = ParameterIndex(name, ParameterType::Bool, "a bool");
  return i >= 0 && values[static_cast<size_t>(i)] != 0;
}

// Reads a parameter of whatever type without a check or a log entry; Step uses it for a state's
// speed parameter.
float Animator::Number(std::string_view name) const {
  if (!def) return 0;
  for (size_t i = 0; i < def->parameters.size(); ++i) {
    if (def->parameters[i].name == name) return values[i];
  }
  return 0;
}

// States ------------------------------------------------------------------------------------

bool Animator::CheckLayer(int layer) const {
  if (layer >= 0 && static_cast<size_t>(layer) < layers.size()) return true;
  if (reported.insert(fmt::format("layer {}", layer)).second) {
    Log::Error("animator on '{}': no layer {} (it has {})", Object().Name(), layer, layers.size());
  }
  return false;
}

bool Animator::Enter(Layer& layer, int state, float fadeSeconds) {
  // The index is trusted here, so callers pass one found by searching this layer's states.
  layer.state = state;
  const StateDef& s = layer.def->states[static_cast<size_t>(state)];
  layer.deck.Play(s.motion.empty() ? nullptr : MotionLibrary::Global().Find(s.motion), fadeSeconds);
  return true;
}

bool Animator::CrossFade(std::string_view state, float seconds, int layer) {
  if (!Bind() || !CheckLayer(layer)) return false;
  Layer& l = layers[static_cast<size_t>(layer)];
  for (size_t s = 0; s < l.def->states.size(); ++s) {
    // Jumps straight to the state without testing transitions; a negative fade counts as 0.
    if (l.def->states[s].name == state) return Enter(l, static_cast<int>(s), std::max(0.0f, seconds));
  }
  Log::Error("animator on '{}': layer '{}' of '{}' has no state '{}'", Object().Name(), l.def->name, def->name, state);
  return false;
}

bool Animator::Play(std::string_view state, int layer) { return CrossFade(state, 0, layer); }

bool Animator::IsInState(std::string_view state, int layer) const { return CurrentState(layer) == state; }

const std::string& Animator::CurrentState(int layer) const {
  if (layer < 0 || static_cast<size_t>(layer) >= layers.size() || layers[static_cast<size_t>(layer)].state < 0) return kNoState;
  const Layer& l = layers[static_cast<size_t>(layer)];
  return l.def->states[static_cast<size_t>(l.state)].name;
}

bool Animator::IsInTransition(int layer) const {
  return layer >= 0 && static_cast<size_t>(layer) < layers.size() && layers[static_cast<size_t>(layer)].deck.Fading();
}

float Animator::NormalizedTime(int layer) const {
  if (layer < 0 || static_cast<size_t>(layer) >= layers.size()) return 0;
  return layers[static_cast<size_t>(layer)].deck.Normalized();
}

// The frame ---------------------------------------------------------------------------------

bool Animator::Holds(const TransitionDef& t) const {
  // All conditions must hold, so a transition without conditions holds at once.
  for (const Condition& c : t.conditions) {
    const ParameterDef* p = def->FindParameter(c.parameter);
    // The pointer's distance from the start of the parameter array is its index in values; an
    // unknown parameter reads as 0.
    const float v = p ? values[static_cast<size_t>(p - def->parameters.data())] : 0.0f;
    bool ok = false;
    switch (c.test) {
      case Condition::Test::If: ok = v != 0; break;
      case Condition::Test::IfNot: ok = v == 0; break;
      case Condition::Test::Greater: ok = v > c.threshold; break;
      case Condition::Test::Less: ok = v < c.threshold; break;
      // Both sides are rounded to whole numbers: 2.4 equals a threshold of 2, while 2.6 does not.
      case Condition::Test::Equals: ok = std::lround(v) == std::lround(c.threshold); break;
      case Condition::Test::NotEqual: ok = std::lround(v) != std::lround(c.threshold); break;
    }
    if (!ok) return false;
  }
  return true;
}

void Animator::Step(Layer& layer, float seconds) {
  // No transition starts during a fade, and triggers set meanwhile stay set until it ends.
  if (layer.state >= 0 && !layer.deck.Fading()) {
    const std::string& current = layer.def->states[static_cast<size_t>(layer.state)].name;
    // The first pass tries transitions with no source state, the second those leaving the current
    // one. In each pass the first match in list order wins, and at most one fires per step.
    for (int pass = 0; pass < 2; ++pass) {
      const bool anyState = pass == 0;
      const TransitionDef* fired = nullptr;
      for (const TransitionDef& t : layer.def->transitions) {
        if (t.from.empty() != anyState) continue;
        if (!anyState && t.from != current) continue;
        // Without this, a condition that stays true would restart the state over and over.
        if (anyState && t.to == current && !t.canTransitionToSelf) continue;
        if (t.hasExitTime && layer.deck.Normalized() < t.exitTime) continue;
        if (!Holds(t)) continue;
        fired = &t;
        break;
      }
      if (!fired) continue;
      for (const Condition& c : fired->conditions) {
        const ParameterDef* p = def->FindParameter(c.parameter);
        // Only triggers tested by the fired transition are used up; bools and numbers keep their
        // values.
        if (p && p->type == ParameterType::Trigger) values[static_cast<size_t>(p - def->parameters.data())] = 0;
      }
      for (size_t s = 0; s < layer.def->states.size(); ++s) {
        if (layer.def->states[s].name == fired->to) Enter(layer, static_cast<int>(s), fired->duration);
      }
      break;
    }
  }
  if (layer.state < 0) return;
  const StateDef& s = layer.def->states[static_cast<size_t>(layer.state)];
  // With speed 1.5, state speed 2 and a parameter of 0.5 the pace is 1.5. A negative product is
  // clamped to 0 below, so motions do not run backwards.
  float pace = std::max(0.0f, speed) * s.speed;
  if (!s.speedParameter.empty()) pace *= Number(s.speedParameter);
  // The second time leaves out the state's own speed and parameter, so it still moves on when a
  // parameter of 0 halts the first.
  layer.deck.Advance(seconds * std::max(0.0f, pace), seconds * std::max(0.0f, speed), this);
}

void Animator::Evaluate(float seconds) {
  // Zero seconds is accepted: transitions are still tested and the pose is still written.
  if (!Bind() || !std::isfinite(seconds) || seconds < 0) return;
  // Every layer steps before any is blended, so the pose reflects one set of states.
  for (Layer& l : layers) Step(l, seconds);
  // Layers start from the rest pose and lie over one another.
  pose = rig.Rest();
  // Order matters, since each layer works on the pose the earlier ones left.
  for (Layer& l : layers) l.deck.Evaluate(rig, pose, this, l.def->weight);
  rig.Apply(pose);
}

void Animator::OnMotionEvent(const Motion& motion, const MotionEvent& event) {
  // The direct callback runs before the message is sent to the object.
  if (onMotionEvent) onMotionEvent(motion, event);
  if (!event.function.empty()) Object().Send(event.function, event.argument);
}

}  // namespace trifront::anim

/*
 * Looks up an animator controller's parameters and checks its data before it is played. Problems
 * goes through the parameters first, then each layer's states, entry and transitions, and gathers
 * a line for every mistake instead of stopping at the first. ControllerLibrary::Define refuses a
 * controller whose list is not empty. Motions are looked up in the global MotionLibrary during the
 * call, so the outcome depends on what has been defined by then.
 */
#include "platform/anim/AnimatorController.h"

#include "platform/anim/MotionLibrary.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

namespace trifront::anim {

// Linear search; the first of two equal names wins. The pointer leads into the parameters vector,
// so it is valid only while that vector is unchanged.
const ParameterDef* AnimatorController::FindParameter(std::string_view parameter) const {
  for (const ParameterDef& p : parameters) {
    if (p.name == parameter) return &p;
  }
  return nullptr;
}

namespace {
// Equality is accepted for ints only, while the order tests take floats as well. A test value
// outside the enum falls through the switch and fits nothing.
bool Fits(Condition::Test test, ParameterType type) {
  switch (test) {
    case Condition::Test::If:
    case Condition::Test::IfNot: return type == ParameterType::Bool || type == ParameterType::Trigger;
    case Condition::Test::Greater:
    case Condition::Test::Less: return type == ParameterType::Float || type == ParameterType::Int;
    case Condition::Test::Equals:
    case Condition::Test::NotEqual: return type == ParameterType::Int;
  }
  return false;
}
}  // namespace

std::vector<std::string> AnimatorController::Problems() const {
  std::vector<std::string> out;
  std::set<std::string, std::less<>> names;
  for (const ParameterDef& p : parameters) {
    if (p.name.empty()) out.push_back("a parameter has no name");
    // A name declared three times gives two lines, one for each repeat.
    if (!names.insert(p.name).second) out.push_back(fmt::format("parameter '{}' is declared twice", p.name));
  }
  if (layers.empty()) out.push_back("it has no layer");
  for (const LayerDef& layer : layers) {
    const std::string where = fmt::format("layer '{}'", layer.name);
    auto hasState = [&](std::string_view s) {
      return std::any_of(layer.states.begin(), layer.states.end(), [&](const StateDef& d) { return d.name == s; });
    };
    std::set<std::string, std::less<>> states;
    for (const StateDef& s : layer.states) {
      if (!states.insert(s.name).second) out.push_back(fmt::format("{}: state '{}' is declared twice", where, s.name));
      // An empty motion is legal (the state leaves the pose below unchanged), so only a name that
      // is given must be found.
      if (!s.motion.empty() && !MotionLibrary::Global().Find(s.motion)) {
        out.push_back(fmt::format("{}: state '{}' plays motion '{}', which is not defined", where, s.name, s.motion));
      }
      if (!s.speedParameter.empty()) {
        const ParameterDef* p = FindParameter(s.speedParameter);
        if (!p || p->type != ParameterType::Float) {
          out.push_back(fmt::format("{}: state '{}' takes its speed from '{}', which is not a float parameter", where,
                                    s.name, s.speedParameter));
        }
      }
    }
    // This also catches a layer without states, since no entry can then match.
    if (!hasState(layer.entry)) out.push_back(fmt::format("{}: the entry state '{}' is not one of its states", where, layer.entry));
    for (const TransitionDef& t : layer.transitions) {
      // The quotes are already part of this text, so the messages below quote the target state but
      // not this one.
      const std::string from = t.from.empty() ? "any state" : fmt::format("'{}'", t.from);
      if (!t.from.empty() && !hasState(t.from)) out.push_back(fmt::format("{}: a transition leaves {}, which is not a state", where, from));
      if (!hasState(t.to)) out.push_back(fmt::format("{}: a transition from {} goes to '{}', which is not a state", where, from, t.to));
      if (t.duration < 0) out.push_back(fmt::format("{}: the transition from {} to '{}' lasts less than 0 s", where, from, t.to));
      for (const Condition& c : t.conditions) {
        const ParameterDef* p = FindParameter(c.parameter);
        if (!p) {
          out.push_back(fmt::format("{}: the transition from {} to '{}' tests '{}', which is not a parameter", where,
                                    from, t.to, c.parameter));
        } else if (!Fits(c.test, p->type)) {
          out.push_back(fmt::format("{}: the transition from {} to '{}' tests '{}' in a way that does not fit its type",
                                    where, from, t.to, c.parameter));
        }
      }
    }
  }
  return out;
}

}  // namespace trifront::anim

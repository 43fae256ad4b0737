/*
 * Turns short action JSON into a full config, reads it with the same reader as the shipped config
 * and hands the result to the input system. Events are injected there one by one and take effect
 * when the engine steps.
 */
#include "input/InputFixture.h"

#include "platform/content/Diagnostics.h"
#include "platform/content/MemorySource.h"
#include "platform/input/ActionNames.h"
#include "platform/input/BindingParser.h"

#include <nlohmann/json.hpp>

namespace trifront::testing {

nlohmann::json InputSection(nlohmann::json actions) {
  for (std::string_view name : input::actions::kRequired) {
    // An action the caller gave is left alone; an absent one gets an empty binding list, which
    // satisfies the parser without any key driving it.
    if (!actions.contains(name)) actions[std::string(name)] = {{"bindings", nlohmann::json::array()}};
  }
  return {{"actions", actions}};
}

InputFixture::InputFixture() { input = &engine.AddSystem(std::make_unique<input::InputSystem>(engine)); }

void InputFixture::Bind(const std::string& actionsJson) {
  const nlohmann::json config = {{"input", InputSection(nlohmann::json::parse(actionsJson))}};
  Diagnostics errors;
  input::InputBindings bindings;
  const bool ok = input::ReadBindings(MemorySource({{"config.json", config.dump()}}), errors, bindings);
  for (const ContentError& e : errors.Errors()) ADD_FAILURE() << e.Format();
  // Stops before SetBindings, so a config with errors leaves the earlier bindings in force.
  ASSERT_TRUE(ok);
  input->SetBindings(std::move(bindings));
}

// The code is stored as both button and axis, so one helper serves either kind of event; the type
// decides which is read.
void InputFixture::Send(input::InputEvent::Type type, const std::string& key, int code, float value, unsigned modifiers) {
  input::InputEvent e;
  e.type = type;
  e.key = key;
  e.button = code;
  e.axis = code;
  e.value = value;
  e.modifiers = modifiers;
  input->InjectEvent(e);
}

void InputFixture::Pad(input::PadButton b, bool down) {
  Send(down ? input::InputEvent::Type::PadButtonDown : input::InputEvent::Type::PadButtonUp, "", static_cast<int>(b));
}

void InputFixture::Axis(input::PadAxis a, float value) { Send(input::InputEvent::Type::PadAxis, "", static_cast<int>(a), value); }

}  // namespace trifront::testing

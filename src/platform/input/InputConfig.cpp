// config.json's "input" section: checked wherever config.json is read, and handed to the
// engine's input system when there is one.

#include "platform/content/ConfigSections.h"
#include "platform/engine/Engine.h"
#include "platform/input/BindingParser.h"
#include "platform/input/InputSystem.h"

namespace trifront::input {

namespace {
const bool registered = ConfigSections::Add(
    "input", [](const nlohmann::json& section, JsonReader& reader, const JsonCursor& at, Engine& engine) {
      InputBindings bindings;
      if (!ParseBindings(section, reader, at, bindings)) return;
      if (InputSystem* input = engine.GetSystem<InputSystem>()) input->SetBindings(std::move(bindings));
    });
}  // namespace

}  // namespace trifront::input

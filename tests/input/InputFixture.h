#pragma once
// An engine with an input system bound by an "actions" object given as JSON text (the
// platform's own actions are added when missing), and helpers to send it events.

#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

namespace trifront::testing {

// The input section for these actions, with the platform's own added (unbound) when missing.
nlohmann::json InputSection(nlohmann::json actions);

class InputFixture : public ::testing::Test {
 public:
  InputFixture();

  // Replaces the bindings; fails the test on an error.
  void Bind(const std::string& actionsJson);
  void Send(input::InputEvent::Type type, const std::string& key = "", int code = 0, float value = 0,
            unsigned modifiers = 0);
  void KeyDown(const std::string& key, unsigned modifiers = 0) { Send(input::InputEvent::Type::KeyDown, key, 0, 0, modifiers); }
  void KeyUp(const std::string& key) { Send(input::InputEvent::Type::KeyUp, key); }
  void Pad(input::PadButton b, bool down);
  void Axis(input::PadAxis a, float value);
  void Step(int frames = 1) { engine.StepFrames(frames, 1.0 / 60); }

  Engine engine;
  input::InputSystem* input = nullptr;
};

}  // namespace trifront::testing

#include "platform/engine/Engine.h"
#include "platform/engine/Event.h"
#include "platform/engine/Log.h"
#include "support/Recorder.h"

#include <gtest/gtest.h>

namespace trifront::testing {
namespace {

TEST(Event, HandsItsValueToBindingsWithoutAnArgumentOfTheirOwn) {
  Engine engine;
  engine.RegisterScene({"S", 0, [](Scene&) { return true; }});
  engine.LoadSceneNow("S");
  SceneObject& o = engine.CreateObject("Target");
  o.AddComponent<Recorder>().label = "t";
  Recorder::Journal().clear();

  Event e;
  e.bindings.push_back({ObjectHandle(&o), "Recorder", "Hit", Value(3)});  // its own argument wins
  e.bindings.push_back({ObjectHandle(&o), "Recorder", "Hit", {}});        // takes the event's value
  e.bindings.push_back({ObjectHandle(&o), "Recorder", "Ping", {}});       // takes nothing: ignores it
  e.Invoke(Value(7.0f));
  EXPECT_EQ(Recorder::Journal(), (std::vector<std::string>{"t:hit 3", "t:hit 7", "t:ping"}));

  Recorder::Journal().clear();
  LogCapture log;
  e.Invoke();  // no value: the binding that needs one is refused, the others run
  EXPECT_EQ(Recorder::Journal(), (std::vector<std::string>{"t:hit 3", "t:ping"}));
  EXPECT_TRUE(log.ContainsError("takes float"));
}

}  // namespace
}  // namespace trifront::testing

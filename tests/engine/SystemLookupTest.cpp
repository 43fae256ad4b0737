/*
 * Checks that an engine finds its systems by exact type, base class or side interface. Small
 * system types are added and looked up in varying order. Lookups are repeated and made before a
 * match exists, so a remembered answer, found or missing, has to stay correct as systems are
 * added.
 */
#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

#include <memory>

namespace trifront {
namespace {

struct Physics : EngineSystem {};
struct SteppedPhysics : Physics {};  // a subclass: found as a Physics, never the other way round
struct Audio : EngineSystem {};
// Not an EngineSystem, so it can be found only through the dynamic type of a system that also
// derives from it.
struct Listener {
  virtual ~Listener() = default;
};
struct AudioWithListener : Audio, Listener {};  // a second base sits at another address

TEST(SystemLookup, FindsTheFirstAddedSystemOfTheTypeOrDerivedFromIt) {
  Engine engine;
  EXPECT_EQ(engine.GetSystem<Physics>(), nullptr);
  auto& base = engine.AddSystem(std::make_unique<Physics>());
  // Asked before the subclass is added, so this miss must not hide the one found below.
  EXPECT_EQ(engine.GetSystem<SteppedPhysics>(), nullptr) << "a base is not mistaken for its subclass";
  auto& derived = engine.AddSystem(std::make_unique<SteppedPhysics>());
  EXPECT_EQ(engine.GetSystem<Physics>(), &base) << "the first added wins";
  EXPECT_EQ(engine.GetSystem<SteppedPhysics>(), &derived);
  EXPECT_EQ(engine.GetSystem<const Physics>(), &base);
  EXPECT_EQ(engine.GetSystem<EngineSystem>(), &base);
  EXPECT_EQ(engine.GetSystem<Audio>(), nullptr);
}

TEST(SystemLookup, ALookupThatFoundNothingFindsASystemAddedLater) {
  Engine engine;
  engine.AddSystem(std::make_unique<Physics>());
  ASSERT_EQ(engine.GetSystem<Audio>(), nullptr);
  ASSERT_EQ(engine.GetSystem<Listener>(), nullptr);
  auto& audio = engine.AddSystem(std::make_unique<AudioWithListener>());
  EXPECT_EQ(engine.GetSystem<Audio>(), &audio);
  EXPECT_EQ(engine.GetSystem<Listener>(), static_cast<Listener*>(&audio)) << "the pointer to that base, adjusted";
  EXPECT_EQ(engine.GetSystem<Listener>(), static_cast<Listener*>(&audio)) << "and again from the cache";
}

TEST(SystemLookup, EachEngineAnswersWithItsOwnSystems) {
  Engine a, b;
  auto& physicsA = a.AddSystem(std::make_unique<Physics>());
  ASSERT_EQ(a.GetSystem<Physics>(), &physicsA);
  // Asked after the other engine has found its Physics: an answer remembered per type alone would
  // return that engine's system here.
  EXPECT_EQ(b.GetSystem<Physics>(), nullptr);
  auto& physicsB = b.AddSystem(std::make_unique<SteppedPhysics>());
  EXPECT_EQ(b.GetSystem<Physics>(), &physicsB);
  EXPECT_EQ(a.GetSystem<Physics>(), &physicsA);
}

}  // namespace
}  // namespace trifront

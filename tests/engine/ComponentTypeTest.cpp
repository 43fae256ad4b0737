/*
 * Checks the type information behind registered components: the fields and operations found by
 * name, the links from a class to its base, and the mistakes in registration that stop the
 * program. The mistakes are made with classes that are unregistered or given hand-built entries,
 * and each death test matches the message, which must name both classes involved.
 */
#include "support/EngineFixture.h"
#include "support/Probe.h"

#include "platform/engine/Registry.h"

#include <gmock/gmock.h>

namespace trifront::testing {
namespace {

// Derives from a registered class but has no registration of its own.
class Forgetful : public Recorder {
 public:
  void OnUpdate() override {}
};

TEST(ComponentTypeTest, FieldsAndOperationsRegisteredByNameOnceAreThere) {
  const TypeInfo& probe = Probe::StaticType();
  std::vector<std::string> fields;
  probe.ForEachField([&](const FieldInfo& f) { fields.push_back(f.name); });
  // ElementsAre compares the order too, so a field added to Probe, or moved, needs the same change
  // here.
  EXPECT_THAT(fields, ::testing::ElementsAre("flag", "count", "speed", "label", "mood", "size", "offset", "bounds",
                                             "turn", "tint", "target", "partner", "spawn", "mesh", "onUse", "triple",
                                             "waypoints", "team"));
  EXPECT_EQ(probe.FindField("mood")->type->kind, FieldKind::Enum);
  EXPECT_EQ(probe.FindOperation("SetSpeed")->arg, ArgKind::Float);
  EXPECT_NE(Beacon::StaticType().FindField("range"), nullptr);
  EXPECT_NE(Beacon::StaticType().FindField("team"), nullptr) << "a subclass has its base's fields";
}

TEST(ComponentTypeTest, EveryRegisteredClassNamesItsNearestRegisteredBase) {
  // Looks at every class registered in the test program, so a wrong base in any of them ends the
  // run here.
  ComponentRegistry::Global().CheckFamilies();  // stops the program on a mistake
  EXPECT_TRUE(Beacon::StaticType().IsA(Probe::StaticType()));
  EXPECT_FALSE(Probe::StaticType().IsA(Beacon::StaticType()));
}

using ComponentObjectDeathTest = EngineTest;

TEST_F(ComponentObjectDeathTest, ASubclassWithoutItsOwnRegistrationStopsTheProgramNamingBoth) {
  SceneObject& o = Make("o");
  // The statement runs in a child process, so the stop does not end the other tests. The .* in the
  // pattern lets the namespaces before the class names through.
  EXPECT_DEATH(o.AddComponent(std::make_unique<Forgetful>()),
               "component class .*Forgetful has no registration of its own and would run as .*Recorder");
}

TEST(ComponentTypeDeathTest, TwoClassesUnderOneNameStopTheProgramNamingBoth) {
  auto twin = std::make_unique<TypeInfo>();
  twin->name = "Recorder";
  // The name is that of Recorder, which is already registered, but the C++ type is another, so the
  // message has two classes to name. The entry is added in the child process only and the global
  // registry here stays unchanged.
  twin->cppType = &typeid(Forgetful);
  EXPECT_DEATH(ComponentRegistry::Global().Add(std::move(twin)),
               "component name 'Recorder' is registered by both .*Recorder and .*Forgetful");
}

// A class registered with a base further up than its nearest registered one.
class Carbine : public Probe {};

TEST(ComponentTypeDeathTest, AClassRegisteredUnderAFartherBaseStopsTheProgramNamingBoth) {
  // A registry of its own keeps the wrong entry away from the global one, which CheckFamilies must
  // find in order.
  ComponentRegistry registry;
  auto probe = std::make_unique<TypeInfo>();
  probe->name = "Probe";
  probe->cppType = &typeid(Probe);
  probe->base = &Component::StaticType();
  probe->isInstance = [](const Component& c) { return dynamic_cast<const Probe*>(&c) != nullptr; };
  auto carbine = std::make_unique<TypeInfo>();
  carbine->name = "Carbine";
  carbine->cppType = &typeid(Carbine);
  // This is the mistake under test: the nearest registered base of Carbine is Probe, but the entry
  // names Component.
  carbine->base = &Component::StaticType();
  // A Carbine made here also passes the isInstance check of Probe, which contradicts the base
  // named above.
  carbine->create = []() -> std::unique_ptr<Component> { return std::make_unique<Carbine>(); };
  carbine->isInstance = [](const Component& c) { return dynamic_cast<const Carbine*>(&c) != nullptr; };
  registry.Add(std::move(probe));
  registry.Add(std::move(carbine));
  // Adding the two entries works, in either process; the wrong base is reported only when the
  // families are checked, after both are known.
  EXPECT_DEATH(registry.CheckFamilies(), "component class .*Carbine derives from .*Probe, but its TRIFRONT_REGISTER "
                                         "names trifront::Component as its base");
}

}  // namespace
}  // namespace trifront::testing

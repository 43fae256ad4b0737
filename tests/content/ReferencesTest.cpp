// References in a file resolve once every object exists: forward, absolute and relative
// paths, components by class and index, templates, assets and event bindings.

#include "ContentKit.h"
#include "platform/engine/Math.h"

#include <gtest/gtest.h>

namespace trifront::testing {
namespace {

// Hub comes first in the file and points at objects declared after it, so its references can only
// be resolved in a later pass. Paths with a leading slash start at the scene's roots, the others
// at the object that holds the component.
TEST(ContentReferences, ResolveForwardRelativeAndIndexedReferences) {
  ContentKit kit;
  kit.Set("templates/Crate.json", R"({ "name": "Crate" })");
  kit.SetScene("Test", R"([
    { "name": "Hub", "components": [{ "type": "Probe", "fields": {
        "target": "/Far/Leaf",
        "partner": { "object": "/Pair", "index": 1 },
        "waypoints": ["Spoke", "Spoke/Tip", ".", null],
        "team": [{ "object": "/Pair", "index": 0 }, "Spoke2"],
        "mesh": "Cube", "spawn": "Crate"
      } }],
      "children": [
        { "name": "Spoke", "components": [{ "type": "Probe", "fields": { "target": "..", "partner": "../Spoke2" } }],
          "children": [{ "name": "Tip" }] },
        { "name": "Spoke2", "components": [{ "type": "Probe" }] }
      ] },
    { "name": "Pair", "components": [{ "type": "Probe" }, { "type": "Beacon" }] },
    { "name": "Far", "children": [{ "name": "Leaf" }] }
  ])");
  Diagnostics errors;
  // Build returns a scene that is not live, so objects are looked up on the scene itself and not
  // through the engine.
  auto scene = kit.Build("Test", errors);
  ASSERT_TRUE(errors.Ok()) << Dump(errors);

  const Probe& hub = ComponentAt<Probe>(*scene, "Hub");
  EXPECT_EQ(hub.target.Get(), scene->Find("Far/Leaf"));
  // Pair declares a Probe and a Beacon. Beacon derives from Probe, so both are found here, and the
  // "index" of a reference counts over the same list: 0 is the plain Probe, 1 the Beacon.
  const auto pair = scene->Find("Pair")->GetComponents<Probe>();
  ASSERT_EQ(pair.size(), 2u);
  EXPECT_EQ(hub.partner.Get(), pair[1]);
  EXPECT_NE(dynamic_cast<Beacon*>(hub.partner.Get()), nullptr);
  ASSERT_EQ(hub.waypoints.size(), 4u);
  EXPECT_EQ(hub.waypoints[0].Get(), scene->Find("Hub/Spoke"));
  EXPECT_EQ(hub.waypoints[1].Get(), scene->Find("Hub/Spoke/Tip"));
  // "." names the object that holds the component, here Hub.
  EXPECT_EQ(hub.waypoints[2].Get(), scene->Find("Hub"));
  // A null entry keeps its place in the list as an empty reference. It is not skipped, which is
  // why the size above is 4.
  EXPECT_EQ(hub.waypoints[3].Get(), nullptr);
  ASSERT_EQ(hub.team.size(), 2u);
  EXPECT_EQ(hub.team[0].Get(), pair[0]);
  // A plain string in a component field picks a component of the field's class on the named
  // object, with no index needed.
  EXPECT_EQ(hub.team[1].Get(), &ComponentAt<Probe>(*scene, "Hub/Spoke2"));
  EXPECT_EQ(hub.mesh.name, "Cube");
  ASSERT_NE(hub.spawn.Get(), nullptr);
  EXPECT_EQ(hub.spawn.Get()->Name(), "Crate");
  // A template field points at the prototype in the engine's template scene. Nothing is placed in
  // the scene being built.
  EXPECT_EQ(hub.spawn.Get()->GetScene(), &kit.engine.Templates());

  // Spoke is a child of Hub, so ".." leads to Hub, and "../Spoke2" goes up one level and down
  // again to its sibling.
  const Probe& spoke = ComponentAt<Probe>(*scene, "Hub/Spoke");
  EXPECT_EQ(spoke.target.Get(), scene->Find("Hub"));
  EXPECT_EQ(spoke.partner.Get(), &ComponentAt<Probe>(*scene, "Hub/Spoke2"));
}

// Object A sets many kinds of field at once, among them an integer for the float speed, text
// outside ASCII, and an enum value by name. B is there for the second way of writing a colour.
TEST(ContentReferences, ReadsEveryValueKind) {
  ContentKit kit;
  kit.SetScene("Test", R"([{ "name": "A", "components": [{ "type": "Probe", "enabled": false, "fields": {
      "flag": true, "count": -7, "speed": 2, "label": "héllo", "mood": "Sleepy",
      "size": [1, 2], "offset": [1, 2, 3], "bounds": [1, 2, 3, 4], "turn": [0, 90, 0],
      "tint": "#ff000080", "triple": [4, 5, 6], "target": null } }] },
    { "name": "B", "components": [{ "type": "Probe", "fields": { "tint": [0.5, 0.25, 1] } }] }])");
  Diagnostics errors;
  auto scene = kit.Build("Test", errors);
  ASSERT_TRUE(errors.Ok()) << Dump(errors);

  const Probe& a = ComponentAt<Probe>(*scene, "A");
  // "enabled" stands beside "fields" in the JSON: it belongs to the component itself and is not
  // one of the class's fields.
  EXPECT_FALSE(a.Enabled());
  EXPECT_TRUE(a.flag);
  EXPECT_EQ(a.count, -7);
  EXPECT_FLOAT_EQ(a.speed, 2.0f);
  EXPECT_EQ(a.label, "héllo");
  EXPECT_EQ(a.mood, Mood::Sleepy);
  EXPECT_EQ(a.size, Vec2(1, 2));
  EXPECT_EQ(a.offset, Vec3(1, 2, 3));
  EXPECT_EQ(a.bounds, Vec4(1, 2, 3, 4));
  // Two unit quaternions with a dot product of 1 are the same, which allows for rounding better
  // than comparing their parts exactly. The negated quaternion would give -1 and fail, although it
  // describes the same rotation.
  EXPECT_NEAR(glm::dot(a.turn, math::FromEuler({0, 90, 0})), 1.0f, 1e-6f);
  EXPECT_FLOAT_EQ(a.tint.r, 1.0f);
  EXPECT_FLOAT_EQ(a.tint.g, 0.0f);
  // The last two hex digits are the alpha: 80 in hex is 128, so the value is 128/255, about 0.5.
  EXPECT_FLOAT_EQ(a.tint.a, 128.0f / 255.0f);
  EXPECT_EQ(a.triple, (std::array<int, 3>{4, 5, 6}));
  const Color b = ComponentAt<Probe>(*scene, "B").tint;
  // A colour written as three numbers gets an alpha of 1.
  EXPECT_EQ(b, (Color{0.5f, 0.25f, 1.0f, 1.0f}));
}

// The five bindings reach three components. Target paths follow the same rules as reference
// fields, so "/Menu/Button" and "Button" name the same object.
TEST(ContentReferences, EventBindingsCallTheirOperationsWithTheirArguments) {
  ContentKit kit;
  kit.SetScene("Test", R"([{ "name": "Menu",
    "components": [{ "type": "Probe", "fields": { "onUse": [
      { "target": "/Menu/Button", "component": "Probe", "operation": "SetCount", "argument": 2 },
      { "target": "Button", "component": "Beacon", "operation": "Follow", "argument": "/Menu" },
      { "target": ".", "component": "Probe", "operation": "SetSpeed", "argument": 3 },
      { "target": ".", "component": "Probe", "operation": "SetLabel", "argument": "go" },
      { "target": ".", "component": "Probe", "operation": "Use" }
    ] } }],
    "children": [{ "name": "Button", "components": [{ "type": "Probe" }, { "type": "Beacon" }] }] }])");
  Diagnostics errors;
  auto scene = kit.Build("Test", errors);
  ASSERT_TRUE(errors.Ok()) << Dump(errors);

  // Invoke runs the bindings in the order of the list, even though the scene is not live. The
  // three calls on Menu's own Probe depend on that order.
  ComponentAt<Probe>(*scene, "Menu").onUse.Invoke();
  const auto button = scene->Find("Menu/Button")->GetComponents<Probe>();
  EXPECT_EQ(button[0]->calls, std::vector<std::string>{"SetCount 2"});
  // Button holds a Probe and a Beacon. Naming "Beacon" sends the call to the second and leaves the
  // first with its single entry. The argument "/Menu" arrives as an object, recorded by its name.
  EXPECT_EQ(button[1]->calls, std::vector<std::string>{"Follow Menu"});
  // The argument 3 is recorded as "SetSpeed 30", so compare with the text that Probe records and
  // not with the number in the JSON.
  EXPECT_EQ(ComponentAt<Probe>(*scene, "Menu").calls, (std::vector<std::string>{"SetSpeed 30", "SetLabel go", "Use"}));
}

TEST(ContentReferences, DynamicBindingsTakeTheValueTheirEventCarries) {
  ContentKit kit;
  kit.SetScene("Test", R"([{ "name": "Menu",
    "components": [{ "type": "Probe", "fields": { "onUse": [
      { "target": ".", "component": "Probe", "operation": "SetCount", "dynamic": true },
      { "target": ".", "component": "Probe", "operation": "SetCount", "argument": 5 }
    ] } }] }])");
  Diagnostics errors;
  auto scene = kit.Build("Test", errors);
  ASSERT_TRUE(errors.Ok()) << Dump(errors);

  Probe& menu = ComponentAt<Probe>(*scene, "Menu");
  // The event carries 7. The dynamic binding passes it on, while the second one keeps its fixed
  // argument 5, so one Invoke gives two different calls.
  menu.onUse.Invoke(Value(7));
  EXPECT_EQ(menu.calls, (std::vector<std::string>{"SetCount 7", "SetCount 5"}));
}

}  // namespace
}  // namespace trifront::testing

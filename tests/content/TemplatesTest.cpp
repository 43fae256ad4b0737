// Template instances: copies whose inner references point into themselves, overrides that
// change one copy only, nested templates, variants, and cycles caught by name.

#include "ContentKit.h"
#include "platform/content/TemplateLibrary.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace trifront::testing {
namespace {

// A soldier holding a nested Gun template; its root points at its own gun, its event at its
// own body, and it refers to its own template for respawns.
void AddSoldier(ContentKit& kit) {
  // The count of 6 and the label "pistol" are the base values that later tests compare against. A
  // changed number here has to be followed there.
  kit.Set("templates/weapons/Gun.json",
          R"({ "name": "Gun", "components": [{ "type": "Probe", "fields": { "count": 6, "label": "pistol" } }] })");
  // The inner paths are relative to the soldier's root, so each copy can resolve them to its own
  // parts. "spawn" names a template rather than placing one, so Soldier can mention itself without
  // forming a cycle.
  kit.Set("templates/Soldier.json", R"({ "name": "Soldier", "tag": "Enemy",
    "components": [{ "type": "Probe", "fields": {
      "target": "Body/Hand/Gun", "partner": "Body/Hand/Gun", "speed": 2, "spawn": "Soldier",
      "onUse": [{ "target": "Body", "component": "Probe", "operation": "Follow", "argument": "Body/Hand/Gun" }] } }],
    "children": [{ "name": "Body", "components": [{ "type": "Probe" }],
                   "children": [{ "name": "Hand", "children": [{ "template": "weapons/Gun" }] }] }] })");
  // A variant is a template file that starts from another template. The first override has no
  // "object" and so applies to the root, raising speed from 2 to 5. The second follows a path to
  // the gun and raises its count from 6 to 30.
  kit.Set("templates/enemies/Elite.json", R"({ "template": "Soldier", "name": "Elite",
    "overrides": [{ "component": "Probe", "fields": { "speed": 5 } },
                  { "object": "Body/Hand/Gun", "component": "Probe", "fields": { "count": 30 } }] })");
}

// Templates are named here in two ways, by short name ("Elite") and by full file path
// ("templates/enemies/Elite.json"). Both have to lead to the same variant.
TEST(ContentTemplates, InstancesAreRemappedCopiesWithTheirOwnOverrides) {
  ContentKit kit;
  AddSoldier(kit);
  kit.SetScene("Test", R"([
    { "template": "Soldier", "name": "S1", "transform": { "position": [1, 0, 0] } },
    { "template": "Soldier", "name": "S2", "overrides": [
        { "object": "Body/Hand/Gun", "component": "Probe", "fields": { "label": "rifle", "target": "/S1" } },
        { "object": "Body", "active": false }] },
    { "template": "Elite" },
    { "template": "templates/enemies/Elite.json", "name": "E2", "tag": "Player",
      "components": [{ "type": "Beacon" }], "children": [{ "name": "Extra" }] }
  ])");
  Diagnostics errors;
  auto scene = kit.Build("Test", errors);
  ASSERT_TRUE(errors.Ok()) << Dump(errors);

  // The same checks run for plain instances and for variants: inner references must land inside
  // the copy named by root, not in the prototype or in a neighbour.
  for (const char* name : {"S1", "S2", "Elite", "E2"}) {
    SCOPED_TRACE(name);
    const std::string root = name;
    const Probe& p = ComponentAt<Probe>(*scene, root);
    SceneObject* gun = scene->Find(root + "/Body/Hand/Gun");
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(p.target.Get(), gun);
    EXPECT_EQ(p.partner.Get(), gun->GetComponent<Probe>());
    ASSERT_EQ(p.onUse.bindings.size(), 1u);
    EXPECT_EQ(p.onUse.bindings[0].target.Get(), scene->Find(root + "/Body"));
    // The object passed as an event's argument is remapped like any field, so each copy's event
    // refers to its own gun.
    EXPECT_EQ(p.onUse.bindings[0].argument.AsObject().Get(), gun);
    ASSERT_NE(p.spawn.Get(), nullptr);
    // A reference to a template is not part of the copied tree, so it stays on the prototype. The
    // two Elite instances also have "Soldier" here, because the variant does not override "spawn".
    EXPECT_EQ(p.spawn.Get()->Name(), "Soldier");
    EXPECT_EQ(p.spawn.Get()->GetScene(), &kit.engine.Templates());
  }
  // Overrides change their own copy only; the rest keeps the template's values.
  const Probe& gun1 = ComponentAt<Probe>(*scene, "S1/Body/Hand/Gun");
  const Probe& gun2 = ComponentAt<Probe>(*scene, "S2/Body/Hand/Gun");
  EXPECT_EQ(gun1.label, "pistol");
  EXPECT_EQ(gun2.label, "rifle");
  // The override names only "label" and "target", so count keeps the template's 6.
  EXPECT_EQ(gun2.count, 6);
  // "/S1" in an override is an absolute path into the scene, so one instance can point at another.
  EXPECT_EQ(gun2.target.Get(), scene->Find("S1"));
  EXPECT_TRUE(scene->Find("S1/Body")->ActiveSelf());
  EXPECT_FALSE(scene->Find("S2/Body")->ActiveSelf());
  EXPECT_EQ(scene->Find("S1")->Tag(), "Enemy");
  EXPECT_EQ(scene->Find("S1")->GetTransform().LocalPosition(), Vec3(1, 0, 0));
  // A variant carries its own overrides on top of the template it copies.
  EXPECT_FLOAT_EQ(ComponentAt<Probe>(*scene, "S1").speed, 2.0f);
  EXPECT_FLOAT_EQ(ComponentAt<Probe>(*scene, "Elite").speed, 5.0f);
  // The value comes from two levels: Gun sets 6 and Elite's override replaces it with 30. S1, made
  // directly from Soldier, is outside the reach of that override.
  EXPECT_EQ(ComponentAt<Probe>(*scene, "Elite/Body/Hand/Gun").count, 30);
  // An instance adds components and children, and sets its own name and tag.
  EXPECT_NE(scene->Find("E2")->GetComponent<Beacon>(), nullptr);
  EXPECT_NE(scene->Find("E2/Extra"), nullptr);
  EXPECT_EQ(scene->Find("E2")->Tag(), "Player");
  // The prototypes are untouched.
  std::string error;
  // Fetches the prototype itself instead of a copy. It is checked after the scene is built, when
  // an override that wrote through to it would show as "rifle" or as an inactive Body.
  SceneObject* soldier = kit.Library().Templates().Get("Soldier", TemplateLibrary::Use::Reference, errors, error);
  ASSERT_NE(soldier, nullptr);
  EXPECT_EQ(soldier->FindChild("Body/Hand/Gun")->GetComponent<Probe>()->label, "pistol");
  EXPECT_TRUE(soldier->FindChild("Body")->ActiveSelf());
}

// The override adds two kinds of children, one written in place and one that is itself a template
// instance. The last override names no object, so Badge goes under the instance's root.
TEST(ContentTemplates, AnOverrideAddsChildrenToAPartOfItsInstance) {
  ContentKit kit;
  AddSoldier(kit);
  kit.SetScene("Test", R"([
    { "name": "Target" },
    { "template": "Soldier", "name": "S1", "overrides": [
        { "object": "Body/Hand", "children": [
            { "name": "Knife", "components": [{ "type": "Probe", "fields": { "target": "../Gun", "waypoints": ["/Target", "../../.."] } }] },
            { "template": "weapons/Gun", "name": "Spare" }] },
        { "object": "Body/Hand/Gun", "component": "Probe", "fields": { "count": 9 } },
        { "children": [{ "name": "Badge" }] }] },
    { "template": "Soldier", "name": "S2" }
  ])");
  Diagnostics errors;
  auto scene = kit.Build("Test", errors);
  ASSERT_TRUE(errors.Ok()) << Dump(errors);

  const Probe& knife = ComponentAt<Probe>(*scene, "S1/Body/Hand/Knife");
  EXPECT_EQ(knife.target.Get(), scene->Find("S1/Body/Hand/Gun")) << "a relative path starts at the added child";
  ASSERT_EQ(knife.waypoints.size(), 2u);
  EXPECT_EQ(knife.waypoints[0].Get(), scene->Find("Target")) << "an absolute path starts at the scene's roots";
  // Knife was added under S1/Body/Hand, so "../../.." climbs from Knife to Hand, then Body, then
  // S1.
  EXPECT_EQ(knife.waypoints[1].Get(), scene->Find("S1"));
  // Spare is a separate instance of Gun next to the template's own. The override that sets count
  // to 9 names "Body/Hand/Gun", so Spare keeps 6.
  EXPECT_EQ(ComponentAt<Probe>(*scene, "S1/Body/Hand/Spare").count, 6);
  EXPECT_EQ(ComponentAt<Probe>(*scene, "S1/Body/Hand/Gun").count, 9);
  EXPECT_NE(scene->Find("S1/Badge"), nullptr);
  // The added children sit after the template's own, and only in their own copy.
  const auto& hand = scene->Find("S1/Body/Hand")->Children();
  // The three are Gun from the template, then Knife and Spare. Gun staying first means that adding
  // children does not shift the template's own.
  ASSERT_EQ(hand.size(), 3u);
  EXPECT_EQ(hand[0]->Name(), "Gun");
  EXPECT_EQ(scene->Find("S2/Body/Hand")->Children().size(), 1u);
}

// Two faults must give two errors. The missing part "Body/Foot" is reported at the override's
// "object" key, and its child Boot adds no further message. The second override finds its part but
// gives an object where a list of children is needed.
TEST(ContentTemplates, ChildrenOfAnOverrideWhosePartIsMissingAreReportedOnce) {
  ContentKit kit;
  AddSoldier(kit);
  kit.SetScene("Test", R"([{ "template": "Soldier", "overrides": [
      { "object": "Body/Foot", "children": [{ "name": "Boot" }] },
      { "object": "Body", "children": { "name": "NotAList" } }] }])");
  Diagnostics errors;
  // The returned scene is dropped at once, since only the errors matter here.
  kit.Build("Test", errors);
  const std::string all = Dump(errors);
  EXPECT_EQ(errors.Count(), 2u) << all;
  EXPECT_NE(all.find("/objects/0/overrides/0/object"), std::string::npos) << all;
  EXPECT_NE(all.find("/objects/0/overrides/1/children"), std::string::npos) << all;
}

TEST(ContentTemplates, AnOverrideAddsComponentsToAPartOfItsInstance) {
  ContentKit kit;
  AddSoldier(kit);
  // A variant that adds a component: every instance of it gets one pointing into its own copy.
  kit.Set("templates/Guarded.json", R"({ "template": "Soldier", "name": "Guarded",
    "overrides": [{ "object": "Body", "components": [{ "type": "Beacon", "fields": { "target": "Hand/Gun" } }] }] })");
  // S1 covers both places for added components, a deep part and the root. S2 is left plain as the
  // control. G1 and G2 receive theirs through the variant, which tests that additions are copied
  // along with the rest of a template.
  kit.SetScene("Test", R"([
    { "name": "Target" },
    { "template": "Soldier", "name": "S1", "overrides": [
        { "object": "Body/Hand/Gun", "components": [
            { "type": "Beacon", "enabled": false,
              "fields": { "range": 4, "target": "../..", "waypoints": ["/Target"],
                          "partner": { "object": "/S1", "index": 0 } } },
            { "type": "Probe", "fields": { "label": "second" } }] },
        { "object": "Body/Hand/Gun", "component": "Probe", "fields": { "count": 9 } },
        { "component": "Probe", "fields": { "speed": 3 }, "components": [{ "type": "Beacon" }] }] },
    { "template": "Soldier", "name": "S2" },
    { "template": "Guarded", "name": "G1" },
    { "template": "Guarded", "name": "G2" }
  ])");
  Diagnostics errors;
  auto scene = kit.Build("Test", errors);
  ASSERT_TRUE(errors.Ok()) << Dump(errors);

  // The added components sit after the template's own, so that a later override of the same
  // part still finds the template's component and the first of a class stays the template's.
  const auto& gun = scene->Find("S1/Body/Hand/Gun")->Components();
  ASSERT_EQ(gun.size(), 3u);
  // The casts rely on the order of the list: slot 0 is the template's Probe, slot 1 the added
  // Beacon and slot 2 the added Probe. A change to that order has to be made here too.
  const auto& own = static_cast<const Probe&>(*gun[0]);
  const auto& added = static_cast<const Beacon&>(*gun[1]);
  EXPECT_EQ(own.Type().name, "Probe");
  // The override that sets count to 9 comes after the one that added a Beacon and a Probe. The
  // value still lands on the template's component in slot 0.
  EXPECT_EQ(own.count, 9);
  EXPECT_EQ(added.Type().name, "Beacon");
  EXPECT_FLOAT_EQ(added.range, 4.0f);
  EXPECT_FALSE(added.Enabled());
  // From Gun, "../.." passes Hand and reaches Body.
  EXPECT_EQ(added.target.Get(), scene->Find("S1/Body")) << "a relative path starts at the part";
  ASSERT_EQ(added.waypoints.size(), 1u);
  EXPECT_EQ(added.waypoints[0].Get(), scene->Find("Target")) << "an absolute path starts at the scene's roots";
  // The root of S1 also gains a Beacon, which counts as a Probe as well. Index 0 still means the
  // template's Probe, because added components come after it.
  EXPECT_EQ(added.partner.Get(), scene->Find("S1")->GetComponent<Probe>());
  EXPECT_EQ(static_cast<const Probe&>(*gun[2]).label, "second");
  // One override may set a component's fields and add others to its part.
  ASSERT_EQ(scene->Find("S1")->Components().size(), 2u);
  EXPECT_FLOAT_EQ(ComponentAt<Probe>(*scene, "S1").speed, 3.0f);
  EXPECT_EQ(scene->Find("S1")->Components()[1]->Type().name, "Beacon");
  // Only their own copy has them.
  EXPECT_EQ(scene->Find("S2/Body/Hand/Gun")->Components().size(), 1u);
  EXPECT_EQ(scene->Find("S2")->Components().size(), 1u);
  // Two instances of the variant are needed here. With one, a Beacon pointing into some other copy
  // could go unnoticed, whereas here each must find the gun under its own root.
  for (const char* name : {"G1", "G2"}) {
    SCOPED_TRACE(name);
    const auto& body = scene->Find(std::string(name) + "/Body")->Components();
    ASSERT_EQ(body.size(), 2u);
    EXPECT_EQ(static_cast<const Beacon&>(*body[1]).target.Get(), scene->Find(std::string(name) + "/Body/Hand/Gun"));
  }
}

// The same remapping has to work while the engine runs, when a copy is made by Spawn and not by
// the loader.
TEST(ContentTemplates, TemplateReferenceSpawnsACopyThatPointsIntoItself) {
  ContentKit kit;
  AddSoldier(kit);
  kit.SetScene("Test", R"([{ "template": "Soldier" }])");
  // The scene is registered and loaded through the engine, instead of calling Build, because Spawn
  // puts its copy in the active scene and Build returns one that is not live. The lambda captures
  // kit by reference, so kit must outlive the load.
  kit.engine.RegisterScene({"Test", 0, [&](Scene& s) {
                              Diagnostics errors;
                              return kit.Library().BuildScene(s, errors);
                            }});
  ASSERT_TRUE(kit.engine.LoadSceneNow("Test"));

  const Probe& placed = *kit.engine.FindPath("Soldier")->GetComponent<Probe>();
  // The reference held by a placed soldier is used directly as the source of the new copy.
  SceneObject& copy = kit.engine.Spawn(*placed.spawn.Get(), Vec3(0, 0, 5), Quat(1, 0, 0, 0));
  EXPECT_EQ(copy.GetScene(), kit.engine.ActiveScene());
  EXPECT_TRUE(copy.ActiveInHierarchy());
  const Probe& p = *copy.GetComponent<Probe>();
  EXPECT_EQ(p.target.Get(), copy.FindChild("Body/Hand/Gun"));
  EXPECT_EQ(p.onUse.bindings[0].argument.AsObject().Get(), copy.FindChild("Body/Hand/Gun"));
  // The copy still refers to the prototype and not to itself, so a spawned soldier can spawn
  // further ones from the unchanged template.
  EXPECT_EQ(p.spawn.Get(), placed.spawn.Get());
}

// A, B and C form a ring, with one link hidden a level deeper in B, and Self contains itself. The
// path of each error points at the entry that closes the ring.
TEST(ContentTemplates, CyclesAreReportedOnceWithTheirChain) {
  ContentKit kit;
  kit.Set("templates/A.json", R"({ "name": "A", "children": [{ "template": "B" }] })");
  kit.Set("templates/B.json", R"({ "name": "B", "children": [{ "name": "Deep", "children": [{ "template": "C" }] }] })");
  kit.Set("templates/C.json", R"({ "name": "C", "children": [{ "template": "A" }] })");
  kit.Set("templates/Self.json", R"({ "name": "Self", "children": [{ "name": "Inner", "children": [{ "template": "Self" }] }] })");
  // A reference (not an instance) to itself is no cycle.
  kit.Set("templates/Spawner.json",
          R"({ "name": "Spawner", "components": [{ "type": "Probe", "fields": { "spawn": "Spawner" } }] })");
  // The scene enters the ring twice, at A and again at B. The second entry must not add an error,
  // so the count below stays at one for the ring and one for Self.
  kit.SetScene("Test", R"([{ "template": "A" }, { "template": "B", "name": "B2" }, { "template": "Self" },
                           { "template": "Spawner" }])");
  Diagnostics errors;
  auto scene = kit.Build("Test", errors);

  ASSERT_EQ(errors.Count(), 2u) << Dump(errors);
  EXPECT_EQ(errors.Errors()[0].Format(), "templates/C.json: /children/0/template: template cycle: A -> B -> C -> A");
  EXPECT_EQ(errors.Errors()[1].Format(),
            "templates/Self.json: /children/0/children/0/template: template cycle: Self -> Self");
  // Build still returns a scene when there are errors, and the objects without faults are in it.
  // Spawner's reference to itself resolves as usual.
  EXPECT_EQ(ComponentAt<Probe>(*scene, "Spawner").spawn.Get()->GetScene(), &kit.engine.Templates());
}

// Thousands of templates deep, as variants of variants or instances within instances: an
// error naming the chain, never a stack overflow, when loading and when checking.
TEST(ContentTemplates, AChainOfTemplatesTooDeepIsAnErrorNamingIt) {
  // The first form makes each template a variant of the next, the second makes it hold an instance
  // of the next as a child. The doubled braces are how fmt writes a single one, and the lone {}
  // takes the number.
  for (const char* form : {R"({{ "template": "T{}" }})", R"({{ "name": "N", "children": [{{ "template": "T{}" }}] }})"}) {
    SCOPED_TRACE(form);
    ContentKit kit;
    constexpr int kDepth = 5000;
    // For i = 0 this writes T0 referring to T1, and so on up to T4999 referring to T5000, which is
    // added below and ends the chain. fmt::runtime is needed because the format text is a loop
    // variable, not a compile-time constant.
    for (int i = 0; i < kDepth; ++i) kit.Set(fmt::format("templates/T{}.json", i), fmt::format(fmt::runtime(form), i + 1));
    kit.Set(fmt::format("templates/T{}.json", kDepth), R"({ "name": "Last" })");
    kit.SetScene("Test", R"([{ "template": "T0" }])");
    Diagnostics errors;
    auto scene = kit.Build("Test", errors);
    ASSERT_FALSE(errors.Ok());
    // Only the start of the chain is compared. The failure output is cut to 2000 characters, since
    // a dump of errors about such chains can be very long.
    EXPECT_NE(Dump(errors).find("templates nest more than 32 deep: T0 -> T1 -> T2"), std::string::npos)
        << Dump(errors).substr(0, 2000);
    // CheckAll is a second way into the same files, and it has to meet the depth limit as well
    // instead of recursing through 5000 levels.
    const Diagnostics checked = kit.Library().CheckAll();
    EXPECT_FALSE(checked.Ok());
  }
}

// A unit whose arm holds a Probe that the root, the arm itself and the arm's Beacon point at.
void AddUnit(ContentKit& kit) {
  // Arm holds a Probe and a Beacon, and since a Beacon is also a Probe, index 0 means the plain
  // one. Three references lead to it: from the root, from itself through ".", and from the
  // Beacon's team list. The tests use these to see whether a swap leaves any of them behind.
  kit.Set("templates/Unit.json", R"({ "name": "Unit",
    "components": [{ "type": "Probe", "fields": { "partner": { "object": "Arm", "index": 0 }, "target": "Arm" } }],
    "children": [{ "name": "Arm", "components": [
      { "type": "Probe", "enabled": false, "fields": { "count": 6, "label": "arm", "waypoints": [".."],
                                                       "partner": { "object": ".", "index": 0 } } },
      { "type": "Beacon", "fields": { "range": 3, "team": [{ "object": ".", "index": 0 }] } }] }] })");
  // The same swap made inside a variant. It sets only range, so the count of 6 has to come through
  // from Unit.
  kit.Set("templates/Scout.json", R"({ "template": "Unit", "name": "Scout",
    "overrides": [{ "object": "Arm", "component": "Probe", "index": 0, "as": "Beacon", "fields": { "range": 5 } }] })");
}

// U1 swaps the component in the scene, S1 and S2 inherit the swap from Scout, and U2 has none and
// shows that its neighbours do not affect it.
TEST(ContentTemplates, AnOverrideSwapsAComponentForASubclassKeepingItsPlaceFieldsAndReferences) {
  ContentKit kit;
  AddUnit(kit);
  kit.SetScene("Test", R"([
    { "template": "Unit", "name": "U1", "overrides": [
        { "object": "Arm", "component": "Probe", "index": 0, "as": "Beacon", "fields": { "range": 12, "count": 8 } }] },
    { "template": "Unit", "name": "U2" },
    { "template": "Scout", "name": "S1" },
    { "template": "Scout", "name": "S2" }
  ])");
  Diagnostics errors;
  auto scene = kit.Build("Test", errors);
  ASSERT_TRUE(errors.Ok()) << Dump(errors);

  // What each instance's Arm should hold in slot 0. The range is compared only where that
  // component is a Beacon, so the 0 given for U2 is a filler.
  struct Expect {
    const char* root;
    const char* armClass;
    float range;
    int count;
  };
  for (const Expect& e : {Expect{"U1", "Beacon", 12, 8}, Expect{"U2", "Probe", 0, 6}, Expect{"S1", "Beacon", 5, 6},
                          Expect{"S2", "Beacon", 5, 6}}) {
    SCOPED_TRACE(e.root);
    SceneObject* arm = scene->Find(std::string(e.root) + "/Arm");
    ASSERT_NE(arm, nullptr);
    ASSERT_EQ(arm->Components().size(), 2u);
    // A cast to Probe fits both outcomes, the original Probe and the Beacon that replaces it,
    // since Beacon derives from Probe.
    auto* swapped = static_cast<Probe*>(arm->Components()[0].get());
    const auto* beacon = static_cast<const Beacon*>(arm->Components()[1].get());
    EXPECT_EQ(swapped->Type().name, e.armClass);
    if (auto* b = dynamic_cast<Beacon*>(swapped)) {
      EXPECT_FLOAT_EQ(b->range, e.range);
    }
    // The fields it shares with its base keep the template's values unless the override sets them.
    EXPECT_EQ(swapped->count, e.count);
    EXPECT_EQ(swapped->label, "arm");
    // The enabled state is not one of the fields, yet it has to survive the swap: the template's
    // Probe is disabled, so the replacement is too.
    EXPECT_FALSE(swapped->Enabled());
    ASSERT_EQ(swapped->waypoints.size(), 1u);
    // The ".." of the template still leads from Arm to the root of this same instance after the
    // swap.
    EXPECT_EQ(swapped->waypoints[0].Get(), scene->Find(e.root));
    // Every reference to the old component, its own included, now finds the replacement.
    EXPECT_EQ(ComponentAt<Probe>(*scene, e.root).partner.Get(), swapped);
    EXPECT_EQ(swapped->partner.Get(), swapped);
    ASSERT_EQ(beacon->team.size(), 1u);
    EXPECT_EQ(beacon->team[0].Get(), swapped);
    // Arm already had a Beacon of its own in slot 1 with range 3. Finding it unchanged shows that
    // the swap and its new range touched only the component the override picked by index.
    EXPECT_FLOAT_EQ(beacon->range, 3.0f);
    // A lookup that takes the first of the class finds it.
    EXPECT_EQ(arm->GetComponent<Probe>(), swapped);
  }
  // The prototype keeps its own class.
  std::string error;
  // Looks at the prototype after four instances were made from it, two of them through a variant
  // that swaps its Probe.
  SceneObject* unit = kit.Library().Templates().Get("Unit", TemplateLibrary::Use::Reference, errors, error);
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->FindChild("Arm")->Components()[0]->Type().name, "Probe");
}

// Two files end in the same short name, so "Door" alone cannot be decided and must be an error,
// not a silent choice. Adding the folder, as in "forest/Door", is enough to tell them apart.
TEST(ContentTemplates, AmbiguousShortNameAsksForThePath) {
  ContentKit kit;
  kit.Set("templates/pool/Door.json", R"({ "name": "Door" })");
  kit.Set("templates/forest/Door.json", R"({ "name": "Door" })");
  kit.SetScene("Test", R"([{ "template": "Door" }, { "template": "forest/Door", "name": "Fine" }])");
  Diagnostics errors;
  auto scene = kit.Build("Test", errors);
  ASSERT_EQ(errors.Count(), 1u) << Dump(errors);
  EXPECT_EQ(errors.Errors()[0].jsonPath, "/objects/0/template");
  // The candidates are listed in alphabetical order, although pool/Door was added first, so the
  // message does not depend on the order in which files were set.
  EXPECT_EQ(errors.Errors()[0].reason, "template name 'Door' is ambiguous (forest/Door, pool/Door); write its path");
  // The object whose template could not be chosen does not stop the next one from being built.
  EXPECT_NE(scene->Find("Fine"), nullptr);
}

}  // namespace
}  // namespace trifront::testing

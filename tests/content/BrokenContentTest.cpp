// Each broken file must give exactly its one error, naming the file, the JSON path and the
// reason, without a cascade of follow-on errors.

#include "ContentKit.h"

#include <gtest/gtest.h>

#include <map>

namespace trifront::testing {
namespace {

// One row of the table: what to put into the content files and the single error that must come
// out. The name becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores.
struct BrokenCase {
  const char* name;
  // Files added to those the kit starts with, or replacing them, keyed by path. Most rows that use
  // it supply templates; NotJson replaces the scene itself.
  std::map<std::string, std::string> files;  // "scenes/Test.json" when only objects are given
  // The text of a JSON array, pasted unparsed into the scene file. Left empty, the scene comes
  // from `files` or stays the kit's empty one.
  std::string objects;                       // the Test scene's objects, when set
  // The file that holds the mistake, which need not be the scene being built: ErrorInsideATemplate
  // expects templates/T.json although the scene is what uses it.
  std::string file;
  // Compared whole, with list positions counted from 0. It is empty for NotJson, where the text
  // can't be parsed and no place in it has a path.
  std::string jsonPath;
  // It is looked up as a substring, so a row can stop before wording it doesn't care about, as
  // "(that is a scene" does.
  std::string reason;  // a fragment of it
};

// A scene of one object "A" with one Probe holding the given fields, and a plain object "B".
std::string ProbeFields(const std::string& fields) {
  // The fields of the Probe therefore sit at /objects/0/components/0/fields, which kField spells
  // out. B must stay without components, since the rows that expect "'/B' has no Probe component"
  // point at it.
  return R"([{ "name": "A", "components": [{ "type": "Probe", "fields": )" + fields +
         R"( }] }, { "name": "B" }])";
}
// As ProbeFields, for a binding in A's onUse event.
std::string Binding(const std::string& binding) { return ProbeFields(R"({ "onUse": [)" + binding + "] }"); }

// These strings stand above the table because its rows copy them: objects in one source file are
// initialised in the order of their definition.
const std::string kScene = "scenes/Test.json";
// Ends in a slash so that a row only appends the rest, as in kField + "waypoints/1" for the second
// element of a list.
const std::string kField = "/objects/0/components/0/fields/";
// The root has a Probe and its child Body has no component. Override rows rely on both: they set
// or swap the Probe on the root, add components to Body, or name parts such as Arm and Gun that
// must not exist.
const std::string kTemplateT = R"({ "name": "T", "components": [{ "type": "Probe" }], "children": [{ "name": "Body" }] })";

// Rows run from component types and field values through references, templates, event bindings and
// object keys to overrides. A new row must contain one mistake only, since a second error fails
// it. Beacon counts as a Probe here: in AmbiguousComponent, B has one of each and the message
// speaks of 2 Probe components, while swapping a Beacon for a Probe is refused because the
// relation doesn't run the other way. ErrorInsideATemplate uses its template twice to prove that
// the mistake is still reported once.
const BrokenCase kCases[] = {
    {"UnknownComponentType", {}, R"([{ "name": "A", "components": [{ "type": "Prboe" }] }])", kScene,
     "/objects/0/components/0/type", "unknown component type 'Prboe'"},
    {"AbstractComponentType", {}, R"([{ "name": "A", "components": [{ "type": "Component" }] }])", kScene,
     "/objects/0/components/0/type", "abstract class"},
    {"UnknownField", {}, ProbeFields(R"({ "sped": 2 })"), kScene, kField + "sped", "Probe has no field 'sped'"},
    {"StringForInt", {}, ProbeFields(R"({ "count": "three" })"), kScene, kField + "count",
     "expected an integer, got a string"},
    {"FractionForInt", {}, ProbeFields(R"({ "count": 2.5 })"), kScene, kField + "count",
     "expected an integer, got the number 2.5"},
    {"NumberForBool", {}, ProbeFields(R"({ "flag": 1 })"), kScene, kField + "flag", "expected true or false"},
    {"BadEnumValue", {}, ProbeFields(R"({ "mood": "Furious" })"), kScene, kField + "mood",
     "'Furious' is not a value of Mood (Calm, Angry, Sleepy)"},
    {"WrongArrayLength", {}, ProbeFields(R"({ "triple": [1, 2] })"), kScene, kField + "triple",
     "expected an array of 3, got an array of 2"},
    {"WrongVectorLength", {}, ProbeFields(R"({ "offset": [1, 2] })"), kScene, kField + "offset",
     "expected an array of 3 numbers"},
    {"BadElementInList", {}, ProbeFields(R"({ "waypoints": ["/B", 7] })"), kScene, kField + "waypoints/1",
     "expected an object path or null, got the integer 7"},
    {"BadColour", {}, ProbeFields(R"({ "tint": "#12345" })"), kScene, kField + "tint", "is not a colour"},
    {"MissingObject", {}, ProbeFields(R"({ "target": "/Nowhere" })"), kScene, kField + "target",
     "no object '/Nowhere': nothing named 'Nowhere' at the root"},
    {"PathAboveTheRoot", {}, ProbeFields(R"({ "target": "../B" })"), kScene, kField + "target",
     "climbs above the root"},
    {"ComponentMissingOnTarget", {}, ProbeFields(R"({ "partner": "/B" })"), kScene, kField + "partner",
     "'/B' has no Probe component"},
    {"AmbiguousComponent", {},
     R"([{ "name": "A", "components": [{ "type": "Probe", "fields": { "partner": "/B" } }] },
         { "name": "B", "components": [{ "type": "Probe" }, { "type": "Beacon" }] }])",
     kScene, kField + "partner", "'/B' has 2 Probe components; say which with an index"},
    {"ComponentIndexOutOfRange", {}, ProbeFields(R"({ "partner": { "object": "/A", "index": 1 } })"), kScene,
     kField + "partner", "index 1 is out of range"},
    {"DuplicateNameOnAPath", {},
     R"([{ "name": "A", "components": [{ "type": "Probe", "fields": { "target": "Twin/Leaf" } }],
           "children": [{ "name": "Twin", "children": [{ "name": "Leaf" }] }, { "name": "Twin" }] }])",
     kScene, kField + "target", "2 objects are named 'Twin' under '/A', so the path is ambiguous"},
    {"AssetOfAnotherKind", {}, ProbeFields(R"({ "mesh": "Red" })"), kScene, kField + "mesh",
     "'Red' is a material, not a mesh"},
    {"UnknownAsset", {}, ProbeFields(R"({ "mesh": "Sphere" })"), kScene, kField + "mesh", "no mesh named 'Sphere'"},
    {"TemplateReferenceToAScene", {}, ProbeFields(R"({ "spawn": "Test" })"), kScene, kField + "spawn",
     "no template 'Test' (that is a scene"},
    {"UnknownTemplate", {}, R"([{ "template": "Nope" }])", kScene, "/objects/0/template", "no template 'Nope'"},
    {"TemplateCycle",
     {{"templates/A.json", R"({ "name": "A", "children": [{ "template": "B" }] })"},
      {"templates/B.json", R"({ "name": "B", "children": [{ "template": "A" }] })"}},
     R"([{ "template": "A" }])", "templates/B.json", "/children/0/template", "template cycle: A -> B -> A"},
    {"ErrorInsideATemplate", {{"templates/T.json", R"({ "name": "T", "components": [{ "type": "Probe", "fields": { "nope": 1 } }] })"}},
     R"([{ "template": "T" }, { "template": "T" }])", "templates/T.json", "/components/0/fields/nope",
     "Probe has no field 'nope'"},
    {"EventOperationMissing", {}, Binding(R"({ "target": "/A", "component": "Probe", "operation": "Explode" })"),
     kScene, kField + "onUse/0/operation", "Probe has no operation 'Explode'"},
    {"EventArgumentWrongType", {},
     Binding(R"({ "target": "/A", "component": "Probe", "operation": "SetCount", "argument": "x" })"), kScene,
     kField + "onUse/0/argument", "expected an integer, got a string"},
    {"EventArgumentMissing", {}, Binding(R"({ "target": "/A", "component": "Probe", "operation": "SetCount" })"),
     kScene, kField + "onUse/0", "Probe.SetCount takes int: give it an \"argument\" or make it \"dynamic\""},
    {"EventDynamicWithoutParameter", {},
     Binding(R"({ "target": "/A", "component": "Probe", "operation": "Use", "dynamic": true })"), kScene,
     kField + "onUse/0/dynamic", "Probe.Use takes no argument to take from its event"},
    {"EventDynamicWithArgument", {},
     Binding(R"({ "target": "/A", "component": "Probe", "operation": "SetCount", "dynamic": true, "argument": 1 })"),
     kScene, kField + "onUse/0/argument", "a dynamic binding takes its argument from the event"},
    {"EventArgumentNotTaken", {},
     Binding(R"({ "target": "/A", "component": "Probe", "operation": "Use", "argument": 1 })"), kScene,
     kField + "onUse/0/argument", "Probe.Use takes no argument"},
    {"EventTargetLacksTheClass", {}, Binding(R"({ "target": "/B", "component": "Probe", "operation": "Use" })"),
     kScene, kField + "onUse/0/component", "'/B' has no Probe component"},
    {"EventUnknownClass", {}, Binding(R"({ "target": "/A", "component": "Probo", "operation": "Use" })"), kScene,
     kField + "onUse/0/component", "unknown component type 'Probo'"},
    {"UnknownObjectKey", {}, R"([{ "name": "A", "colour": "red" }])", kScene, "/objects/0/colour",
     "unknown key 'colour'"},
    {"UnknownTag", {}, R"([{ "name": "A", "tag": "Playr" }])", kScene, "/objects/0/tag", "unknown tag 'Playr'"},
    {"LayerOutOfRange", {}, R"([{ "name": "A", "layer": 40 }])", kScene, "/objects/0/layer",
     "layer 40 is outside 0..31"},
    {"UnknownLayerName", {}, R"([{ "name": "A", "layer": "Enemies" }])", kScene, "/objects/0/layer",
     "unknown layer 'Enemies'"},
    {"MissingName", {}, R"([{ "active": true }])", kScene, "/objects/0", "missing key 'name'"},
    {"NameWithASlash", {}, R"([{ "name": "a/b" }])", kScene, "/objects/0/name", "cannot be an object name"},
    {"RotationNotAVector", {}, R"([{ "name": "A", "transform": { "rotation": 90 } }])", kScene,
     "/objects/0/transform/rotation", "expected an array of 3 numbers, got the integer 90"},
    {"KeyGivenTwice", {},
     R"([{ "name": "A" }, { "name": "B", "components": [{ "type": "Probe", "fields": { "count": 1, "count": 2 } }] }])",
     kScene, "/objects/1/components/0/fields/count", "key 'count' is given twice in this object"},
    {"NotJson", {{kScene, R"({ "objects": [ })"}}, "", kScene, "", "not valid JSON"},
    {"OverrideOfAMissingPart", {{"templates/T.json", kTemplateT}},
     R"([{ "template": "T", "overrides": [{ "object": "Body/Gun", "active": false }] }])", kScene,
     "/objects/0/overrides/0/object", "no object 'Body/Gun' from '/T': nothing named 'Gun' under '/T/Body'"},
    {"OverrideByAbsolutePath", {{"templates/T.json", kTemplateT}},
     R"([{ "template": "T", "overrides": [{ "object": "/T/Body", "active": false }] }])", kScene,
     "/objects/0/overrides/0/object", "relative path"},
    {"OverridesWithoutATemplate", {}, R"([{ "name": "A", "overrides": [] }])", kScene, "/objects/0/overrides",
     "overrides belong to template instances"},
    {"ComponentOverriddenTwice", {{"templates/T.json", kTemplateT}},
     R"([{ "template": "T", "overrides": [{ "component": "Probe", "fields": { "count": 1 } },
                                          { "component": "Probe", "fields": { "count": 2 } }] }])",
     kScene, "/objects/0/overrides/1/component", "already set in this file"},
    {"FieldsWithoutAComponent", {{"templates/T.json", kTemplateT}},
     R"([{ "template": "T", "overrides": [{ "object": "Body", "fields": { "count": 1 } }] }])", kScene,
     "/objects/0/overrides/0/fields", "'fields' needs a \"component\""},
    {"SwapForAnUnknownClass", {{"templates/T.json", kTemplateT}},
     R"([{ "template": "T", "overrides": [{ "component": "Probe", "as": "Becon" }] }])", kScene,
     "/objects/0/overrides/0/as", "unknown component type 'Becon'"},
    {"SwapForAClassNotDerivedFromIt",
     {{"templates/T.json", R"({ "name": "T", "components": [{ "type": "Beacon" }] })"}},
     R"([{ "template": "T", "overrides": [{ "component": "Beacon", "as": "Probe" }] }])", kScene,
     "/objects/0/overrides/0/as", "'/T': Probe is not a registered subclass of Beacon"},
    {"SwapForAnAbstractBase", {{"templates/T.json", kTemplateT}},
     R"([{ "template": "T", "overrides": [{ "component": "Probe", "as": "Component" }] }])", kScene,
     "/objects/0/overrides/0/as", "Component is not a registered subclass of Probe"},
    {"SwapWithoutAComponent", {{"templates/T.json", kTemplateT}},
     R"([{ "template": "T", "overrides": [{ "object": "Body", "as": "Beacon" }] }])", kScene,
     "/objects/0/overrides/0/as", "'as' needs a \"component\""},
    {"SwapOfAComponentAlreadySet", {{"templates/T.json", kTemplateT}},
     R"([{ "template": "T", "overrides": [{ "component": "Probe", "fields": { "count": 1 } },
                                          { "component": "Probe", "as": "Beacon" }] }])",
     kScene, "/objects/0/overrides/1/component", "already set in this file"},
    {"OverrideAddsAnUnknownComponentType", {{"templates/T.json", kTemplateT}},
     R"([{ "template": "T", "overrides": [{ "object": "Body", "components": [{ "type": "Prboe" }] }] }])", kScene,
     "/objects/0/overrides/0/components/0/type", "unknown component type 'Prboe'"},
    {"OverrideAddsAnAbstractComponent", {{"templates/T.json", kTemplateT}},
     R"([{ "template": "T", "overrides": [{ "components": [{ "type": "Component" }] }] }])", kScene,
     "/objects/0/overrides/0/components/0/type", "abstract class"},
    {"OverrideAddsAComponentWithAnUnknownField",
     {{"templates/T.json", kTemplateT},
      {"templates/V.json", R"({ "template": "T", "name": "V",
         "overrides": [{ "object": "Body", "components": [{ "type": "Beacon", "fields": { "rnage": 2 } }] }] })"}},
     R"([{ "template": "V" }])", "templates/V.json", "/overrides/0/components/0/fields/rnage",
     "Beacon has no field 'rnage'"},
    {"OverrideAddsAComponentWithAMissingReference", {{"templates/T.json", kTemplateT}},
     R"([{ "template": "T", "overrides": [{ "object": "Body", "components": [
         { "type": "Probe", "fields": { "target": "../Arm" } }] }] }])", kScene,
     "/objects/0/overrides/0/components/0/fields/target", "nothing named 'Arm' under '/T'"},
    {"OverrideComponentsNotAList", {{"templates/T.json", kTemplateT}},
     R"([{ "template": "T", "overrides": [{ "object": "Body", "components": { "type": "Probe" } }] }])", kScene,
     "/objects/0/overrides/0/components", "components must be a JSON array"},
    {"OverrideAddsComponentsToAMissingPart", {{"templates/T.json", kTemplateT}},
     R"([{ "template": "T", "overrides": [{ "object": "Arm", "components": [{ "type": "Prboe" }] }] }])", kScene,
     "/objects/0/overrides/0/object", "nothing named 'Arm' under '/T'"},
};

// Holds no state; it only ties the rows to the test, so that each row runs and fails on its own.
class BrokenContent : public ::testing::TestWithParam<BrokenCase> {};

// Builds the Test scene from the row's files and compares the one error that results. The kit is
// made inside the test, so files set for one row can't reach the next.
TEST_P(BrokenContent, ReportsExactlyItsError) {
  const BrokenCase& c = GetParam();
  ContentKit kit;
  // Objects go in first, so a row that gave both these and its own scene file would end up with
  // the file. An empty string must be skipped, or the scene would be overwritten with text that
  // has no array in it.
  if (!c.objects.empty()) kit.SetScene("Test", c.objects);
  for (const auto& [file, text] : c.files) kit.Set(file, text);
  Diagnostics errors;
  // The scene itself isn't examined. It is declared after the kit and so destroyed before it,
  // which matters because it was built on the kit's engine.
  auto scene = kit.Build("Test", errors);

  // This must stop the test on a mismatch, since the next line reads the first error and there may
  // be none. The dump lists what was reported, so a cascade can be read from the failure.
  ASSERT_EQ(errors.Count(), 1u) << "errors:" << Dump(errors);
  const ContentError& e = errors.Errors()[0];
  EXPECT_EQ(e.file, c.file);
  EXPECT_EQ(e.jsonPath, c.jsonPath);
  // The full reason is printed on failure, because the check alone would only say that the
  // fragment wasn't found.
  EXPECT_NE(e.reason.find(c.reason), std::string::npos) << "reason: " << e.reason;
}

// Names each test after its row instead of a number, so one can be picked by a filter such as
// Content/BrokenContent.ReportsExactlyItsError/UnknownField.
INSTANTIATE_TEST_SUITE_P(Content, BrokenContent, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BrokenCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace trifront::testing

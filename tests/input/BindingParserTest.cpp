/*
 * Checks how the JSON of the input section becomes bindings, and where errors are reported when it
 * cannot. One test reads the shipped config through a content source, while the others hand a
 * section straight to the parser through Parse. InputSection fills in the required actions for
 * those, so that a case fails only for the mistake it contains; the last test leaves that step out
 * on purpose. Errors are compared by JSON Pointer and by a part of their reason.
 */
#include "input/InputFixture.h"

#include "platform/content/Diagnostics.h"
#include "platform/content/FolderSource.h"
#include "platform/content/JsonReader.h"
#include "platform/input/ActionNames.h"
#include "platform/input/BindingParser.h"
#include "platform/input/InputEvent.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace trifront::testing {
namespace {

using input::ActionKind;
using input::Binding;

// The section is passed without its enclosing document, so the cursor is moved to "input" by hand.
// Error paths then read as they would for a whole config, for example /input/actions/Fire.
bool Parse(const nlohmann::json& section, Diagnostics& errors, input::InputBindings& out) {
  JsonReader reader(errors, "config.json");
  const JsonCursor top;
  const JsonCursor at = top.Key("input");
  return input::ParseBindings(section, reader, at, out);
}

TEST(BindingParser, TheGamesConfigHasEveryActionItNeeds) {
  Diagnostics errors;
  input::InputBindings bindings;
  EXPECT_TRUE(input::ReadBindings(FolderSource(TRIFRONT_SOURCE_DIR "/content"), errors, bindings));
  // Lists each error as its own failure, so a broken config shows all its mistakes in one run.
  for (const ContentError& e : errors.Errors()) ADD_FAILURE() << e.Format();
  for (std::string_view name : input::actions::kRequired) EXPECT_NE(bindings.Find(name), nullptr) << name;
  const input::ActionSpec* back = bindings.Find(input::actions::kBack);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->bindings.size(), 3u) << "Escape, AC Back and pad B";
}

TEST(BindingParser, ReadsEveryKindOfBinding) {
  Diagnostics errors;
  input::InputBindings out;
  // The JSON covers a chord, a mouse button, a pad button, half a pad axis, an on-screen control,
  // and the vector and delta types. A stickSpeed of 0 must be accepted.
  ASSERT_TRUE(Parse(InputSection(nlohmann::json::parse(R"({
    "Fire": { "bindings": ["Key Ctrl+Alt+F", "Mouse Right", "Pad RightShoulder", "Pad LeftY-", "Touch Fire"], "pressPoint": 0.8 },
    "Move": { "type": "vector", "left": ["Key A"], "bindings": ["Stick Left"] },
    "Look": { "type": "delta", "bindings": ["Mouse Motion", "Stick Right"], "stickSpeed": 0 }
  })")), errors, out));
  const input::ActionSpec* fire = out.Find("Fire");
  ASSERT_NE(fire, nullptr);
  ASSERT_EQ(fire->bindings.size(), 5u);
  // The chord is split: Ctrl and Alt become modifier bits and only the key remains as the name, in
  // lower case.
  EXPECT_EQ(fire->bindings[0].name, "f");
  EXPECT_EQ(fire->bindings[0].modifiers, input::InputEvent::kCtrl | input::InputEvent::kAlt);
  EXPECT_EQ(fire->bindings[1].code, static_cast<int>(input::MouseControl::Right));
  EXPECT_EQ(fire->bindings[2].device, Binding::Device::PadButton);
  EXPECT_EQ(fire->bindings[3].device, Binding::Device::PadAxis);
  // The minus at the end of LeftY- is taken off the axis name and kept as the sign, so only that
  // half of the axis counts.
  EXPECT_EQ(fire->bindings[3].sign, -1);
  EXPECT_EQ(fire->bindings[4].name, "Fire");
  EXPECT_FLOAT_EQ(fire->pressPoint, 0.8f);
  const input::ActionSpec* move = out.Find("Move");
  ASSERT_NE(move, nullptr);
  EXPECT_EQ(move->kind, ActionKind::Vector);
  // The "left" list and the plain bindings end up in one list with the directional keys first. Key
  // A therefore comes at 0 with direction (-1, 0), and the stick follows it.
  ASSERT_EQ(move->bindings.size(), 2u);
  EXPECT_EQ(move->bindings[0].direction, Vec2(-1, 0));
  EXPECT_EQ(out.Find("Look")->kind, ActionKind::Delta);
}

struct BadCase {
  const char* actions;  // merged into the platform's own
  const char* path;     // JSON Pointer of the error
  const char* reason;   // part of its reason
};

// GoogleTest looks this up by the type's namespace to print a parameter, so it has to stay beside
// BadCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.path << ": " << c.reason; }

class BadBindings : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadBindings, AreReportedWithTheirPlace) {
  const BadCase& c = GetParam();
  Diagnostics errors;
  input::InputBindings out;
  EXPECT_FALSE(Parse(InputSection(nlohmann::json::parse(c.actions)), errors, out));
  bool found = false;
  for (const ContentError& e : errors.Errors()) {
    // The path must match exactly and the reason only in part. Any one of the reported errors may
    // match, so a mistake that causes further errors still passes.
    found = found || (e.jsonPath == c.path && e.reason.find(c.reason) != std::string::npos);
  }
  EXPECT_TRUE(found) << "wanted " << c.path << ": ..." << c.reason << "...; got "
                     << (errors.Errors().empty() ? "nothing" : errors.Errors()[0].Format());
}

// The range cases pin down which end is open: a dead zone may be 0 but not 1, a press point may be
// 1 but not 0. In the last case the control Pad is claimed by Fire first, so the error falls on
// Move, the second action to bind it.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadBindings,
    ::testing::Values(
        BadCase{R"({"Fire": {"bindings": ["Key Fier"]}})", "/input/actions/Fire/bindings/0", "'Fier' is not a key name"},
        BadCase{R"({"Fire": {"bindings": ["Keyboard F"]}})", "/input/actions/Fire/bindings/0", "unknown input device 'Keyboard'"},
        BadCase{R"({"Fire": {"bindings": ["Key"]}})", "/input/actions/Fire/bindings/0", "is not a binding"},
        BadCase{R"({"Fire": {"bindings": ["Pad Z"]}})", "/input/actions/Fire/bindings/0", "unknown pad button or axis 'Z'"},
        BadCase{R"({"Fire": {"bindings": ["Mouse Wheel"]}})", "/input/actions/Fire/bindings/0", "unknown mouse control"},
        BadCase{R"({"Fire": {"bindings": ["Stick Left"]}})", "/input/actions/Fire/bindings/0", "cannot drive a button action"},
        BadCase{R"({"Fire": {"bindings": ["Mouse Motion"]}})", "/input/actions/Fire/bindings/0", "cannot drive a button action"},
        BadCase{R"({"Move": {"type": "vector", "bindings": ["Key W"]}})", "/input/actions/Move/bindings/0", "cannot drive a vector action"},
        BadCase{R"({"Move": {"type": "vector", "up": ["Stick Left"], "bindings": []}})", "/input/actions/Move/up/0", "only keys, mouse buttons and pad buttons"},
        BadCase{R"({"Lean": {"type": "axis", "bindings": ["Touch Lean"]}})", "/input/actions/Lean/bindings/0", "cannot drive a axis action"},
        BadCase{R"({"Fire": {"type": "trigger", "bindings": []}})", "/input/actions/Fire/type", "unknown action type 'trigger'"},
        BadCase{R"({"Fire": {"bindings": [], "deadZone": 0.1}})", "/input/actions/Fire/deadZone", "unknown key 'deadZone'"},
        BadCase{R"({"Fire": {"bindings": []}, "Move": {"type": "vector", "bindings": [], "deadZone": 1}})", "/input/actions/Move/deadZone", "outside [0, 1)"},
        BadCase{R"({"Fire": {"bindings": [], "pressPoint": 0}})", "/input/actions/Fire/pressPoint", "outside (0, 1]"},
        BadCase{R"({"Fire": {}})", "/input/actions/Fire", "missing key 'bindings'"},
        BadCase{R"({"Fire": {"bindings": "Key F"}})", "/input/actions/Fire/bindings", "a list of bindings must be a JSON array"},
        BadCase{R"({"Fire": {"bindings": ["Touch Pad"]}, "Move": {"type": "vector", "bindings": ["Touch Pad"]}})",
                "/input/actions/Move/bindings/0", "on-screen control 'Pad' already drives a button action"}));

TEST(BindingParser, ThePlatformsOwnActionsAreRequired) {
  Diagnostics errors;
  input::InputBindings out;
  // Skips InputSection, which would add the required actions and hide the error. The path is that
  // of the actions object, since an absent action has no place of its own.
  EXPECT_FALSE(Parse(nlohmann::json::parse(R"({"actions": {}})"), errors, out));
  ASSERT_FALSE(errors.Errors().empty());
  EXPECT_EQ(errors.Errors()[0].jsonPath, "/input/actions");
  EXPECT_NE(errors.Errors()[0].reason.find("missing action 'Back'"), std::string::npos);
}

}  // namespace
}  // namespace trifront::testing

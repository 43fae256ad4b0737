/*
 * Builds small screens with known layout faults and checks the messages that the audit returns,
 * along with sound screens that must return none. Widgets go under a fresh root, then the audit
 * runs over the whole UI system and its messages are searched for an expected phrase. Positions
 * are offsets from the parent's centre in canvas units, with y upwards, on a 1920 by 1080 canvas.
 */
#include "ui/UiFixture.h"

#include "platform/ui/Button.h"
#include "platform/ui/LayoutAudit.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <functional>

namespace trifront::testing {
namespace {

using ui::LayoutAudit;

class LayoutAuditTest : public UiFixture {
 public:
  // Where widgets go unless told otherwise: a full-screen group, one per case.
  SceneObject* root = nullptr;
  // Hides the previous case's widgets and clears its insets, so that faults from one case cannot
  // leak into the next. The name "Case" is part of the paths that the expected messages spell out.
  void NewRoot() {
    if (root) root->SetActive(false);
    ui->SetSafeAreaInsets({});
    root = &Widget("Case", {0, 0}, {1920, 1080}, nullptr, false);
  }
  LayoutAuditTest() { NewRoot(); }

  SceneObject& Control(const std::string& name, Vec2 position, Vec2 size, SceneObject* parent = nullptr) {
    SceneObject& b = Widget(name, position, size, parent ? parent : root);
    b.AddComponent<ui::Button>();
    return b;
  }
  // The text is centred and may overflow its rectangle, which is what lets a case make words run
  // past a small box. It takes no pointer hits, so it does not block a button beneath it.
  SceneObject& Label(const std::string& name, Vec2 position, Vec2 size, const std::string& words,
                     SceneObject* parent = nullptr) {
    SceneObject& l = Widget(name, position, size, parent ? parent : root, false);
    auto& t = l.AddComponent<ui::Text>();
    t.text = words;
    t.fontSize = 40;
    t.raycastTarget = false;
    t.horizontalOverflow = ui::HorizontalWrapMode::Overflow;
    t.alignment = ui::TextAnchor::MiddleCenter;
    return l;
  }
  // A substring match, so an expected phrase can start at the widget's own name and leave out the
  // path in front of it.
  static bool Mentions(const std::vector<std::string>& faults, const std::string& words) {
    return std::any_of(faults.begin(), faults.end(), [&](const std::string& f) { return f.find(words) != std::string::npos; });
  }
};

TEST_F(LayoutAuditTest, ASoundScreenHasNoFaults) {
  Control("Play", {0, 0}, {400, 120});
  Control("Quit", {0, -200}, {400, 120});
  // This box reaches down to y 250 while the Caption control reaches up to 260. No fault is
  // expected, because the words themselves, centred at 300, stay clear of it.
  Label("Title", {0, 300}, {800, 100}, "Trifront");
  SceneObject& caption = Control("Caption", {0, 200}, {400, 120});
  Label("Label", {0, 0}, {400, 120}, "Shop", &caption);
  EXPECT_EQ(LayoutAudit::Run(*ui), std::vector<std::string>{});
}

TEST_F(LayoutAuditTest, FindsEachKindOfFault) {
  // The builders receive the fixture as an argument because the lambdas in the table capture
  // nothing.
  struct Case {
    const char* fault;
    std::function<void(LayoutAuditTest&)> build;
  };
  // Off spans x 700 to 1100 from the centre, past the screen edge at 960. Notched covers screen x
  // 0 to 200, on the screen but inside the 150 pixel left inset. A and B share a 300 by 60 patch.
  // Wide needs its letters to average only 16 units to fill 1920.
  const Case cases[] = {
      {"Off: control off the screen", [](LayoutAuditTest& t) { t.Control("Off", {900, 0}, {400, 120}); }},
      {"Notched: control outside the safe area",
       [](LayoutAuditTest& t) {
         // Has to be set here, after NewRoot has cleared the insets.
         t.ui->SetSafeAreaInsets({150, 0, 0, 0});
         t.Control("Notched", {-860, 0}, {200, 120});
       }},
      {"A: control overlaps Canvas/Case/B",
       [](LayoutAuditTest& t) {
         t.Control("A", {0, 0}, {400, 120});
         t.Control("B", {100, 60}, {400, 120});
       }},
      {"Wide: text runs off the screen",
       [](LayoutAuditTest& t) { t.Label("Wide", {0, 0}, {100, 60}, std::string(120, 'W')); }},
      {"Long: text spills out of its control",
       [](LayoutAuditTest& t) {
         SceneObject& b = t.Control("Short", {0, 0}, {120, 120});
         t.Label("Long", {0, 0}, {120, 120}, "A long caption", &b);
       }},
      {"Name: text runs into the control Canvas/Case/Coin",
       [](LayoutAuditTest& t) {
         t.Label("Name", {0, 0}, {600, 60}, "Guest_1234 and more");
         t.Control("Coin", {100, 0}, {60, 60});
       }},
      {"Done: control partly covered by Canvas/Case/Hint",
       [](LayoutAuditTest& t) {
         t.Control("Done", {0, 0}, {400, 120});
         t.Widget("Hint", {0, -80}, {1200, 100}, t.root);  // an opaque plate over its lower half
       }},
      {"One: text runs into Canvas/Case/Two",
       [](LayoutAuditTest& t) {
         t.Label("One", {0, 0}, {600, 60}, "Campaign");
         t.Label("Two", {40, 10}, {600, 60}, "Deathmatch");
       }},
  };
  for (const Case& c : cases) {
    NewRoot();
    c.build(*this);
    const auto faults = LayoutAudit::Run(*ui);
    EXPECT_TRUE(Mentions(faults, c.fault)) << c.fault << " not among " << ::testing::PrintToString(faults);
  }
}

TEST_F(LayoutAuditTest, OnAPhoneLabelsUnderTwelveSpAreFaults) {
  ui->SetScreenSize({960, 540});  // canvas scale 1/2: a 40-unit label is 20 px high
  Label("Small", {0, 0}, {600, 60}, "Fine print");
  // The second argument is the number of pixels per sp: 20 / 1.5 is 13.3 sp and passes, while 20 /
  // 2 is 10 sp and falls under the limit of 12.
  EXPECT_EQ(LayoutAudit::Run(*ui, 1.5f), std::vector<std::string>{});
  const auto faults = LayoutAudit::Run(*ui, 2);
  EXPECT_TRUE(Mentions(faults, "Small: text 10.0 sp high, under 12")) << ::testing::PrintToString(faults);
}

TEST_F(LayoutAuditTest, ContrastRatiosFollowTheLuminanceFormula) {
  // White on black gives (1 + 0.05) / (0 + 0.05) = 21, the largest ratio there is; equal colours
  // give 1, the smallest.
  EXPECT_NEAR(LayoutAudit::Contrast({1, 1, 1, 1}, {0, 0, 0, 1}), 21, 0.01f);
  EXPECT_NEAR(LayoutAudit::Contrast({1, 1, 1, 1}, {1, 1, 1, 1}), 1, 0.01f);
  EXPECT_NEAR(LayoutAudit::Contrast({1, 1, 1, 1}, {240 / 255.0f, 144 / 255.0f, 30 / 255.0f, 1}), 2.4f, 0.05f);
}

TEST_F(LayoutAuditTest, ALabelMustStandOutFromItsPlateMoreWhenItIsSmall) {
  struct Case {
    int fontSize;
    Color plate;
    bool fault;
  };
  // White on a light orange (2.4:1), a deep orange (4.6:1) and one between (3.6:1); 40
  // units is large on a desktop screen, 20 is not.
  const Color light{240 / 255.0f, 144 / 255.0f, 30 / 255.0f, 1}, mid{214 / 255.0f, 110 / 255.0f, 10 / 255.0f, 1},
      deep{194 / 255.0f, 86 / 255.0f, 10 / 255.0f, 1};
  // The middle plate appears at both sizes: 3.6:1 is enough at 40 units but not at 20. The four
  // cases pin the large-text limit between 2.4 and 3.6, and the small-text limit between 3.6 and
  // 4.6.
  for (const Case& c : {Case{40, light, true}, Case{40, mid, false}, Case{20, mid, true}, Case{20, deep, false}}) {
    NewRoot();
    SceneObject& button = Control("Button", {0, 0}, {600, 120});
    button.GetComponent<ui::Image>()->color = c.plate;
    auto& caption = *Label("Caption", {0, 0}, {600, 120}, "Play", &button).GetComponent<ui::Text>();
    caption.fontSize = c.fontSize;
    caption.color = {1, 1, 1, 1};
    const auto faults = LayoutAudit::Run(*ui);
    EXPECT_EQ(Mentions(faults, "Caption: text contrast"), c.fault) << c.fontSize << ": " << ::testing::PrintToString(faults);
  }
}

// Both widgets would be faults on their own; being hidden under a later, opaque widget is what
// excuses them.
TEST_F(LayoutAuditTest, WhatAPanelOnTopCoversIsNotChecked) {
  Control("Off", {900, 0}, {400, 120});
  Label("Wide", {0, 300}, {100, 60}, std::string(120, 'W'));
  Widget("Cover", {0, 0}, {1920, 1080}, root);  // an opaque panel drawn after them
  EXPECT_EQ(LayoutAudit::Run(*ui), std::vector<std::string>{});
}

TEST_F(LayoutAuditTest, WhatADimmedPanelOnTopHoldsIsNotCheckedAgainstWhatLiesBelow) {
  Label("Name", {0, 0}, {600, 60}, "Guest_1234 and more");
  SceneObject& dim = Widget("Dim", {0, 0}, {1920, 1080}, root);
  // At half opacity the label below still shows through, so the panel does not hide it as an
  // opaque cover would. Close lies across that label's words, yet belongs to the layer above and
  // must not be compared with it.
  dim.GetComponent<ui::Image>()->color = {0, 0, 0, 0.5f};
  Control("Close", {100, 0}, {60, 60}, &dim);
  Label("Caption", {0, 200}, {600, 60}, "Settings", &dim);
  EXPECT_EQ(LayoutAudit::Run(*ui), std::vector<std::string>{});
}

TEST_F(LayoutAuditTest, AControlThatCannotBePressedIsNotAControl) {
  SceneObject& off = Control("Off", {900, 0}, {400, 120});
  // The same place is a fault for a working button, so only this flag accounts for the empty
  // result.
  off.GetComponent<ui::Button>()->interactable = false;
  EXPECT_EQ(LayoutAudit::Run(*ui), std::vector<std::string>{});
}

}  // namespace
}  // namespace trifront::testing

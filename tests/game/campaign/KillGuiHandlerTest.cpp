// The kill feed's three lines.

#include "game/GameTest.h"
#include "game/campaign/KillGuiHandler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

namespace trifront::testing {
namespace {

// Builds a kill feed by hand in a scene of its own, with hidden lines and two gun icons, and calls
// it directly to see which line each kill takes. No match runs, so a line disappears only when a
// test hides it.
class KillGuiHandlerTest : public GameTest {
 protected:
  Handle<KillGuiHandler> feed;

  KillGuiHandlerTest() {
    Scene("Match", [this](trifront::Scene& s) {
      SceneObject& o = s.CreateObject("KillFeed");
      auto& f = o.AddComponent<KillGuiHandler>();
      // The four lists are parallel: entry k of each belongs to line k, so they must be filled
      // together.
      for (size_t k = 0; k < KillGuiHandler::kLines; ++k) {
        SceneObject& line = s.CreateObject("Line" + std::to_string(k), &o);
        line.SetActive(false);
        f.killHolder.push_back(&line);
        f.killBy.push_back(&s.CreateObject("By", &line).AddComponent<ui::Text>());
        f.killPerson.push_back(&s.CreateObject("Person", &line).AddComponent<ui::Text>());
        f.gunsVectorImage.push_back(&s.CreateObject("Gun", &line).AddComponent<ui::Image>());
      }
      f.gunsVector = {{"rifle"}, {"shotgun"}};
      feed = &f;
    });
    EXPECT_TRUE(engine.LoadSceneNow("Match"));
    Frames();
  }
};

TEST_F(KillGuiHandlerTest, FourKillsInQuickSuccessionFillTheThreeLinesThenOverwriteTheFirst) {
  for (const char* victim : {"A", "B", "C", "D"}) feed->ShowKIllSlide("You", victim, 0);
  EXPECT_EQ(feed->killPerson[0]->text, "D");
  EXPECT_EQ(feed->killPerson[1]->text, "B");
  EXPECT_EQ(feed->killPerson[2]->text, "C");
  for (size_t k = 0; k < KillGuiHandler::kLines; ++k) {
    EXPECT_TRUE(feed->killHolder[k]->ActiveSelf());
    EXPECT_EQ(feed->killBy[k]->text, "You");
    const SpriteRef& icon = feed->gunsVectorImage[k]->sprite;
    // Either icon is accepted, so the test does not fix which one a gun number brings up.
    EXPECT_TRUE(icon == SpriteRef{"rifle"} || icon == SpriteRef{"shotgun"});
  }
}

TEST_F(KillGuiHandlerTest, AHiddenLineIsTakenFirst) {
  for (const char* victim : {"A", "B", "C"}) feed->ShowKIllSlide("You", victim, 0);
  feed->killHolder[1]->SetActive(false);  // the line's own timer hid it
  feed->ShowKIllSlide("Bot", "E", 2);
  EXPECT_EQ(feed->killPerson[1]->text, "E");
  EXPECT_EQ(feed->killPerson[0]->text, "A");
}

}  // namespace
}  // namespace trifront::testing

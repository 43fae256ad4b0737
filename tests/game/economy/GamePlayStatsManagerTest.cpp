/*
 * Tests a cash label that counts up after AddCash in steps of 10, one every 80 ms, with a coin
 * sound for each. The count works on the label's own text, so the tests put a number there, or
 * something that is none, and read the result back.
 */
#include "game/GameTest.h"
#include "game/economy/GamePlayStatsManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Log.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

namespace trifront::testing {
namespace {

class GamePlayStatsManagerTest : public GameTest {
 protected:
  GamePlayStatsManager* stats = nullptr;
  ui::Text* label = nullptr;
  AudioSource* source = nullptr;

  GamePlayStatsManagerTest() {
    engine.AddSystem(std::make_unique<AudioSystem>(engine, true));
    SceneObject& o = Make("Stats");
    source = &o.AddComponent<AudioSource>();
    source->playOnAwake = false;
    label = &Make("Cash").AddComponent<ui::Text>();
    label->text = "40";
    stats = &o.AddComponent<GamePlayStatsManager>();
    stats->cashText = label;
    stats->source = source;
    stats->coins = {ClipRef{"coin"}};
    // Lets the component start, so that Instance is set before a test looks at it.
    Frames();
  }
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
};

TEST_F(GamePlayStatsManagerTest, CountsInStepsOfTenEveryEightyMillisecondsWithACoinEach) {
  EXPECT_EQ(GamePlayStatsManager::Instance.Get(), stats);
  stats->AddCash(25);
  // Six frames: past the first step at 80 ms but short of the second at 160 ms.
  Seconds(0.1);
  EXPECT_EQ(label->text, "50");
  EXPECT_EQ(source->VoiceCount(), 1);
  Seconds(0.4);
  EXPECT_EQ(label->text, "70") << "25 is shown as three steps of 10";
}

TEST_F(GamePlayStatsManagerTest, NothingForZeroOrLessAndAStepStopsOnALabelThatIsNoNumber) {
  stats->AddCash(0);
  stats->AddCash(-30);
  Seconds(0.5);
  EXPECT_EQ(label->text, "40");
  EXPECT_EQ(source->VoiceCount(), 0);
  label->text = "1,000";
  LogCapture log;
  stats->AddCash(100);
  Seconds(1);
  EXPECT_EQ(label->text, "1,000");
  // An amount of 100 would be ten steps, so a single error shows the count ends at the first one.
  EXPECT_EQ(log.ErrorCount(), 1u);
}

}  // namespace
}  // namespace trifront::testing

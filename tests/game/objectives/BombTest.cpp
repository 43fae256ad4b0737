// Bombs in a mission: the plant spot's button and bar, one or two bombs with their icons,
// the detonation and how it meets the mission's victory.

#include "game/objectives/BombAdjuster.h"
#include "game/objectives/BombIconHolderScript.h"
#include "game/objectives/BombTriggerScript.h"
#include "game/objectives/ObjectivesFixture.h"

namespace trifront::testing {
namespace {

// The places lie far enough apart that a player standing at one of them is outside the other
// volumes.
constexpr Vec3 kSpotA{0, 0, 0}, kSpotB{10, 0, 0}, kDetonation{0, 0, 10}, kAway{0, 0, -20};

// A mission with one or two plant spots and one detonation spot. The scene is built by dress when
// the mission starts, not in the constructor, so a test must set twoBombs, bombInSpot or soldiers
// before it calls Begin.
class BombTest : public ObjectivesTest {
 protected:
  bool twoBombs = false;
  bool bombInSpot = false;
  ObjectHandle spotA, spotB, ui, bar, bombA, bombB, detonation, button, blast, icons[2];

  BombTest() {
    bombs = 1;
    dress = [this](trifront::Scene& s, SceneObject& level) {
      SceneObject& strip = s.CreateObject("BombHolder");
      strip.SetTag(BombIconHolderScript::kTag);
      auto& holder = strip.AddComponent<BombIconHolderScript>();
      for (auto& icon : icons) {
        icon = &Hidden(s, "Icon", &strip);
        holder.bombIcons.push_back(icon);
      }
      // The list has a single entry, for the first level. Any later level has none, which the icon
      // strip's test relies on.
      holder.bombPlantationInLevel = {twoBombs ? 2 : 1};

      ui = &Hidden(s, "PlantUi");
      SceneObject& frame = s.CreateObject("Frame", ui.Get());
      // Only the image is switched off and the object stays active, because the bar is its child.
      // FrameShown therefore asks the image, not the object.
      frame.AddComponent<ui::Image>().SetEnabled(false);
      bar = &s.CreateObject("Bar", &frame);
      auto& fill = bar->AddComponent<ui::Image>();
      fill.type = ui::ImageType::Filled;
      fill.fillAmount = 0;

      detonation = &Volume(s, "Detonation", level, kDetonation);
      // Off until the last bomb is planted, so its button can't be offered before then.
      detonation->SetActive(false);
      auto& trigger = detonation->AddComponent<BombTriggerScript>();
      button = &Hidden(s, "DetonateButton");
      trigger.bombTriggerUI = button;
      blast = &Hidden(s, "Blast", detonation.Get());
      trigger.bombExplosionParticle = blast;
      trigger.missionCompleteScreen = complete;

      auto spot = [&](const char* name, const Vec3& where, ObjectHandle& bomb) -> SceneObject& {
        SceneObject& o = Volume(s, name, level, where);
        // Normally the bomb hangs under the level, so that it outlives the spot that removes
        // itself after planting.
        bomb = &Hidden(s, "Bomb", bombInSpot ? &o : &level);
        auto& b = o.AddComponent<BombAdjuster>();
        b.level_UI = ui;
        b.bombPlacingBar = bar->GetComponent<ui::Image>();
        b.bomb = bomb;
        b.bombTriggerObject = detonation;
        b.isMultiBomb = twoBombs;
        b.levelHandler = level.GetComponent<LevelHandler>();
        return o;
      };
      // The spots come last because they are handed the button's panel, the bar and the detonation
      // spot made above.
      spotA = &spot("SpotA", kSpotA, bombA);
      if (twoBombs) spotB = &spot("SpotB", kSpotB, bombB);
    };
  }
  // The mission's bomb count has to match the number of spots before Start; with a count of 1, two
  // spots would not fit the objective.
  void Begin() {
    if (twoBombs) bombs = 2;
    Start();
  }

  float Fill() { return bar->GetComponent<ui::Image>()->fillAmount; }
  bool FrameShown() { return bar->Parent()->GetComponent<ui::Image>()->Enabled(); }
  BombAdjuster& Spot(const ObjectHandle& spot) { return *spot->GetComponent<BombAdjuster>(); }
  BombTriggerScript& Trigger() { return *detonation->GetComponent<BombTriggerScript>(); }
  // Holds the plant button until the spot is gone; the game seconds it took.
  double Plant(const ObjectHandle& spot, const Vec3& where) {
    Walk(where);
    BombAdjuster& b = Spot(spot);
    b.OnButtonDown();
    const double from = engine.GetTime().time;
    // The handle turns false once the spot's object is gone, which ends the loop. The limit of
    // 2000 frames keeps a spot that stays from hanging the test.
    for (int i = 0; i < 2000 && spot; ++i) Frames();
    return engine.GetTime().time - from;
  }
  void Detonate() {
    Walk(kDetonation);
    Trigger().OnBombTrigger(button.Get());
  }
};

TEST_F(BombTest, ThePlantButtonIsOfferedInsideTheSpotAndLettingGoEmptiesTheBar) {
  Begin();
  EXPECT_FALSE(ui->ActiveSelf());
  Walk(kSpotA);
  EXPECT_TRUE(ui->ActiveSelf());
  Spot(spotA).OnButtonDown();
  GameSeconds(2);
  const float halfway = Fill();
  EXPECT_GT(halfway, 0.1f);
  // With a full bar at 4.5 s, a hold of 2 s gives (2 / 4.5)² or about 0.2, well within both
  // limits.
  EXPECT_LT(halfway, 0.5f);  // the fill grows with the square of the hold
  EXPECT_TRUE(FrameShown());
  Spot(spotA).OnButtonUp();
  Frames();
  EXPECT_EQ(Fill(), 0);
  EXPECT_FALSE(FrameShown());
  Spot(spotA).OnButtonDown();
  GameSeconds(0.5);
  // A quarter of the earlier hold gives a sixteenth of its fill, about 0.012 against a limit near
  // 0.05. A bar that went on from the first press would be above it.
  EXPECT_LT(Fill(), halfway / 4);  // a new press starts again from empty
  Spot(spotA).OnButtonUp();
  Walk(kAway);
  EXPECT_FALSE(ui->ActiveSelf());
  EXPECT_TRUE(spotA);
  EXPECT_FALSE(detonation->ActiveSelf());
}

TEST(BombPlantTime, IsTheSameAtEveryFrameRate) {
  for (double fps : {20.0, 30.0, 60.0, 144.0}) {
    SCOPED_TRACE(fps);
    // A fixture made by hand inside a plain test, so that each frame rate gets its own engine and
    // mission. TestBody is pure virtual in the base and must be defined for the type to be
    // created.
    struct AtRate : BombTest {
      void TestBody() override {}
      double Seconds(double frameRate) {
        Begin();
        Walk(kSpotA);
        Spot(spotA).OnButtonDown();
        const double from = engine.GetTime().time;
        for (int i = 0; i < 5000 && spotA; ++i) engine.StepFrames(1, 1 / frameRate);
        return engine.GetTime().time - from;
      }
    } rate;
    const double held = rate.Seconds(fps);
    EXPECT_GE(held, 4.5 - 1e-3);
    // The hold may end late by one step of the bar and one frame, so the allowance shrinks as the
    // rate grows: a frame is 0.05 s at 20 fps and about 0.007 s at 144.
    EXPECT_LE(held, 4.5 + BombAdjuster::kStepSeconds + 1 / fps + 0.02);
  }
}

// A single bomb uses the second icon, index 1, and the first stays hidden throughout.
TEST_F(BombTest, OneBombShowsTheDetonationSpotAndHidesIconOneWhenPlanted) {
  Begin();
  EXPECT_FALSE(icons[0]->ActiveSelf());
  EXPECT_TRUE(icons[1]->ActiveSelf());
  Plant(spotA, kSpotA);
  Frames();
  EXPECT_FALSE(spotA);  // the spot removed itself
  EXPECT_TRUE(bombA->ActiveSelf());
  EXPECT_FALSE(ui->ActiveSelf());
  EXPECT_TRUE(detonation->ActiveSelf());
  EXPECT_FALSE(icons[1]->ActiveSelf());
  EXPECT_EQ(Placement().remainingBomb, 1);  // planted is not yet blown up
}

// Icons go out in order, index 0 with the first bomb and index 1 with the second, whichever the
// count in bombCounter has reached.
TEST_F(BombTest, TwoBombsShowTheDetonationSpotOnlyAfterTheSecond) {
  twoBombs = true;
  Begin();
  EXPECT_TRUE(icons[0]->ActiveSelf());
  EXPECT_TRUE(icons[1]->ActiveSelf());
  Plant(spotA, kSpotA);
  EXPECT_FALSE(detonation->ActiveSelf());
  EXPECT_FALSE(icons[0]->ActiveSelf());
  EXPECT_TRUE(icons[1]->ActiveSelf());
  EXPECT_EQ(Handler().bombCounter, 1);
  Plant(spotB, kSpotB);
  EXPECT_TRUE(detonation->ActiveSelf());
  EXPECT_FALSE(icons[1]->ActiveSelf());
  EXPECT_EQ(Handler().bombCounter, 2);
}

TEST_F(BombTest, DetonatingWithSoldiersLeftWaitsForTheLastKill) {
  Begin();
  Plant(spotA, kSpotA);
  Detonate();
  EXPECT_FALSE(button->ActiveSelf());
  EXPECT_TRUE(blast->ActiveSelf());
  EXPECT_EQ(Placement().remainingBomb, 0);
  EXPECT_TRUE(PlayerManager::Instance.Get()->temp);  // the ground shakes
  GameSeconds(0.4);
  EXPECT_FALSE(PlayerManager::Instance.Get()->temp);
  EXPECT_FALSE(detonation);  // nothing more to set off: the spot is gone
  // The wait shows that the blast alone doesn't complete the level while soldiers live; the kills
  // that follow do.
  GameSeconds(10);
  EXPECT_EQ(CompleteShown(), 0);
  KillAll();
  GameSeconds(10);
  EXPECT_TRUE(Placement().isOnce);
  EXPECT_EQ(CompleteShown(), 1);
}

// The last soldier dies in the very frame the bombs go off: the detonation's own showing and
// the victory sequence's both come, and the screen opens once.
TEST_F(BombTest, ABombGoingOffAsTheLastSoldierDiesCompletesOnce) {
  Begin();
  Plant(spotA, kSpotA);
  Walk(kDetonation);
  KillAll();
  // No frame runs between the kills and this call, which is what puts both into the same frame.
  Trigger().OnBombTrigger(button.Get());
  Walk(kDetonation + Vec3(0.5f, 0, 0));
  Trigger().OnBombTrigger(button.Get());  // a second tap before the button is gone
  GameSeconds(12);
  EXPECT_TRUE(Placement().isOnce);
  EXPECT_EQ(CompleteShown(), 1);
  EXPECT_TRUE(detonation);  // with no soldier left the spot stays for its screen
}

TEST_F(BombTest, ALevelWithNoSoldiersAndOneBombCompletesOnceTheGuardHasPassed) {
  soldiers = 0;
  Begin();
  // Planting takes about 4.5 s, longer than the guard, so the victory can come in the first frame
  // after the blast.
  Plant(spotA, kSpotA);
  Walk(kDetonation);
  Trigger().OnBombTrigger(button.Get());
  Frames();
  EXPECT_TRUE(Placement().isOnce);  // planting took past the 3-s guard
  GameSeconds(10);
  EXPECT_EQ(CompleteShown(), 1);
}

TEST_F(BombTest, ABlastBeforeTheGuardCompletesWhenTheGuardEnds) {
  soldiers = 0;
  Begin();
  // Switched on by hand to skip the planting, which would outlast the 3-s guard. The two waits
  // below, 2.5 s and then 1 s, fall on either side of its end.
  detonation->SetActive(true);
  Walk(kDetonation);
  EXPECT_TRUE(button->ActiveSelf());
  Trigger().OnBombTrigger(button.Get());
  EXPECT_FALSE(Placement().isOnce);
  GameSeconds(2.5);
  EXPECT_FALSE(Placement().isOnce);
  GameSeconds(1);
  EXPECT_TRUE(Placement().isOnce);
  GameSeconds(10);
  EXPECT_EQ(CompleteShown(), 1);
}

TEST_F(BombTest, APlayerKilledAfterTheBlastIsNotShownTheCompleteScreen) {
  soldiers = 0;
  Begin();
  Plant(spotA, kSpotA);
  Detonate();
  // Far more damage than a player survives, dealt after the blast, when the last objective is
  // already met and only the death can hold the screen back.
  player->GetComponent<fps::PlayerDamageHandler>()->Damage(100000);
  GameSeconds(8);
  EXPECT_EQ(CompleteShown(), 0);
}

TEST_F(BombTest, TheIconStripShowsNothingInDeathmatchAndReportsALevelWithoutEntry) {
  Begin();
  auto& strip = *engine.FindWithTag(BombIconHolderScript::kTag)->GetComponent<BombIconHolderScript>();
  // Begin has already shown an icon, and OnStart is about to run a second time. Clearing both
  // first means that an icon seen afterwards was shown by that run.
  for (auto& icon : icons) icon->SetActive(false);
  UserStatsHolder::Instance->selectedMode = 1;
  strip.OnStart();
  EXPECT_FALSE(icons[0]->ActiveSelf());
  EXPECT_FALSE(icons[1]->ActiveSelf());
  UserStatsHolder::Instance->selectedMode = 0;
  UserStatsHolder::Instance->selectedLevelID = 7;
  LogCapture capture;
  strip.OnStart();
  EXPECT_FALSE(icons[1]->ActiveSelf());
  EXPECT_TRUE(capture.ContainsError("bombPlantationInLevel has no entry for level 7"));
}

// The planted spot removes itself, and a bomb placed inside it would go with it.
TEST_F(BombTest, ABombInsideItsOwnSpotIsReported) {
  bombInSpot = true;
  // Capturing starts before Begin because the report is made while the mission starts, before
  // anything is planted.
  LogCapture capture;
  Begin();
  EXPECT_TRUE(capture.ContainsError("its bomb 'Levels/Level_1/SpotA/Bomb' is inside the spot"));
}

}  // namespace
}  // namespace trifront::testing

/*
 * Turns trigger and button events into one planting. The button handlers only set flags and play
 * sound; OnUpdate reads the flags and starts or stops the fill sequence, which calls
 * CompletePlanting when the bar is full. That step updates the level's counter, the icon strip and
 * the detonation spot, then deactivates this object, and OnDisable destroys it. After planted is
 * set, presses and new entries are ignored.
 */
#include "game/objectives/BombAdjuster.h"

#include "game/audio/GamePlaySoundHandler.h"
#include "game/campaign/LevelHandler.h"
#include "game/campaign/LevelPlacementManager.h"
#include "game/flow/SceneUi.h"
#include "game/objectives/BombIconHolderScript.h"
#include "game/objectives/BombTriggerScript.h"
#include "game/objectives/ObjectiveHud.h"
#include "game/objectives/ObjectiveScene.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"


namespace trifront {

TRIFRONT_REGISTER(BombAdjuster, Component) {
  TRIFRONT_FIELDS(level_UI, isButtonPress, isTap, bombPlacingBar, bomb, bombTriggerObject, enemiesOnBombPlant,
                  isMultiBomb, levelHandler, remBomb, bombIconHolder, plantSeconds);
  TRIFRONT_OPERATIONS(OnButtonDown, OnButtonUp);
}

void BombAdjuster::OnCreate() {
  // A copy taken once: CompletePlanting lowers this number, not the manager's own count.
  if (const LevelPlacementManager* manager = LevelPlacementManager::Find(GetEngine())) remBomb = manager->remainingBomb;
  if (!bombIconHolder) bombIconHolder = BombIconHolderScript::Find(GetEngine());
  // A spot placed from a template finds the HUD's pieces and its own level.
  if (const ObjectiveHud* hud = ObjectiveHud::Instance.Get()) {
    if (!level_UI) level_UI = hud->plantUi;
    if (!bombPlacingBar) bombPlacingBar = hud->plantBar;
  }
  if (!levelHandler) levelHandler = Object().GetComponentInParent<LevelHandler>();
  if (!bombTriggerObject) {
    if (const LevelHandler* level = levelHandler.Get()) {
      if (auto* detonation = level->GetComponentInChildren<BombTriggerScript>(true)) bombTriggerObject = &detonation->Object();
    }
  }
  // Only logged, not corrected: a bomb on or under this object would be deactivated and destroyed
  // along with it right after being shown.
  if (const SceneObject* b = bomb.Get(); b && (b == &Object() || b->IsChildOf(Object()))) {
    Log::Error("bomb spot '{}': its bomb '{}' is inside the spot, which removes itself once planted", Object().Path(),
               b->Path());
  }
  // Written as a negation so that NaN is caught along with zero and negatives; the fill divides by
  // this value.
  if (!(plantSeconds > 0)) {
    Log::Error("bomb spot '{}': plantSeconds {} is not above 0; using 4.5", Object().Path(), plantSeconds);
    plantSeconds = 4.5f;
  }
}

void BombAdjuster::OnTriggerEnter(Collider& other) {
  if (!IsPlayer(other) || planted) return;
  if (ObjectiveHud* hud = ObjectiveHud::Instance.Get()) hud->plantSpot = this;
  Show(level_UI, true);
}

void BombAdjuster::OnTriggerExit(Collider& other) {
  if (!IsPlayer(other)) return;
  Show(level_UI, false);
  // The hidden button may never report its release: walking out lets go of it.
  if (isButtonPress) OnButtonUp();
  ObjectiveHud* hud = ObjectiveHud::Instance.Get();
  // Cleared only while it still names this spot, so leaving one spot does not wipe the entry of
  // another the player has since walked into.
  if (hud && hud->plantSpot.Get() == this) hud->plantSpot = nullptr;
}

void BombAdjuster::OnButtonDown() {
  if (planted) return;
  isButtonPress = true;
  isTap = true;
  if (GamePlaySoundHandler* sound = GamePlaySoundHandler::Instance.Get()) sound->PlayPlantingSound();
}

void BombAdjuster::OnButtonUp() {
  isButtonPress = false;
  if (GamePlaySoundHandler* sound = GamePlaySoundHandler::Instance.Get()) sound->StopPlantingSound();
}

void BombAdjuster::OnUpdate() {
  // isTap outlives the release by one update, so the reset below runs once per press and an idle
  // spot does not keep writing to the bar.
  if (!isTap || planted) return;
  if (isButtonPress) {
    // A set filling means a sequence is already running; without the test every frame of the hold
    // would start another.
    if (!filling) filling = StartSequence(ManagingProgressBar(), "ManagingProgressBar");
    return;
  }
  isTap = false;
  StopSequence(filling);
  filling = {};
  SetBar(0, false);
}

void BombAdjuster::SetBar(float fill, bool frameShown) {
  ui::Image* bar = bombPlacingBar.Get();
  if (!bar) return;
  bar->fillAmount = fill;
  if (SceneObject* frame = bar->Object().Parent()) {
    if (auto* image = frame->GetComponent<ui::Image>()) image->SetEnabled(frameShown);
  }
}

Sequence BombAdjuster::ManagingProgressBar() {
  // One fill per hold, measured in game time held: the same hold plants at any frame rate.
  const double pressed = GetTime().time;
  for (;;) {
    co_await WaitSeconds(kStepSeconds);
    if (!isButtonPress) break;
    const float held = static_cast<float>(GetTime().time - pressed) / plantSeconds;
    // Squaring makes the bar start slowly: with plantSeconds at 4.5, 2.25 s held gives 0.5 * 0.5 =
    // 0.25, and 3.6 s gives 0.64. From 4.5 s on it is exactly 1, which the completion test relies
    // on.
    const float fill = held >= 1 ? 1.0f : held * held;
    SetBar(fill, true);
    if (fill >= 1) {
      // Cleared before completing because this sequence is about to end by itself and the id must
      // not outlast it.
      filling = {};
      CompletePlanting();
      co_return;
    }
  }
  filling = {};
}

void BombAdjuster::CompletePlanting() {
  // Set before the object is deactivated at the end, since OnDisable destroys the spot only if it
  // is planted.
  planted = true;
  Show(bomb, true);
  if (GamePlaySoundHandler* sound = GamePlaySoundHandler::Instance.Get()) sound->StopPlantingSound();
  if (enemiesOnBombPlant) Show(enemiesOnBombPlant, true);
  LevelHandler* level = levelHandler.Get();
  bool allPlanted = true;
  int icon = 1;
  // With two bombs, the first plant makes bombCounter 1, hides icon 0 and leaves the detonation
  // spot hidden; the second makes it 2, hides icon 1 and shows the spot. A single bomb, or a spot
  // without a level handler, goes straight to icon 1 and the detonation spot.
  if (isMultiBomb && level) {
    ++level->bombCounter;
    --remBomb;
    allPlanted = level->bombCounter >= 2;
    if (level->bombCounter == 1) icon = 0;
  }
  if (allPlanted) Show(bombTriggerObject, true);
  if (BombIconHolderScript* icons = bombIconHolder.Get()) icons->HideIcon(icon);
  Show(level_UI, false);
  Object().SetActive(false);  // and OnDisable removes the spot
}

void BombAdjuster::OnDisable() {
  // An unplanted spot survives being hidden, for instance with its level, and can be used later.
  // The other tests leave out an object already being destroyed and a component disabled on an
  // object that is still active.
  if (!Object().IsDestroying() && !Object().ActiveInHierarchy() && planted) GetEngine().Destroy(Object());
}

}  // namespace trifront

/*
 * Turns an amount of cash into a timed series of small additions to the number on a label. AddCash
 * starts one CountUp sequence per call, and the label's own text is the running total. Each step
 * reads that text back, so counts that overlap add up instead of overwriting each other.
 */
#include "game/economy/GamePlayStatsManager.h"

#include "game/audio/RandomClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Log.h"
#include "platform/ui/Text.h"

#include <charconv>
#include <string>

namespace trifront {

TRIFRONT_REGISTER(GamePlayStatsManager, Component) {
  type.Field("totalCashText", &GamePlayStatsManager::totalCashText);
  type.Field("totalGoldText", &GamePlayStatsManager::totalGoldText);
  type.Field("cashText", &GamePlayStatsManager::cashText);
  type.Field("coins", &GamePlayStatsManager::coins);
  type.Field("source", &GamePlayStatsManager::source);
  type.Field("musicManager", &GamePlayStatsManager::musicManager);
  type.Operation("AddCash", &GamePlayStatsManager::AddCash);
}

void GamePlayStatsManager::OnStart() { Instance = this; }

void GamePlayStatsManager::AddCash(int amount) {
  if (amount > 0) StartSequence(CountUp(amount), "AddCash");
}

Sequence GamePlayStatsManager::CountUp(int amount) {
  // An amount of 25 takes three steps, at 0, 10 and 20, so a label at "100" ends at "130".
  for (int counted = 0; counted < amount; counted += kStep) {
    co_await WaitSeconds(kStepSeconds);
    ui::Text* label = cashText.Get();
    if (!label) co_return;
    int shown = 0;
    const std::string& text = label->text;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), shown);
    // The whole text must be a number: "1,200" parses only up to the comma, and that ends the
    // count.
    if (ec != std::errc() || end != text.data() + text.size()) {
      Log::Error("cash display: '{}' is not a whole number; the count stops", text);
      co_return;
    }
    label->text = std::to_string(shown + kStep);
    PlayRandomOneShot(source.Get(), coins, GetRandom());
  }
}

}  // namespace trifront

#pragma once
// The mission screen's cash display: AddCash counts an amount onto the cash label in steps of
// 10, one every 0.08 s of game time, with a coin sound per step. It stores nothing; the cash
// itself is settled by the mission-complete screen.

#include "platform/engine/Registry.h"
#include "platform/engine/Sequence.h"

#include <vector>

namespace trifront {

class AudioSource;
namespace ui {
class Text;
}

class GamePlayStatsManager : public Component {
  TRIFRONT_COMPONENT(GamePlayStatsManager)
 public:
  static constexpr int kStep = 10;
  static constexpr float kStepSeconds = 0.08f;
  static inline Handle<GamePlayStatsManager> Instance;  // the one started last

  Handle<ui::Text> totalCashText;  // not written here
  Handle<ui::Text> totalGoldText;  // not written here
  Handle<ui::Text> cashText;       // counted up
  std::vector<ClipRef> coins;      // one at random per step
  Handle<AudioSource> source;
  ObjectHandle musicManager;       // not used here

  void OnStart() override;
  // Starts the count; nothing for 0 or less. The label grows by the amount rounded up to 10.
  void AddCash(int amount);

 private:
  Sequence CountUp(int amount);
};

}  // namespace trifront

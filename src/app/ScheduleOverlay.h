#pragma once
// The debug view's list of the running sequences and pending calls (Scheduler::Describe) at
// the top left of the screen, refreshed twice a second in real time. Its object, "Debug
// Schedule", is kept across scene loads and made the first time the view is on.

#include "platform/engine/Handle.h"

namespace trifront {

class Engine;
namespace ui {
class Text;
}

class ScheduleOverlay {
 public:
  static constexpr const char* kObjectName = "Debug Schedule";
  static constexpr int kMostLines = 40;         // the rest are counted on one more line
  static constexpr double kRefreshSeconds = 0.5;

  explicit ScheduleOverlay(Engine& engine) : engine(engine) {}

  // Shows and refreshes the list while on; hides it otherwise.
  void Update(bool on);

 private:
  void Make();

  Engine& engine;
  ObjectHandle root;
  Handle<ui::Text> text;
  double nextRefresh = 0;  // real seconds
};

}  // namespace trifront

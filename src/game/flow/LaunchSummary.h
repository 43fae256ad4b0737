#pragma once
// Shows what an environment scene was launched with (environment, mode, level), read from the
// selection holder (and, for a match, the stored level) when the scene starts. A stand-in for the mission HUD.

#include "platform/engine/Registry.h"

#include <string>
#include <vector>

namespace trifront {

namespace ui {
class Text;
}

class LaunchSummary : public Component {
  TRIFRONT_COMPONENT(LaunchSummary)
 public:
  Handle<ui::Text> environmentText;
  Handle<ui::Text> modeText;
  Handle<ui::Text> levelText;
  std::vector<std::string> environmentNames;  // entry i for environment i + 1
  std::vector<std::string> modeNames{"Campaign", "Team Deathmatch"};  // by selectedMode

  void OnStart() override;
};

}  // namespace trifront

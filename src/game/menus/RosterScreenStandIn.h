#pragma once
// Stands in for the team-deathmatch roster screen until it is built: its start button loads
// the chosen environment's scene through the main menu, as the roster screen's will.

#include "platform/engine/Registry.h"

#include <string>
#include <vector>

namespace trifront {

class RosterScreenStandIn : public Component {
  TRIFRONT_COMPONENT(RosterScreenStandIn)
 public:
  std::vector<std::string> envSceneNames;  // entry selectedEnvID - 1 is loaded

  void BtnStartMatch();
};

}  // namespace trifront

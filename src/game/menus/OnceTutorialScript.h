#pragma once
// The first-run guide of the main menu: on a fresh profile the menu opens on the flag panel,
// and the first flag choice leads on to the profile panel. It also empties the deathmatch
// rosters of the selection holder each time the menu opens.

#include "platform/engine/Registry.h"

namespace trifront {

class UserStatsHolder;

class OnceTutorialScript : public Component {
  TRIFRONT_COMPONENT(OnceTutorialScript)
 public:
  ObjectHandle countrySelection;  // the flag panel
  ObjectHandle profileSelection;  // the profile panel
  ObjectHandle mm;                // the menu's main panel
  Handle<UserStatsHolder> userStatsHolder;

  void OnEnable() override;

  void TriggerProfileSelectionT();
};

}  // namespace trifront

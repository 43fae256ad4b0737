#pragma once
// The flag panel: the player picks the flag shown beside their name in the menu and on the
// team-deathmatch rosters.

#include "platform/engine/Registry.h"

#include <vector>

namespace trifront {

namespace ui {
class Image;
}

class FlagSelectionHandler : public Component {
  TRIFRONT_COMPONENT(FlagSelectionHandler)
 public:
  std::vector<Handle<ui::Image>> flags;  // the flag buttons' images
  std::vector<ObjectHandle> isSelected;  // one selection marker per flag
  std::vector<SpriteRef> flagsSprites;   // entry i is flag i, as in every flag list of the game

  void OnEnable() override;

  void OnFlayClick(int flagID);  // bound to each flag button with its index
  void DisableAnimator();        // the panel has no animator here; kept for the panel's bindings
};

}  // namespace trifront

#pragma once
// The 3D crosshair's switch: the player's weapon handler sends "DisbleCrossHair" to its
// listeners when a weapon is put away and "EnableCrossHair" when one is taken out, and these
// turn the crosshair's mesh renderer off and on.

#include "platform/engine/Registry.h"

namespace trifront {

class EpisodeOneManagerScript : public Component {
  TRIFRONT_COMPONENT(EpisodeOneManagerScript)
 public:
  static inline Handle<EpisodeOneManagerScript> instance;

  ObjectHandle crossHair;          // carries the mesh renderer
  MaterialRef idleCrossHairTexture;  // editor data; not read

  void OnStart() override;

  void DisbleCrossHair();
  void EnableCrossHair();

 private:
  void SetCrossHair(bool on);
};

}  // namespace trifront

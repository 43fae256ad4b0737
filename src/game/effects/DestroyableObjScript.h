#pragma once
// A breakable prop (tagged "ExplodeableObj"): the player's shots count its hits, and the fifth
// replaces it by a copy of its broken version.

#include "platform/engine/Registry.h"

namespace trifront {

class DestroyableObjScript : public Component {
  TRIFRONT_COMPONENT(DestroyableObjScript)
 public:
  static constexpr int kHitsToBreak = 5;

  TemplateRef explodedObj;  // the broken version
  int count = 0;            // hits taken

  void AddInCount();
};

}  // namespace trifront

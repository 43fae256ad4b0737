#pragma once
// Draws a bullet trail: Shoot(t) puts a copy of `trail` under t for one second.

#include "platform/engine/Registry.h"

namespace trifront {

class trailScript : public Component {
  TRIFRONT_COMPONENT(trailScript)
 public:
  static constexpr float kTrailSeconds = 1;
  static inline Handle<trailScript> instance;  // the last one created

  TemplateRef trail;

  void OnCreate() override;
  // Only while the parent of this object is active.
  void Shoot(SceneObject* t);
};

}  // namespace trifront

#pragma once
// Shows where a hurt came from: its child marker (an image) slides round the screen's centre
// to the side of the attacker, relative to where the player looks, and fades out.

#include "platform/ui/UiBehaviour.h"

namespace trifront::fps {

class DamageIndicator : public ui::UiBehaviour {
  TRIFRONT_COMPONENT(DamageIndicator)
 public:
  float radius = 230;       // canvas units from the centre
  float showSeconds = 1.2f;

  Role UiRole() const override { return Role::Control; }

  // A hurt from the world point `from`.
  void Show(const Vec3& from);
  // Degrees clockwise from straight ahead of the last hurt, as the player looks now.
  float Bearing() const { return bearing; }
  float Alpha() const { return alpha; }

  void OnUpdate() override;

 private:
  Vec3 source{0, 0, 0};
  float left = 0;
  float bearing = 0;
  float alpha = 0;
};

}  // namespace trifront::fps

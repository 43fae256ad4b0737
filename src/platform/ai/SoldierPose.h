#pragma once
// The soldier figure's procedural poses: one function per animation state, each giving the
// joint angles of the figure at a moment of its cycle. An animator's states play these same
// functions; SoldierAnimation blends them and writes the joints.
//
// Angles are degrees; a positive swing moves a limb forward (a leg or arm ahead of the body,
// the torso or head leaning forward). Heights are metres above the soldier's origin.

namespace trifront {

struct SoldierPose {
  float hipsHeight = 0.95f;
  float hipsPitch = 0;   // the whole figure tips back (negative) or forward; a fall
  float torsoPitch = 0;
  float headPitch = 0;
  float armLeft = 0, armRight = 0;        // swing at the shoulders
  float armLeftIn = 0, armRightIn = 0;    // toward the body's middle
  float legLeft = 0, legRight = 0;        // thighs at the hips
  float shinLeft = 0, shinRight = 0;      // at the knees; negative bends back

  static SoldierPose Lerp(const SoldierPose& a, const SoldierPose& b, float t);
  // Adds b's angles scaled by weight (heights are not added).
  SoldierPose& Add(const SoldierPose& b, float weight);
};

namespace pose {

SoldierPose Idle(float timeSeconds);
// phase: the gait cycle in [0, 1); stride: 0 standing to 1 full walk stride.
SoldierPose Walk(float phase, float stride);
SoldierPose Run(float phase);
SoldierPose Crouch(float timeSeconds);
// Arms raised to hold the gun at the shoulder; overrides the arms of a pose.
SoldierPose Aim(const SoldierPose& base);
// Additive: a kick of the gun (1 at the shot, fading) and a flinch from a hit.
SoldierPose Recoil(float kick);
SoldierPose Flinch(float amount);
// progress: 0 hit to 1 lying on the back.
SoldierPose FlyingDeath(float progress);

}  // namespace pose
}  // namespace trifront

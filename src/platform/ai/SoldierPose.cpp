/*
 * Computes joint angles for the soldier figure from a time, a phase or a strength, keeping no
 * state between calls. Idle, Walk, Run, Crouch and FlyingDeath give whole poses; Aim reworks one,
 * while Recoil and Flinch give offsets meant for Add. Lerp blends two whole poses.
 */
#include "platform/ai/SoldierPose.h"

#include <algorithm>
#include <cmath>

namespace trifront {

namespace {
constexpr float kTau = 6.2831853f;
// The weight is not clamped, so values outside 0 to 1 extrapolate.
float Mix(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

SoldierPose SoldierPose::Lerp(const SoldierPose& a, const SoldierPose& b, float t) {
  SoldierPose p;
  p.hipsHeight = Mix(a.hipsHeight, b.hipsHeight, t);
  p.hipsPitch = Mix(a.hipsPitch, b.hipsPitch, t);
  p.torsoPitch = Mix(a.torsoPitch, b.torsoPitch, t);
  p.headPitch = Mix(a.headPitch, b.headPitch, t);
  p.armLeft = Mix(a.armLeft, b.armLeft, t);
  p.armRight = Mix(a.armRight, b.armRight, t);
  p.armLeftIn = Mix(a.armLeftIn, b.armLeftIn, t);
  p.armRightIn = Mix(a.armRightIn, b.armRightIn, t);
  p.legLeft = Mix(a.legLeft, b.legLeft, t);
  p.legRight = Mix(a.legRight, b.legRight, t);
  p.shinLeft = Mix(a.shinLeft, b.shinLeft, t);
  p.shinRight = Mix(a.shinRight, b.shinRight, t);
  return p;
}

// Hips height is left out because even an offset pose carries the default 0.95, which would lift
// the figure.
SoldierPose& SoldierPose::Add(const SoldierPose& b, float w) {
  hipsPitch += b.hipsPitch * w;
  torsoPitch += b.torsoPitch * w;
  headPitch += b.headPitch * w;
  armLeft += b.armLeft * w;
  armRight += b.armRight * w;
  armLeftIn += b.armLeftIn * w;
  armRightIn += b.armRightIn * w;
  legLeft += b.legLeft * w;
  legRight += b.legRight * w;
  shinLeft += b.shinLeft * w;
  shinRight += b.shinRight * w;
  return *this;
}

namespace pose {

SoldierPose Idle(float t) {
  SoldierPose p;
  // One breath takes 2π / 1.6, about 3.9 seconds.
  const float breath = std::sin(t * 1.6f);
  p.torsoPitch = 2 + breath;
  p.headPitch = -1 - breath * 0.5f;
  p.armLeft = 4 + breath;
  p.armRight = 4 + breath;
  p.armLeftIn = 6;
  p.armRightIn = 6;
  p.hipsHeight = 0.95f + breath * 0.004f;
  return p;
}

SoldierPose Walk(float phase, float stride) {
  SoldierPose p;
  const float s = std::sin(phase * kTau);
  const float c = std::cos(phase * kTau);
  // Legs swing opposite each other and each arm opposite its leg: at phase 0.25 and stride 1 the
  // left leg is at 28, the right at -28 and the left arm at -22.
  p.legLeft = 28 * s * stride;
  p.legRight = -28 * s * stride;
  // The knee bends as the leg swings through.
  p.shinLeft = -std::max(0.0f, -c) * 35 * stride;
  p.shinRight = -std::max(0.0f, c) * 35 * stride;
  p.armLeft = -22 * s * stride;
  p.armRight = 22 * s * stride;
  p.armLeftIn = 6;
  p.armRightIn = 6;
  p.torsoPitch = 4 * stride;
  p.hipsHeight = 0.95f - 0.03f * std::abs(c) * stride;
  return p;
}

SoldierPose Run(float phase) {
  // A stride above 1 enlarges the walk's swings, so the thighs reach 44.8 degrees and the knees
  // 56; the lines below replace its torso, arms-in and hips values.
  SoldierPose p = Walk(phase, 1.6f);
  const float c = std::cos(phase * kTau);
  p.torsoPitch = 14;
  p.headPitch = -10;
  p.armLeftIn = 10;
  p.armRightIn = 10;
  p.hipsHeight = 0.92f - 0.05f * std::abs(c);
  return p;
}

SoldierPose Crouch(float t) {
  SoldierPose p;
  const float breath = std::sin(t * 1.6f);
  // Kneeling on the right knee, bent well forward: low enough behind a chest-high wall.
  p.hipsHeight = 0.4f;
  p.legLeft = 80;
  p.shinLeft = -95;
  p.legRight = 20;
  p.shinRight = -110;
  p.torsoPitch = 40 + breath;
  // Tips the head back against the torso's lean of about 40, so the face stays nearly level.
  p.headPitch = -30;
  p.armLeft = 20;
  p.armRight = 20;
  p.armLeftIn = 10;
  p.armRightIn = 10;
  return p;
}

SoldierPose Aim(const SoldierPose& base) {
  SoldierPose p = base;
  // Subtracting the torso's lean keeps the arms at the same overall angle: over a crouch leaning
  // 40, the right arm gets 40 and still totals 80.
  p.armRight = 80 - base.torsoPitch;
  p.armRightIn = 8;
  p.armLeft = 85 - base.torsoPitch;
  p.armLeftIn = 28;
  // Cancels four fifths of the lean, so a torso at 40 leaves the head 8 forward overall.
  p.headPitch = -base.torsoPitch * 0.8f;
  return p;
}

SoldierPose Recoil(float kick) {
  SoldierPose p;
  p.armLeft = 10 * kick;
  p.armRight = 12 * kick;
  p.torsoPitch = -3 * kick;
  p.headPitch = -2 * kick;
  return p;
}

SoldierPose Flinch(float amount) {
  SoldierPose p;
  p.torsoPitch = -16 * amount;
  p.headPitch = -12 * amount;
  p.armLeft = -10 * amount;
  p.armRight = -6 * amount;
  return p;
}

SoldierPose FlyingDeath(float progress) {
  const float t = std::clamp(progress, 0.0f, 1.0f);
  // Fast at first, then settling: at progress 0.5 the ease is 0.75, which puts the hips at -66
  // degrees and 0.35 metres.
  const float ease = 1 - (1 - t) * (1 - t);
  SoldierPose p;
  p.hipsPitch = -88 * ease;
  p.hipsHeight = 0.95f - 0.8f * ease;
  p.torsoPitch = -10 * ease;
  p.headPitch = -20 * ease;
  p.armLeft = 140 * ease;
  p.armRight = 120 * ease;
  p.armLeftIn = -30 * ease;
  p.armRightIn = -20 * ease;
  p.legLeft = 30 * ease;
  p.legRight = 10 * ease;
  p.shinLeft = -20 * ease;
  return p;
}

}  // namespace pose
}  // namespace trifront

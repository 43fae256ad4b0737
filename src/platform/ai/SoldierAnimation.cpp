/*
 * Poses a jointed figure from a few inputs. The setters and triggers store only state; Tick
 * gathers time and hands it to Step, which blends idle, walk, run, crouch and aim poses, adds
 * recoil and flinch, and keeps the result in `current` for Write to put on the joints. Once the
 * death trigger is set, Step takes a separate path that starts from the last `current` pose.
 * Enabling joins the AI system and claims the joints; disabling undoes both.
 */
#include "platform/ai/SoldierAnimation.h"

#include "platform/ai/AiSystem.h"
#include "platform/engine/Log.h"
#include "platform/engine/TransformWriters.h"

#include <algorithm>
#include <cmath>

namespace trifront {

TRIFRONT_REGISTER(SoldierAnimation, Component) {
  type.Field("hips", &SoldierAnimation::hips);
  type.Field("torso", &SoldierAnimation::torso);
  type.Field("head", &SoldierAnimation::head);
  type.Field("armLeft", &SoldierAnimation::armLeft);
  type.Field("armRight", &SoldierAnimation::armRight);
  type.Field("legLeft", &SoldierAnimation::legLeft);
  type.Field("legRight", &SoldierAnimation::legRight);
  type.Field("shinLeft", &SoldierAnimation::shinLeft);
  type.Field("shinRight", &SoldierAnimation::shinRight);
  type.Field("walkSpeed", &SoldierAnimation::walkSpeed);
  type.Field("runSpeed", &SoldierAnimation::runSpeed);
  type.Field("strideMetres", &SoldierAnimation::strideMetres);
  type.Field("fadeSeconds", &SoldierAnimation::fadeSeconds);
  type.Field("deathSeconds", &SoldierAnimation::deathSeconds);
  type.Operation("Trigger", &SoldierAnimation::Trigger);
}

void SoldierAnimation::OnEnable() {
  if (auto* ai = GetEngine().GetSystem<AiSystem>()) ai->Add(*this);
  // Joints left unset or whose object is gone are skipped, so a figure with fewer parts still
  // works.
  for (const ObjectHandle* joint : Joints()) {
    if (const SceneObject* o = joint->Get()) TransformWriters::Claim(*o, *this, "poses it");
  }
}

void SoldierAnimation::OnDisable() {
  if (auto* ai = GetEngine().GetSystem<AiSystem>()) ai->Remove(*this);
  for (const ObjectHandle* joint : Joints()) {
    if (const SceneObject* o = joint->Get()) TransformWriters::Release(*o, *this);
  }
}

std::array<const ObjectHandle*, 9> SoldierAnimation::Joints() const {
  return {&hips, &torso, &head, &armLeft, &armRight, &legLeft, &legRight, &shinLeft, &shinRight};
}

void SoldierAnimation::SetFloat(std::string_view name, float value) {
  if (name == "speed") {
    speed = std::max(0.0f, value);
  } else {
    Log::Error("SoldierAnimation on '{}': no float parameter '{}'", Object().Path(), name);
  }
}

void SoldierAnimation::SetBool(std::string_view name, bool value) {
  if (name == "crouch") {
    crouch = value;
  } else if (name == "aim") {
    aim = value;
  } else {
    Log::Error("SoldierAnimation on '{}': no bool parameter '{}'", Object().Path(), name);
  }
}

void SoldierAnimation::SetTrigger(std::string_view name) {
  if (name == "Fire") {
    recoil = 1;
  } else if (name == "Hit") {
    flinch = 1;
  } else if (name == "isFlyingDeath") {
    // A repeated trigger must not restart the fall. Nothing here clears `dying`, so the state is
    // final.
    if (!dying) {
      dying = true;
      deathTime = 0;
    }
  } else {
    Log::Error("SoldierAnimation on '{}': no trigger '{}'", Object().Path(), name);
  }
}

void SoldierAnimation::Tick(float dt, bool now) {
  // Skipped frames are saved, not lost: three frames of 0.016 s with only the last one played give
  // a single Step of 0.048 s.
  pendingSeconds += dt;
  if (!now) return;
  Step(pendingSeconds);
  pendingSeconds = 0;
}

void SoldierAnimation::Step(float dt) {
  clock += dt;
  if (dying) {
    deathTime += dt;
    // Falls from wherever the figure stood.
    const float t = deathSeconds > 0 ? deathTime / deathSeconds : 1;
    // `current` is both source and result, so the figure eases out of its last pose: a step of
    // 1/60 s closes a fifth of the gap.
    current = SoldierPose::Lerp(current, pose::FlyingDeath(t), std::min(1.0f, dt * 12));
    Write();
    return;
  }
  // Each step closes this share of the remaining gap: with a 0.2 s fade and 0.05 s steps the
  // weight goes 0, 0.25, 0.44. The cap at 1 prevents overshoot on long steps.
  const float fade = fadeSeconds > 0 ? std::min(1.0f, dt / fadeSeconds) : 1;
  crouchWeight += ((crouch ? 1.0f : 0.0f) - crouchWeight) * fade;
  aimWeight += ((aim ? 1.0f : 0.0f) - aimWeight) * fade;

  // The cycle advances with the ground covered, so feet do not slide whatever the speed.
  const float stride = std::max(0.1f, strideMetres * (speed > runSpeed ? 1.5f : 1.0f));
  // Phase stays in [0, 1). At 1.6 m/s with a 1.3 m stride, 0.1 s adds about 0.12 of a cycle.
  phase = std::fmod(phase + speed * dt / stride, 1.0f);
  SoldierPose standing;
  if (speed < 0.05f) {
    standing = pose::Idle(clock);
  } else if (speed <= walkSpeed) {
    standing = SoldierPose::Lerp(pose::Idle(clock), pose::Walk(phase, 1), speed / walkSpeed);
  } else if (speed < runSpeed) {
    // Halfway between 1.6 and 4.0, at 2.8 m/s, the mix is even. The branch conditions guarantee a
    // positive divisor.
    standing = SoldierPose::Lerp(pose::Walk(phase, 1), pose::Run(phase), (speed - walkSpeed) / (runSpeed - walkSpeed));
  } else {
    standing = pose::Run(phase);
  }
  SoldierPose p = SoldierPose::Lerp(standing, pose::Crouch(clock), crouchWeight);
  // Aim is built from the pose so far, so it must follow the crouch blend.
  p = SoldierPose::Lerp(p, pose::Aim(p), aimWeight);
  p.Add(pose::Recoil(recoil), 1).Add(pose::Flinch(flinch), 1);
  // Decay comes after use, so a trigger shows at full strength first; recoil then lasts 0.125 s
  // and flinch a third of a second.
  recoil = std::max(0.0f, recoil - dt * 8);
  flinch = std::max(0.0f, flinch - dt * 3);
  current = p;
  Write();
}

namespace {
Quat Pitch(float degrees) { return glm::angleAxis(glm::radians(degrees), math::kRight); }
// A limb hangs down its joint: swinging it forward turns it the other way round x.
Quat Swing(float forward, float inward, float side) {
  // The swing applies first, then the inward roll; `side` is 1 or -1 to mirror the left and right
  // arms.
  return glm::angleAxis(glm::radians(inward * side), math::kForward) * Pitch(-forward);
}
void SetRotation(const ObjectHandle& joint, const Quat& q) {
  if (SceneObject* o = joint.Get()) o->GetTransform().SetLocalRotation(q);
}
}  // namespace

void SoldierAnimation::Write() const {
  const SoldierPose& p = current;
  if (SceneObject* h = hips.Get()) {
    Transform& t = h->GetTransform();
    const Vec3& at = t.LocalPosition();
    // Only the height is replaced; x and z keep their values.
    t.SetLocalPosition(Vec3(at.x, p.hipsHeight, at.z));
    t.SetLocalRotation(Pitch(p.hipsPitch));
  }
  SetRotation(torso, Pitch(p.torsoPitch));
  SetRotation(head, Pitch(p.headPitch));
  SetRotation(armLeft, Swing(p.armLeft, p.armLeftIn, 1));
  SetRotation(armRight, Swing(p.armRight, p.armRightIn, -1));
  SetRotation(legLeft, Pitch(-p.legLeft));
  SetRotation(legRight, Pitch(-p.legRight));
  SetRotation(shinLeft, Pitch(-p.shinLeft));
  SetRotation(shinRight, Pitch(-p.shinRight));
}

}  // namespace trifront

#include "platform/physics/CharacterController.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/TransformWriters.h"
#include "platform/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>

namespace trifront {

TRIFRONT_REGISTER(CharacterController, Collider) {
  type.Field("radius", &CharacterController::radius);
  type.Field("height", &CharacterController::height);
  type.Field("stepOffset", &CharacterController::stepOffset);
  type.Field("slopeLimit", &CharacterController::slopeLimit);
  type.Field("skinWidth", &CharacterController::skinWidth);
}

namespace {
constexpr int kSlideIterations = 4;
constexpr float kTiny = 1e-6f;     // metres: shorter moves are no moves
constexpr float kMinRise = 0.001f;  // metres a step must lift the character to count
constexpr float kProbeInset = 0.02f;  // metres past a contact where the surface is looked at
constexpr float kProbeRise = 0.05f;
}  // namespace

// What one attempt at a move found, and the settings it ran with.
struct CharacterController::Pass {
  PhysicsSystem* physics = nullptr;
  QueryFilter filter;
  float radius = 0.5f, halfSpine = 0.5f, skin = 0.08f, step = 0, cosSlope = 0.7f;
  unsigned flags = kCollidedNone;
  bool blocked = false;      // the sideways motion met something it could not walk up
  bool landedSteep = false;  // a step landed on something too high or too steep

  bool Cast(const Vec3& centre, const Vec3& dir, float distance, RaycastHit& hit) const {
    const Vec3 spine(0, halfSpine, 0);
    return physics->CapsuleCast(centre + spine, centre - spine, radius, dir, hit, distance, filter);
  }
  // The normal of the surface under a contact. A sweep touching an edge reports the direction
  // from the edge to the capsule; a short ray down just past the contact finds the face.
  Vec3 SurfaceNormal(const RaycastHit& hit) const {
    Vec3 across(hit.normal.x, 0, hit.normal.z);
    const float len = glm::length(across);
    if (len <= kTiny) return hit.normal;
    const Vec3 from = hit.point - across / len * kProbeInset + Vec3(0, kProbeRise, 0);
    RaycastHit under;
    if (physics->Raycast(from, Vec3(0, -1, 0), under, 2 * kProbeRise, filter)) return under.normal;
    return hit.normal;
  }
  // Something to walk up: a face no steeper than the limit, not the edge of a step.
  bool Climbable(const RaycastHit& hit) const {
    return hit.normal.y >= cosSlope && glm::dot(SurfaceNormal(hit), hit.normal) > 0.98f;
  }
};

ShapeSpec CharacterController::Shape() const {
  ShapeSpec s;
  s.kind = ShapeKind::Capsule;
  s.radius = radius;
  s.height = height;
  s.axis = CapsuleAxis::Y;
  return s;
}

PlacedShape CharacterController::Placed() const {
  PlacedShape p;
  p.shape = Shape();
  p.position = GetTransform().Position() + GetTransform().Rotation() * center;
  return p;
}

unsigned CharacterController::Move(const Vec3& delta) {
  if (!geometry::IsFinite(delta)) {
    Log::Error("CharacterController on '{}': Move({}, {}, {}) is not a finite motion; it is ignored", Object().Path(),
               delta.x, delta.y, delta.z);
    return flags;
  }
  if (!IsActiveAndEnabled()) {
    Log::Error("CharacterController on '{}': Move on a disabled controller is ignored", Object().Path());
    return flags;
  }
  const Vec3 start = Placed().position;
  if (!geometry::IsFinite(start)) return flags;  // the world already reported the transform
  Pass pass;
  pass.physics = GetEngine().GetSystem<PhysicsSystem>();
  if (!pass.physics || !InWorld()) {
    GetTransform().Translate(delta, Space::World);
    flags = kCollidedNone;
    return flags;
  }
  pass.radius = std::max(radius, kMinShapeExtent);
  pass.halfSpine = std::max(0.0f, height * 0.5f - pass.radius);
  pass.skin = std::clamp(skinWidth, 0.001f, pass.radius * 0.5f);
  pass.step = std::clamp(stepOffset, 0.0f, std::max(0.0f, height));
  pass.cosSlope = std::cos(glm::radians(std::clamp(slopeLimit, 0.0f, 90.0f)));
  pass.filter.layerMask = pass.physics->Layers().Mask(Layer());
  pass.filter.ignore = &Object();

  Vec3 end = start;
  Pass attempt = pass;
  MoveFrom(start, delta, false, attempt, end);
  if (attempt.blocked && IsGrounded() && pass.step > 0) {
    // Something stood in the way: try stepping over it. The step counts only when it lands
    // up on something low and flat enough and gets further.
    Pass stepping = pass;
    Vec3 stepEnd = start;
    const auto progress = [&](const Vec3& p) { return glm::length(Vec3(p.x - start.x, 0, p.z - start.z)); };
    if (MoveFrom(start, delta, true, stepping, stepEnd) && stepEnd.y > end.y + kMinRise &&
        progress(stepEnd) > progress(end) + kTiny) {
      attempt = stepping;
      end = stepEnd;
    }
  }
  GetTransform().Translate(end - start, Space::World);
  pass.physics->Sync(*this);
  const float dt = GetTime().deltaTime;
  velocity = dt > 0 ? (end - start) / dt : Vec3(0);
  flags = attempt.flags;
  return flags;
}

bool CharacterController::MoveFrom(const Vec3& start, const Vec3& delta, bool allowStep, Pass& pass, Vec3& end) {
  Vec3 pos = Recover(start, pass);
  const Vec3 horizontal(delta.x, 0, delta.z);
  const float up = std::max(delta.y, 0.0f);
  const float lift = allowStep && glm::length(horizontal) > kTiny ? pass.step : 0.0f;

  // Up: the motion's own rise, then the step's lift, straight up until something is above.
  const Vec3 beforeUp = pos;
  const float bottom = pos.y - pass.halfSpine - pass.radius;
  pos = Slide(pos, Vec3(0, up + lift, 0), false, pass);
  const float risen = pos.y - beforeUp.y;
  const float lifted = std::max(0.0f, risen - up);
  if (risen < up - kTiny) pass.flags |= kCollidedAbove;

  // Sideways, sliding along walls and up walkable slopes.
  pos = Slide(pos, horizontal, true, pass);

  // Down: the motion's own fall and the step's lift back, looking a little further for ground.
  const float fall = lifted - std::min(delta.y, 0.0f);
  const float probe = pass.skin * 0.5f;
  RaycastHit hit;
  if (pass.Cast(pos, Vec3(0, -1, 0), fall + pass.skin + probe, hit)) {
    const float gap = hit.distance - pass.skin;
    pos.y -= std::clamp(gap, 0.0f, fall);
    if (gap <= fall + probe) {
      pass.flags |= kCollidedBelow;
      // A step is something to stand on no higher than stepOffset; the round bottom of the
      // capsule would otherwise ride up onto edges that are higher.
      const bool tooHigh = hit.point.y - bottom > pass.step + pass.skin;
      if (lifted > 0 && (tooHigh || pass.SurfaceNormal(hit).y < pass.cosSlope)) pass.landedSteep = true;
    }
  } else {
    pos.y -= fall;
  }
  end = pos;
  return !pass.landedSteep;
}

Vec3 CharacterController::Slide(Vec3 position, Vec3 motion, bool sideways, Pass& pass) const {
  for (int i = 0; i < kSlideIterations; ++i) {
    const float distance = glm::length(motion);
    if (distance <= kTiny) break;
    const Vec3 dir = motion / distance;
    RaycastHit hit;
    if (!pass.Cast(position, dir, distance + pass.skin, hit)) {
      position += motion;
      break;
    }
    // Stop skinWidth short of the surface, measured along its normal.
    const float approach = std::max(-glm::dot(dir, hit.normal), 1e-3f);
    const float travel = std::clamp(hit.distance - std::min(pass.skin / approach, hit.distance), 0.0f, distance);
    position += dir * travel;
    if (!sideways) break;
    motion = dir * (distance - travel);
    Vec3 n = hit.normal;
    if (pass.Climbable(hit)) {
      pass.flags |= kCollidedBelow;
    } else {
      pass.flags |= kCollidedSides;
      pass.blocked = true;
      // Too steep to walk, or the edge of something too high to step on: slide along it as
      // if it were a wall, never up it.
      n.y = 0;
      const float len = glm::length(n);
      if (len <= kTiny) break;
      n /= len;
      motion.y = std::min(motion.y, 0.0f);
    }
    motion -= n * glm::dot(motion, n);
  }
  return position;
}

Vec3 CharacterController::Recover(Vec3 position, Pass& pass) {
  // Pushed out of whatever it was left inside of (spawned there, or something moved into it).
  const Vec3 spine(0, pass.halfSpine, 0);
  for (int i = 0; i < kSlideIterations; ++i) {
    if (pass.physics->CapsulePenetrations(position + spine, position - spine, pass.radius, penetrations,
                                          pass.filter) == 0) {
      break;
    }
    const auto deepest = std::max_element(penetrations.begin(), penetrations.end(),
                                          [](const Penetration& a, const Penetration& b) { return a.depth < b.depth; });
    position += deepest->direction * (deepest->depth + pass.skin);
  }
  return position;
}

void CharacterController::OnEnable() {
  const auto warn = [&](const char* field, float value, const char* rule) {
    Log::Error("CharacterController on '{}': {} {} should be {}; a value in range is used", Object().Path(), field,
               value, rule);
  };
  if (!(radius > 0)) warn("radius", radius, "above zero");
  if (!(height >= 2 * radius)) warn("height", height, "at least twice the radius");
  if (!(stepOffset >= 0)) warn("stepOffset", stepOffset, "zero or more");
  if (!(slopeLimit >= 0 && slopeLimit <= 90)) warn("slopeLimit", slopeLimit, "0 to 90 degrees");
  if (!(skinWidth > 0 && skinWidth <= radius * 0.5f)) warn("skinWidth", skinWidth, "above zero and at most half the radius");
  TransformWriters::Claim(Object(), *this, "moves it");
  Collider::OnEnable();
}

void CharacterController::OnDisable() {
  TransformWriters::Release(Object(), *this);
  Collider::OnDisable();
}

}  // namespace trifront

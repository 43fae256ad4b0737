/*
 * Orients an object from the camera's rotation alone, not from the line between the two, so
 * billboards sharing a camera and settings stay parallel. It works in the late update.
 */
#include "game/effects/FaceCamera_Late.h"

#include "platform/render/Camera.h"

namespace trifront {

namespace {

Vec3 Direction(Axis axis) {
  switch (axis) {
    case Axis::up: return math::kUp;
    case Axis::down: return -math::kUp;
    case Axis::left: return -math::kRight;
    case Axis::right: return math::kRight;
    case Axis::forward: return math::kForward;
    case Axis::back: return -math::kForward;
  }
  // Reached only when the stored number matches no named axis; up is the fallback.
  return math::kUp;
}

}  // namespace

TRIFRONT_REGISTER(FaceCamera_Late, Component) {
  type.Field("referenceCamera", &FaceCamera_Late::referenceCamera);
  type.Field("reverseFace", &FaceCamera_Late::reverseFace);
  type.Field("axis", &FaceCamera_Late::axis);
}

void FaceCamera_Late::OnCreate() {
  if (!referenceCamera) referenceCamera = render::Camera::Main(GetEngine());
}

void FaceCamera_Late::OnLateUpdate() {
  const render::Camera* camera = referenceCamera.Get();
  if (!camera) {
    // With no camera, or one that is gone, this frame only looks up the main one; turning resumes
    // next frame.
    referenceCamera = render::Camera::Main(GetEngine());
    return;
  }
  const Quat view = camera->GetTransform().Rotation();
  const Vec3 facing = view * (reverseFace ? math::kForward : -math::kForward);
  Transform& t = GetTransform();
  t.LookAt(t.Position() + facing, view * Direction(axis));
}

}  // namespace trifront

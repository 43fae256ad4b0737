/*
 * Lists a camera with its RenderWorld while it is enabled and derives its matrices from its
 * transform and fields. Nothing is cached, so a field changed between two calls shows in the next
 * matrix. Projections go through clamped values, and out-of-range fields are reported on enabling
 * but left as they are. WorldToScreenPoint and ScreenPointToRay use the same view, projection and
 * aspect, so one undoes the other.
 */
#include "platform/render/Camera.h"

#include "platform/engine/Log.h"
#include "platform/render/RenderWorld.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace trifront::render {

TRIFRONT_REGISTER(Camera, Component) {
  type.Field("fieldOfView", &Camera::fieldOfView);
  type.Field("nearClip", &Camera::nearClip);
  type.Field("farClip", &Camera::farClip);
  type.Field("clearColor", &Camera::clearColor);
  type.Field("clearMode", &Camera::clearMode);
  type.Field("depth", &Camera::depth);
  type.Field("cullingMask", &Camera::cullingMask);
  type.Field("weaponLayer", &Camera::weaponLayer);
  type.Field("weaponFieldOfView", &Camera::weaponFieldOfView);
  type.Field("weaponNearClip", &Camera::weaponNearClip);
  type.Field("weaponFarClip", &Camera::weaponFarClip);
  type.Field("drawsInUi", &Camera::drawsInUi);
}

void Camera::OnEnable() {
  // Values from content are checked once here; code that sets them later gets them clamped.
  if (ClampedFieldOfView() != fieldOfView) {
    Log::Error("Camera on '{}': fieldOfView {} is outside [1, 179] degrees; drawing with {}", Object().Path(),
               fieldOfView, ClampedFieldOfView());
  }
  if (ClampedNear() != nearClip || ClampedFar() != farClip) {
    Log::Error("Camera on '{}': clip planes {} to {} m are not 0 < near < far; drawing {} to {}", Object().Path(),
               nearClip, farClip, ClampedNear(), ClampedFar());
  }
  if (weaponLayer < -1 || weaponLayer > 31) {
    Log::Error("Camera on '{}': weaponLayer {} is not a layer 0 to 31 or -1; no weapon pass", Object().Path(), weaponLayer);
  }
  if (auto* world = RenderWorld::Of(*this)) world->Add(*this);
}

void Camera::OnDisable() {
  if (auto* world = RenderWorld::Of(*this)) world->Remove(*this);
}

// Looks at the one object FindWithTag returns. If its camera is missing or disabled the result is
// null, with no search for another tagged object.
Camera* Camera::Main(const Engine& engine) {
  SceneObject* tagged = engine.FindWithTag("MainCamera");
  Camera* camera = tagged ? tagged->GetComponent<Camera>() : nullptr;
  return camera && camera->IsActiveAndEnabled() ? camera : nullptr;
}

float Camera::ClampedFieldOfView() const { return std::clamp(fieldOfView, 1.0f, 179.0f); }
float Camera::ClampedNear() const { return std::max(nearClip, 1e-4f); }
// Keeps far a little beyond near, since the projection divides by their difference: near 0.1 and
// far 0 give 0.1001.
float Camera::ClampedFar() const { return std::max(farClip, ClampedNear() * 1.001f); }

Mat4 Camera::View() const {
  const Transform& t = GetTransform();
  // The inverse of the camera's pose: move the world by minus the position, then turn it back. The
  // conjugate inverts a unit quaternion, and the object's scale plays no part.
  return glm::mat4_cast(glm::conjugate(t.Rotation())) * glm::translate(Mat4(1), -t.Position());
}

Mat4 Camera::Projection(float aspect) const {
  // The game is left-handed (+Z forward), like GL's clip space, so nothing is mirrored.
  return glm::perspectiveLH_NO(glm::radians(ClampedFieldOfView()), std::max(aspect, 1e-4f), ClampedNear(), ClampedFar());
}

Mat4 Camera::WeaponProjection(float aspect) const {
  // Hides the field of the same name on purpose of the next lines: the weapon's far plane is held
  // beyond its own near plane, not the view's.
  const float nearClip = std::max(weaponNearClip, 1e-4f);
  return glm::perspectiveLH_NO(glm::radians(std::clamp(weaponFieldOfView, 1.0f, 179.0f)), std::max(aspect, 1e-4f),
                               nearClip, std::max(weaponFarClip, nearClip * 1.001f));
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world, Vec2 screen) const {
  const Vec4 view = View() * Vec4(world, 1);
  const Vec4 clip = Projection(screen.x / std::max(screen.y, 1.0f)) * view;
  // A point level with the camera has w near 0 and would divide by zero. Behind the camera w is
  // negative and the pixel comes out mirrored, so check z before using x and y.
  const float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
  const Vec2 ndc{clip.x / w, clip.y / w};
  // Clip space has y up and pixels have y down. On a 1920 by 1080 screen, (0, 0.5) becomes pixel
  // (960, 270).
  return {(ndc.x * 0.5f + 0.5f) * screen.x, (0.5f - ndc.y * 0.5f) * screen.y, view.z};
}

void Camera::ScreenPointToRay(Vec2 pixel, Vec2 screen, Vec3& origin, Vec3& direction) const {
  const Vec2 ndc{pixel.x / std::max(screen.x, 1.0f) * 2 - 1, 1 - pixel.y / std::max(screen.y, 1.0f) * 2};
  const Mat4 inverse = glm::inverse(Projection(screen.x / std::max(screen.y, 1.0f)) * View());
  // Depth runs from -1 at the near plane to 1 at the far one. Both points need the divide by w to
  // become world positions.
  Vec4 nearPoint = inverse * Vec4(ndc, -1, 1);
  Vec4 farPoint = inverse * Vec4(ndc, 1, 1);
  origin = Vec3(nearPoint) / nearPoint.w;
  direction = glm::normalize(Vec3(farPoint) / farPoint.w - origin);
}

}  // namespace trifront::render

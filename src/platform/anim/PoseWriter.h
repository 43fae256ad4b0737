#pragma once
// What a motion writes a pose through: the local transforms of bones by name, relative to
// their rest pose or absolute. A bone the tree lacks is skipped (Rig logs it once).
//
//   [](anim::PoseWriter& pose, float seconds) {
//     const float swing = std::sin(seconds * 6.0f) * 30;  // degrees
//     pose.Rotate("LegL", {swing, 0, 0});
//     pose.Rotate("LegR", {-swing, 0, 0});
//   }

#include "platform/anim/BonePose.h"
#include "platform/engine/Math.h"

#include <string_view>

namespace trifront::anim {

class ParameterSource;
class Rig;

class PoseWriter {
 public:
  PoseWriter(Rig& rig, Pose& pose, const ParameterSource* parameters) : rig(rig), pose(pose), parameters(parameters) {}

  // Absolute local values.
  void SetPosition(std::string_view bone, const Vec3& localPosition);
  void SetRotation(std::string_view bone, const Quat& localRotation);
  void SetEuler(std::string_view bone, const Vec3& localDegrees);
  // Relative to the rest pose: an offset in metres, a turn in degrees (x, y, z Euler).
  void Offset(std::string_view bone, const Vec3& metres);
  void Rotate(std::string_view bone, const Vec3& degrees);
  // Pulls the bone toward a local pose by weight [0, 1] (0 leaves it, 1 sets it).
  void Blend(std::string_view bone, const BonePose& target, float weight);

  // The pose so far, by rig index (blend motions mix whole poses).
  Pose& Current() { return pose; }
  Rig& GetRig() { return rig; }
  // An animator parameter as a number; 0 without an animator or for an unknown name.
  float Parameter(std::string_view name) const;
  const ParameterSource* Parameters() const { return parameters; }

 private:
  BonePose* Bone(std::string_view name);

  Rig& rig;
  Pose& pose;
  const ParameterSource* parameters;
};

}  // namespace trifront::anim

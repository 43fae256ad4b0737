/*
 * Turns writes by bone name into writes by index in one pose, with the rig resolving each name.
 * Names the rig cannot find are dropped, and relative calls start from the rig's rest pose.
 */
#include "platform/anim/PoseWriter.h"

#include "platform/anim/ParameterSource.h"
#include "platform/anim/Rig.h"

#include <algorithm>

namespace trifront::anim {

BonePose* PoseWriter::Bone(std::string_view name) {
  const int i = rig.Find(name);
  if (i < 0) return nullptr;
  // Find may just have added this bone, leaving the pose shorter than i + 1 until Fit fills it
  // from rest.
  rig.Fit(pose);
  return &pose[static_cast<size_t>(i)];
}

void PoseWriter::SetPosition(std::string_view bone, const Vec3& localPosition) {
  if (BonePose* b = Bone(bone)) b->position = localPosition;
}

void PoseWriter::SetRotation(std::string_view bone, const Quat& localRotation) {
  if (BonePose* b = Bone(bone)) b->rotation = localRotation;
}

void PoseWriter::SetEuler(std::string_view bone, const Vec3& localDegrees) { SetRotation(bone, math::FromEuler(localDegrees)); }

void PoseWriter::Offset(std::string_view bone, const Vec3& metres) {
  const int i = rig.Find(bone);
  if (i < 0) return;
  rig.Fit(pose);
  // Measured from rest, not from the current value: calling twice with 0.2 still leaves the bone
  // 0.2 from rest.
  pose[static_cast<size_t>(i)].position = rig.Rest()[static_cast<size_t>(i)].position + metres;
}

void PoseWriter::Rotate(std::string_view bone, const Vec3& degrees) {
  const int i = rig.Find(bone);
  if (i < 0) return;
  rig.Fit(pose);
  pose[static_cast<size_t>(i)].rotation = rig.Rest()[static_cast<size_t>(i)].rotation * math::FromEuler(degrees);
}

void PoseWriter::Blend(std::string_view bone, const BonePose& target, float weight) {
  if (BonePose* b = Bone(bone)) *b = Mix(*b, target, std::clamp(weight, 0.0f, 1.0f));
}

float PoseWriter::Parameter(std::string_view name) const { return parameters ? parameters->Number(name) : 0.0f; }

}  // namespace trifront::anim

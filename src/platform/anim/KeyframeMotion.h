#pragma once
// A motion of keyframes: per bone, positions and rotations at times, interpolated linearly
// (rotations along the shortest arc) and held before the first key and after the last.

#include "platform/anim/Motion.h"
#include "platform/engine/Math.h"

#include <string>
#include <vector>

namespace trifront::anim {

class KeyframeMotion final : public Motion {
 public:
  struct PositionKey {
    float seconds = 0;
    Vec3 position{0, 0, 0};  // local, metres
  };
  struct RotationKey {
    float seconds = 0;
    Quat rotation{1, 0, 0, 0};  // local
  };
  struct Track {
    std::string bone;
    std::vector<PositionKey> positions;  // in time order
    std::vector<RotationKey> rotations;  // in time order
  };

  KeyframeMotion(std::string name, float lengthSeconds, bool loop) : Motion(std::move(name), lengthSeconds, loop) {}

  // Keys are kept in time order whatever order they are added in.
  void AddPosition(const std::string& bone, float seconds, const Vec3& localPosition);
  void AddRotation(const std::string& bone, float seconds, const Quat& localRotation);
  void AddEuler(const std::string& bone, float seconds, const Vec3& localDegrees) {
    AddRotation(bone, seconds, math::FromEuler(localDegrees));
  }
  const std::vector<Track>& Tracks() const { return tracks; }

  void Sample(PoseWriter& pose, float seconds) const override;

 private:
  Track& TrackOf(const std::string& bone);
  std::vector<Track> tracks;
};

}  // namespace trifront::anim

/*
 * Stores keys per bone and turns a time into local positions and rotations. The Add methods keep
 * each track sorted by time, which the binary search in Around relies on when Sample looks for the
 * neighbouring keys.
 */
#include "platform/anim/KeyframeMotion.h"

#include "platform/anim/PoseWriter.h"

#include <algorithm>

namespace trifront::anim {

namespace {

// The keys around `seconds` and how far between them.
template <class Key>
bool Around(const std::vector<Key>& keys, float seconds, const Key*& a, const Key*& b, float& t) {
  if (keys.empty()) return false;
  const auto after = std::upper_bound(keys.begin(), keys.end(), seconds,
                                      [](float s, const Key& k) { return s < k.seconds; });
  if (after == keys.begin()) {
    a = b = &keys.front();
  } else if (after == keys.end()) {
    a = b = &keys.back();
  } else {
    a = &*(after - 1);
    b = &*after;
  }
  // With keys at 1 s and 3 s, 1.5 s gives t = 0.25. Before the first key and after the last, a and
  // b are the same key, so the span is 0 and t stays 0 without a division.
  const float span = b->seconds - a->seconds;
  t = span > 0 ? (seconds - a->seconds) / span : 0.0f;
  return true;
}

// A key goes in after those of equal time, so sampling exactly at that time starts from the one
// added last.
template <class Key>
void Insert(std::vector<Key>& keys, Key key) {
  const auto at = std::upper_bound(keys.begin(), keys.end(), key.seconds,
                                   [](float s, const Key& k) { return s < k.seconds; });
  keys.insert(at, key);
}

}  // namespace

// Adds the track on first use. The reference holds only until another track is added, as the
// vector may move.
KeyframeMotion::Track& KeyframeMotion::TrackOf(const std::string& bone) {
  for (Track& t : tracks) {
    if (t.bone == bone) return t;
  }
  tracks.push_back({bone, {}, {}});
  return tracks.back();
}

void KeyframeMotion::AddPosition(const std::string& bone, float seconds, const Vec3& localPosition) {
  Insert(TrackOf(bone).positions, PositionKey{seconds, localPosition});
}

void KeyframeMotion::AddRotation(const std::string& bone, float seconds, const Quat& localRotation) {
  Insert(TrackOf(bone).rotations, RotationKey{seconds, glm::normalize(localRotation)});
}

void KeyframeMotion::Sample(PoseWriter& pose, float seconds) const {
  for (const Track& track : tracks) {
    const PositionKey *pa = nullptr, *pb = nullptr;
    float t = 0;
    // A track without position keys leaves the bone's position as the pose already has it; the
    // same goes for rotations.
    if (Around(track.positions, seconds, pa, pb, t)) pose.SetPosition(track.bone, glm::mix(pa->position, pb->position, t));
    const RotationKey *ra = nullptr, *rb = nullptr;
    if (Around(track.rotations, seconds, ra, rb, t)) pose.SetRotation(track.bone, glm::slerp(ra->rotation, rb->rotation, t));
  }
}

}  // namespace trifront::anim

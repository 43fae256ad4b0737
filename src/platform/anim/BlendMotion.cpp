/*
 * Mixes the two child motions whose thresholds enclose a parameter's value. The constructor sorts
 * the children so that Sample can find the pair in one forward scan; Sample then poses one child
 * into the caller's pose and the other into scratch, and mixes them bone by bone.
 */
#include "platform/anim/BlendMotion.h"

#include "platform/anim/PoseWriter.h"
#include "platform/anim/Rig.h"

#include <algorithm>

namespace trifront::anim {

// The base is built before the members, so c is still whole when its first child's length is read;
// only then is it moved into children.
BlendMotion::BlendMotion(std::string name, std::string p, std::vector<Child> c, bool loop)
    : Motion(std::move(name), !c.empty() && c.front().motion ? c.front().motion->Length() : 1.0f, loop),
      parameter(std::move(p)),
      children(std::move(c)) {
  std::erase_if(children, [](const Child& child) { return child.motion == nullptr; });
  std::stable_sort(children.begin(), children.end(), [](const Child& a, const Child& b) { return a.threshold < b.threshold; });
}

void BlendMotion::Sample(PoseWriter& pose, float seconds) const {
  if (children.empty()) return;
  const float fraction = seconds / Length();
  const float value = pose.Parameter(parameter);
  size_t upper = 0;
  while (upper < children.size() && children[upper].threshold < value) ++upper;
  auto sample = [&](const Child& c, PoseWriter& into) { c.motion->Sample(into, fraction * c.motion->Length()); };
  if (upper == 0 || upper == children.size()) {
    sample(children[upper == 0 ? 0 : children.size() - 1], pose);
    return;
  }
  const Child& a = children[upper - 1];
  const Child& b = children[upper];
  const float span = b.threshold - a.threshold;
  // The scan leaves a's threshold below the value and b's at or above it. With thresholds 1.5 and
  // 4 and a value of 2, the weight is 0.5 / 2.5 = 0.2, mostly a.
  const float weight = span > 0 ? (value - a.threshold) / span : 1.0f;
  // Both children start from the pose below; the mix is laid over it.
  scratch = pose.Current();
  sample(a, pose);
  PoseWriter second(pose.GetRig(), scratch, pose.Parameters());
  sample(b, second);
  Pose& mine = pose.Current();
  pose.GetRig().Fit(mine);
  pose.GetRig().Fit(scratch);
  for (size_t i = 0; i < mine.size(); ++i) mine[i] = Mix(mine[i], scratch[i], weight);
}

}  // namespace trifront::anim

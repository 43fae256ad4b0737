/*
 * Maps bone names to indices that bones, rest and every fitted pose share. Find resolves a name
 * once and records the bone's rest transform, Fit extends poses to match, and Apply writes them
 * back to the scene. Claims on the bones follow the claiming flag, whether a bone was found before
 * or after it was set.
 */
#include "platform/anim/Rig.h"

#include "platform/engine/Component.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TransformWriters.h"

#include <algorithm>

namespace trifront::anim {

namespace {
// Checks a child, then all below it, before the next sibling, so a deep match in the first branch
// beats a shallow one in the second.
SceneObject* Depth(SceneObject& from, std::string_view name) {
  for (const auto& child : from.Children()) {
    if (child->Name() == name) return child.get();
    if (SceneObject* found = Depth(*child, name)) return found;
  }
  return nullptr;
}
}  // namespace

void Rig::Bind(SceneObject& object, const Component* animating) {
  Unbind();
  root = ObjectHandle(&object);
  writer = animating;
}

void Rig::Claim(bool on) {
  if (!writer || on == claiming) return;
  claiming = on;
  for (const ObjectHandle& b : bones) {
    SceneObject* o = b.Get();
    if (!o) continue;
    if (on) {
      TransformWriters::Claim(*o, *writer, "animates it");
    } else {
      TransformWriters::Release(*o, *writer);
    }
  }
}

void Rig::Unbind() {
  // Comes first because releasing needs both writer and the bone list, which are cleared below.
  Claim(false);
  root = {};
  writer = nullptr;
  indices.clear();
  bones.clear();
  rest.clear();
}

SceneObject* Rig::Search(std::string_view name) const {
  SceneObject* r = root.Get();
  if (!r) return nullptr;
  if (name.find('/') != std::string_view::npos) return r->FindChild(name);
  return Depth(*r, name);
}

int Rig::Find(std::string_view name) {
  if (const auto it = indices.find(name); it != indices.end()) return it->second;
  SceneObject* bone = Search(name);
  if (!bone) {
    const SceneObject* r = root.Get();
    Log::Error("animation of '{}': it has no object '{}' below it to animate", r ? r->Name() : "?", name);
    // The miss is remembered, so an object added later under this name is not found until Unbind
    // clears the indices.
    indices.emplace(std::string(name), -1);
    return -1;
  }
  const int index = static_cast<int>(bones.size());
  indices.emplace(std::string(name), index);
  bones.emplace_back(bone);
  rest.push_back({bone->GetTransform().LocalPosition(), bone->GetTransform().LocalRotation()});
  // Claim(true) walked only the bones known at that time, so one found later is claimed here.
  if (writer && claiming) TransformWriters::Claim(*bone, *writer, "animates it");
  return index;
}

void Rig::Fit(Pose& pose) const {
  for (size_t i = pose.size(); i < rest.size(); ++i) pose.push_back(rest[i]);
}

void Rig::Apply(const Pose& pose) const {
  const size_t n = std::min(pose.size(), bones.size());
  for (size_t i = 0; i < n; ++i) {
    SceneObject* o = bones[i].Get();
    if (!o) continue;
    Transform& t = o->GetTransform();
    if (t.LocalPosition() != pose[i].position) t.SetLocalPosition(pose[i].position);
    if (t.LocalRotation() != pose[i].rotation) t.SetLocalRotation(pose[i].rotation);
  }
}

}  // namespace trifront::anim

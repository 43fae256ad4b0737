#pragma once
// The bones of one animated tree: objects below the animated root, found by name when an
// animation first writes them ("Head", or a path "Hips/Spine/Head"; a plain name is the first
// object of that name depth-first). Each bone's local transform when found is its rest pose;
// a bone no animation writes this frame goes back to it.
//
// Finding a bone allocates once; after that a frame of animation allocates nothing.

#include "platform/anim/BonePose.h"
#include "platform/engine/Handle.h"

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace trifront {
class SceneObject;
}

namespace trifront::anim {

class Rig {
 public:
  // What is written when a bone is found: the animating component (for the one-writer check).
  void Bind(SceneObject& root, const Component* writer);
  void Unbind();
  // Whether the writer holds its bones now (TransformWriters): on while it animates.
  void Claim(bool on);
  bool Bound() const { return static_cast<bool>(root); }

  // The bone's index, finding it on first use; -1 (logged once) when the tree has no such
  // object.
  int Find(std::string_view name);
  size_t Size() const { return bones.size(); }
  const Pose& Rest() const { return rest; }
  // Writes the pose to the bones' local transforms; bones that are gone are skipped.
  void Apply(const Pose& pose) const;
  // Grows a pose to the rig's size with the rest pose.
  void Fit(Pose& pose) const;

 private:
  SceneObject* Search(std::string_view name) const;

  ObjectHandle root;
  const Component* writer = nullptr;
  bool claiming = false;
  std::map<std::string, int, std::less<>> indices;  // -1: looked for and not there
  std::vector<ObjectHandle> bones;
  Pose rest;
};

}  // namespace trifront::anim

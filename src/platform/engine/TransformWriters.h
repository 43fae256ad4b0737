#pragma once
// One writer per transform: the crowd moves agents, Bullet moves dynamic bodies, the
// character controller moves its character, an animator moves its bones. A component that
// starts moving an object claims it; a second live claimant is an error, logged once per
// pair, naming the object and both writers (both keep writing: what the object does is then
// wrong, and the log says why). Claims end with Release, or when the claimant is destroyed.

#include "platform/engine/Handle.h"

namespace trifront {

class Component;
class SceneObject;

class TransformWriters {
 public:
  // `what` says how it drives the object ("moves it", "animates it"), for the error line.
  static void Claim(const SceneObject& object, const Component& writer, const char* what);
  static void Release(const SceneObject& object, const Component& writer);
  // The live writer of the object, or null.
  static Component* WriterOf(const SceneObject& object);
};

}  // namespace trifront

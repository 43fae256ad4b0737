#pragma once
// Components with a field of every kind the registry knows and an operation of every
// argument kind, for tests of content loading, events and copies. Operations write what
// they were called with into `calls`.

#include "platform/engine/Registry.h"

#include <array>
#include <string>
#include <vector>

namespace trifront::testing {

enum class Mood { Calm, Angry, Sleepy };

class Probe : public Component {
  TRIFRONT_COMPONENT(Probe)
 public:
  bool flag = false;
  int count = 0;
  float speed = 0;  // metres per second
  std::string label;
  Mood mood = Mood::Calm;
  Vec2 size{0, 0};
  Vec3 offset{0, 0, 0};
  Vec4 bounds{0, 0, 0, 0};
  Quat turn{1, 0, 0, 0};
  Color tint;
  ObjectHandle target;
  Handle<Probe> partner;
  TemplateRef spawn;
  MeshRef mesh;
  Event onUse;
  std::array<int, 3> triple{};
  std::vector<ObjectHandle> waypoints;
  std::vector<Handle<Probe>> team;

  std::vector<std::string> calls;

  void Use() { calls.push_back("Use"); }
  void SetFlag(bool on) { calls.push_back(on ? "SetFlag true" : "SetFlag false"); }
  void SetCount(int n) { calls.push_back("SetCount " + std::to_string(n)); }
  void SetSpeed(float s) { calls.push_back("SetSpeed " + std::to_string(static_cast<int>(s * 10))); }
  void SetLabel(std::string s) { calls.push_back("SetLabel " + s); }
  void Follow(ObjectHandle o) { calls.push_back("Follow " + (o ? o->Name() : std::string("null"))); }
};

// Derived from Probe: a Handle<Probe> may point at one.
class Beacon : public Probe {
  TRIFRONT_COMPONENT(Beacon)
 public:
  float range = 1;  // metres
};

}  // namespace trifront::testing

#pragma once
// A component that writes every lifecycle call it receives into a shared journal, so tests
// can assert on the exact order of the lifecycle.

#include "platform/engine/Registry.h"

#include <string>
#include <vector>

namespace trifront::testing {

class Recorder : public Component {
  TRIFRONT_COMPONENT(Recorder)
 public:
  static std::vector<std::string>& Journal();
  std::string label = "r";

  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnStart() override { Note("start"); }
  void OnUpdate() override { Note("update"); }
  void OnFixedUpdate() override { Note("fixed"); }
  void OnLateUpdate() override { Note("late"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }
  void Ping() { Note("ping"); }
  void Hit(float amount) { Note("hit " + std::to_string(static_cast<int>(amount))); }

  void Note(const std::string& what) { Journal().push_back(label + ":" + what); }
};

// Journal lines of one label, or of every label when empty, without per-frame noise.
std::vector<std::string> Lifecycle(const std::string& label = "");

}  // namespace trifront::testing

#pragma once
// What the objective components share: the player's tag, the player found in the scene for
// templates that cannot name it, and the distance labels ("37 m") kept in step without
// rewriting an unchanged text every frame.

#include "platform/engine/Handle.h"

namespace trifront {

class Engine;
class Collider;
namespace ui {
class Text;
}

inline constexpr const char* kPlayerTag = "Player";

bool IsPlayer(const Collider& other);
// The object tagged "Player"; null when there is none.
SceneObject* FindPlayer(const Engine& engine);

// Metres rounded to the nearest whole number, half-way values to the even one (2.5 reads 2).
int RoundMetres(float metres);

// A label that shows a whole number of metres, rewritten only when the number changes.
class MetresLabel {
 public:
  void Show(const Handle<ui::Text>& label, float metres);
  int Shown() const { return shown; }

 private:
  int shown = -1;
  bool written = false;
};

}  // namespace trifront

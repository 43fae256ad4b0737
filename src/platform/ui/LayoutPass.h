#pragma once
// What the layout pass tells a UI behaviour's OnLayout about the object being laid out.

namespace trifront::ui {

class UiSystem;

class LayoutPass {
 public:
  LayoutPass(UiSystem& system, bool interactable, float alpha) : system(system), interactable(interactable), alpha(alpha) {}

  UiSystem& System() const { return system; }
  // The canvas groups on this object and above allow interaction.
  bool GroupsInteractable() const { return interactable; }
  float GroupAlpha() const { return alpha; }

 private:
  UiSystem& system;
  bool interactable;
  float alpha;
};

}  // namespace trifront::ui

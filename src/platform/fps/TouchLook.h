#pragma once
// The touch-look area: a part of the screen where a drag turns the view. Its rotation
// sensitivity is degrees per canvas unit dragged, horizontally and vertically; when it starts
// it takes them from the stored "sensivity" level: 0 gives (0.15, 0.10), 1 (0.30, 0.20),
// 2 (0.40, 0.30); any other value keeps the fields. One finger looks at a time, so a second
// finger can hold the move stick or a button. The turn goes to the input layer as the
// control `control` (the "Turn" action: degrees this frame).

#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiBehaviour.h"

#include <string>

namespace trifront::fps {

class TouchLook : public ui::UiBehaviour, public ui::PointerHandler {
  TRIFRONT_COMPONENT(TouchLook)
 public:
  std::string control = "Turn";    // its name in the input bindings
  Vec2 sensitivity{0.30f, 0.20f};  // degrees per canvas unit (x across, y up)

  Role UiRole() const override { return Role::Control; }

  bool IsTouched() const { return pointer >= 0; }
  // The stored level's sensitivity; false (fields kept) for a value outside 0..2.
  bool ApplyLevel(int level);

  void OnStart() override;
  void OnDisable() override;
  void OnPointerDown(const ui::PointerEventData& e) override;
  void OnDrag(const ui::PointerEventData& e) override;
  void OnPointerUp(const ui::PointerEventData& e) override;

 private:
  int pointer = -1;
  float pixelsPerUnit = 1;
};

}  // namespace trifront::fps

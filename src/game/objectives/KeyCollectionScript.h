#pragma once
// A key to pick up, on an object with a trigger volume. The player walking in takes it: the
// HUD key icon shows a collected key, the key disappears and the counter reads the keys taken
// of the level's keys ("1/1" for a level's one key). Keys share a counter by its label.

#include "platform/engine/Registry.h"

namespace trifront {

namespace ui {
class Image;
class Text;
}  // namespace ui

class KeyCollectionScript : public Component {
  TRIFRONT_COMPONENT(KeyCollectionScript)
 public:
  Handle<ui::Text> keysCounterTag;  // the HUD key counter
  Handle<ui::Image> keyImage;       // the HUD key icon
  SpriteRef pickKeySprite;          // the icon of a collected key

  void OnCreate() override;
  void OnStart() override;
  void OnTriggerEnter(Collider& other) override;
  bool Collected() const { return collected; }

 private:
  void WriteCounter();
  bool collected = false;
};

}  // namespace trifront

#pragma once
// The HUD's three-line kill feed: each kill takes the first hidden line (the first line again
// when all three show), with the killer, the victim and a weapon icon. A line hides itself
// (its own display behaviour); the feed never hides one.

#include "platform/engine/Registry.h"

#include <string>
#include <vector>

namespace trifront {

namespace ui {
class Image;
class Text;
}  // namespace ui

class KillGuiHandler : public Component {
  TRIFRONT_COMPONENT(KillGuiHandler)
 public:
  static constexpr size_t kLines = 3;

  std::vector<ObjectHandle> killHolder;  // the feed lines
  std::vector<Handle<ui::Text>> killBy, killPerson;
  std::vector<Handle<ui::Image>> gunsVectorImage;
  std::vector<SpriteRef> gunsVector;  // weapon icons; one is picked at random for each line

  // gunID does not choose the icon: the feed shows a random one.
  void ShowKIllSlide(const std::string& killer, const std::string& victim, int gunID);
};

}  // namespace trifront

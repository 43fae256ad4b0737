#pragma once
// Opening a web address from the game (the store page, the publisher's page, the privacy
// policy): the address goes to the URL opener, and a short "Opening…" note shows over
// whatever screen is up, since the browser may take a moment to come forward and the game
// seems to ignore the tap until it does.

#include "platform/engine/Registry.h"

#include <string_view>

namespace trifront {

class LinkToast : public Component {
  TRIFRONT_COMPONENT(LinkToast)
 public:
  static constexpr double kShownSeconds = 1.5;  // real seconds, so a paused game shows it too

  // Hands url to the URL opener and, when it took it, shows the note. False (logged) when
  // there is no opener or it refused the address.
  static bool Open(Engine& engine, std::string_view url);

  void OnUpdate() override;

 private:
  // The note's kept object, made on first use.
  static LinkToast& Find(Engine& engine);
  void Show();

  ObjectHandle note;
  double hideAt = 0;  // real time
};

}  // namespace trifront

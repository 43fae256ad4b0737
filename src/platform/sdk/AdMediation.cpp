/*
 * Turns placement values into readable names and checks their range, tolerating integers cast to
 * the enum that match no enumerator.
 */
#include "platform/sdk/AdMediation.h"

namespace trifront {

const char* AdPlacementName(AdPlacement placement) {
  switch (placement) {
    case AdPlacement::None: return "none";
    case AdPlacement::MainMenu: return "main menu";
    case AdPlacement::SelectionScene: return "selection scene";
    case AdPlacement::LevelStart: return "level start";
    case AdPlacement::OnSuccess: return "on success";
    case AdPlacement::OnFailure: return "on failure";
    case AdPlacement::OnPause: return "on pause";
  }
  return "unknown";
}

// Relies on the placements being numbered without gaps from MainMenu to OnPause; None is rejected.
bool IsKnownPlacement(AdPlacement placement) {
  const int p = static_cast<int>(placement);
  return p >= static_cast<int>(AdPlacement::MainMenu) && p <= static_cast<int>(AdPlacement::OnPause);
}

}  // namespace trifront

#include "app/ToolModes.h"

#include <iostream>

namespace trifront {

int RunPrefsCommand(const AppOptions&) {
  std::cerr << "trifront prefs: the profile store is not built yet\n";
  return kExitFailed;
}

}  // namespace trifront

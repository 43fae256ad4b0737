#include "app/ToolModes.h"

#include <iostream>

namespace trifront {

int RunCheckContent(const AppOptions&) {
  std::cerr << "trifront check-content: the content loader is not built yet\n";
  return kExitFailed;
}

}  // namespace trifront

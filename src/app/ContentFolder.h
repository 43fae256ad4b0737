#pragma once
// Which content folder the executable reads.

#include "app/App.h"

#include <string>

namespace trifront {

// --content when given; else the content folder of the source tree the game was built from;
// else a "content" folder beside the executable.
std::string ContentFolder(const AppOptions& options);

}  // namespace trifront

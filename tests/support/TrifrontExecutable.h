#pragma once
// The game's executable in the build folder, for tests that run it. Only programs compiled
// with TRIFRONT_BINARY_DIR (the test programs and the soak) include this.

#include <string>

namespace trifront {

inline const std::string kTrifront = TRIFRONT_BINARY_DIR "/trifront";

}  // namespace trifront

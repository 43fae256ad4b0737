#include "support/TempDir.h"

#include <cassert>
#include <cstdlib>

namespace trifront::testing {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "trifront-test-XXXXXX").string();
  char* made = mkdtemp(pattern.data());
  assert(made && "cannot make a temporary folder");
  path = made;
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
}

}  // namespace trifront::testing

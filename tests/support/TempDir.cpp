/*
 * Makes and removes scratch folders for tests, and reads and writes whole files in binary mode so
 * that no line endings are translated.
 */
#include "support/TempDir.h"

#include <cassert>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace trifront::testing {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "trifront-test-XXXXXX").string();
  // mkdtemp overwrites the six X's in place, so the pattern must be a writable string.
  char* made = mkdtemp(pattern.data());
  assert(made && "cannot make a temporary folder");
  path = made;
}

TempDir::~TempDir() {
  // With an error_code, a filesystem error is not thrown; thrown from a destructor, it would end
  // the program.
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

}  // namespace trifront::testing

#pragma once
// Opens addresses with the desktop's opener (xdg-open), started directly with the address
// as its one argument: no shell ever sees the address. Finished openers are reaped on the
// next Open and when this is destroyed.

#include "platform/sdk/UrlOpener.h"

#include <functional>
#include <vector>

namespace trifront {

class DesktopUrlOpener final : public UrlOpener {
 public:
  // Starts program (looked up in PATH) with argv; returns the child's pid, or -1 with errno
  // set. The default is posix_spawnp. Tests put a fake in its place.
  using Spawner = std::function<int(const char* program, char* const argv[])>;

  explicit DesktopUrlOpener(Spawner spawner = {});
  ~DesktopUrlOpener() override;

  bool Open(std::string_view url) override;

  static constexpr const char* kOpener = "xdg-open";

 private:
  void Reap();

  Spawner spawn;
  std::vector<int> children;
};

}  // namespace trifront

#pragma once
// The URL opener of headless runs: checks each address like the desktop one and records it
// instead of starting a browser.

#include "platform/sdk/UrlOpener.h"

#include <string>
#include <vector>

namespace trifront {

class RecordingUrlOpener final : public UrlOpener {
 public:
  bool Open(std::string_view url) override;
  const std::vector<std::string>& Opened() const { return opened; }

 private:
  std::vector<std::string> opened;
};

}  // namespace trifront

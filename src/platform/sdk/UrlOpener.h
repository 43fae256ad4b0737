#pragma once
// Opening a web address in the system browser. Only http and https addresses are opened;
// anything else is refused with a logged error.

#include <string>
#include <string_view>

namespace trifront {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // Returns true when the address was handed to the browser.
  virtual bool Open(std::string_view url) = 0;

  // Empty when url is an http or https address with a host and no spaces or control
  // characters; otherwise why it is not.
  static std::string Reject(std::string_view url);
};

}  // namespace trifront

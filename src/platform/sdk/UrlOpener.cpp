/*
 * Decides whether an address may be opened by checking its text in a fixed order, empty, length,
 * forbidden bytes, scheme and host, where the first failure gives the message.
 */
#include "platform/sdk/UrlOpener.h"

#include <algorithm>
#include <cctype>

namespace trifront {

namespace {
constexpr size_t kMaxUrlLength = 2048;

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}
}  // namespace

std::string UrlOpener::Reject(std::string_view url) {
  if (url.empty()) return "the address is empty";
  if (url.size() > kMaxUrlLength) return "the address is longer than 2048 characters";
  const auto bad = std::find_if(url.begin(), url.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    // The cast matters where char is signed: bytes from 0x80 up would be negative and count as
    // control characters.
    return u <= 0x20 || u == 0x7f;
  });
  if (bad != url.end()) return "the address contains a space or control character";
  size_t rest = 0;
  if (StartsWithNoCase(url, "https://")) {
    rest = 8;
  } else if (StartsWithNoCase(url, "http://")) {
    rest = 7;
  } else {
    return "only http and https addresses are opened";
  }
  const size_t hostEnd = url.find_first_of("/?#", rest);
  if (url.substr(rest, hostEnd == std::string_view::npos ? std::string_view::npos : hostEnd - rest).empty()) {
    return "the address has no host";
  }
  return {};
}

}  // namespace trifront

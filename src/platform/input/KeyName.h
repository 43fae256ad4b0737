#pragma once
// Key names are compared in lower case: the window reports "W", content may write "w".

#include <cctype>
#include <string>
#include <string_view>

namespace trifront::input {

inline std::string LowerKeyName(std::string_view name) {
  std::string out(name);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace trifront::input

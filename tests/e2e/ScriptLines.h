#pragma once
// Lines of a UI script (--script) for the tests that drive the menus as a player would.

#include <string>

namespace trifront::testing {

inline constexpr const char* kShop = "MenuCanvas/ShopPanel/";

inline std::string Line(const std::string& command, const std::string& path, const std::string& rest = "") {
  return command + " " + path + (rest.empty() ? "" : " " + rest) + "\n";
}
inline std::string Click(const std::string& path) { return Line("click", path); }
inline std::string Text(const std::string& path, const std::string& text) { return Line("expect-text", path, text); }
inline std::string Active(const std::string& path, bool on) { return Line("expect-active", path, on ? "true" : "false"); }

}  // namespace trifront::testing

/*
 * Turns the text of a play target into numbers and back into words. ParsePlayTarget splits at the
 * colons, then checks mode, environment and level in that order, as the level's upper limit
 * depends on the mode. The first bad part sets error and ends the parse.
 */
#include "app/PlayTarget.h"

#include <array>
#include <charconv>

namespace trifront {

namespace {

constexpr int kCampaignLevels = 100;
constexpr int kDeathmatchLevels = 10;
// A name's position plus one is its environment id, so the order matters to both EnvId and
// EnvWord.
constexpr std::array<std::string_view, 3> kEnvNames{"pool", "tunnel", "forest"};

std::optional<int> Number(std::string_view text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be the number: "7x" and an empty part give nothing, while "07" reads as 7.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<int> EnvId(std::string_view text) {
  for (size_t i = 0; i < kEnvNames.size(); ++i) {
    if (text == kEnvNames[i]) return static_cast<int>(i) + 1;
  }
  auto id = Number(text);
  if (id && *id >= 1 && *id <= 3) return id;
  return std::nullopt;
}

}  // namespace

std::optional<PlayTarget> ParsePlayTarget(std::string_view text, std::string& error) {
  const size_t first = text.find(':');
  const size_t second = first == std::string_view::npos ? first : text.find(':', first + 1);
  // Exactly two colons are required. In "campaign:2:7" they stand at 8 and 10, which gives
  // "campaign", "2" and "7".
  if (second == std::string_view::npos || text.find(':', second + 1) != std::string_view::npos) {
    error = "expected MODE:ENV:LEVEL (campaign:2:7, tdm:forest:3)";
    return std::nullopt;
  }
  const std::string_view mode = text.substr(0, first);
  const std::string_view env = text.substr(first + 1, second - first - 1);
  const std::string_view level = text.substr(second + 1);
  PlayTarget t;
  if (mode == "campaign") {
    t.mode = 0;
  } else if (mode == "tdm") {
    t.mode = 1;
  } else {
    error = "mode must be campaign or tdm, not '" + std::string(mode) + "'";
    return std::nullopt;
  }
  const auto envId = EnvId(env);
  if (!envId) {
    error = "environment must be 1 to 3 or pool, tunnel, forest, not '" + std::string(env) + "'";
    return std::nullopt;
  }
  t.envId = *envId;
  const int last = t.mode == 0 ? kCampaignLevels : kDeathmatchLevels;
  const auto number = Number(level);
  if (!number || *number < 1 || *number > last) {
    error = "level must be 1 to " + std::to_string(last) + ", not '" + std::string(level) + "'";
    return std::nullopt;
  }
  t.level = *number;
  return t;
}

// Any mode other than 1 reads as campaign.
std::string_view ModeWord(int mode) { return mode == 1 ? "tdm" : "campaign"; }

std::string_view EnvWord(int envId) {
  return envId >= 1 && envId <= static_cast<int>(kEnvNames.size()) ? kEnvNames[size_t(envId) - 1] : std::string_view();
}

}  // namespace trifront

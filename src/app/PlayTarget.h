#pragma once
// --play MODE:ENV:LEVEL, the level a run starts straight into.

#include <optional>
#include <string>
#include <string_view>

namespace trifront {

struct PlayTarget {
  int mode = 0;   // 0 campaign, 1 team deathmatch
  int envId = 1;  // [1, 3]
  int level = 1;  // [1, 100] campaign, [1, 10] team deathmatch
};

// "campaign:2:7", "tdm:forest:3". ENV is 1 to 3 or pool, tunnel, forest. Nothing, with the
// reason in error, for anything else.
std::optional<PlayTarget> ParsePlayTarget(std::string_view text, std::string& error);

// The words of a target: "campaign" or "tdm"; "pool", "tunnel" or "forest" (empty for an id
// out of range).
std::string_view ModeWord(int mode);
std::string_view EnvWord(int envId);

}  // namespace trifront

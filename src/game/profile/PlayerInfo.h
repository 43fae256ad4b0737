#pragma once
// One team-deathmatch roster entry: who, under which flag, and the score so far.

#include "platform/engine/Registry.h"

#include <string>

namespace trifront {

class PlayerInfo {
 public:
  PlayerInfo() = default;
  PlayerInfo(int playerID, std::string playerName, SpriteRef playerFlagSprite);

  void FillInfo(int playerID, std::string playerName, SpriteRef playerFlagSprite, int playerKills, int playerDeaths);

  int playerID = 0;
  std::string playerName;
  SpriteRef playerFlagSprite;
  int playerKills = 0;
  int playerDeaths = 0;
};

}  // namespace trifront

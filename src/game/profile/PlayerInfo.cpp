/*
 * Builds or refills a roster entry, moving the name and flag into it.
 */
#include "game/profile/PlayerInfo.h"

#include <utility>

namespace trifront {

// Kills and deaths keep their defaults of 0.
PlayerInfo::PlayerInfo(int id, std::string name, SpriteRef flag)
    : playerID(id), playerName(std::move(name)), playerFlagSprite(std::move(flag)) {}

// The scores are replaced, not added to.
void PlayerInfo::FillInfo(int id, std::string name, SpriteRef flag, int kills, int deaths) {
  playerID = id;
  playerName = std::move(name);
  playerFlagSprite = std::move(flag);
  playerKills = kills;
  playerDeaths = deaths;
}

}  // namespace trifront

/*
 * Holds the fixed table of spoken lines and looks them up by clip name. The table is constant
 * data, so the span and pointers handed out stay valid for the whole run and can be read from
 * several threads without a lock.
 */
#include "platform/audio/VoiceLines.h"

#include <algorithm>
#include <array>

namespace trifront {

namespace {

// Two radio voices, a lower and a higher one, so lines heard back to back sound like a squad.
constexpr float kLow = 35, kHigh = 60;

// VoiceMaker speaks the lines in this order, so the ones listed first are ready first. Clip names
// must differ: FindVoiceLine returns the first match, so a later duplicate would never be found.
// Fallbacks may repeat; vo_radio_1 stands in for both vo_kill_1 and vo_kill_4. The array's size
// follows from its entries, so a new line needs no count changed.
constexpr std::array kLines{
    // Kills and headshots.
    VoiceLine{"vo_kill_1", "Enemy down!", "vo_radio_1", kLow},
    VoiceLine{"vo_kill_2", "Target neutralized.", "vo_radio_2", kHigh},
    VoiceLine{"vo_kill_3", "Got him!", "vo_radio_3", kLow},
    VoiceLine{"vo_kill_4", "Hostile eliminated.", "vo_radio_1", kHigh},
    VoiceLine{"vo_kill_5", "Nice shot!", "vo_radio_2", kLow},
    VoiceLine{"vo_headshot_1", "Headshot!", "vo_radio_3", kHigh},
    VoiceLine{"vo_headshot_2", "Right between the eyes!", "vo_radio_1", kLow},
    // The mission's start and end.
    VoiceLine{"vo_start_1", "Move out, soldier!", "vo_radio_2", kLow},
    VoiceLine{"vo_start_2", "Clear the area. Watch your corners.", "vo_radio_3", kHigh},
    VoiceLine{"vo_start_3", "Hostiles ahead. Stay sharp.", "vo_radio_1", kLow},
    VoiceLine{"vo_complete_1", "Mission complete!", "vo_radio_2", kHigh},
    VoiceLine{"vo_complete_2", "Area secured. Good work.", "vo_radio_3", kLow},
    VoiceLine{"vo_failed_1", "Mission failed.", "vo_radio_1", kHigh},
    // Objectives.
    VoiceLine{"vo_bomb_plant", "Plant the bomb on the target.", "vo_radio_2", kLow},
    VoiceLine{"vo_bomb_planted", "Bomb planted. Get clear!", "vo_radio_3", kHigh},
    VoiceLine{"vo_key", "Find the key.", "vo_radio_1", kLow},
    VoiceLine{"vo_door", "The door is open. Move!", "vo_radio_2", kHigh},
    VoiceLine{"vo_waypoint", "Follow the marker.", "vo_radio_3", kLow},
    VoiceLine{"vo_boss", "Heavy incoming. Take him down!", "vo_radio_1", kHigh},
    VoiceLine{"vo_sniper", "Sniper position. Pick them off.", "vo_radio_2", kLow},
    // While fighting.
    VoiceLine{"vo_reload_1", "Reloading!", "vo_blip_1", kLow},
    VoiceLine{"vo_reload_2", "Cover me, reloading!", "vo_blip_2", kHigh},
    VoiceLine{"vo_chatter_1", "Keep moving.", "vo_blip_3", kHigh},
    VoiceLine{"vo_chatter_2", "Check your six.", "vo_blip_4", kLow},
    VoiceLine{"vo_chatter_3", "Contact! Return fire!", "vo_blip_1", kHigh},
};

}  // namespace

std::span<const VoiceLine> VoiceLines() { return kLines; }

const VoiceLine* FindVoiceLine(std::string_view clip) {
  // Compares characters, not pointers, and the whole name: "vo_kill" does not match "vo_kill_1".
  auto it = std::find_if(kLines.begin(), kLines.end(), [&](const VoiceLine& l) { return clip == l.clip; });
  return it == kLines.end() ? nullptr : &*it;
}

}  // namespace trifront

#pragma once
// The voice lines the game speaks: each a clip name content plays, the words spoken, and the
// synthesized clip that stands in until the words are ready (or for good where no speech
// synthesizer is installed). The words double as the line's caption.

#include <span>
#include <string_view>

namespace trifront {

struct VoiceLine {
  const char* clip;      // the name content uses, "vo_kill_1"
  const char* text;      // the words, also the caption
  const char* fallback;  // a synthesized clip of the voice family
  float pitch;           // speaker's pitch, 0 to 100 (50 is the voice's own)
};

std::span<const VoiceLine> VoiceLines();
// Null when no voice line has that clip name.
const VoiceLine* FindVoiceLine(std::string_view clip);

}  // namespace trifront

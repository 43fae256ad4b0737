#pragma once
// Every clip the game can play, by name. A clip is synthesized from its recipe the first
// time it is asked for and kept for the life of the process, so the pointers handed out
// stay valid and the audio thread may read them. Game thread only (the audio thread never
// looks clips up), except PublishSpoken.
//
// Made clips are kept on disk too once UseCache names a folder (ClipCache.h): a clip found
// there is read, not made, and reads exactly as made.
//
// Voice lines (VoiceLines.h) are clips too: until their words have been spoken (VoiceMaker)
// a voice line's name finds its synthesized stand-in, afterwards the spoken words.

#include "platform/audio/AudioClip.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace trifront {

class ClipLibrary {
 public:
  // The clip of that recipe, made now if it was not yet; null for an unknown name.
  static const AudioClip* Find(std::string_view name);
  static bool Has(std::string_view name);
  static bool IsLoop(std::string_view name);  // made to loop seamlessly
  static std::vector<std::string> Names();
  // Makes every clip now, so that none is made in the middle of play.
  static void MakeAll();
  // Where clips made from now on are looked for and stored; an empty folder (the default)
  // keeps them in memory only.
  static void UseCache(std::filesystem::path folder);
  // Adds every clip name to the asset catalogue (done when the layer loads).
  static void Catalogue();

  // The words of a voice line, its caption; empty for any other clip.
  static std::string_view Caption(std::string_view name);
  // Whether the voice line's own words have been published.
  static bool IsSpoken(std::string_view name);
  // Hands over a voice line's spoken samples (any thread). The first words published stay;
  // false for a name that is not a voice line or was already spoken.
  static bool PublishSpoken(std::string_view name, std::vector<float> samples);
};

}  // namespace trifront

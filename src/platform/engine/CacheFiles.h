#pragma once
// What the caches of computed data (navigation meshes, synthesized clips) share: where they
// live and how a file is replaced so that a crash, or a second game writing the same file,
// never leaves half of one.

#include <filesystem>
#include <string>
#include <string_view>

namespace trifront {

// $TRIFRONT_CACHE/part, else $XDG_CACHE_HOME/trifront/part, else ~/.cache/trifront/part;
// empty when none of them is set.
std::filesystem::path CacheFolder(std::string_view part);

// A file name made of name's letters, digits, '-' and '_', others turned into '_'.
std::string CacheFileName(std::string_view name, std::string_view extension);

// Writes the parts one after the other to a name of this writer's own beside path, then
// renames it over path, making path's folder first. Empty on success, else why not.
std::string ReplaceCacheFile(const std::filesystem::path& path, std::initializer_list<std::string_view> parts);

// The running program's build identity (its linker build-id note), as hex digits: what a
// cache of what the code computes is keyed by, so that a program built from other code never
// reads what this one made. Empty when the program carries none.
std::string_view ProgramBuildId();

}  // namespace trifront

/*
 * Gives caches a folder, plain file names, a way to replace a file in one step and a key that
 * identifies the running program. The folder comes from the environment, the key from the ELF
 * notes of the loaded program, read once. Writing goes to a temporary file first, and only a
 * complete one is renamed over the target.
 */
#include "platform/engine/CacheFiles.h"

#include <fmt/format.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

#include <elf.h>
#include <link.h>
#include <unistd.h>

namespace trifront {

namespace {

// The build-id note of the first object dl_iterate_phdr reports, the program itself.
int FindBuildId(dl_phdr_info* info, size_t, void* data) {
  auto& out = *static_cast<std::string*>(data);
  for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& segment = info->dlpi_phdr[i];
    if (segment.p_type != PT_NOTE) continue;
    const auto* p = reinterpret_cast<const unsigned char*>(info->dlpi_addr + segment.p_vaddr);
    const unsigned char* end = p + segment.p_memsz;
    while (p + sizeof(ElfW(Nhdr)) <= end) {
      ElfW(Nhdr) note;
      std::memcpy(&note, p, sizeof note);
      const unsigned char* name = p + sizeof note;
      // Name and descriptor are each padded to four bytes: a size of 5 takes 8, a size of 20 stays
      // 20.
      const unsigned char* desc = name + ((note.n_namesz + 3) & ~3u);
      const unsigned char* next = desc + ((note.n_descsz + 3) & ~3u);
      if (next > end) break;
      // The name size counts the closing zero, hence 4 for "GNU".
      if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0) {
        for (ElfW(Word) k = 0; k < note.n_descsz; ++k) out += fmt::format("{:02x}", desc[k]);
        // A non-zero result ends dl_iterate_phdr.
        return 1;
      }
      p = next;
    }
  }
  return 1;  // only the program itself counts, not the libraries after it
}

}  // namespace

std::filesystem::path CacheFolder(std::string_view part) {
  // A variable that is set but empty counts as unset.
  if (const char* own = std::getenv("TRIFRONT_CACHE"); own && *own) return std::filesystem::path(own) / part;
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "trifront" / part;
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".cache" / "trifront" / part;
  }
  return {};
}

std::string CacheFileName(std::string_view name, std::string_view extension) {
  std::string out;
  // Goes byte by byte, so a two-byte UTF-8 letter becomes two underscores. Different names can
  // give one result: "a b" and "a/b" both become "a_b".
  for (char c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    out += plain ? c : '_';
  }
  if (out.empty()) out = "unnamed";
  out += extension;
  return out;
}

std::string ReplaceCacheFile(const std::filesystem::path& path, std::initializer_list<std::string_view> parts) {
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  // A temporary name of this writer's own: games started side by side may store one file at
  // once, and a shared name would let one truncate or move away what another is writing.
  static std::atomic<unsigned> writes{0};
  auto aside = path;
  // Beside the target, so the rename stays within one file system. The inner block below closes
  // the file before it is renamed.
  aside += fmt::format(".{}-{}.tmp", ::getpid(), writes.fetch_add(1));
  {
    std::ofstream file(aside, std::ios::binary | std::ios::trunc);
    for (std::string_view part : parts) file.write(part.data(), static_cast<std::streamsize>(part.size()));
    // Stream errors stick, so this one test also covers a failed open and the earlier writes.
    if (!file.flush()) {
      std::filesystem::remove(aside, ec);
      return fmt::format("{} cannot be written", aside.string());
    }
  }
  std::filesystem::rename(aside, path, ec);
  if (ec) {
    // Copied first, because the remove below overwrites ec.
    const std::string why = ec.message();
    std::filesystem::remove(aside, ec);
    return why;
  }
  return {};
}

std::string_view ProgramBuildId() {
  static const std::string id = [] {
    std::string found;
    dl_iterate_phdr(FindBuildId, &found);
    return found;
  }();
  return id;
}

}  // namespace trifront

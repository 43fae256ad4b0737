/*
 * Checks an address, starts the opener on it without waiting for it to finish, and keeps the
 * child's pid so that a later Reap can collect its exit status.
 */
#include "platform/sdk/DesktopUrlOpener.h"

#include "platform/engine/Log.h"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <string>
#include <sys/wait.h>

extern char** environ;

namespace trifront {

namespace {
int SpawnInPath(const char* program, char* const argv[]) {
  pid_t pid = -1;
  const int error = posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
  if (error != 0) {
    // posix_spawnp returns its error code, while Open reads errno, so the code is copied there.
    errno = error;
    return -1;
  }
  return pid;
}
}  // namespace

DesktopUrlOpener::DesktopUrlOpener(Spawner spawner) : spawn(spawner ? std::move(spawner) : Spawner(&SpawnInPath)) {}

DesktopUrlOpener::~DesktopUrlOpener() { Reap(); }

bool DesktopUrlOpener::Open(std::string_view url) {
  Reap();
  if (const std::string why = Reject(url); !why.empty()) {
    Log::Error("open url '{}': {}", url, why);
    return false;
  }
  std::string program = kOpener;
  std::string address(url);
  char* const argv[] = {program.data(), address.data(), nullptr};
  const int pid = spawn(program.c_str(), argv);
  if (pid < 0) {
    Log::Error("open url '{}': cannot start {}: {}", url, kOpener, std::strerror(errno));
    return false;
  }
  // A Spawner that returns 0 counts as a success, but 0 is not kept: waitpid would take it to mean
  // the whole process group.
  if (pid > 0) children.push_back(pid);
  Log::Info("open url '{}' with {}", url, kOpener);
  return true;
}

void DesktopUrlOpener::Reap() {
  std::erase_if(children, [](int pid) {
    int status = 0;
    const pid_t r = ::waitpid(pid, &status, WNOHANG);
    // ECHILD means there is no such child left to wait for; a result of 0 means it is still
    // running and keeps the pid.
    return r == pid || (r < 0 && errno == ECHILD);
  });
}

}  // namespace trifront

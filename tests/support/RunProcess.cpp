/*
 * Starts a child program with posix_spawn, waits for it and returns its exit code and output. The
 * child reads /dev/null and writes to two files in a scratch folder, which are read back after it
 * has ended. Its environment is this process's own with the caller's changes merged in.
 */
#include "support/RunProcess.h"

#include "support/TempDir.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace trifront::testing {
namespace {

// A bare "NAME" has no '=', so find gives npos and substr keeps the whole entry.
std::string NameOf(const std::string& entry) { return entry.substr(0, entry.find('=')); }

std::vector<std::string> MergedEnvironment(const std::vector<std::string>& changes) {
  std::vector<std::string> merged;
  for (char** e = environ; *e; ++e) {
    std::string entry = *e;
    bool changed = false;
    for (const auto& c : changes) changed = changed || NameOf(c) == NameOf(entry);
    if (!changed) merged.push_back(entry);
  }
  for (const auto& c : changes) {
    if (c.find('=') != std::string::npos) merged.push_back(c);
  }
  return merged;
}

// Borrows the strings' buffers: they must outlive the result and stay unchanged while it is used.
// The closing null pointer marks the end of the list for posix_spawn.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (auto& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

}  // namespace

ProcessResult RunProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
  // Files rather than pipes: nothing can fill up while we wait.
  TempDir scratch;
  const std::string outPath = scratch.File("out"), errPath = scratch.File("err");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

  std::vector<std::string> args = argv;
  std::vector<std::string> environment = MergedEnvironment(env);
  std::vector<char*> argp = Pointers(args), envp = Pointers(environment);
  ProcessResult result;
  pid_t pid = 0;
  if (posix_spawn(&pid, argp[0], &actions, nullptr, argp.data(), envp.data()) == 0) {
    int status = 0;
    // A signal can interrupt the wait; without the retry, status would be read before the child
    // had ended.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  } else {
    result.err = "could not start " + argv[0];
  }
  posix_spawn_file_actions_destroy(&actions);
  result.out = ReadBytes(outPath);
  // Appended rather than assigned, so the message of a failed start is kept.
  result.err += ReadBytes(errPath);
  return result;
}

}  // namespace trifront::testing

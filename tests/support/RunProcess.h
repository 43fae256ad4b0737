#pragma once
// Runs a program (the built trifront, mostly) without a shell and collects what it printed.

#include <string>
#include <vector>

namespace trifront::testing {

struct ProcessResult {
  int exitCode = -1;  // -1 when it did not exit normally
  std::string out;
  std::string err;
};

// argv[0] is the program's path. env entries "NAME=value" are added to (or replace in) the
// test's own environment; a bare "NAME" removes that variable.
ProcessResult RunProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env = {});

}  // namespace trifront::testing

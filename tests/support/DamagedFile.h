#pragma once
// Tables of damage done to a good cache file, and the error its loader must log for each.

#include "platform/engine/Log.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string>

namespace trifront::testing {

struct DamageCase {
  const char* what;
  std::function<void(std::string&)> damage;  // of the good file's bytes
  const char* error;                          // a part of the error logged
};

// Writes each damaged copy of the good file at path, then expects load() to fail logging the
// case's error and also `always` (what the loader does instead).
inline void ExpectEachDamageRefused(const std::string& path, std::span<const DamageCase> cases,
                                    const std::function<bool()>& load, const char* always) {
  const std::string good = ReadBytes(path);
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bytes = good;
    c.damage(bytes);
    WriteBytes(path, bytes);
    LogCapture log;
    EXPECT_FALSE(load());
    EXPECT_TRUE(log.ContainsError(c.error));
    EXPECT_TRUE(log.ContainsError(always));
  }
}

}  // namespace trifront::testing

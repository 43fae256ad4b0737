/*
 * Checks, repairs and hashes the settings of a navigation mesh build. One rule table passes each
 * field's name, member pointer, verdict and rule text to a callback: Problems turns failed
 * verdicts into text, Repaired resets those fields. Hash reads the fields as they stand, so
 * settings can hash differently from their repaired copy.
 */
#include "platform/nav/NavBuildSettings.h"

#include "platform/engine/ContentHash.h"

#include <fmt/format.h>

#include <cmath>

namespace trifront {

namespace {

// One home for the rules, shared by Problems and Repaired: fn(name, member, ok, rule).
template <class Fn>
void ForEachRule(const NavBuildSettings& s, Fn&& fn) {
  using S = NavBuildSettings;
  // Infinity passes `v > 0`, so finiteness is tested separately.
  auto positive = [](float v) { return std::isfinite(v) && v > 0; };
  fn("agentRadius", &S::agentRadius, positive(s.agentRadius), "must be above 0 m");
  fn("agentHeight", &S::agentHeight, positive(s.agentHeight), "must be above 0 m");
  fn("maxClimb", &S::maxClimb, std::isfinite(s.maxClimb) && s.maxClimb >= 0, "must be 0 m or more");
  fn("maxSlope", &S::maxSlope, std::isfinite(s.maxSlope) && s.maxSlope >= 0 && s.maxSlope < 90,
     "must be from 0 to below 90 degrees");
  // A size of 0.005 is positive yet fails here, and Repaired turns it into 0.3.
  fn("cellSize", &S::cellSize, positive(s.cellSize) && s.cellSize >= 0.01f, "must be 0.01 m or more");
  fn("cellHeight", &S::cellHeight, positive(s.cellHeight) && s.cellHeight >= 0.01f, "must be 0.01 m or more");
  fn("tileSize", &S::tileSize, s.tileSize >= 16 && s.tileSize <= 1024, "must be from 16 to 1024 voxels");
}

}  // namespace

std::vector<std::string> NavBuildSettings::Problems() const {
  std::vector<std::string> out;
  // `member` is auto because tileSize is an int and the other fields are floats.
  ForEachRule(*this, [&](const char* name, auto member, bool ok, const char* rule) {
    if (!ok) out.push_back(fmt::format("{} {}: {}", name, this->*member, rule));
  });
  return out;
}

NavBuildSettings NavBuildSettings::Repaired() const {
  NavBuildSettings out = *this;
  const NavBuildSettings defaults;
  // Defaults are not checked again, so they must pass the rules themselves.
  ForEachRule(*this, [&](const char*, auto member, bool ok, const char*) {
    if (!ok) out.*member = defaults.*member;
  });
  return out;
}

uint64_t NavBuildSettings::Hash() const {
  return ContentHash()
      .AddValue(agentRadius)
      .AddValue(agentHeight)
      .AddValue(maxClimb)
      .AddValue(maxSlope)
      .AddValue(cellSize)
      .AddValue(cellHeight)
      .AddValue(tileSize)
      .Value();
}

}  // namespace trifront

#pragma once
// Tables of broken-document cases: one value of a valid JSON document changed or removed,
// and the one error that must come of it.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace trifront::testing {

struct JsonErrorCase {
  const char* name;
  const char* pointer;  // the value to change
  const char* value;    // its new JSON; empty to remove it
  const char* jsonPath;  // where the error is reported
  const char* reason;    // a part of its reason
};

// The document with the case's change made.
inline nlohmann::json Edited(nlohmann::json doc, const JsonErrorCase& c) {
  const nlohmann::json::json_pointer at(c.pointer);
  if (std::string(c.value).empty()) {
    doc[at.parent_pointer()].erase(at.back());
  } else {
    doc[at] = nlohmann::json::parse(c.value);
  }
  return doc;
}

// For INSTANTIATE_TEST_SUITE_P: each case named by its name.
inline std::string CaseName(const ::testing::TestParamInfo<JsonErrorCase>& p) { return p.param.name; }

}  // namespace trifront::testing

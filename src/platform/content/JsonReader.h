#pragma once
// Reading one content file's JSON values with every mistake reported (file, JSON path,
// reason) instead of thrown or defaulted. Each Read returns false after reporting when the
// value is not of the wanted kind, and leaves `out` as it was.

#include "platform/content/Diagnostics.h"
#include "platform/content/JsonCursor.h"

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trifront {

class ContentSource;

class JsonReader {
 public:
  using Json = nlohmann::json;

  JsonReader(Diagnostics& diagnostics, std::string file) : diagnostics(diagnostics), file(std::move(file)) {}

  // The parsed file; nothing (after reporting) when it is missing or not valid JSON. Comments
  // (// and /* */) are allowed, since people write these files by hand.
  static std::optional<Json> Parse(const ContentSource& source, const std::string& file, Diagnostics& diagnostics);

  const std::string& File() const { return file; }
  Diagnostics& Errors() { return diagnostics; }
  void Error(const JsonCursor& at, std::string reason) { diagnostics.Add(file, at.Pointer(), std::move(reason)); }
  void Error(std::string jsonPath, std::string reason) { diagnostics.Add(file, std::move(jsonPath), std::move(reason)); }

  bool ExpectObject(const Json& v, const JsonCursor& at, std::string_view what);
  bool ExpectArray(const Json& v, const JsonCursor& at, std::string_view what);
  // Reports every key of an object that is not one of `allowed`.
  void OnlyKeys(const Json& object, const JsonCursor& at, std::initializer_list<std::string_view> allowed);
  void OnlyKeys(const Json& object, const JsonCursor& at, const std::vector<std::string_view>& allowed);
  // The member, or null (after reporting) when it is missing.
  const Json* Require(const Json& object, const JsonCursor& at, std::string_view key);
  // The member, or null when it is absent.
  static const Json* Find(const Json& object, std::string_view key);

  bool ReadBool(const Json& v, const JsonCursor& at, bool& out);
  bool ReadInt(const Json& v, const JsonCursor& at, int& out);  // an integer in the int range
  bool ReadFloat(const Json& v, const JsonCursor& at, float& out);  // any finite number in float range
  bool ReadString(const Json& v, const JsonCursor& at, std::string& out);
  // An array of exactly n numbers.
  bool ReadFloats(const Json& v, const JsonCursor& at, float* out, size_t n);
  // A layer: one of the `named` layers of config.json, or a number 0..31.
  bool ReadLayer(const Json& v, const JsonCursor& at, const std::map<std::string, int>& named, int& out);

  // "a string", "the number 2.5", "null": how an error names a value it did not want.
  static std::string Describe(const Json& v);

 private:
  Diagnostics& diagnostics;
  std::string file;
};

}  // namespace trifront

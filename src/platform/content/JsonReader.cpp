/*
 * Parses a content file and reads typed values out of it, turning mistakes into Diagnostics
 * entries with the file and the JSON path. Parse builds the whole document first. The other
 * functions then work on its values: some check the shape of objects and arrays, and the Read
 * functions check kind and range before they write `out`.
 */
#include "platform/content/JsonReader.h"

#include "platform/content/ContentSource.h"
#include "platform/content/DocumentBuilder.h"
#include "platform/engine/SceneObject.h"

#include <fmt/format.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

namespace trifront {

std::optional<JsonReader::Json> JsonReader::Parse(const ContentSource& source, const std::string& file,
                                                  Diagnostics& diagnostics) {
  std::string why;
  const std::optional<std::string> text = source.Read(file, why);
  if (!text) {
    diagnostics.Add(file, "", why);
    return std::nullopt;
  }
  Json doc;
  JsonReader reader(diagnostics, file);
  DocumentBuilder builder(doc, reader);
  // The last two flags make text after the document an error and let comments through. The builder
  // reports repeated keys without failing the parse, so a document can be returned even though
  // errors were added.
  if (!Json::sax_parse(*text, &builder, Json::input_format_t::json, true, true)) {
    diagnostics.Add(file, "", "not valid JSON: " + builder.Error());
    return std::nullopt;
  }
  return doc;
}

std::string JsonReader::Describe(const Json& v) {
  switch (v.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return v.get<bool>() ? "true" : "false";
    case Json::value_t::number_integer: return fmt::format("the integer {}", v.get<int64_t>());
    case Json::value_t::number_unsigned: return fmt::format("the integer {}", v.get<uint64_t>());
    case Json::value_t::number_float: return fmt::format("the number {}", v.get<double>());
    case Json::value_t::string: return "a string";
    case Json::value_t::array: return fmt::format("an array of {}", v.size());
    case Json::value_t::object: return "an object";
    default: return "an unreadable value";
  }
}

bool JsonReader::ExpectObject(const Json& v, const JsonCursor& at, std::string_view what) {
  if (v.is_object()) return true;
  Error(at, fmt::format("{} must be a JSON object, not {}", what, Describe(v)));
  return false;
}

bool JsonReader::ExpectArray(const Json& v, const JsonCursor& at, std::string_view what) {
  if (v.is_array()) return true;
  Error(at, fmt::format("{} must be a JSON array, not {}", what, Describe(v)));
  return false;
}

void JsonReader::OnlyKeys(const Json& object, const JsonCursor& at, std::initializer_list<std::string_view> allowed) {
  OnlyKeys(object, at, std::vector<std::string_view>(allowed));
}

// Expects an object: on an array, items() would give the indices as keys. Each unknown key is
// reported at its own place.
void JsonReader::OnlyKeys(const Json& object, const JsonCursor& at, const std::vector<std::string_view>& allowed) {
  for (const auto& [key, value] : object.items()) {
    if (std::find(allowed.begin(), allowed.end(), key) != allowed.end()) continue;
    const JsonCursor here = at.Key(key);
    Error(here, fmt::format("unknown key '{}' (expected {})", key, fmt::join(allowed, ", ")));
  }
}

// A member whose value is null still gives a pointer, to a JSON null; only an absent key gives
// nullptr. FieldReader relies on this difference for event arguments.
const JsonReader::Json* JsonReader::Find(const Json& object, std::string_view key) {
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

const JsonReader::Json* JsonReader::Require(const Json& object, const JsonCursor& at, std::string_view key) {
  if (const Json* v = Find(object, key)) return v;
  Error(at, fmt::format("missing key '{}'", key));
  return nullptr;
}

bool JsonReader::ReadBool(const Json& v, const JsonCursor& at, bool& out) {
  if (!v.is_boolean()) {
    Error(at, fmt::format("expected true or false, got {}", Describe(v)));
    return false;
  }
  out = v.get<bool>();
  return true;
}

bool JsonReader::ReadInt(const Json& v, const JsonCursor& at, int& out) {
  // The parser stores non-negative integers as unsigned and negative ones as signed.
  // is_number_integer is true for both, so the unsigned case comes first; otherwise a value above
  // the int64_t range would wrap. 2147483647 passes and 2147483648 is reported. 2.0 is stored as a
  // float and is refused at the end.
  if (v.is_number_unsigned()) {
    if (v.get<uint64_t>() > static_cast<uint64_t>(INT_MAX)) {
      Error(at, fmt::format("{} is too large for an int", v.get<uint64_t>()));
      return false;
    }
    out = static_cast<int>(v.get<uint64_t>());
    return true;
  }
  if (v.is_number_integer()) {
    const int64_t i = v.get<int64_t>();
    if (i < INT_MIN || i > INT_MAX) {
      Error(at, fmt::format("{} is outside the int range", i));
      return false;
    }
    out = static_cast<int>(i);
    return true;
  }
  Error(at, fmt::format("expected an integer, got {}", Describe(v)));
  return false;
}

bool JsonReader::ReadFloat(const Json& v, const JsonCursor& at, float& out) {
  if (!v.is_number()) {
    Error(at, fmt::format("expected a number, got {}", Describe(v)));
    return false;
  }
  const double d = v.get<double>();
  // The range is checked while the value is still a double, because converting one that a float
  // cannot hold is undefined. 1e39 is reported, as FLT_MAX is about 3.4e38.
  if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) {
    Error(at, fmt::format("{} is outside the float range", d));
    return false;
  }
  out = static_cast<float>(d);
  return true;
}

bool JsonReader::ReadString(const Json& v, const JsonCursor& at, std::string& out) {
  if (!v.is_string()) {
    Error(at, fmt::format("expected a string, got {}", Describe(v)));
    return false;
  }
  out = v.get<std::string>();
  return true;
}

bool JsonReader::ReadFloats(const Json& v, const JsonCursor& at, float* out, size_t n) {
  if (!v.is_array() || v.size() != n) {
    Error(at, fmt::format("expected an array of {} numbers, got {}", n, Describe(v)));
    return false;
  }
  // The buffer holds four values, so n must not be above 4. It also keeps a partly valid array
  // from changing `out`.
  float values[4] = {};
  bool ok = true;
  for (size_t i = 0; i < n; ++i) {
    const JsonCursor here = at.Index(i);
    // ReadFloat stands before && so that it runs for every element even after a failure: [1, "a",
    // null] reports both /1 and /2.
    ok = ReadFloat(v[i], here, values[i]) && ok;
  }
  if (!ok) return false;
  std::copy(values, values + n, out);
  return true;
}

bool JsonReader::ReadLayer(const Json& v, const JsonCursor& at, const std::map<std::string, int>& named, int& out) {
  if (v.is_string()) {
    const auto it = named.find(v.get_ref<const std::string&>());
    if (it == named.end()) {
      Error(at, fmt::format("unknown layer '{}' (named layers are declared under \"layers\" in config.json)",
                            v.get_ref<const std::string&>()));
      return false;
    }
    // A named layer is returned just as the map holds it. The range check below covers only
    // numbers, so `named` must already hold valid layers.
    out = it->second;
    return true;
  }
  // Signed and unsigned integers both pass this test, so -1 goes on to the range check and gets
  // the message about the range, while 2.5 is refused here for its kind.
  if (!v.is_number_integer()) {
    Error(at, fmt::format("expected a layer name or a number 0..{}, got {}", kLayerCount - 1, Describe(v)));
    return false;
  }
  int n = 0;
  if (!ReadInt(v, at, n)) return false;
  if (n < 0 || n >= kLayerCount) {
    Error(at, fmt::format("layer {} is outside 0..{}", n, kLayerCount - 1));
    return false;
  }
  out = n;
  return true;
}

}  // namespace trifront

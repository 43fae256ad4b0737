#include "platform/content/JsonReader.h"

#include "platform/content/ContentSource.h"

#include <fmt/format.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <vector>

namespace trifront {

namespace {

// Builds the document from the parser's events like the library's own builder, and also
// reports a key given twice in one object, where the library would quietly keep the last.
class DocumentBuilder {
 public:
  using Json = nlohmann::json;

  DocumentBuilder(Json& root, JsonReader& reader) : root(root), reader(reader) {}

  bool null() { return Add(nullptr) != nullptr; }
  bool boolean(bool v) { return Add(v) != nullptr; }
  bool number_integer(Json::number_integer_t v) { return Add(v) != nullptr; }
  bool number_unsigned(Json::number_unsigned_t v) { return Add(v) != nullptr; }
  bool number_float(Json::number_float_t v, const std::string&) { return Add(v) != nullptr; }
  bool string(std::string& v) { return Add(std::move(v)) != nullptr; }
  bool binary(Json::binary_t& v) { return Add(Json::binary(std::move(v))) != nullptr; }
  bool start_object(std::size_t) {
    stack.push_back({Add(Json::object()), {}});
    return true;
  }
  bool key(std::string& k) {
    Frame& top = stack.back();
    if (top.value->contains(k)) {
      std::string path;
      for (size_t i = 0; i + 1 < stack.size(); ++i) {
        path += '/';
        JsonCursor::AppendToken(path, stack[i].value->is_array() ? std::to_string(stack[i].value->size() - 1)
                                                                   : stack[i].key);
      }
      path += '/';
      JsonCursor::AppendToken(path, k);
      reader.Error(std::move(path), fmt::format("key '{}' is given twice in this object", k));
    }
    top.key = std::move(k);
    return true;
  }
  bool end_object() {
    stack.pop_back();
    return true;
  }
  bool start_array(std::size_t) {
    stack.push_back({Add(Json::array()), {}});
    return true;
  }
  bool end_array() {
    stack.pop_back();
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const Json::exception& e) {
    // Drop the library's "[json.exception.parse_error.101] " prefix: the rest names the place.
    error = e.what();
    if (const size_t end = error.find("] "); error.starts_with("[json.exception") && end != std::string::npos) {
      error.erase(0, end + 2);
    }
    return false;
  }

  const std::string& Error() const { return error; }

 private:
  struct Frame {
    Json* value;
    std::string key;  // objects: the key whose value comes next
  };

  // Pointers on the stack stay valid: a container only grows while it is on top.
  Json* Add(Json v) {
    if (stack.empty()) {
      root = std::move(v);
      return &root;
    }
    Frame& top = stack.back();
    if (top.value->is_array()) {
      top.value->push_back(std::move(v));
      return &top.value->back();
    }
    Json& slot = (*top.value)[top.key];
    slot = std::move(v);
    return &slot;
  }

  Json& root;
  JsonReader& reader;
  std::vector<Frame> stack;
  std::string error;
};

}  // namespace

std::optional<JsonReader::Json> JsonReader::Parse(const ContentSource& source, const std::string& file,
                                                  Diagnostics& diagnostics) {
  const std::optional<std::string> text = source.Read(file);
  if (!text) {
    diagnostics.Add(file, "", "the file is missing or cannot be read");
    return std::nullopt;
  }
  Json doc;
  JsonReader reader(diagnostics, file);
  DocumentBuilder builder(doc, reader);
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
  for (const auto& [key, value] : object.items()) {
    if (std::find(allowed.begin(), allowed.end(), key) != allowed.end()) continue;
    const JsonCursor here = at.Key(key);
    Error(here, fmt::format("unknown key '{}' (expected {})", key, fmt::join(allowed, ", ")));
  }
}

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
  float values[4] = {};
  bool ok = true;
  for (size_t i = 0; i < n; ++i) {
    const JsonCursor here = at.Index(i);
    ok = ReadFloat(v[i], here, values[i]) && ok;
  }
  if (!ok) return false;
  std::copy(values, values + n, out);
  return true;
}

}  // namespace trifront

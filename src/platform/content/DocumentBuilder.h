#pragma once
// Builds a JSON document from the parser's events, as the library's own builder does, and
// also reports a key given twice in one object, where the library would quietly keep the
// last one.

#include "platform/content/JsonReader.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace trifront {

class DocumentBuilder {
 public:
  using Json = nlohmann::json;

  // Errors about keys go to `reader`; the document is built into `root`.
  DocumentBuilder(Json& root, JsonReader& reader) : root(root), reader(reader) {}

  // The parser's event interface (nlohmann::json_sax).
  bool null() { return Add(nullptr) != nullptr; }
  bool boolean(bool v) { return Add(v) != nullptr; }
  bool number_integer(Json::number_integer_t v) { return Add(v) != nullptr; }
  bool number_unsigned(Json::number_unsigned_t v) { return Add(v) != nullptr; }
  bool number_float(Json::number_float_t v, const std::string&) { return Add(v) != nullptr; }
  bool string(std::string& v) { return Add(std::move(v)) != nullptr; }
  bool binary(Json::binary_t& v) { return Add(Json::binary(std::move(v))) != nullptr; }
  bool start_object(std::size_t);
  bool key(std::string& k);
  bool end_object();
  bool start_array(std::size_t);
  bool end_array();
  bool parse_error(std::size_t, const std::string&, const Json::exception& e);

  // Why the text is not JSON, after a failed parse.
  const std::string& Error() const { return error; }

 private:
  struct Frame {
    Json* value;
    std::string key;  // objects: the key whose value comes next
  };

  Json* Add(Json v);

  Json& root;
  JsonReader& reader;
  std::vector<Frame> stack;
  std::string error;
};

}  // namespace trifront

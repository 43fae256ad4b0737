/*
 * Turns the parser's events into a JSON tree, keeping a stack of the containers that are still
 * open. Every value passes through Add, which puts it into the container on top; a start event
 * then pushes the new container and the matching end event pops it. A repeated key is reported,
 * but the parse goes on.
 */
#include "platform/content/DocumentBuilder.h"

#include <fmt/format.h>

namespace trifront {

bool DocumentBuilder::start_object(std::size_t) {
  stack.push_back({Add(Json::object()), {}});
  return true;
}

bool DocumentBuilder::key(std::string& k) {
  Frame& top = stack.back();
  if (top.value->contains(k)) {
    std::string path;
    // The enclosing frames give the path. The element being built in an open array is its last
    // one, hence size - 1: the second "b" in {"a": [{}, {"b": 1, "b": 2}]} is reported at /a/1/b.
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

bool DocumentBuilder::end_object() {
  stack.pop_back();
  return true;
}

bool DocumentBuilder::start_array(std::size_t) {
  stack.push_back({Add(Json::array()), {}});
  return true;
}

bool DocumentBuilder::end_array() {
  stack.pop_back();
  return true;
}

bool DocumentBuilder::parse_error(std::size_t, const std::string&, const Json::exception& e) {
  // Drop the library's "[json.exception.parse_error.101] " prefix: the rest names the place.
  error = e.what();
  if (const size_t end = error.find("] "); error.starts_with("[json.exception") && end != std::string::npos) {
    error.erase(0, end + 2);
  }
  return false;
}

// Pointers on the stack stay valid: a container only grows while it is on top.
DocumentBuilder::Json* DocumentBuilder::Add(Json v) {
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

}  // namespace trifront

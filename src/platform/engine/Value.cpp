/*
 * Builds a Value from an object pointer and renders kinds and values as text, for instance a
 * string in quotes or an object by its path.
 */
#include "platform/engine/Value.h"

#include "platform/engine/SceneObject.h"

#include <fmt/format.h>

namespace trifront {

Value::Value(SceneObject* v) : data(ObjectHandle(v)) {}

const char* ArgKindName(ArgKind kind) {
  switch (kind) {
    case ArgKind::None: return "no argument";
    case ArgKind::Bool: return "bool";
    case ArgKind::Int: return "int";
    case ArgKind::Float: return "float";
    case ArgKind::String: return "string";
    case ArgKind::Object: return "object";
  }
  return "?";
}

std::string Value::Describe() const {
  // Each case reads the alternative that Kind() has just reported, because std::get throws on a
  // mismatch.
  switch (Kind()) {
    case ArgKind::None: return "(none)";
    case ArgKind::Bool: return AsBool() ? "true" : "false";
    case ArgKind::Int: return std::to_string(AsInt());
    case ArgKind::Float: return fmt::format("{}", AsFloat());
    case ArgKind::String: return fmt::format("\"{}\"", AsString());
    case ArgKind::Object: {
      SceneObject* o = AsObject().Get();
      return o ? o->Path() : "(null object)";
    }
  }
  return "?";
}

}  // namespace trifront

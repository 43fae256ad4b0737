#pragma once
// The one argument of an operation called by name, a message, or a UI event.

#include "platform/engine/Handle.h"

#include <string>
#include <variant>

namespace trifront {

enum class ArgKind { None, Bool, Int, Float, String, Object };

class Value {
 public:
  Value() = default;
  Value(bool v) : data(v) {}
  Value(int v) : data(v) {}
  Value(float v) : data(v) {}
  Value(double v) : data(static_cast<float>(v)) {}
  Value(const char* v) : data(std::string(v)) {}
  Value(std::string v) : data(std::move(v)) {}
  Value(ObjectHandle v) : data(v) {}
  Value(SceneObject* v);

  ArgKind Kind() const { return static_cast<ArgKind>(data.index()); }
  bool IsNone() const { return data.index() == 0; }

  // Conversions allowed when an argument is handed to an operation: exact kinds, and an
  // integer where a float is wanted. Anything else does not fit.
  bool FitsAs(ArgKind wanted) const {
    return Kind() == wanted || (wanted == ArgKind::Float && Kind() == ArgKind::Int);
  }
  bool AsBool() const { return std::get<bool>(data); }
  int AsInt() const { return std::get<int>(data); }
  float AsFloat() const {
    return Kind() == ArgKind::Int ? static_cast<float>(std::get<int>(data)) : std::get<float>(data);
  }
  const std::string& AsString() const { return std::get<std::string>(data); }
  ObjectHandle AsObject() const { return std::get<ObjectHandle>(data); }

  std::string Describe() const;

 private:
  std::variant<std::monostate, bool, int, float, std::string, ObjectHandle> data;
};

const char* ArgKindName(ArgKind kind);

}  // namespace trifront

#pragma once
// Where a value sits in its file: a chain of keys and indices that lives on the stack while
// the file is read. The JSON Pointer text is only built when an error needs it, so reading
// a large file costs no strings for places that are fine.
//
// A cursor points at its parent: keep the parent alive (a named local) while children live.

#include <cstddef>
#include <string>
#include <string_view>

namespace trifront {

class JsonCursor {
 public:
  JsonCursor() = default;  // the whole document

  JsonCursor Key(std::string_view key) const { return JsonCursor(this, key, 0, false); }
  JsonCursor Index(size_t index) const { return JsonCursor(this, {}, index, true); }

  // RFC 6901: "/objects/0/components/1/fields/speed"; "" for the document.
  std::string Pointer() const;
  // Appends one reference token, escaping '~' and '/'.
  static void AppendToken(std::string& out, std::string_view token);

 private:
  JsonCursor(const JsonCursor* p, std::string_view k, size_t i, bool isIndex)
      : parent(p), key(k), index(i), isIndex(isIndex) {}

  const JsonCursor* parent = nullptr;
  std::string_view key;
  size_t index = 0;
  bool isIndex = false;
};

}  // namespace trifront

/*
 * Writes a cursor's place as JSON Pointer text, collecting the chain from the value upwards and
 * then emitting it in reverse.
 */
#include "platform/content/JsonCursor.h"

#include <vector>

namespace trifront {

std::string JsonCursor::Pointer() const {
  std::vector<const JsonCursor*> chain;
  for (const JsonCursor* c = this; c->parent; c = c->parent) chain.push_back(c);
  std::string out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    out += '/';
    if ((*it)->isIndex) {
      out += std::to_string((*it)->index);
      continue;
    }
    AppendToken(out, (*it)->key);
  }
  return out;
}

// Works one character at a time, so its own escapes are never escaped again: "a/b~c" becomes
// "a~1b~0c".
void JsonCursor::AppendToken(std::string& out, std::string_view token) {
  for (char ch : token) {
    if (ch == '~') {
      out += "~0";
    } else if (ch == '/') {
      out += "~1";
    } else {
      out += ch;
    }
  }
}

}  // namespace trifront

/*
 * Keeps one description per message name and returns that same one when the same struct registers
 * again.
 */
#include "platform/engine/Message.h"

#include "platform/engine/TypeName.h"

#include <cstdio>
#include <cstdlib>

namespace trifront {

// Message structs register from static initializers, so the registry is built on first use,
// whichever of them runs first.
MessageRegistry& MessageRegistry::Global() {
  static MessageRegistry registry;
  return registry;
}

const MessageInfo& MessageRegistry::Add(const char* name, const std::type_info& type) {
  const std::string cppName = ReadableTypeName(type);
  auto it = messages.find(name);
  if (it != messages.end()) {
    // Compared by value, since one type may have several type_info objects across shared
    // libraries.
    if (*it->second->type == type) return *it->second;
    // A programmer mistake that would deliver one struct's bytes as another's.
    std::fprintf(stderr, "message name '%s' is registered by both %s and %s\n", name, it->second->cppName.c_str(),
                 cppName.c_str());
    std::abort();
  }
  auto info = std::make_unique<MessageInfo>();
  info->name = name;
  info->cppName = cppName;
  info->type = &type;
  // Entries are never erased, so the count plus one is an unused id.
  info->id = static_cast<uint32_t>(messages.size() + 1);
  return *messages.emplace(name, std::move(info)).first->second;
}

const MessageInfo* MessageRegistry::Find(std::string_view name) const {
  auto it = messages.find(std::string(name));
  return it == messages.end() ? nullptr : it->second.get();
}

}  // namespace trifront

/*
 * Demangles a type's name, falling back to the raw one on failure, and frees the buffer the
 * demangler allocated.
 */
#include "platform/engine/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>

namespace trifront {

std::string ReadableTypeName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  std::free(demangled);
  return name;
}

}  // namespace trifront

#pragma once
// Readable names of C++ types, for errors that name classes.

#include <string>
#include <typeinfo>

namespace trifront {

std::string ReadableTypeName(const std::type_info& type);

}  // namespace trifront

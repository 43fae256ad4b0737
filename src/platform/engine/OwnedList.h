#pragma once
// Lists that own their elements (children, roots, components): taking one out hands over its
// ownership. Engine-internal.

#include <algorithm>
#include <memory>
#include <vector>

namespace trifront {

// Removes `element` from `list` and returns it; null when it is not there.
template <class T>
std::unique_ptr<T> TakeOut(std::vector<std::unique_ptr<T>>& list, const T* element) {
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == element; });
  if (it == list.end()) return nullptr;
  std::unique_ptr<T> taken = std::move(*it);
  list.erase(it);
  return taken;
}

}  // namespace trifront

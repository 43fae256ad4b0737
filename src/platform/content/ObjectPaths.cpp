/*
 * Walks a path one name at a time, from the holder or from the roots, and picks components by
 * class. Find splits the path and asks Child for each name; Child scans a small family directly
 * and goes through IndexOf for a large one. Failures come back as null with a reason, which Find
 * wraps with the full path.
 */
#include "platform/content/ObjectPaths.h"

#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"

#include <fmt/format.h>

namespace trifront {

namespace {
// Small families are searched directly; an index pays off for long lists of children.
constexpr size_t kIndexAbove = 16;
}  // namespace

ObjectPaths::ObjectPaths(std::vector<SceneObject*> r, const SceneObject* b) : roots(std::move(r)), boundary(b) {}

std::string ObjectPaths::Display(const SceneObject& object) { return "/" + object.Path(); }

// Built on the first request for a parent and reused afterwards; the null key stands for the
// roots. The keys are views of the objects' names, so renaming an object would leave its key
// dangling.
const ObjectPaths::Index& ObjectPaths::IndexOf(const SceneObject* parent) {
  const auto emplaced = indices.try_emplace(parent);
  Index& index = emplaced.first->second;
  if (emplaced.second) {
    auto note = [&index](SceneObject* o) {
      Named& n = index[o->Name()];
      // Keeps the first object of a name and counts the rest: three children called "Gun" give
      // count 3, which Child reports as ambiguous.
      if (n.count++ == 0) n.object = o;
    };
    if (parent) {
      for (const auto& c : parent->Children()) note(c.get());
    } else {
      for (SceneObject* r : roots) note(r);
    }
  }
  return index;
}

SceneObject* ObjectPaths::Child(const SceneObject* parent, std::string_view name, std::string& error) {
  Named found;
  const size_t n = parent ? parent->ChildCount() : roots.size();
  // 16 children are still scanned one by one; 17 go through the index. Both ways fill `found`
  // alike, so the checks below serve either.
  if (n > kIndexAbove) {
    const Index& index = IndexOf(parent);
    if (auto it = index.find(name); it != index.end()) found = it->second;
  } else {
    for (size_t i = 0; i < n; ++i) {
      SceneObject* o = parent ? parent->Child(i) : roots[i];
      if (o->Name() != name) continue;
      if (found.count++ == 0) found.object = o;
    }
  }
  const std::string where = parent ? "under '" + Display(*parent) + "'" : "at the root";
  if (found.count == 0) {
    error = fmt::format("nothing named '{}' {}", name, where);
    return nullptr;
  }
  if (found.count > 1) {
    error = fmt::format("{} objects are named '{}' {}, so the path is ambiguous", found.count, name, where);
    return nullptr;
  }
  return found.object;
}

SceneObject* ObjectPaths::Find(std::string_view path, SceneObject& holder, std::string& error) {
  auto fail = [&](const std::string& why) -> SceneObject* {
    error = fmt::format("no object '{}'{}: {}", path,
                        path.starts_with('/') ? "" : " from '" + Display(holder) + "'", why);
    return nullptr;
  };
  if (path.empty()) return fail("the path is empty");
  SceneObject* at = &holder;
  std::string_view rest = path;
  bool atTop = false;  // before the first name of an absolute path
  if (rest.front() == '/') {
    rest.remove_prefix(1);
    at = nullptr;
    atTop = true;
  }
  // For "/Canvas/Play" the first pass looks for "Canvas" among the roots and the second for "Play"
  // under it. `at` is null just while atTop holds, so the '..' branch can use it once atTop has
  // been ruled out.
  while (true) {
    const size_t slash = rest.find('/');
    const std::string_view part = rest.substr(0, slash);
    if (part.empty()) return fail("it has an empty name");
    if (part == "." || part == "..") {
      if (atTop) return fail("an absolute path starts with a name");
      if (part == "..") {
        // The roots of a file have no parent; an instance's root is the boundary.
        if (!at->Parent() || at == boundary) return fail("it climbs above the root");
        at = at->Parent();
      }
    } else {
      std::string why;
      at = Child(atTop ? nullptr : at, part, why);
      if (!at) return fail(why);
    }
    atTop = false;
    if (slash == std::string_view::npos) break;
    // After a trailing slash, as in "Body/", the rest is empty and the next pass fails on an empty
    // name.
    rest.remove_prefix(slash + 1);
  }
  return at;
}

Component* ObjectPaths::FindComponent(SceneObject& object, const TypeInfo& type, int index, std::string& error) {
  std::vector<Component*> matches;
  for (const auto& c : object.Components()) {
    if (c->Type().IsA(type)) matches.push_back(c.get());
  }
  if (matches.empty()) {
    error = fmt::format("'{}' has no {} component", Display(object), type.name);
    return nullptr;
  }
  // The index counts matches, not all components: with two matches, 1 picks the second and 2 is
  // out of range.
  if (index >= 0) {
    if (static_cast<size_t>(index) < matches.size()) return matches[static_cast<size_t>(index)];
    error = fmt::format("'{}' has {} {} component(s); index {} is out of range", Display(object), matches.size(),
                        type.name, index);
    return nullptr;
  }
  if (matches.size() > 1) {
    error = fmt::format("'{}' has {} {} components; say which with an index", Display(object), matches.size(),
                        type.name);
    return nullptr;
  }
  return matches.front();
}

}  // namespace trifront

#pragma once
// The second pass of loading a file: once every object of the file exists, fills the queued
// references in, reporting each that does not resolve or points at the wrong kind of thing.

#include "platform/content/PendingReferences.h"

namespace trifront {

class Diagnostics;
class JsonReader;
class ObjectPaths;
class TemplateLibrary;

class ReferenceResolver {
 public:
  ReferenceResolver(JsonReader& reader, ObjectPaths& paths, TemplateLibrary& templates)
      : reader(reader), paths(paths), templates(templates) {}

  void Resolve(const PendingReferences& pending);

 private:
  void ResolveBinding(const PendingReferences::Binding& b);

  JsonReader& reader;
  ObjectPaths& paths;
  TemplateLibrary& templates;
};

}  // namespace trifront

#pragma once
// A template of the installed content by name, for a test to spawn; a missing or broken one
// fails the test with the library's reason. Header-only: only binaries that link the content
// layer include it.

#include "platform/content/ContentLibrary.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

#include <string>

namespace trifront::testing {

inline const SceneObject* ContentTemplate(Engine& engine, const std::string& name) {
  auto* library = engine.GetSystem<ContentLibrary>();
  Diagnostics diagnostics;
  std::string error = "no content library";
  const SceneObject* t =
      library ? library->Templates().Get(name, TemplateLibrary::Use::Reference, diagnostics, error) : nullptr;
  EXPECT_TRUE(t) << name << ": " << error;
  return t;
}

}  // namespace trifront::testing

#include "app/Systems.h"

#include "app/ContentFolder.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/FolderSource.h"
#include "platform/engine/Engine.h"

namespace trifront {

bool InstallSystems(Engine&, const AppOptions&) {
  return true;
}

bool RegisterScenes(Engine& engine, const AppOptions& options) {
  return ContentLibrary::Install(engine, std::make_unique<FolderSource>(ContentFolder(options))) != nullptr;
}

}  // namespace trifront

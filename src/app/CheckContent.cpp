#include "app/ContentFolder.h"
#include "app/ToolModes.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/FolderSource.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PrintableText.h"

#include <filesystem>
#include <iostream>

namespace trifront {

// Every component class and asset name registers itself when the program starts, and the
// executable links every layer, so the check sees all that the game would.
int RunCheckContent(const AppOptions& options) {
  const std::filesystem::path folder = ContentFolder(options);
  Engine engine;
  ContentLibrary content(engine, std::make_unique<FolderSource>(folder));
  const Diagnostics found = content.CheckAll();
  for (const ContentError& e : found.Errors()) {
    std::cout << PrintableText::Of(e.Format(folder.string())) << "\n";
  }
  if (!found.Ok()) {
    std::cout << "check-content: " << found.Count() << " error(s) in " << folder.string() << "\n";
    return kExitFailed;
  }
  std::cout << "check-content: " << folder.string() << " is valid (" << content.GetConfig().scenes.size()
            << " scene(s) in the build list, " << content.Templates().Names().size() << " template(s))\n";
  return kExitOk;
}

}  // namespace trifront

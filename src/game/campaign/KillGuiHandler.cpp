/*
 * Writes a kill into a free line of the feed, then shows that line. The four lists run in
 * parallel: one index stands for one line's holder, names and icon.
 */
#include "game/campaign/KillGuiHandler.h"

#include "game/flow/SceneUi.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace trifront {

TRIFRONT_REGISTER(KillGuiHandler, Component) {
  type.Field("killHolder", &KillGuiHandler::killHolder);
  type.Field("killBy", &KillGuiHandler::killBy);
  type.Field("killPerson", &KillGuiHandler::killPerson);
  type.Field("gunsVectorImage", &KillGuiHandler::gunsVectorImage);
  type.Field("gunsVector", &KillGuiHandler::gunsVector);
}

void KillGuiHandler::ShowKIllSlide(const std::string& killer, const std::string& victim, int) {
  // Checked up front because the code below indexes all four lists without further tests.
  if (killHolder.size() < kLines || killBy.size() < kLines || killPerson.size() < kLines ||
      gunsVectorImage.size() < kLines) {
    Log::Error("kill feed '{}': needs {} lines of holder, names and icon", Object().Name(), kLines);
    return;
  }
  size_t line = 0;
  while (line < kLines && IsShown(killHolder[line])) ++line;
  if (line == kLines) line = 0;  // all three show: the oldest place is taken again
  SetLabel(killBy[line], killer);
  SetLabel(killPerson[line], victim);
  if (!gunsVector.empty()) {
    // The upper bound is left out of the draw, so 4 icons give 0 to 3. With no icons the line
    // keeps the picture it had.
    const int pick = GetRandom().Range(0, static_cast<int>(gunsVector.size()));
    SetSprite(gunsVectorImage[line], &gunsVector[static_cast<size_t>(pick)]);
  }
  Show(killHolder[line], true);
}

}  // namespace trifront

/*
 * Keeps a text list of scheduled work on a canvas above the game. Update builds the objects when
 * first switched on, then hides or shows the same ones, and rewrites the text only when the
 * refresh time has come.
 */
#include "app/ScheduleOverlay.h"

#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

#include <algorithm>

namespace trifront {

void ScheduleOverlay::Make() {
  SceneObject& object = engine.CreateObject(kObjectName);
  engine.KeepAcrossLoads(object);
  auto& canvas = object.AddComponent<ui::Canvas>();
  canvas.sortingOrder = 1000;  // over every screen of the game
  // The parent is already among the kept objects, so the child is created there too.
  SceneObject& label = engine.KeptObjects().CreateObject("List", &object);
  auto& rect = label.AddComponent<ui::RectTransform>();
  rect.anchorMin = {0, 0};
  rect.anchorMax = {0.6f, 1};
  rect.pivot = {0, 1};
  rect.anchoredPosition = {8, -8};
  // The 16 taken off the size and the offset of 8 leave a margin of 8 on each side.
  rect.sizeDelta = {-16, -16};
  auto& list = label.AddComponent<ui::Text>();
  list.color = {1, 0.9f, 0.3f, 1};
  list.fontSize = 14;
  list.supportRichText = false;  // names are shown as they are
  list.raycastTarget = false;    // never takes a touch from the game
  root = ObjectHandle(&object);
  text = Handle<ui::Text>(&list);
}

void ScheduleOverlay::Update(bool on) {
  if (!on) {
    if (root && root->ActiveSelf()) root->SetActive(false);
    return;
  }
  if (!root) Make();
  if (!root->ActiveSelf()) {
    root->SetActive(true);
    // A list shown again is rewritten in this same call instead of showing old lines.
    nextRefresh = 0;
  }
  const double now = engine.GetTime().realTime;
  if (now < nextRefresh || !text) return;
  nextRefresh = now + kRefreshSeconds;
  const std::vector<std::string> lines = engine.GetScheduler().Describe();
  // With 45 lines, 40 are shown and the last row says "... and 5 more".
  const size_t shown = std::min(lines.size(), size_t(kMostLines));
  std::string list = fmt::format("{} sequences and calls", lines.size());
  for (size_t i = 0; i < shown; ++i) list += "\n" + lines[i];
  if (shown < lines.size()) list += fmt::format("\n... and {} more", lines.size() - shown);
  text->text = std::move(list);
}

}  // namespace trifront

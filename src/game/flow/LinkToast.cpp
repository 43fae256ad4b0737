/*
 * Opens web addresses through the engine's URL service and confirms a successful hand-over with a
 * short note. The note lives among the engine's kept objects and is built in code on first use,
 * then found again by its component. Showing it sets a deadline in real time, and the update step
 * hides it once that has passed.
 */
#include "game/flow/LinkToast.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/sdk/UrlOpener.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace trifront {

// Nothing is registered, as Find sets up the whole object in code.
TRIFRONT_REGISTER(LinkToast, Component) {}

namespace {
constexpr int kSortingOrder = 30100;  // over the service overlay and its banner
}  // namespace

bool LinkToast::Open(Engine& engine, std::string_view url) {
  UrlOpener* opener = engine.GetService<UrlOpener>();
  if (!opener) {
    Log::Error("no URL opener to open '{}'", url);
    return false;
  }
  // A refused address shows no note, since no browser is about to come forward.
  if (!opener->Open(url)) return false;
  Find(engine).Show();
  return true;
}

LinkToast& LinkToast::Find(Engine& engine) {
  for (const auto& root : engine.KeptObjects().Roots()) {
    // A root already being destroyed is passed over; its note would vanish with it, so a new one
    // is built instead.
    if (auto* toast = root->GetComponent<LinkToast>(); toast && !root->IsDestroying()) return *toast;
  }
  SceneObject& root = engine.KeptObjects().CreateObject("LinkToast");
  root.AddComponent<ui::Canvas>().sortingOrder = kSortingOrder;
  root.AddComponent<ui::CanvasScaler>().screenMatchMode = ui::ScreenMatchMode::Expand;
  auto& toast = root.AddComponent<LinkToast>();

  // A dark chip low in the middle, clear of the banner strip.
  SceneObject& chip = engine.KeptObjects().CreateObject("Note", &root);
  auto& rect = chip.AddComponent<ui::RectTransform>();
  rect.anchorMin = rect.anchorMax = {0.5f, 0};
  rect.anchoredPosition = {0, 220};
  rect.sizeDelta = {460, 110};
  auto& plate = chip.AddComponent<ui::Image>();
  plate.sprite = SpriteRef{"rounded-rect"};
  plate.type = ui::ImageType::Sliced;
  plate.color = {0.2f, 0.24f, 0.34f, 1};  // opaque, lighter than the cards it may cover
  // The plate and its label ignore taps, which go on to the screen underneath.
  plate.raycastTarget = false;
  SceneObject& text = engine.KeptObjects().CreateObject("Label", &chip);
  auto& textRect = text.AddComponent<ui::RectTransform>();
  textRect.anchorMin = {0, 0};
  textRect.anchorMax = {1, 1};
  auto& label = text.AddComponent<ui::Text>();
  label.text = "Opening\u2026";
  label.fontSize = 44;
  label.alignment = ui::TextAnchor::MiddleCenter;
  label.color = {1, 1, 1, 1};
  label.raycastTarget = false;
  // Only the chip is hidden. The component sits on the root, which stays active, so OnUpdate goes
  // on running.
  chip.SetActive(false);
  toast.note = &chip;
  return toast;
}

void LinkToast::Show() {
  // A repeated call moves the deadline: shown at 10.0 it ends at 11.5, and a second call at 11.0
  // makes that 12.5.
  hideAt = GetTime().realTime + kShownSeconds;
  if (SceneObject* o = note.Get()) o->SetActive(true);
}

void LinkToast::OnUpdate() {
  SceneObject* o = note.Get();
  if (o && o->ActiveSelf() && GetTime().realTime >= hideAt) o->SetActive(false);
}

}  // namespace trifront

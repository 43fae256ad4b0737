/*
 * Moves a focus between interactable controls by input actions and submits the focused one. Update
 * drops the focus when its control stops reacting, on a touch or during text entry, then offers a
 * direction to the focused control, and only if that declines lists the reachable controls with
 * Collect and lets Step or Toward choose. Both choose from the list as Collect last left it, so
 * Collect has to run just before them.
 */
#include "platform/ui/FocusNavigator.h"

#include "platform/input/ActionNames.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace trifront::ui {

namespace {
namespace names = input::actions;

// Controls on one line of reading order may differ this much in height (pixels).
constexpr float kRowSlack = 8;
}  // namespace

Selectable* FocusNavigator::Focused() const { return focused.Get(); }

void FocusNavigator::SetFocused(Selectable* control) {
  Selectable* before = focused.Get();
  if (before == control) return;
  // The old control is told first, so two controls are not marked as focused at once.
  if (before) before->SetNavFocus(false);
  focused = Handle<Selectable>(control);
  if (control) control->SetNavFocus(true);
  system.MarkLayoutStale();
}

void FocusNavigator::Collect() {
  candidates.clear();
  system.EnsureLayout();
  for (const UiNode& node : system.LastLayout().Nodes()) {
    auto* control = dynamic_cast<Selectable*>(system.Events().HandlerFor(node.object));
    if (!control || !control->IsInteractable()) continue;
    // Several nodes can lead to one control, such as a label and the background of its button. The
    // first of them that passes the test below sets the centre.
    if (std::any_of(candidates.begin(), candidates.end(), [&](const Candidate& c) { return c.control == control; })) {
      continue;
    }
    const Vec2 centre{(node.rect.xMin + node.rect.xMax) / 2, (node.rect.yMin + node.rect.yMax) / 2};
    if (system.Events().HandlerAt(centre) != control) continue;  // covered
    candidates.push_back({control, centre});
  }
  std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
    if (std::abs(a.centre.y - b.centre.y) > kRowSlack) return a.centre.y < b.centre.y;
    return a.centre.x < b.centre.x;
  });
}

Selectable* FocusNavigator::Step(int by) const {
  if (candidates.empty()) return nullptr;
  const int n = static_cast<int>(candidates.size());
  const auto at = std::find_if(candidates.begin(), candidates.end(),
                               [&](const Candidate& c) { return c.control == focused.Get(); });
  // With nothing focused in the list, a forward step starts at the first control and a backward
  // one at the last.
  if (at == candidates.end()) return candidates[by > 0 ? 0 : static_cast<size_t>(n - 1)].control;
  const int i = static_cast<int>(at - candidates.begin());
  // The remainder keeps the sign of i + by, so n is added before the second one. From index 0 with
  // by = -1 and n = 4 this is (-1 + 4) % 4 = 3, the last control.
  return candidates[static_cast<size_t>(((i + by) % n + n) % n)].control;
}

// The nearest control whose centre lies that way (within 45 degrees of it), distance across
// the direction counting double so that a control straight ahead wins over a closer one off
// to the side.
Selectable* FocusNavigator::Toward(Vec2 direction) const {
  const auto from = std::find_if(candidates.begin(), candidates.end(),
                                 [&](const Candidate& c) { return c.control == focused.Get(); });
  // Without a starting point the direction is ignored and the first control in reading order is
  // taken.
  if (from == candidates.end()) return candidates.empty() ? nullptr : candidates.front().control;
  Selectable* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (const Candidate& c : candidates) {
    if (c.control == from->control) continue;
    const Vec2 d = c.centre - from->centre;
    const float along = glm::dot(d, direction);
    const float across = std::abs(d.x * direction.y - d.y * direction.x);
    if (along <= 0.5f || across > along) continue;
    // A control 100 pixels straight ahead scores 100, while one 60 ahead and 30 to the side scores
    // 60 + 2 * 30 = 120 and loses although it is nearer.
    const float score = along + 2 * across;
    if (score < bestScore) {
      bestScore = score;
      best = c.control;
    }
  }
  // With nothing that way the focus stays where it is; it does not wrap round as Step does.
  return best ? best : from->control;
}

void FocusNavigator::Update(const input::InputSystem& input, const std::vector<input::InputEvent>& events) {
  Selectable* now = focused.Get();
  // Clears now as well, so the rest of the frame treats the focus as absent.
  if (now && !now->IsInteractable()) SetFocused(now = nullptr);
  const bool touched = std::any_of(events.begin(), events.end(),
                                   [](const input::InputEvent& e) { return e.type == input::InputEvent::Type::PointerDown; });
  if (touched || input.TextEntry()) {
    SetFocused(nullptr);
    return;
  }
  // Screen directions: +y is down in pixels.
  const struct {
    std::string_view action;
    Vec2 direction;
  } moves[] = {{names::kNavigateUp, {0, -1}}, {names::kNavigateDown, {0, 1}}, {names::kNavigateLeft, {-1, 0}},
               {names::kNavigateRight, {1, 0}}};
  const bool previous = input.HasAction(names::kNavigatePrevious) && input.ActionDown(names::kNavigatePrevious);
  // A plain Tab binding also matches Shift+Tab: Previous wins.
  const bool next = !previous && input.HasAction(names::kNavigateNext) && input.ActionDown(names::kNavigateNext);
  const Vec2* toward = nullptr;
  for (const auto& m : moves) {
    // The loop does not stop at a match, so of two directions pressed in one frame the later in
    // the table wins.
    if (input.HasAction(m.action) && input.ActionDown(m.action)) toward = &m.direction;
  }
  // The focused control may use the direction itself. Then the focus stays, and a next or previous
  // press of the same frame is dropped with it.
  if (toward && now && now->OnNavigate(*toward)) return;
  if (previous || next || toward) {
    Collect();
    if (previous || next) {
      SetFocused(Step(previous ? -1 : 1));
    } else {
      SetFocused(Toward(*toward));
    }
    return;
  }
  // Reached only when no move was asked for, so now is still the focused control; a frame with
  // both a move and a submit does not submit.
  if (now && input.HasAction(names::kSubmit) && input.ActionDown(names::kSubmit)) now->OnSubmit();
}

}  // namespace trifront::ui

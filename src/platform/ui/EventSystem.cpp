/*
 * Follows each pointer by its id from down to up and turns raw input into calls on the handlers of
 * UI components. A target is found by raycasting the layout and climbing from the object hit until
 * a handler is accepted. Handler calls may change the UI, so the pointer steps mark the layout
 * stale afterwards and the next lookup calls EnsureLayout before it raycasts. Between events
 * components are kept as handles and tested for null on each use.
 */
#include "platform/ui/EventSystem.h"

#include "platform/engine/Component.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>

namespace trifront::ui {

namespace {

// Gives null both for a null component and for one that handles no pointers, so callers need a
// single test.
PointerHandler* AsHandler(Component* c) { return c ? dynamic_cast<PointerHandler*>(c) : nullptr; }

PointerEventData Data(int id, Vec2 position, Vec2 delta, Vec2 pressPosition, bool dragging) {
  return {id, position, delta, pressPosition, dragging};
}

}  // namespace

EventSystem::EventSystem(UiSystem& system) : system(system) {}

namespace {
// The first handler at or above an object that a test accepts.
template <class Accept>
Component* FirstHandler(SceneObject* object, Accept accept) {
  for (SceneObject* o = object; o; o = o->Parent()) {
    for (const auto& c : o->Components()) {
      if (c->IsDestroying() || !c->IsActiveAndEnabled()) continue;
      const auto* h = dynamic_cast<PointerHandler*>(c.get());
      if (!h) continue;
      const auto* control = dynamic_cast<const Selectable*>(c.get());
      if (control && !control->IsInteractable()) continue;  // lets the touch through
      if (accept(*h)) return c.get();
    }
  }
  return nullptr;
}
}  // namespace

Component* EventSystem::HandlerFor(SceneObject* object) {
  return FirstHandler(object, [](const PointerHandler&) { return true; });
}

Component* EventSystem::HandlerAt(Vec2 point) {
  system.EnsureLayout();
  const UiNode* hit = system.LastLayout().Raycast(point);
  // Only the object hit and its ancestors are searched. A graphic with no handler at or above it
  // therefore stops the touch instead of passing it to what lies beneath.
  return hit ? HandlerFor(hit->object) : nullptr;
}

void EventSystem::SetSelected(Component* control) {
  Component* before = selected.Get();
  if (before == control) return;
  // Stored before OnDeselect runs, so a handler that looks at the selection or changes it there
  // works from the new state, and the old control is not told twice.
  selected = Handle<Component>(control);
  if (PointerHandler* h = AsHandler(before)) h->OnDeselect();
}

int EventSystem::PointersDown() const {
  return static_cast<int>(std::count_if(pointers.begin(), pointers.end(), [](const Pointer& p) { return p.down; }));
}

EventSystem::Pointer& EventSystem::PointerFor(int id) {
  for (Pointer& p : pointers) {
    if (p.id == id) return p;
  }
  // Adding an entry may move the vector, so a reference from an earlier call must not be kept
  // across a call with a new id.
  pointers.push_back(Pointer{});
  pointers.back().id = id;
  return pointers.back();
}

void EventSystem::Process(const std::vector<input::InputEvent>& events) {
  using Type = input::InputEvent::Type;
  for (const input::InputEvent& e : events) {
    if (e.captured) continue;  // the mouse is looking, not touching
    switch (e.type) {
      case Type::PointerDown: {
        // Mouse buttons other than the left one do not touch the UI.
        if (e.pointerId == 0 && e.button > 1) break;
        Down(PointerFor(e.pointerId), e.position);
        break;
      }
      case Type::PointerMove: Move(PointerFor(e.pointerId), e.position, e.delta); break;
      case Type::PointerUp:
        if (e.pointerId == 0 && e.button > 1) break;
        Up(PointerFor(e.pointerId), e.position);
        break;
      case Type::Wheel: Scroll(e.position, e.delta); break;
      case Type::KeyDown:
        if (PointerHandler* h = AsHandler(selected.Get())) h->OnKey(e.key);
        break;
      case Type::Text:
        if (PointerHandler* h = AsHandler(selected.Get())) h->OnText(e.text);
        break;
      default: break;
    }
  }
  // Fingers that lifted are forgotten; the mouse stays for hovering.
  std::erase_if(pointers, [](const Pointer& p) { return !p.down && p.id != 0; });
}

void EventSystem::Down(Pointer& p, Vec2 position) {
  if (p.down) Up(p, p.position);  // a down without its up: end the old touch first
  p.down = true;
  p.dragging = false;
  p.handedOver = false;
  p.position = p.pressPosition = position;
  Component* target = HandlerAt(position);
  p.press = Handle<Component>(target);
  // The old control is deselected before the new target hears of the press. A touch that reaches
  // no handler has a null target and deselects too.
  if (Selected() && Selected() != target) SetSelected(nullptr);
  if (p.id == 0) Hover(p);
  if (PointerHandler* h = AsHandler(target)) {
    h->OnPointerDown(Data(p.id, position, {0, 0}, position, false));
    system.MarkLayoutStale();
  }
}

void EventSystem::Move(Pointer& p, Vec2 position, Vec2 delta) {
  p.position = position;
  if (p.id == 0) Hover(p);
  if (!p.down) return;
  Component* pressed = p.press.Get();
  PointerHandler* h = AsHandler(pressed);
  if (!h || !pressed->IsActiveAndEnabled()) return;
  // Measured from the press position, not from the last move, so slow drags add up: with a
  // threshold of 10, two moves of 6 pixels the same way start the drag at 12.
  if (!p.dragging && glm::length(position - p.pressPosition) >= dragThreshold) {
    p.dragging = true;
    if (!h->TakesDrags()) {
      const auto takesDrags = [](const PointerHandler& handler) { return handler.TakesDrags(); };
      if (Component* outer = pressed->Object().Parent() ? FirstHandler(pressed->Object().Parent(), takesDrags) : nullptr) {
        // The pressed handler gets its up here, so it is not left held, and the outer one starts
        // with OnBeginDrag without having had a down. When no handler above takes drags, the
        // pressed one keeps the drag.
        h->OnPointerUp(Data(p.id, position, {0, 0}, p.pressPosition, false));
        p.press = Handle<Component>(outer);
        p.handedOver = true;
        pressed = outer;
        h = AsHandler(outer);
      }
    }
    h->OnBeginDrag(Data(p.id, position, delta, p.pressPosition, true));
  }
  // The move that crosses the threshold arrives as OnBeginDrag and then as OnDrag, so its delta is
  // not lost to handlers that only follow OnDrag.
  if (p.dragging) h->OnDrag(Data(p.id, position, delta, p.pressPosition, true));
  system.MarkLayoutStale();
}

void EventSystem::Up(Pointer& p, Vec2 position) {
  if (!p.down) return;
  p.down = false;
  p.position = position;
  Component* pressed = p.press.Get();
  // The pointer is released before any handler runs, so the early return below leaves nothing
  // held.
  p.press.Reset();
  PointerHandler* h = AsHandler(pressed);
  // A handler hidden or disabled while held has already let go (in its OnDisable).
  if (!h || !pressed->IsActiveAndEnabled()) return;
  const PointerEventData data = Data(p.id, position, {0, 0}, p.pressPosition, p.dragging);
  // The handler under the release decides the click; ask before the up changes anything.
  const bool over = HandlerAt(position) == pressed;
  h->OnPointerUp(data);
  if (p.dragging) h->OnEndDrag(data);
  // The up or the end of the drag may have hidden or disabled the control, so it is tested again.
  // A drag that ends over its own handler still clicks, unless it was handed over.
  if (over && !p.handedOver && pressed->IsActiveAndEnabled()) h->OnPointerClick(data);
  p.dragging = false;
  system.MarkLayoutStale();
}

void EventSystem::Scroll(Vec2 position, Vec2 steps) {
  system.EnsureLayout();
  const UiNode* hit = system.LastLayout().Raycast(position);
  // The wheel climbs past handlers that do not take it, so it can pass from a control to a
  // scrolling parent.
  Component* target = hit ? FirstHandler(hit->object, [](const PointerHandler& h) { return h.TakesScroll(); }) : nullptr;
  if (PointerHandler* h = AsHandler(target)) {
    h->OnScroll(Data(0, position, {0, 0}, position, false), steps);
    system.MarkLayoutStale();
  }
}

void EventSystem::Hover(Pointer& p) {
  Component* now = HandlerAt(p.position);
  Component* before = p.hover.Get();
  if (now == before) return;
  const PointerEventData data = Data(p.id, p.position, {0, 0}, p.pressPosition, p.dragging);
  // The exit goes out without an active test, so a control disabled under the pointer still hears
  // it, and it comes before the enter of the next one.
  if (PointerHandler* h = AsHandler(before)) h->OnPointerExit(data);
  p.hover = Handle<Component>(now);
  if (PointerHandler* h = AsHandler(now)) h->OnPointerEnter(data);
  system.MarkLayoutStale();
}

}  // namespace trifront::ui

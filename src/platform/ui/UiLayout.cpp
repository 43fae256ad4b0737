/*
 * Turns trees of UI objects into one flat list of nodes in drawing order. Run finds each canvas's
 * space and rectangle, and Visit then goes down from there: it gathers an object's behaviours,
 * places it, lets the behaviours lay out, adds its graphic and only then visits the children.
 * Raycast reads that list backwards. Locate answers for a single object by climbing to the root
 * canvas and placing each level on the way back, through the same CanvasSpace and Place helpers,
 * so that both routes follow the same placement rules.
 */
#include "platform/ui/UiLayout.h"

#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutPass.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/UiSystem.h"

namespace trifront::ui {

namespace {

struct Parts {
  RectTransform* rect = nullptr;
  Graphic* graphic = nullptr;
};

// The canvas's own space. Overlay: its rectangle is the screen in canvas units, centred.
// World: its own rectangle around its pivot's point on the screen. False when not shown.
bool CanvasSpace(const Canvas& canvas, Vec2 screen, UiSpace& space, LocalRect& rect) {
  if (canvas.renderMode == RenderMode::WorldSpace) {
    Vec2 pivot;
    float k = 0, distance = 0;
    if (!canvas.WorldPlacement(screen, pivot, k, distance)) return false;
    const RectTransform* rt = UiBehaviour::Find<RectTransform>(canvas.Object());
    const Vec2 size = rt ? rt->sizeDelta : Vec2(100, 100);
    const Vec2 p = rt ? rt->pivot : Vec2(0.5f, 0.5f);
    // The origin is the pivot's screen point, so the rectangle starts at minus pivot times size: a
    // 100 by 100 canvas with pivot (0.5, 0.5) runs from -50 to 50 on both axes.
    space = {pivot, Vec2(k)};
    rect = {-p * size, size};
    return true;
  }
  const float k = canvas.ScaleFactor(screen);
  const Vec2 size = screen / k;
  // With a 1920 by 1080 screen and k = 1.5 the canvas is 1280 by 720 units, its origin is at pixel
  // (960, 540) and its rectangle starts at (-640, -360).
  space = {screen * 0.5f, Vec2(k)};
  rect = {-size * 0.5f, size};
  return true;
}

// Where an object sits in its parent: its own space and rectangle, and the rectangle its
// children are placed in (its own, or the safe part of it).
struct Placed {
  UiSpace space;
  LocalRect rect, inner;
};

Placed Place(const SceneObject& object, const RectTransform* rt, const SafeArea* safe, const UiSpace& parentSpace,
             const LocalRect& parentRect, const ScreenRect& safeArea) {
  const bool self = safe && safe->applyTo == SafeAreaTarget::Self;
  // With Self the parent's rectangle is clipped first, so the object's anchors work against the
  // safe part. Otherwise the object is placed as usual and only the rectangle for its children is
  // clipped below.
  const LocalRect outer = self ? SafeArea::Clip(parentSpace, parentRect, safeArea) : parentRect;
  const RectTransform::Placement p = rt ? rt->Place(outer) : RectTransform::Fill(outer);
  const Vec3& s = object.GetTransform().LocalScale();
  Placed out{parentSpace.Child(p.pivotPosition, Vec2(s.x, s.y)), p.rect, p.rect};
  // Clipped in the object's own space, since its rectangle is in those units and not in the
  // parent's.
  if (safe && !self) out.inner = SafeArea::Clip(out.space, out.rect, safeArea);
  return out;
}

const UiSystem* SystemOf(const SceneObject& o) { return o.GetEngine().GetSystem<UiSystem>(); }

}  // namespace

void UiLayout::Run(UiSystem& ui, const std::vector<Canvas*>& canvases) {
  system = &ui;
  nodes.clear();
  const Vec2 screen = ui.ScreenSize();
  safeArea = ui.SafeArea();
  for (const Canvas* canvas : canvases) {
    UiSpace space;
    LocalRect rect;
    if (CanvasSpace(*canvas, screen, space, rect)) Visit(canvas->Object(), space, rect, GroupState{}, canvas);
  }
}

// The group state is passed by value: a group changes it for this object and its descendants, and
// siblings still start from the parent's state. A non-null root marks the canvas object itself.
void UiLayout::Visit(SceneObject& object, const UiSpace& parentSpace, const LocalRect& parentRect, GroupState state,
                     const Canvas* root) {
  // One list serves the whole walk, so it must be filled and used up before the recursion into the
  // children, which clears it.
  behaviours.clear();
  RectTransform* rt = nullptr;
  Graphic* graphic = nullptr;
  const SafeArea* safe = nullptr;
  for (const auto& c : object.Components()) {
    UiBehaviour* ui = UiBehaviour::As(*c);
    if (!ui || ui->IsDestroying()) continue;
    switch (ui->UiRole()) {
      case UiBehaviour::Role::Rect:
        // The first RectTransform counts whether or not it is enabled; a graphic or safe area must
        // be enabled to be picked.
        if (!rt) rt = static_cast<RectTransform*>(ui);
        break;
      case UiBehaviour::Role::Group: {
        const auto* g = static_cast<CanvasGroup*>(ui);
        if (!g->Enabled()) break;
        // Drops what the ancestors gave before this group's own values go in. Under a parent alpha
        // of 0.5, a group with alpha 0.8 gives 0.4, or 0.8 when it ignores its parents.
        if (g->ignoreParentGroups) state = GroupState{};
        state.alpha *= g->alpha;
        state.interactable = state.interactable && g->interactable;
        state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts;
        break;
      }
      case UiBehaviour::Role::Graphic:
        if (!graphic && ui->Enabled()) graphic = static_cast<Graphic*>(ui);
        break;
      case UiBehaviour::Role::SafeArea:
        if (!safe && ui->Enabled()) safe = static_cast<SafeArea*>(ui);
        break;
      default:
        break;
    }
    if (ui->Enabled()) behaviours.push_back(ui);
  }

  Placed placed{parentSpace, parentRect, parentRect};
  // A root canvas arrives with its final space and rectangle from CanvasSpace, so placing it again
  // would apply its transform twice. Of the safe area settings, only Children affects it.
  if (!root) {
    placed = Place(object, rt, safe, parentSpace, parentRect, safeArea);
  } else if (safe && safe->applyTo == SafeAreaTarget::Children) {
    placed.inner = SafeArea::Clip(parentSpace, parentRect, safeArea);
  }
  const UiSpace& space = placed.space;

  LayoutPass pass(*system, state.interactable, state.alpha);
  // OnLayout of one object may not touch another's behaviours list, so the scratch list
  // stays valid while it is walked.
  for (UiBehaviour* b : behaviours) b->OnLayout(pass);

  if (graphic) {
    // Added before the children, so that they draw over their parent and are hit first by Raycast.
    // The absolute value keeps the pixel scale positive for a mirrored object.
    nodes.push_back(
        {&object, graphic, space.ToScreen(placed.rect), state.alpha, std::abs(space.scale.y), state.blocksRaycasts});
  }
  for (const auto& child : object.Children()) {
    if (child->ActiveInHierarchy() && !child->IsDestroying()) Visit(*child, space, placed.inner, state, nullptr);
  }
}

const UiNode* UiLayout::Raycast(Vec2 point) const {
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    if (it->blocksRaycasts && it->graphic->raycastTarget && it->rect.Contains(point)) return &*it;
  }
  return nullptr;
}

bool UiLayout::Locate(const SceneObject& object, UiSpace& space, LocalRect& rect) {
  LocalRect inner;
  return Locate(object, space, rect, inner);
}

// Recurses to the root canvas and fills the results on the way back. They are meaningful only when
// it returns true; a tree that ends without an enabled root canvas gives false.
bool UiLayout::Locate(const SceneObject& object, UiSpace& space, LocalRect& rect, LocalRect& inner) {
  if (!object.ActiveInHierarchy()) return false;
  const UiSystem* ui = SystemOf(object);
  const Vec2 screen = ui ? ui->ScreenSize() : UiSystem::kDefaultScreen;
  const ScreenRect safeArea = ui ? ui->SafeArea() : ScreenRect{0, 0, screen.x, screen.y};
  const auto* safe = UiBehaviour::Find<SafeArea>(object);
  if (safe && !safe->Enabled()) safe = nullptr;
  // A nested or disabled canvas fails this test and is placed in its parent like an ordinary
  // object.
  if (const Canvas* canvas = UiBehaviour::Find<Canvas>(object); canvas && canvas->Enabled() && canvas->IsRootCanvas()) {
    if (!CanvasSpace(*canvas, screen, space, rect)) return false;
    inner = safe && safe->applyTo == SafeAreaTarget::Children ? SafeArea::Clip(space, rect, safeArea) : rect;
    return true;
  }
  const SceneObject* parent = object.Parent();
  UiSpace parentSpace;
  LocalRect parentRect, parentInner;
  if (!parent || !Locate(*parent, parentSpace, parentRect, parentInner)) return false;
  // The object is placed in the parent's inner rectangle, as in Visit, so an ancestor's safe area
  // counts here too.
  const Placed p = Place(object, UiBehaviour::Find<RectTransform>(object), safe, parentSpace, parentInner, safeArea);
  space = p.space;
  rect = p.rect;
  inner = p.inner;
  return true;
}

}  // namespace trifront::ui

#pragma once
// The UI of an engine: its canvases, the layout pass, touch routing, and the triangles it
// hands the renderer. BeginFrame routes the frame's input events (after the input system has
// read them) and then moves the keyboard and pad focus (FocusNavigator); LateUpdate lays every canvas out again, builds the triangles and submits them
// as one batch from the UI atlas. Without a RenderSystem (tests) the same work is done and
// the triangles are kept for inspection; a renderer that plans no frames gets none, and the
// layout then runs only when something asks for it (EnsureLayout).

#include "platform/engine/EngineSystem.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/render/UiVertex.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/GlyphCache.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/UiAtlas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiMesh.h"

#include <vector>

namespace trifront {
class Engine;
}

namespace trifront::render {
class RenderSystem;
}

namespace trifront::input {
class InputSystem;
}

namespace trifront::ui {

class Canvas;

class UiSystem : public EngineSystem {
 public:
  static constexpr Vec2 kDefaultScreen{1920, 1080};
  static constexpr float kFocusFrameWidth = 4;  // canvas units
  static constexpr Color kFocusFrameColor{1.0f, 0.85f, 0.2f, 1};

  explicit UiSystem(Engine& engine);
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  Engine& GetEngine() const { return engine; }

  // The screen in pixels: the renderer's, else kDefaultScreen unless set.
  Vec2 ScreenSize() const;
  // Headless runs and tests: the size to lay out for (passed on to the renderer).
  void SetScreenSize(Vec2 pixels);

  // The safe area: the part of the screen clear of camera cutouts, rounded corners and
  // system bars, where buttons and touch controls stay usable (SafeArea.h keeps a panel's
  // or HUD's controls inside it). The screen less the insets, which the app sets from the
  // platform or from --safe-area; insets too large for the screen are scaled down so that at
  // least half of each dimension stays safe.
  ScreenRect SafeArea() const;
  ScreenInsets SafeAreaInsets() const { return safeInsets; }
  void SetSafeAreaInsets(ScreenInsets pixels);

  // Lays every canvas out now.
  void Layout();
  // Lays out if something may have moved since the last pass of this frame.
  void EnsureLayout();
  void MarkLayoutStale() { layoutFresh = false; }
  const UiLayout& LastLayout() const { return layout; }

  // Lays out and builds this frame's triangles without submitting them.
  void BuildMesh();
  const UiMesh& Mesh() const { return mesh; }

  EventSystem& Events() { return events; }
  FocusNavigator& Focus() { return focus; }
  UiAtlas& Atlas() { return atlas; }
  SpriteLibrary& Sprites() { return sprites; }
  GlyphCache& Glyphs() { return glyphs; }

  // An input field took or gave up the keyboard: keys stop or resume driving actions, and
  // the renderer turns text input on or off.
  void SetTextEntry(bool on);

  // Used by Canvas.
  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);

  void BeginFrame() override;
  void LateUpdate() override;
  void EndFrame() override { layoutFresh = false; }

 private:
  render::RenderSystem* Renderer() const;
  input::InputSystem* Input() const;
  void SortCanvases();
  void DrawFocusFrame();

  Engine& engine;
  Vec2 screenOverride = kDefaultScreen;
  ScreenInsets safeInsets;
  std::vector<Handle<Canvas>> canvases;
  std::vector<Canvas*> roots;  // scratch: root canvases in drawing order
  std::vector<Canvas*> sorted;
  std::vector<float> depths;
  std::vector<size_t> order;
  UiLayout layout;
  bool layoutFresh = false;
  UiAtlas atlas;
  SpriteLibrary sprites{atlas};
  GlyphCache glyphs{atlas};
  UiMesh mesh;
  std::vector<CameraCut> cameraCuts;  // this frame's camera views, in drawing order
  EventSystem events{*this};
  FocusNavigator focus{*this};
  render::TextureId texture = render::kWhiteTexture;
};

}  // namespace trifront::ui

/*
 * Lays out one canvas with a title, a panel of controls, a grid of flags and touch controls, as a
 * sample of the widget kinds. Builder supplies the steps: make a rectangle under a parent, then
 * add a picture or a label to it. Composite widgets are put together from child objects first and
 * then linked by pointers to the children's components. Sizes and positions are in canvas units,
 * with y counted downwards in the calls.
 */
#include "app/DemoWidgets.h"

#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/OnScreenButton.h"
#include "platform/ui/OnScreenStick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

#include <string>

namespace trifront {

namespace {

using namespace ui;

constexpr Color kPanel{0.08f, 0.1f, 0.14f, 1}, kAccent{0.95f, 0.62f, 0.1f, 1}, kLight{0.92f, 0.94f, 0.97f, 1},
    kTrack{0.25f, 0.28f, 0.33f, 1};

// Holds only a reference to the scene, so it can go out of scope when the building ends; the links
// between widgets point to components, not to it.
struct Builder {
  Scene& scene;

  // An object whose rectangle is anchored at one point of its parent, its top-left corner
  // `position` units right of and below that point.
  SceneObject& Box(const std::string& name, SceneObject* parent, Vec2 anchor, Vec2 position, Vec2 size) {
    SceneObject& o = scene.CreateObject(name, parent);
    auto& rt = o.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = anchor;
    rt.pivot = {0, 1};
    // Callers count y downwards while the rectangle's y grows upwards, hence the sign: {30, 20}
    // from the parent's top-left anchor becomes {30, -20}. From a bottom anchor callers pass a
    // negative y to rise above the edge.
    rt.anchoredPosition = {position.x, -position.y};
    rt.sizeDelta = size;
    return o;
  }
  // Fills its parent, inset by `inset` units.
  SceneObject& Stretch(const std::string& name, SceneObject* parent, float inset = 0) {
    SceneObject& o = scene.CreateObject(name, parent);
    auto& rt = o.AddComponent<RectTransform>();
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    // With stretched anchors sizeDelta is added to the parent's size, so the inset counts twice: 6
    // inside the 54-unit toggle leaves a checkmark of 42.
    rt.sizeDelta = {-2 * inset, -2 * inset};
    return o;
  }
  Image& Picture(SceneObject& o, const char* sprite, Color color, ImageType type = ImageType::Simple) {
    auto& image = o.AddComponent<Image>();
    image.sprite.name = sprite;
    image.color = color;
    image.type = type;
    return image;
  }
  Text& Label(SceneObject& o, const std::string& text, int size, Color color, TextAnchor alignment) {
    auto& t = o.AddComponent<Text>();
    t.text = text;
    t.fontSize = size;
    t.color = color;
    t.alignment = alignment;
    return t;
  }
  // A labelled row of the panel.
  SceneObject& Row(SceneObject& panel, const std::string& name, float y, const std::string& caption) {
    // The panel is 500 wide, so 30 at the left and a width of 440 leave 30 at the right. The
    // caption takes the first 160 units and the controls start at x = 180. Their y is (70 -
    // height) / 2, which centres them: 8 for the toggle's 54, 25 for the slider's 20.
    SceneObject& row = Box(name + " Row", &panel, {0, 1}, {30, y}, {440, 70});
    Label(Box("Caption", &row, {0, 1}, {0, 0}, {160, 70}), caption, 26, kLight, TextAnchor::MiddleLeft);
    return row;
  }
};

}  // namespace

void AddDemoWidgets(Scene& scene) {
  Builder b{scene};
  SceneObject& canvas = scene.CreateObject("Demo UI");
  canvas.AddComponent<Canvas>();
  canvas.AddComponent<CanvasScaler>();

  SceneObject& title = b.Box("Title", &canvas, {0, 1}, {30, 20}, {1200, 70});
  b.Label(title, "<b>Trifront</b> demo: <color=#ffb020>every widget</color>, <size=30>every mesh</size>", 44, kLight,
          TextAnchor::MiddleLeft);

  // The panel of controls on the left, faded a little by its canvas group.
  SceneObject& panel = b.Box("Panel", &canvas, {0, 1}, {20, 110}, {500, 820});
  // The rounded rectangle is drawn Sliced wherever it is used here, so that its corners keep their
  // shape at sizes as different as 500x820 and 54x54.
  b.Picture(panel, "rounded-rect", kPanel, ImageType::Sliced);
  panel.AddComponent<CanvasGroup>().alpha = 0.92f;

  SceneObject& play = b.Box("Play", &panel, {0, 1}, {30, 30}, {440, 80});
  b.Picture(play, "rounded-rect", kAccent, ImageType::Sliced);
  play.AddComponent<Button>();
  b.Label(b.Stretch("Label", &play), "PLAY", 36, {0.1f, 0.08f, 0.05f, 1}, TextAnchor::MiddleCenter).fontStyle =
      FontStyle::Bold;

  SceneObject& soundRow = b.Row(panel, "Sound", 140, "Sound");
  SceneObject& sound = b.Box("Toggle", &soundRow, {0, 1}, {180, 8}, {54, 54});
  b.Picture(sound, "rounded-rect", kTrack, ImageType::Sliced);
  SceneObject& check = b.Stretch("Checkmark", &sound, 6);
  auto& toggle = sound.AddComponent<Toggle>();
  // The checkmark is a child with its own image; the toggle's box behind it is a separate picture
  // and is not linked.
  toggle.graphic = &b.Picture(check, "checkmark", kAccent);

  SceneObject& volumeRow = b.Row(panel, "Volume", 230, "Volume");
  SceneObject& volume = b.Box("Slider", &volumeRow, {0, 1}, {180, 25}, {250, 20});
  b.Picture(volume, "rounded-rect", kTrack, ImageType::Sliced);
  SceneObject& fill = b.Stretch("Fill", &b.Stretch("Fill Area", &volume));
  b.Picture(fill, "rounded-rect", kAccent, ImageType::Sliced);
  SceneObject& handle = b.Stretch("Handle", &b.Stretch("Handle Area", &volume));
  handle.GetComponent<RectTransform>()->sizeDelta = {36, 36};
  b.Picture(handle, "circle", kLight);
  auto& slider = volume.AddComponent<Slider>();
  // The slider works on these two rectangles, each of which sits in a stretched area of its own,
  // so fill and handle have separate parents.
  slider.fillRect = fill.GetComponent<RectTransform>();
  slider.handleRect = handle.GetComponent<RectTransform>();
  slider.value = 0.65f;

  SceneObject& nameRow = b.Row(panel, "Name", 320, "Name");
  SceneObject& name = b.Box("Input", &nameRow, {0, 1}, {180, 5}, {260, 60});
  b.Picture(name, "rounded-rect", kLight, ImageType::Sliced);
  // The typed text and the hint have the same inset and alignment, so that they occupy the same
  // place in the box. The typed label starts empty.
  Text& typed = b.Label(b.Stretch("Text", &name, 12), "", 28, kPanel, TextAnchor::MiddleLeft);
  Text& hint = b.Label(b.Stretch("Placeholder", &name, 12), "Your name", 28, {0.5f, 0.5f, 0.55f, 1},
                       TextAnchor::MiddleLeft);
  hint.fontStyle = FontStyle::Italic;
  auto& field = name.AddComponent<InputField>();
  field.textComponent = &typed;
  field.placeholder = &hint;
  field.characterLimit = 20;

  // Fills: a half-filled health bar, a vertical gauge and a radial cooldown.
  SceneObject& healthRow = b.Row(panel, "Health", 410, "Health");
  SceneObject& bar = b.Box("Bar", &healthRow, {0, 1}, {180, 20}, {260, 30});
  b.Picture(bar, "white", kTrack);
  Image& health = b.Picture(b.Stretch("Fill", &bar), "white", {0.85f, 0.15f, 0.15f, 1}, ImageType::Filled);
  health.fillMethod = FillMethod::Horizontal;
  health.fillAmount = 0.5f;

  SceneObject& gauges = b.Row(panel, "Gauges", 500, "Cooldown");
  // The dial is 90 high in a row of 70, so y is -10 and it overhangs by 10 above and below; the
  // gauge beside it does the same.
  SceneObject& dial = b.Box("Radial", &gauges, {0, 1}, {180, -10}, {90, 90});
  b.Picture(dial, "circle", kTrack);
  Image& cooldown = b.Picture(b.Stretch("Fill", &dial), "circle", kAccent, ImageType::Filled);
  // The fill method is left at Image's default here, unlike the two straight bars.
  cooldown.fillAmount = 0.7f;
  SceneObject& gauge = b.Box("Vertical", &gauges, {0, 1}, {300, -10}, {30, 90});
  b.Picture(gauge, "white", kTrack);
  Image& level = b.Picture(b.Stretch("Fill", &gauge), "white", {0.2f, 0.7f, 0.3f, 1}, ImageType::Filled);
  level.fillMethod = FillMethod::Vertical;
  level.fillAmount = 0.35f;

  SceneObject& notes = b.Box("Notes", &panel, {0, 1}, {30, 620}, {440, 180});
  b.Label(notes,
          "Labels wrap inside their rectangle and take <b>bold</b>, <i>italic</i>, <color=red>colour</color> and "
          "<size=34>size</size> tags.",
          24, kLight, TextAnchor::UpperLeft);

  // The flags on the right.
  SceneObject& flags = b.Box("Flags", &canvas, {1, 1}, {-420, 110}, {400, 300});
  for (int i = 0; i < SpriteLibrary::kFlagCount; ++i) {
    SceneObject& flag = b.Box("Flag " + std::to_string(i), &flags, {0, 1},
                              {static_cast<float>(i % 4) * 100, static_cast<float>(i / 4) * 75}, {90, 60});
    b.Picture(flag, ("flag-" + std::to_string(i)).c_str(), {1, 1, 1, 1});
  }

  // Touch controls in the bottom corners: a stick and a fire button.
  SceneObject& stick = b.Box("Stick", &canvas, {0, 0}, {560, -300}, {260, 260});
  b.Picture(stick, "ring", {1, 1, 1, 0.6f});
  SceneObject& knob = scene.CreateObject("Knob", &stick);
  // Made without Box, so it keeps RectTransform's default anchors and pivot instead of hanging
  // from a top-left corner.
  knob.AddComponent<RectTransform>().sizeDelta = {110, 110};
  b.Picture(knob, "circle", {1, 1, 1, 0.8f});
  stick.AddComponent<OnScreenStick>().handle = knob.GetComponent<RectTransform>();

  // The 180-unit button starts 240 in from the right and bottom edges, which leaves 60 on both
  // sides.
  SceneObject& fire = b.Box("Fire", &canvas, {1, 0}, {-240, -240}, {180, 180});
  b.Picture(fire, "circle", {0.85f, 0.15f, 0.15f, 0.85f});
  b.Label(b.Stretch("Label", &fire), "FIRE", 34, kLight, TextAnchor::MiddleCenter).fontStyle = FontStyle::Bold;
  fire.AddComponent<OnScreenButton>().action = "Fire";
}

}  // namespace trifront

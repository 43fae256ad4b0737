/*
 * Builds one canvas with three layers, a banner strip, a service screen and a full-screen ad, and
 * then only fills, shows and hides them. Create leaves each layer inactive and registers the
 * overlay as presenter with both backends; OnDestroy undoes that registration. The backends drive
 * it through the presenter methods, while its buttons reach it through operations registered by
 * name. Scene objects are held as handles and looked up at each use, so a call does nothing for an
 * object that has gone.
 */
#include "platform/sdk/SdkOverlay.h"

#include "platform/engine/Engine.h"
#include "platform/sdk/LocalAdMediation.h"
#include "platform/sdk/LocalGameServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Text.h"

namespace trifront {

// Create binds its buttons to these names as plain strings, so a renamed operation must be changed
// in both places.
TRIFRONT_REGISTER(SdkOverlay, Component) {
  type.Operation("DismissAd", &SdkOverlay::DismissAd);
  type.Operation("CloseScreen", &SdkOverlay::CloseScreen);
}

namespace {
// Drawn in the game's own look: its backdrop, cards, grey back button and text colours.
constexpr Color kBackdrop{0.071f, 0.094f, 0.149f, 1};  // #121826
constexpr Color kCard{0.149f, 0.184f, 0.271f, 1};      // #262f45
constexpr Color kBackButton{0.290f, 0.329f, 0.408f, 1};  // #4a5468
constexpr Color kBannerColor{0.08f, 0.28f, 0.55f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kMuted{0.604f, 0.651f, 0.722f, 1};   // #9aa6b8
constexpr Color kGold{1, 0.776f, 0.102f, 1};         // #ffc61a
constexpr int kRows = 8;  // two columns of four cards

// By default a box is centred on its parent. On an axis where the two anchors differ, size is
// added to the span between them: 0 fills the span and a negative value insets it.
struct Box {
  Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f}, position{0, 0}, size{0, 0};
};
const Box kWhole{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};

SceneObject& Rect(SceneObject& parent, const char* name, const Box& box) {
  SceneObject& o = parent.GetScene()->CreateObject(name, &parent);
  auto& rect = o.AddComponent<ui::RectTransform>();
  rect.anchorMin = box.anchorMin;
  rect.anchorMax = box.anchorMax;
  rect.pivot = box.pivot;
  rect.anchoredPosition = box.position;
  rect.sizeDelta = box.size;
  return o;
}

SceneObject& Panel(SceneObject& parent, const char* name, const Box& box, const Color& color, bool rounded = false) {
  SceneObject& o = Rect(parent, name, box);
  auto& image = o.AddComponent<ui::Image>();
  image.color = color;
  if (rounded) {
    image.sprite = SpriteRef{"rounded-rect"};
    image.type = ui::ImageType::Sliced;
  }
  return o;
}

ui::Text& Label(SceneObject& parent, const char* name, const Box& box, int fontSize, ui::TextAnchor alignment,
                const Color& color, bool bold, std::string text = {}) {
  auto& label = Rect(parent, name, box).AddComponent<ui::Text>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  label.fontStyle = bold ? ui::FontStyle::Bold : ui::FontStyle::Normal;
  label.alignment = alignment;
  label.color = color;
  // Labels lie over buttons, so they must let a tap through to the button below.
  label.raycastTarget = false;
  return label;
}

void OnClick(SceneObject& button, SceneObject& overlay, const char* operation) {
  // The binding holds a handle to the overlay's object and finds the component and the operation
  // by name, so the object passed as overlay must carry the SdkOverlay.
  button.AddComponent<ui::Button>().onClick.bindings.push_back({ObjectHandle(&overlay), "SdkOverlay", operation, {}});
}

// The handle must belong to an object made by Label, since its Text component is used without a
// check.
void SetText(const ObjectHandle& o, std::string text) {
  if (SceneObject* s = o.Get()) s->GetComponent<ui::Text>()->text = std::move(text);
}

// The child name must be one that Create gave to a label of the card. A null colour keeps the
// present one.
void SetLabel(SceneObject& card, const char* child, std::string text, const Color* color = nullptr) {
  if (SceneObject* o = card.FindChild(child)) {
    auto* label = o->GetComponent<ui::Text>();
    label->text = std::move(text);
    if (color) label->color = *color;
  }
}
}  // namespace

SdkOverlay& SdkOverlay::Create(Engine& engine, LocalAdMediation& ads, LocalGameServices& services) {
  SceneObject& root = engine.KeptObjects().CreateObject("SdkOverlay");
  root.AddComponent<ui::Canvas>().sortingOrder = kSortingOrder;
  // The whole 1920x1080 layout on every screen shape, as the game's own screens.
  root.AddComponent<ui::CanvasScaler>().screenMatchMode = ui::ScreenMatchMode::Expand;
  SdkOverlay& overlay = root.AddComponent<SdkOverlay>();
  const auto left = ui::TextAnchor::MiddleLeft, centre = ui::TextAnchor::MiddleCenter;

  // Drawn in this order: the banner, a service screen over it, the full-screen ad on top.
  SceneObject& strip = Panel(root, "Banner", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, kBannerHeight}}, kBannerColor);
  Label(strip, "Label", kWhole, 40, centre, kWhite, false, "TRIFRONT  \u00b7  Three fronts. One soldier.");
  strip.SetActive(false);

  SceneObject& page = Panel(root, "ServiceScreen", kWhole, kBackdrop);
  page.AddComponent<ui::SafeArea>();  // the backdrop bleeds, the back button and cards keep clear
  ui::Text& title = Label(page, "Title", {{0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -110}, {1200, 140}}, 80, centre,
                          kWhite, true);
  SceneObject& back = Panel(page, "Back", {{0, 1}, {0, 1}, {0.5f, 0.5f}, {150, -90}, {240, 110}}, kBackButton, true);
  Label(back, "Label", kWhole, 44, centre, kWhite, true, "Back");
  OnClick(back, root, "CloseScreen");
  ui::Text& empty = Label(page, "Empty", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1400, 80}}, 44, centre,
                          kMuted, false);
  // Two columns that share the screen's width, so narrow screens keep both in view.
  for (int i = 0; i < kRows; ++i) {
    // The columns span 0.03 to 0.485 and 0.515 to 0.97 of the width, which leaves equal gaps of
    // 0.03 at the edges and in the middle.
    const float x0 = i % 2 == 0 ? 0.03f : 0.515f;
    // The integer division gives both cards of a pair the same height: cards 0 and 1 sit at 230,
    // cards 6 and 7 at -295. Steps of 175 leave 25 units between cards 150 high.
    const float y = 230.0f - 175.0f * static_cast<float>(i / 2);
    const std::string name = "Row" + std::to_string(i);
    SceneObject& card =
        Panel(page, name.c_str(), {{x0, 0.5f}, {x0 + 0.455f, 0.5f}, {0.5f, 0.5f}, {0, y}, {0, 150}}, kCard, true);
    card.GetComponent<ui::Image>()->raycastTarget = false;
    // The title and its state on the top line, 40 units in from the card's edges; how it is
    // earned below, across the card.
    Label(card, "Title", {{0, 0.5f}, {1, 1}, {0.5f, 0.5f}, {-100, -8}, {-280, -10}}, 44, left, kWhite, true);
    // This box is 200 wide and ends 40 units from the right edge, so it starts 240 from it. The
    // title box ends exactly there, being 280 narrower than the card and shifted 100 to the left;
    // widening either one makes them overlap.
    Label(card, "State", {{1, 0.5f}, {1, 1}, {1, 0.5f}, {-40, -8}, {200, -10}}, 36, ui::TextAnchor::MiddleRight,
          kGold, true);
    Label(card, "Detail", {{0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 12}, {-80, -10}}, 36, left, kMuted, false);
    // The order matters: ShowScreen puts line i in card i, so the lines run left to right, then
    // down.
    overlay.rows.emplace_back(&card);
  }
  page.SetActive(false);

  SceneObject& ad = Panel(root, "FullScreenAd", kWhole, kBackdrop);
  ad.AddComponent<ui::SafeArea>();
  // Wide enough that "Advertisement" keeps a margin inside its chip.
  SceneObject& chip = Panel(ad, "Kind", {{0, 1}, {0, 1}, {0, 0.5f}, {40, -90}, {440, 90}}, kBackButton, true);
  ui::Text& kind = Label(chip, "Label", kWhole, 40, centre, kWhite, true);
  Label(ad, "Title", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 110}, {1400, 180}}, 150, centre, kWhite, true,
        "TRIFRONT");
  Label(ad, "Tagline", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -20}, {1400, 70}}, 48, centre, kMuted, false,
        "Three fronts. One soldier.");
  Label(ad, "Hint", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 120}, {1400, 60}}, 40, centre, kMuted, false,
        "Tap to close");
  // The button is the full-size panel itself, not a separate close control.
  OnClick(ad, root, "DismissAd");
  ad.SetActive(false);

  // The backends get the overlay only after its handles are filled and its layers hidden, so a
  // call from either finds it complete.
  overlay.ads = &ads;
  overlay.services = &services;
  overlay.banner = &strip;
  overlay.screen = &page;
  overlay.screenTitle = &title.Object();
  overlay.screenEmpty = &empty.Object();
  overlay.fullScreen = &ad;
  overlay.fullScreenKind = &kind.Object();
  ads.SetPresenter(&overlay);
  services.SetPresenter(&overlay);
  return overlay;
}

// Both backends hold a plain pointer to this overlay, which must be cleared before it goes. They
// therefore have to outlive it. Clearing the overlay's own pointers turns a later DismissAd into a
// no-op.
void SdkOverlay::OnDestroy() {
  if (ads) ads->SetPresenter(nullptr);
  if (services) services->SetPresenter(nullptr);
  ads = nullptr;
  services = nullptr;
}

// Only rewarded video has its own caption; any other format reads "Advertisement". The placement
// does not affect what is shown.
void SdkOverlay::ShowFullScreen(AdFormat format, AdPlacement) {
  SetText(fullScreenKind, format == AdFormat::RewardedVideo ? "Rewarded video" : "Advertisement");
  if (SceneObject* ad = fullScreen.Get()) ad->SetActive(true);
}

void SdkOverlay::HideFullScreen() {
  if (SceneObject* ad = fullScreen.Get()) ad->SetActive(false);
}

void SdkOverlay::SetBannerVisible(bool visible) {
  if (SceneObject* strip = banner.Get()) strip->SetActive(visible);
}

void SdkOverlay::DismissAd() {
  // This only tells the mediation; the panel itself is switched off in HideFullScreen.
  if (ads) ads->DismissFullScreen();
}

void SdkOverlay::ShowAchievements(const std::vector<ServiceScreenRow>& achievements) {
  ShowScreen("Achievements", achievements, "Unlocked", "Locked", "No achievement yet");
}

void SdkOverlay::ShowLeaderboards(const std::vector<ServiceScreenRow>& scores) {
  // Scores have no done or not-done wording, so the State label stays blank.
  ShowScreen("Leaderboard", scores, "", "", "No leaderboard yet");
}

void SdkOverlay::ShowScreen(const char* title, const std::vector<ServiceScreenRow>& lines, const char* done,
                            const char* notDone, const char* none) {
  SetText(screenTitle, title);
  // The label is emptied when there are lines, since it may still hold the message of an earlier,
  // empty screen.
  SetText(screenEmpty, lines.empty() ? none : "");
  screenText = title;
  for (size_t i = 0; i < rows.size(); ++i) {
    SceneObject* card = rows[i].Get();
    if (!card) continue;
    // Cards are reused between screens, so spare ones are switched off: three lines show cards 0
    // to 2 and hide 3 to 7. Of ten lines, the last two appear neither on a card nor in screenText.
    card->SetActive(i < lines.size());
    if (i >= lines.size()) continue;
    const ServiceScreenRow& line = lines[i];
    SetLabel(*card, "Title", line.title);
    SetLabel(*card, "Detail", line.detail);
    // The colour is set each time because the card may have been left gold or muted by the
    // previous screen.
    SetLabel(*card, "State", line.done ? done : notDone, line.done ? &kGold : &kMuted);
    // Two spaces separate the parts, as in "Title  Detail  Unlocked". A leaderboard line ends with
    // those two spaces because its state is empty, which matters when comparing the text.
    screenText += "\n" + line.title + "  " + line.detail + "  " + (line.done ? done : notDone);
  }
  if (SceneObject* page = screen.Get()) page->SetActive(true);
}

void SdkOverlay::CloseScreen() {
  if (SceneObject* page = screen.Get()) page->SetActive(false);
}

bool SdkOverlay::Back() {
  // The ad is tested first because it is drawn over the service screen. One press closes one
  // layer, so with both up it takes a second press to close the screen.
  if (const SceneObject* ad = fullScreen.Get(); ad && ad->ActiveSelf()) {
    DismissAd();
    return true;
  }
  if (const SceneObject* page = screen.Get(); page && page->ActiveSelf()) {
    CloseScreen();
    return true;
  }
  return false;
}

}  // namespace trifront

#include "platform/sdk/SdkOverlay.h"

#include "platform/engine/Engine.h"
#include "platform/sdk/LocalAdMediation.h"
#include "platform/sdk/LocalGameServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

namespace trifront {

TRIFRONT_REGISTER(SdkOverlay, Component) {
  type.Operation("DismissAd", &SdkOverlay::DismissAd);
  type.Operation("CloseScreen", &SdkOverlay::CloseScreen);
}

namespace {
struct Box {
  Vec2 anchorMin{0, 0}, anchorMax{1, 1}, pivot{0.5f, 0.5f}, position{0, 0}, size{0, 0};
};

SceneObject& Panel(SceneObject& parent, const char* name, const Box& box, const Color& color) {
  SceneObject& o = parent.GetScene()->CreateObject(name, &parent);
  auto& rect = o.AddComponent<ui::RectTransform>();
  rect.anchorMin = box.anchorMin;
  rect.anchorMax = box.anchorMax;
  rect.pivot = box.pivot;
  rect.anchoredPosition = box.position;
  rect.sizeDelta = box.size;
  o.AddComponent<ui::Image>().color = color;
  return o;
}

SceneObject& Label(SceneObject& parent, const Box& box, int fontSize, ui::TextAnchor alignment, std::string text) {
  SceneObject& o = parent.GetScene()->CreateObject("Label", &parent);
  auto& rect = o.AddComponent<ui::RectTransform>();
  rect.anchorMin = box.anchorMin;
  rect.anchorMax = box.anchorMax;
  rect.sizeDelta = box.size;
  auto& label = o.AddComponent<ui::Text>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  label.alignment = alignment;
  label.color = {1, 1, 1, 1};
  label.raycastTarget = false;
  return o;
}

void OnClick(SceneObject& button, SceneObject& overlay, const char* operation) {
  button.AddComponent<ui::Button>().onClick.bindings.push_back({ObjectHandle(&overlay), "SdkOverlay", operation, {}});
}

const Box kWhole{};
const Box kInset{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-160, -160}};
}  // namespace

SdkOverlay& SdkOverlay::Create(Engine& engine, LocalAdMediation& ads, LocalGameServices& services) {
  SceneObject& root = engine.KeptObjects().CreateObject("SdkOverlay");
  root.AddComponent<ui::Canvas>().sortingOrder = kSortingOrder;
  root.AddComponent<ui::CanvasScaler>().matchWidthOrHeight = 1;
  SdkOverlay& overlay = root.AddComponent<SdkOverlay>();

  // Drawn in this order: the banner, a service screen over it, the full-screen ad on top.
  SceneObject& strip = Panel(root, "Banner", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, kBannerHeight}},
                             {0.08f, 0.28f, 0.55f, 1});
  Label(strip, kWhole, 40, ui::TextAnchor::MiddleCenter, "TRIFRONT  -  house banner");
  strip.SetActive(false);

  SceneObject& page = Panel(root, "ServiceScreen", kWhole, {0.05f, 0.06f, 0.08f, 0.96f});
  SceneObject& pageLabel = Label(page, kInset, 44, ui::TextAnchor::UpperLeft, "");
  SceneObject& close = Panel(page, "Close", {{1, 1}, {1, 1}, {1, 1}, {-40, -40}, {260, 110}}, {0.75f, 0.2f, 0.2f, 1});
  Label(close, kWhole, 44, ui::TextAnchor::MiddleCenter, "Close");
  OnClick(close, root, "CloseScreen");
  page.SetActive(false);

  SceneObject& ad = Panel(root, "FullScreenAd", kWhole, {0.1f, 0.1f, 0.12f, 1});
  SceneObject& adLabel = Label(ad, kWhole, 72, ui::TextAnchor::MiddleCenter, "");
  OnClick(ad, root, "DismissAd");
  ad.SetActive(false);

  overlay.ads = &ads;
  overlay.services = &services;
  overlay.banner = &strip;
  overlay.screen = &page;
  overlay.screenLabel = &pageLabel;
  overlay.fullScreen = &ad;
  overlay.fullScreenLabel = &adLabel;
  ads.SetPresenter(&overlay);
  services.SetPresenter(&overlay);
  return overlay;
}

void SdkOverlay::OnDestroy() {
  if (ads) ads->SetPresenter(nullptr);
  if (services) services->SetPresenter(nullptr);
  ads = nullptr;
  services = nullptr;
}

void SdkOverlay::ShowFullScreen(AdFormat format, AdPlacement placement) {
  if (SceneObject* label = fullScreenLabel.Get()) {
    label->GetComponent<ui::Text>()->text =
        std::string(format == AdFormat::RewardedVideo ? "Rewarded video" : "Advertisement") +
        "\n<size=40>Trifront house ad - " + AdPlacementName(placement) + "\nTap to close</size>";
  }
  if (SceneObject* ad = fullScreen.Get()) ad->SetActive(true);
}

void SdkOverlay::HideFullScreen() {
  if (SceneObject* ad = fullScreen.Get()) ad->SetActive(false);
}

void SdkOverlay::SetBannerVisible(bool visible) {
  if (SceneObject* strip = banner.Get()) strip->SetActive(visible);
}

void SdkOverlay::DismissAd() {
  if (ads) ads->DismissFullScreen();
}

void SdkOverlay::ShowAchievements(const std::vector<AchievementRecord>& achievements) {
  std::string text = "<b>Achievements</b>\n\n";
  if (achievements.empty()) text += "No achievement unlocked yet.";
  for (const AchievementRecord& a : achievements) {
    text += fmt::format("{}  -  {}\n", a.id, a.unlocked ? "unlocked" : "locked");
  }
  ShowScreen(std::move(text));
}

void SdkOverlay::ShowLeaderboards(const std::vector<ScoreRecord>& scores) {
  std::string text = "<b>Leaderboards</b>\n\n";
  if (scores.empty()) text += "No score reported yet.";
  for (const ScoreRecord& s : scores) text += fmt::format("{}  -  best {}\n", s.leaderboardId, s.best);
  ShowScreen(std::move(text));
}

void SdkOverlay::ShowScreen(std::string text) {
  if (SceneObject* label = screenLabel.Get()) label->GetComponent<ui::Text>()->text = std::move(text);
  if (SceneObject* page = screen.Get()) page->SetActive(true);
}

void SdkOverlay::CloseScreen() {
  if (SceneObject* page = screen.Get()) page->SetActive(false);
}

bool SdkOverlay::Back() {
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

const std::string& SdkOverlay::ServiceScreenText() const {
  static const std::string none;
  const SceneObject* label = screenLabel.Get();
  return label ? label->GetComponent<ui::Text>()->text : none;
}

}  // namespace trifront

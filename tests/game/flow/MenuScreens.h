#pragma once
// The game's own main menu from content/, headless with the UI laid out for a screen shape
// and a safe area, driven by taps at the centres of its widgets as a player's finger would.

#include "game/GameTest.h"
#include "game/flow/ScreenShape.h"
#include "game/profile/GameplayStatistic.h"
#include "game/profile/ProfileKeys.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/FolderSource.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutAudit.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace trifront::testing {

class MenuScreens : public GameTest {
 protected:
  input::InputSystem* input = nullptr;
  ui::UiSystem* ui = nullptr;
  Shape shape;

  explicit MenuScreens(const Shape& shape = {"16x9", {1920, 1080}, {}}) : shape(shape) {
    render::RenderConfig config;
    config.headless = true;
    engine.AddSystem(render::RenderSystem::Create(config));
    input = &engine.AddSystem(std::make_unique<input::InputSystem>(engine));
    ui = &engine.AddSystem(std::make_unique<ui::UiSystem>(engine));
    engine.AddSystem(std::make_unique<AudioSystem>(engine, true));
    EXPECT_NE(ContentLibrary::Install(engine, std::make_unique<FolderSource>(TRIFRONT_SOURCE_DIR "/content")), nullptr);
    ui->SetScreenSize(shape.screen);
    ui->SetSafeAreaInsets(shape.safe);
    // A profile past its first run, so the progress a test stores is the one the menu reads.
    GameplayStatistic::InitialiseProfile(prefs, engine.GetRandom());
  }

  // The centre of a widget under the menu's canvas on the screen.
  Vec2 CentreOf(const std::string& path) {
    const SceneObject* o = engine.FindPath("MenuCanvas/" + path);
    EXPECT_TRUE(o && o->ActiveInHierarchy()) << path << " is not shown";
    const auto* rt = o ? ui::UiBehaviour::Find<ui::RectTransform>(*o) : nullptr;
    return rt ? rt->GetScreenRect().Center() : Vec2(-1, -1);
  }
  void Touch(input::InputEvent::Type type, Vec2 at, Vec2 delta = {0, 0}) {
    input::InputEvent e;
    e.pointerId = 1;
    e.type = type;
    e.position = at;
    e.delta = delta;
    input->InjectEvent(e);
  }
  void Tap(const std::string& path) {
    const Vec2 at = CentreOf(path);
    Touch(input::InputEvent::Type::PointerDown, at);
    Touch(input::InputEvent::Type::PointerUp, at);
    Frames(30);  // past the panels' slides
  }
  void Swipe(const std::string& path, float dx) {
    const Vec2 at = CentreOf(path);
    Touch(input::InputEvent::Type::PointerDown, at);
    Frames();
    for (int i = 1; i <= 5; ++i) {
      Touch(input::InputEvent::Type::PointerMove, at + Vec2(dx * static_cast<float>(i) / 5, 0), {dx / 5, 0});
      Frames();
    }
    Touch(input::InputEvent::Type::PointerUp, at + Vec2(dx, 0));
    Frames(5);
  }
  void Wheel(const std::string& path, float steps) {
    input::InputEvent e;
    e.type = input::InputEvent::Type::Wheel;
    e.position = CentreOf(path);
    e.delta = {0, steps};
    input->InjectEvent(e);
    Frames(2);
  }

  // The faults of the screen now not seen before, each with where it was first seen.
  void Audit(const std::string& where, std::vector<std::string>& seen, std::string& report) {
    AuditScreen(*ui, shape, where, seen, report);
  }

  void LoadMenu(int firstRun = 0) {
    prefs.SetInt(keys::kIsOT, firstRun ? 0 : 1);
    prefs.SetInt(keys::kIsOT1, firstRun ? 0 : 1);
    ASSERT_TRUE(engine.LoadSceneNow("MainMenu"));
    Frames(30);
  }
  Color PlateOf(const std::string& path) {
    const SceneObject* o = engine.FindPath("MenuCanvas/" + path);
    const auto* image = o ? o->GetComponent<ui::Image>() : nullptr;
    EXPECT_NE(image, nullptr) << path;
    return image ? image->color : Color{};
  }
};


}  // namespace trifront::testing

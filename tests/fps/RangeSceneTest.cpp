// The shooting range as content: the player template, every weapon and the targets, played.

#include "platform/content/ContentLibrary.h"
#include "platform/content/FolderSource.h"
#include "platform/engine/Log.h"
#include "platform/engine/PrefsStore.h"
#include "platform/fps/FpsSystem.h"
#include "platform/fps/PlayerCamera.h"
#include "platform/fps/PlayerEventHandler.h"
#include "platform/fps/FirstPersonController.h"
#include "platform/fps/RangeTarget.h"
#include "platform/fps/TouchWeaponSwitcher.h"
#include "platform/ui/Text.h"
#include "platform/fps/Weapon.h"
#include "platform/fps/WeaponHandler.h"
#include "platform/input/BindingParser.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace trifront::testing {
namespace {

// Runs the real content folder without a window, so a test here can fail from an edited template
// or scene as well as from changed code. Every test gets a fresh engine, scene and preference
// store, and the raw pointers are looked up once, after the scene has loaded, so they hold only
// while that scene stays loaded.
class RangeSceneTest : public ::testing::Test {
 protected:
  RangeSceneTest() {
    render::RenderConfig config;
    config.headless = true;
    engine.AddSystem(std::make_unique<PhysicsSystem>(engine));
    fpsSystem = &engine.AddSystem(std::make_unique<fps::FpsSystem>(engine));
    engine.AddSystem(render::RenderSystem::Create(config));
    auto& in = engine.AddSystem(std::make_unique<input::InputSystem>(engine));
    engine.AddSystem(std::make_unique<ui::UiSystem>(engine));
    engine.SetService<PrefsStore>(&prefs);
    const FolderSource source(TRIFRONT_SOURCE_DIR "/content");
    Diagnostics errors;
    input::InputBindings bindings;
    EXPECT_TRUE(input::ReadBindings(source, errors, bindings));
    in.SetBindings(std::move(bindings));
    // ContentLibrary takes its source over for good, so it gets a second FolderSource; the local
    // one above only has to last while the bindings are read.
    EXPECT_TRUE(ContentLibrary::Install(engine, std::make_unique<FolderSource>(TRIFRONT_SOURCE_DIR "/content")));
    LogCapture log;
    EXPECT_TRUE(engine.LoadSceneNow("Range"));
    EXPECT_EQ(log.ErrorCount(), 0u);
    player = engine.FindWithTag("Player");
    hub = player->GetComponent<fps::PlayerEventHandler>();
    weapons = player->GetComponentInChildren<fps::WeaponHandler>(true);
    eyes = player->GetComponentInChildren<fps::PlayerCamera>(true);
    // Thirty frames pass before the test body starts, so the parts have started and the first
    // weapon is chosen.
    Run(0.5f);
  }
  void Run(float seconds) {
    // Rounds up, so a part of a frame costs a whole step: 0.5 s is 30 steps and 0.51 s is 31. Zero
    // seconds steps nothing.
    for (int i = 0; i < static_cast<int>(std::ceil(seconds * 60)); ++i) engine.Step(1.0 / 60);
  }
  // Turns the player's view onto a world point.
  void AimAt(const Vec3& point) {
    // Measured from the eyes and not from the feet, since the shot's line must pass from the view
    // through the point.
    const Vec3 to = point - eyes->GetTransform().Position();
    auto* body = player->GetComponent<fps::FirstPersonController>();
    // Yaw is zero along +z and grows toward +x, hence x before z: a point 10 ahead and 10 to the
    // right gives 45 degrees. The body takes the yaw and the eyes take the pitch, which is
    // positive upward.
    body->SetYaw(glm::degrees(std::atan2(to.x, to.z)));
    eyes->SetPitch(glm::degrees(std::atan2(to.y, std::sqrt(to.x * to.x + to.z * to.z))));
    Run(0.05f);
  }

  // Declared before the engine and so destroyed after it, which keeps the service pointer given to
  // the engine valid through its teardown.
  PrefsStore prefs;
  Engine engine;
  fps::FpsSystem* fpsSystem = nullptr;
  SceneObject* player = nullptr;
  fps::PlayerEventHandler* hub = nullptr;
  fps::WeaponHandler* weapons = nullptr;
  fps::PlayerCamera* eyes = nullptr;
};

TEST_F(RangeSceneTest, ThePlayerCarriesEveryWeaponUnderTheNamesTheGameUses) {
  const std::set<std::string> expected{"1Knife", "2Pistol", "6MP5", "3Shotgun", "4AssaultRifle", "8AssaultSniper",
                                       "9HeavyMachineGun", "7GatlingGun", "10CQ16", "12ScarL",
                                       "11GrenadeLauncherGun123", "5GrenadeThrow"};
  std::set<std::string> names;
  std::set<int> indices;
  std::set<std::string> looks;
  for (size_t i = 0; i < weapons->WeaponCount(); ++i) {
    const fps::Weapon* w = weapons->WeaponAt(i);
    names.insert(w->Object().Name());
    indices.insert(w->weaponIndex);
    // A rough fingerprint of the weapon's shape: each child's name and one number from its scale.
    // A part scaled 0.1, 0.2, 0.3 adds 100 + 20 + 3 = 123. Two weapons collide only if their parts
    // agree in name, number and order.
    std::string look;
    for (size_t c = 0; c < w->Object().ChildCount(); ++c) {
      const SceneObject& part = *w->Object().Child(c);
      const Vec3 size = part.GetTransform().LocalScale();
      look += part.Name() + std::to_string(static_cast<int>(size.x * 1000 + size.y * 100 + size.z * 10)) + ";";
    }
    looks.insert(look);
  }
  EXPECT_EQ(names, expected);
  EXPECT_EQ(indices, (std::set<int>{-1, 0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11})) << "every index but 8, the grenade pack";
  // A set keeps one copy of equal fingerprints, so its size falls below the weapon count as soon
  // as two weapons look the same.
  EXPECT_EQ(looks.size(), weapons->WeaponCount()) << "no two weapons alike";
  EXPECT_EQ(hub->CurrentWeaponName.Get(), "2Pistol");
  // Labels are compared letter by letter, odd spellings included, so tidying one in the content
  // breaks this test. They are separate from displayName, which the touch switcher prefers.
  EXPECT_EQ(weapons->Find("1Knife")->equipLabel, "Knif");
  EXPECT_EQ(weapons->Find("3Shotgun")->equipLabel, "shot-gun");
  EXPECT_EQ(weapons->Find("4AssaultRifle")->equipLabel, "assault-Rifle");
  EXPECT_EQ(weapons->Find("2Pistol")->equipLabel, "cz-75");
  // Zero marks a weapon that cannot zoom; its Zoom request is refused.
  EXPECT_EQ(weapons->Find("7GatlingGun")->zoomFieldOfView, 0);
}

TEST_F(RangeSceneTest, ARifleBurstDropsTheTenMetreTargetAndTheCountersAgree) {
  ASSERT_TRUE(weapons->SelectWeaponByName("4AssaultRifle"));
  // A switch takes time to put the old weapon away and draw the new one, and Attack is refused
  // until then.
  Run(1);
  auto* target = engine.FindPath("Target Middle 10 m")->GetComponent<fps::RangeTarget>();
  // Raised 1.2 above the target's origin, so that the shots meet its upright part and not its
  // foot.
  AimAt(target->GetTransform().Position() + Vec3(0, 1.2f, 0));
  ASSERT_TRUE(hub->Zoom.TryStart());
  Run(0.4f);
  ASSERT_TRUE(hub->Attack.TryStart());
  Run(0.8f);
  hub->Attack.TryStop();
  const fps::Weapon* rifle = weapons->Current();
  EXPECT_EQ(target->TimesDown(), 1);
  // Holds because the store starts empty for each test and nothing but this rifle has fired.
  EXPECT_FLOAT_EQ(prefs.GetFloat("BulletFired"), static_cast<float>(rifle->ShotsFired()));
  EXPECT_GT(prefs.GetFloat("BulletHit"), 0);
  // Misses are allowed: recoil may carry part of the burst off the target, but a shot can never
  // count as more than one hit.
  EXPECT_LE(prefs.GetFloat("BulletHit"), prefs.GetFloat("BulletFired"));
  Run(3);
  EXPECT_FALSE(target->IsDead()) << "stood up again";
}

TEST_F(RangeSceneTest, AHeadshotOnADummyCallsTheHookOnce) {
  int headshots = 0;
  // The hook refers to a local counter, so no frame may run once the test body has returned.
  fpsSystem->onHeadshot = [&] { ++headshots; };
  ASSERT_TRUE(weapons->SelectWeaponByName("8AssaultSniper"));
  Run(1);
  SceneObject* dummy = engine.FindPath("Dummy 35 m");  // the nearer one stands behind a target
  AimAt(dummy->FindChild("Head")->GetTransform().Position());
  ASSERT_TRUE(hub->Zoom.TryStart());
  Run(0.5f);
  ASSERT_TRUE(hub->Attack.TryStart());
  // A short press, so that the sniper rifle fires a single round; a second one into the head could
  // spoil the count.
  Run(0.1f);
  hub->Attack.TryStop();
  EXPECT_EQ(headshots, 1);
  EXPECT_TRUE(dummy->GetComponent<fps::RangeTarget>()->IsDead());
}

TEST_F(RangeSceneTest, TheBarrelsGoUpOneAfterAnother) {
  ASSERT_TRUE(weapons->SelectWeaponByName("4AssaultRifle"));
  Run(1);
  // Just the fourth barrel is aimed at. The other three are expected to follow from its explosion,
  // which is why time runs on after the trigger is let go.
  AimAt(engine.FindPath("Fuel Barrel 4")->GetTransform().Position() + Vec3(0, 0.5f, 0));
  ASSERT_TRUE(hub->Zoom.TryStart());
  Run(0.4f);
  ASSERT_TRUE(hub->Attack.TryStart());
  Run(0.6f);
  hub->Attack.TryStop();
  Run(1.5f);
  // A barrel that has gone up is removed from the scene, so the lookup by name gives null.
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(engine.FindPath("Fuel Barrel " + std::to_string(i)), nullptr) << i;
}

TEST_F(RangeSceneTest, TheCrawlTunnelKeepsTheCrouchedPlayerDown) {
  auto* body = player->GetComponent<fps::FirstPersonController>();
  body->Teleport({15, 0, 3});
  // Yaw zero faces +z, so pushing the stick forward walks from z = 3 into the tunnel.
  body->SetYaw(0);
  // Crouching comes before walking, since a standing player would not fit under the ceiling.
  ASSERT_TRUE(hub->Crouch.TryStart());
  Run(0.3f);
  // The thumb pushes the move stick forward.
  auto* in = engine.GetSystem<input::InputSystem>();
  // The control keeps this value from frame to frame until it is set back to zero below.
  in->SetControlVector("Move", {0, 1});
  // Gives up after 240 steps, four seconds, so a player stuck at the entrance fails the check on z
  // below instead of looping forever.
  for (int i = 0; i < 240 && player->GetTransform().Position().z < 8; ++i) engine.Step(1.0 / 60);
  in->SetControlVector("Move", {0, 0});
  ASSERT_GT(player->GetTransform().Position().z, 7.0f);
  EXPECT_FALSE(hub->Crouch.TryStop()) << "the low ceiling is overhead";
}

}  // namespace
}  // namespace trifront::testing

namespace trifront::testing {
namespace {

TEST_F(RangeSceneTest, TheTouchSwitcherLabelsEachWeaponAsTheStatusLineNamesIt) {
  auto* switcher = engine.FindObjectOfType<fps::TouchWeaponSwitcher>();
  ASSERT_NE(switcher, nullptr);
  auto& label = engine.CreateObject("EquipName").AddComponent<ui::Text>();
  // A text no weapon has, so a label that is never written fails at the first step.
  label.text = "-";
  switcher->equipName = &label;
  struct Step {
    const char* weapon;
    const char* label;
  };
  // The player starts with the pistol, so it comes last: that makes each step a real change of
  // weapon, and leaves the pistol in hand for the part after the loop.
  for (const Step& s : {Step{"4AssaultRifle", "AK-47"}, Step{"7GatlingGun", "Gatling Gun"},
                        Step{"1Knife", "Combat Knife"}, Step{"12ScarL", "SCAR-L"}, Step{"3Shotgun", "Pump Shotgun"},
                        Step{"2Pistol", "CZ-75"}}) {
    weapons->SelectWeaponByName(s.weapon);
    Run(1.2f);
    EXPECT_EQ(label.text, s.label) << s.weapon;
    EXPECT_EQ(label.text, weapons->Current()->displayName) << s.weapon;
  }
  // A weapon without a display name falls back to its own label; with neither, the label stays.
  fps::Weapon* pistol = weapons->Current();
  pistol->displayName.clear();
  pistol->equipLabel = "Sidearm";
  // Going to the shotgun and back makes a new switch to the pistol, which picks up the fields
  // edited above.
  weapons->SelectWeaponByName("3Shotgun");
  Run(1.2f);
  weapons->SelectWeaponByName("2Pistol");
  Run(1.2f);
  EXPECT_EQ(label.text, "Sidearm");
  pistol->equipLabel.clear();
  weapons->SelectWeaponByName("3Shotgun");
  Run(1.2f);
  weapons->SelectWeaponByName("2Pistol");
  Run(1.2f);
  // The pistol now has neither name, so the text written by the switch to the shotgun is still
  // there.
  EXPECT_EQ(label.text, "Pump Shotgun");
}

}  // namespace
}  // namespace trifront::testing

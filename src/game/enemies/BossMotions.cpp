/*
 * Builds the boss's three keyframed motions, then a one-layer controller whose states refer to
 * them by name. DefineMotions fills the shared motion library first, so the names exist by the
 * time the controller is handed to its own library. Both steps run from the initialiser of a
 * constant at the end, with no call needed from game code.
 */
#include "game/enemies/BossMotions.h"

#include "platform/anim/ControllerLibrary.h"
#include "platform/anim/KeyframeMotion.h"
#include "platform/anim/MotionLibrary.h"

#include <memory>

namespace trifront {

namespace {

using namespace anim;

constexpr const char* kLegL = "Body/Hips/LegL";
constexpr const char* kLegR = "Body/Hips/LegR";
constexpr const char* kArmL = "Body/Hips/Torso/ArmL";
constexpr const char* kArmR = "Body/Hips/Torso/ArmR";

void DefineMotions() {
  MotionLibrary& motions = MotionLibrary::Global();
  const float stride = 0.8f;  // seconds per two steps
  auto walk = std::make_unique<KeyframeMotion>("Boss.Walk", stride, true);
  for (int k = 0; k <= 4; ++k) {
    const float t = stride * static_cast<float>(k) / 4;
    // Gives 0, 28, 0, -28, 0 degrees at 0, 0.2, 0.4, 0.6 and 0.8 s. The last key equals the first,
    // so the loop closes without a jump.
    const float swing = k % 2 == 0 ? 0.0f : (k == 1 ? 28.0f : -28.0f);
    walk->AddEuler(kLegL, t, {swing, 0, 0});
    walk->AddEuler(kLegR, t, {-swing, 0, 0});
    // The left arm swings against the left leg at half its angle: -14 degrees when the leg is at
    // 28.
    walk->AddEuler(kArmL, t, {-swing * 0.5f, 0, 0});
    walk->AddEuler(kArmR, t, {-80, 0, 0});  // the rifle stays up
  }
  motions.Define(std::move(walk));

  // One loop is one shot: at 2 shots per second it lasts 0.5 s, so changing the rate moves the
  // kick and the event with it.
  const float aim = 1 / kBossShotsPerSecond;
  auto idle = std::make_unique<KeyframeMotion>("Boss.Idle", aim, true);
  idle->AddEuler(kLegL, 0, {0, 0, 0});
  idle->AddEuler(kLegR, 0, {0, 0, 0});
  idle->AddEuler(kArmL, 0, {-70, 20, 0});
  idle->AddEuler(kArmR, 0, {-88, 0, 0});
  idle->AddEuler(kArmR, aim * 0.25f, {-96, 0, 0});  // the kick of the shot
  idle->AddEuler(kArmR, aim, {-88, 0, 0});
  // Fires at 0.1 s of the 0.5 s loop, just before the arm reaches the top of its kick at 0.125 s.
  idle->AddEvent({aim * 0.2f, "ShootEvent", {}});
  motions.Define(std::move(idle));

  auto dead = std::make_unique<KeyframeMotion>("Boss.Dead", 0.7f, false);
  dead->AddEuler("Body", 0, {0, 0, 0});
  dead->AddEuler("Body", 0.7f, {-90, 0, 0});  // falls on its back and stays
  dead->AddEuler(kArmR, 0, {-80, 0, 0});
  dead->AddEuler(kArmR, 0.7f, {-150, 0, 20});
  motions.Define(std::move(dead));
}

}  // namespace

bool DefineBossMotions() {
  DefineMotions();
  AnimatorController c;
  c.name = kBossController;
  c.parameters = {{"Walk", ParameterType::Trigger, 0}, {"Idle", ParameterType::Trigger, 0},
                  {"Dead", ParameterType::Trigger, 0}};
  LayerDef base;
  base.name = "Base";
  base.entry = "Idle";
  base.states = {{"Idle", "Boss.Idle", 1, ""}, {"Walk", "Boss.Walk", 1, ""}, {"Dead", "Boss.Dead", 1, ""}};
  // No transition leads from Dead back to Idle or Walk.
  base.transitions = {
      {"", "Dead", {{"Dead", Condition::Test::If, 0}}, 0.1f},
      {"Idle", "Walk", {{"Walk", Condition::Test::If, 0}}, 0.15f},
      {"Walk", "Idle", {{"Idle", Condition::Test::If, 0}}, 0.15f},
  };
  c.layers = {base};
  return ControllerLibrary::Global().Define(std::move(c));
}

namespace {
// Initialising this constant is what runs the definitions; its value is never read, hence
// maybe_unused.
[[maybe_unused]] const bool kBossMotionsDefined = DefineBossMotions();
}

}  // namespace trifront

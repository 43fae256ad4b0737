/*
 * Defines in code the camera flight of the first level's intro and the soldier's two motions, with
 * the controller that switches between them. The camera motion also drives the intro: its timed
 * events call the operations of LevelOneManager and LevelIntro. Everything goes into the global
 * libraries, where it is found by name.
 */
#include "game/campaign/LevelIntroMotions.h"

#include "game/campaign/LevelIntro.h"
#include "platform/anim/ControllerLibrary.h"
#include "platform/anim/KeyframeMotion.h"
#include "platform/anim/MotionLibrary.h"

#include <memory>

namespace trifront {

namespace {

using namespace anim;

constexpr const char* kCamera = "Camera";
constexpr const char* kHead = "Body/Hips/Torso/Head";
constexpr const char* kArmL = "Body/Hips/Torso/ArmL";
constexpr const char* kArmR = "Body/Hips/Torso/ArmR";
constexpr float kEyes = 1.66f;  // metres above the feet, as the player's camera
// Just before the 3.6 s key, which puts the camera 0.35 m behind the eyes, so the figure is gone
// before the view passes through his head.
constexpr float kFirstPerson = 3.5f;

void DefineCameraMove() {
  auto move = std::make_unique<KeyframeMotion>(LevelIntro::kIntroMotion, LevelIntro::kSeconds, false);
  // Each view looks at a point: the soldier's face while he is seen, then ahead once inside his
  // eyes. The keys go round his right side.
  struct Key {
    float seconds;
    Vec3 position, lookAt;
  };
  constexpr Vec3 kFace{0, 1.68f, 0};
  constexpr Vec3 kAhead{0, kEyes, 30};
  constexpr Key kKeys[] = {
      {0.0f, {0.4f, 1.75f, 2.6f}, kFace},   {1.4f, {2.4f, 1.9f, 1.2f}, kFace}, {2.6f, {1.6f, 2.0f, -1.8f}, kFace},
      {3.6f, {0, 1.72f, -0.35f}, kAhead}, {4.3f, {0, kEyes, 0}, kAhead},
  };
  for (const Key& k : kKeys) {
    move->AddPosition(kCamera, k.seconds, k.position);
    // The view direction is target minus position: the last key gives (0, 1.66, 30) - (0, 1.66, 0)
    // = (0, 0, 30), level and straight ahead. A key must not sit on its own target, as that leaves
    // no direction.
    move->AddRotation(kCamera, k.seconds, math::LookRotation(k.lookAt - k.position));
  }
  // Event names must match the operations registered by LevelOneManager and LevelIntro; a renamed
  // operation has to be renamed here too.
  move->AddEvent({0.3f, "TriggerIdleAnimation", {}});
  move->AddEvent({0.8f, "PlayBreathingSoundEffect", {}});
  move->AddEvent({kFirstPerson, "SwitchToFirstPerson", {}});
  move->AddEvent({kFirstPerson, "LeaveFigure", {}});
  move->AddEvent({3.9f, "JumpOnFloorSoundEffect", {}});
  move->AddEvent({LevelIntro::kSeconds, "EndIntro", {}});
  MotionLibrary::Global().Define(std::move(move));
}

void DefineFigureMotions() {
  MotionLibrary& motions = MotionLibrary::Global();
  auto stand = std::make_unique<KeyframeMotion>("IntroFigure.Stand", 1.0f, true);
  stand->AddEuler(kHead, 0, {0, 0, 0});
  stand->AddEuler(kArmL, 0, {-40, 15, 0});
  stand->AddEuler(kArmR, 0, {-45, 0, 0});
  motions.Define(std::move(stand));

  auto idle = std::make_unique<KeyframeMotion>("IntroFigure.Idle1", 2.4f, false);
  idle->AddEuler(kHead, 0, {0, 0, 0});
  idle->AddEuler(kHead, 0.6f, {0, -35, 0});
  idle->AddEuler(kHead, 1.3f, {0, 35, 0});
  idle->AddEuler(kHead, 2.0f, {0, 0, 0});
  idle->AddEuler(kArmL, 0, {-40, 15, 0});
  // Repeating the first angle at 1.6 s holds the arm still while the head turns; without this key
  // it would start rising from 0 s. The right arm does the same.
  idle->AddEuler(kArmL, 1.6f, {-40, 15, 0});
  idle->AddEuler(kArmL, 2.2f, {-75, 25, 0});
  idle->AddEuler(kArmR, 0, {-45, 0, 0});
  idle->AddEuler(kArmR, 1.6f, {-45, 0, 0});
  idle->AddEuler(kArmR, 2.2f, {-88, 0, 0});  // the rifle comes up to the shoulder
  motions.Define(std::move(idle));
}

}  // namespace

bool DefineLevelIntroMotions() {
  DefineCameraMove();
  DefineFigureMotions();
  AnimatorController c;
  c.name = LevelIntro::kFigureController;
  // Must stay equal to LevelOneManager::kIdleTrigger, which sets this trigger.
  c.parameters = {{"Idle1", ParameterType::Trigger, 0}};
  LayerDef base;
  base.name = "Base";
  base.entry = "Stand";
  base.states = {{"Stand", "IntroFigure.Stand", 1, ""}, {"Idle1", "IntroFigure.Idle1", 1, ""}};
  TransitionDef back{"Idle1", "Stand", {}, 0.3f};
  // The way back has no condition and leaves on exit time alone, so one trigger plays Idle1 and
  // returns to Stand unaided.
  back.hasExitTime = true;
  back.exitTime = 1;
  base.transitions = {{"Stand", "Idle1", {{"Idle1", Condition::Test::If, 0}}, 0.2f}, back};
  c.layers = {base};
  return ControllerLibrary::Global().Define(std::move(c));
}

namespace {
// Nothing reads this constant; it exists so that its initialiser runs the definitions at program
// start.
[[maybe_unused]] const bool kLevelIntroMotionsDefined = DefineLevelIntroMotions();
}

}  // namespace trifront

/*
 * Plays the game by working its controls: BeginFrame reads the scene into the perception, the
 * brain turns that into an intent, and the intent goes out through the input system. Stick and
 * look are sent as values, named buttons go through Hold and Tap, and the HUD's own buttons get
 * pointer events through Touch. A flag beside each named button records whether it is down, so
 * presses and releases are sent on changes alone. LetGo brings everything back up when the frame
 * cannot be played or the scene unloads.
 */
#include "game/autopilot/AutopilotSystem.h"

#include "game/campaign/MissionResult.h"
#include "platform/ai/AiSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/nav/NavSystem.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"

namespace trifront {

namespace {
// The on-screen controls the player's actions bind ("Touch Fire" and so on).
constexpr std::string_view kMove = "Move";
constexpr std::string_view kTurn = "Turn";
constexpr std::string_view kFire = "Fire";
constexpr std::string_view kRun = "Run";
constexpr std::string_view kReload = "Reload";
constexpr std::string_view kNextWeapon = "NextWeapon";
constexpr std::string_view kJump = "Jump";
constexpr std::string_view kCrouch = "Crouch";
constexpr std::string_view kAim = "Aim";

const char* GoalName(GoalKind kind) {
  switch (kind) {
    case GoalKind::WaveTrigger: return "wave trigger";
    case GoalKind::Key: return "key";
    case GoalKind::Waypoint: return "waypoint";
    case GoalKind::PlantSpot: return "bomb plant spot";
    case GoalKind::DetonationSpot: return "detonation spot";
    case GoalKind::ExitDoor: return "exit door";
    case GoalKind::WeaponPickUp: return "weapon pick-up";
  }
  return "?";
}

const char* ModeName(AutopilotMode mode) {
  switch (mode) {
    case AutopilotMode::Idle: return "idle";
    case AutopilotMode::Advance: return "advance";
    case AutopilotMode::Fight: return "fight";
    case AutopilotMode::Reload: return "reload";
    case AutopilotMode::Cover: return "cover";
    case AutopilotMode::Objective: return "objective";
    case AutopilotMode::Retreat: return "retreat";
  }
  return "?";
}
}  // namespace

// The seed is mixed with a constant, so another generator given the plain seed does not start from
// the same state. The same seed still repeats the same draws.
AutopilotSystem::AutopilotSystem(Engine& engine, uint64_t seed, AimSettings aim)
    : engine(engine), random(seed ^ 0x6175746f70696c6full), brain(aim) {}

void AutopilotSystem::Hold(std::string_view control, bool& held, bool want) {
  auto* in = engine.GetSystem<input::InputSystem>();
  // Without an input system the flag stays as it was, so it never claims a press that was not
  // sent.
  if (!in || held == want) return;
  held = want;
  if (want) {
    in->PressControl(control);
  } else {
    in->ReleaseControl(control);
  }
}

// A press this frame, let go the next: one tap of the button.
void AutopilotSystem::Tap(std::string_view control, bool& pressed, bool want) {
  // Releasing first makes a wish repeated on the next frame a new press. Without it the button
  // would simply stay down.
  Hold(control, pressed, false);
  if (want) Hold(control, pressed, true);
}

// A finger on the HUD: down on a button's centre, up where it went down.
void AutopilotSystem::Finger(input::InputEvent::Type type, Vec2 at) {
  input::InputEvent e;
  e.type = type;
  e.pointerId = kFinger;
  e.position = at;
  if (auto* in = engine.GetSystem<input::InputSystem>()) in->InjectEvent(e);
}

bool AutopilotSystem::ButtonCentre(const SceneObject& button, Vec2& at) {
  auto* ui = engine.GetSystem<ui::UiSystem>();
  if (!ui || !button.ActiveInHierarchy()) return false;
  ui->EnsureLayout();
  ui::UiSpace space;
  ui::LocalRect rect;
  if (!ui::UiLayout::Locate(button, space, rect)) return false;
  at = space.ToScreen(rect).Center();
  return true;
}

void AutopilotSystem::Touch(const ObjectHandle& button, bool hold) {
  // The finger lifts when the button changes or the hold ends, and at the point where it went
  // down, even if the button has moved since.
  if (touching.Get() && (touching != button || !hold)) {
    Finger(input::InputEvent::Type::PointerUp, touchAt);
    touching = {};
  }
  const SceneObject* b = button.Get();
  Vec2 at;
  // If a button is still held here it is the wanted one, so no second press is sent.
  if (!b || touching.Get() || !ButtonCentre(*b, at)) return;
  Finger(input::InputEvent::Type::PointerDown, at);
  if (hold) {
    touching = button;
    touchAt = at;
  } else {
    // A tap on a HUD button goes down and up within one call, unlike Tap, which lets go on the
    // following frame.
    Finger(input::InputEvent::Type::PointerUp, at);
  }
}

void AutopilotSystem::LetGo() {
  Touch({}, false);
  Hold(kFire, fireHeld, false);
  Hold(kRun, runHeld, false);
  Tap(kReload, reloadPressed, false);
  Tap(kNextWeapon, nextPressed, false);
  Tap(kJump, jumpPressed, false);
  Tap(kCrouch, crouchPressed, false);
  Tap(kAim, aimPressed, false);
  if (auto* in = engine.GetSystem<input::InputSystem>()) in->SetControlVector(kMove, {0, 0});
}

// A new scene is a new mission: nothing learnt in the last one carries over.
void AutopilotSystem::OnSceneUnloading(Scene&) {
  LetGo();
  perception = AutopilotPerception();
  // The aim settings outlive the scene. The random stream is not reseeded either, so the next
  // mission's draws follow on from this one's.
  brain = AutopilotBrain(brain.Aim().Settings());
}

void AutopilotSystem::BeginFrame() {
  const float dt = engine.GetTime().deltaTime;
  // The outcome is tested first, so a finished mission is no longer sensed.
  if (MissionResult::Of(engine).Outcome() != MissionOutcome::None || !perception.Sense(engine)) {
    LetGo();
    return;
  }
  // Paused: hands off until the game runs again.
  if (!(dt > 0)) {
    LetGo();
    return;
  }
  const auto* ai = engine.GetSystem<AiSystem>();
  const AutopilotIntent intent = brain.Think(perception, engine.GetSystem<NavSystem>(), ai ? &ai->Cover() : nullptr,
                                             engine.GetTime().time, dt, random);
  if (brain.Mode() != lastMode) {
    lastMode = brain.Mode();
    const AutopilotBody& b = perception.Body();
    const int foe = AutopilotPerception::ChooseTarget(perception.Contacts());
    const float metres = foe >= 0 ? perception.Contacts()[size_t(foe)].distance : 0;
    Log::Info("autopilot: {} at ({:.1f}, {:.1f}), health {:.0f}%, {} rounds + {}, {}{:.0f} m to the enemy in sight",
              ModeName(lastMode), b.feet.x, b.feet.z, b.health * 100, b.rounds, b.reserve, b.zoomed ? "sights, " : "",
              metres);
  }
  if (const SceneObject* goal = brain.Heading().object.Get(); goal && goal != lastGoal) {
    lastGoal = goal;
    Log::Info("autopilot: to the {} '{}'", GoalName(brain.Heading().kind), goal->Path());
  }
  auto* in = engine.GetSystem<input::InputSystem>();
  if (!in) return;
  in->SetControlVector(kMove, intent.move);
  // The thumb moves farther where the look turns slower, so the view turns as meant.
  in->AddControlDelta(kTurn, intent.turn / perception.Body().lookScale);
  // Fire and run last as long as the intent asks for them; the other named buttons act once for
  // each press, so they are tapped.
  Hold(kFire, fireHeld, intent.fire);
  Hold(kRun, runHeld, intent.run);
  Tap(kReload, reloadPressed, intent.reload);
  Tap(kNextWeapon, nextPressed, intent.nextWeapon);
  Tap(kJump, jumpPressed, intent.jump);
  Tap(kCrouch, crouchPressed, intent.crouch);
  Tap(kAim, aimPressed, intent.zoom);
  Touch(intent.button, intent.hold);
}

}  // namespace trifront

#pragma once
// The computer player in a small walled yard built in code: the content's player rig and
// soldier template, low walls for cover, an engine with the systems a mission uses (physics,
// soldier AI, navigation cached in a temporary folder, input with the content's bindings, the
// shooter system) and the autopilot added after the input, as the app adds it.

#include "game/autopilot/AutopilotSystem.h"
#include "platform/ai/AiSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PrefsStore.h"
#include "platform/input/InputSystem.h"
#include "platform/nav/NavSystem.h"
#include "support/TempDir.h"

#include <functional>
#include <string>
#include <vector>

namespace trifront {
class BossAIScript;
class Soldier;
namespace fps {
class FirstPersonController;
class PlayerDamageHandler;
}  // namespace fps
}  // namespace trifront

namespace trifront::testing {

struct YardSoldier {
  Vec3 feet{0};
  float yaw = 180;  // degrees; 0 faces +z
  float health = 100;
};

class AutopilotYard {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  // Walls: centre on the floor and size, metres; one off the mesh blocks the body where the
  // navigation mesh has a way.
  struct Wall {
    Vec3 centre{0};
    Vec3 size{1};
    bool onMesh = true;
  };

  explicit AutopilotYard(uint64_t seed, bool autopilot = true);
  ~AutopilotYard();

  // Builds and loads the yard: a 40 m square with its border, `walls`, the player at
  // `playerFeet` turned to `playerYaw`, `soldiers` of the enemy team and the content's boss
  // at each of `bosses`, facing the player's side.
  bool Load(const Vec3& playerFeet, float playerYaw, const std::vector<Wall>& walls,
            const std::vector<YardSoldier>& soldiers, const std::vector<Vec3>& bosses = {});

  void Step() { engine.Step(kFrame); }
  // Steps until `done` holds or `seconds` of game time pass; false on time out.
  bool RunUntil(const std::function<bool()>& done, double seconds);
  double Seconds() const;

  int SoldiersAlive() const;
  // The first boss, or null.
  BossAIScript* Boss() const;
  fps::PlayerDamageHandler& Health() const;
  bool PlayerDead() const;
  Vec3 PlayerFeet() const;
  fps::FirstPersonController& Body() const;
  const SceneObject& Eyes() const;

  Engine engine;
  PrefsStore prefs;
  TempDir cache;
  AiSystem* ai = nullptr;
  NavSystem* nav = nullptr;
  input::InputSystem* input = nullptr;
  AutopilotSystem* autopilot = nullptr;

 private:
  std::vector<ObjectHandle> soldiers;
  std::vector<ObjectHandle> bosses;
  ObjectHandle player;
};

}  // namespace trifront::testing

/*
 * Builds a walled square arena in code, puts the content's own player, soldier and boss templates
 * in it and runs the engine until a test's condition holds. The constructor sets up the services,
 * systems and content that Load depends on; Load then creates the scene and steps until the
 * navigation mesh exists. From there a test calls RunUntil with a condition that reads the yard
 * through the query methods, which follow handles stored while the scene was built. Several of
 * those queries need a player that still exists, so they are for use after a successful Load.
 */
#include "AutopilotYard.h"

#include "game/enemies/BossAIScript.h"
#include "platform/ai/AiTarget.h"
#include "platform/ai/Soldier.h"
#include "platform/ai/SoldierHealth.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/FolderSource.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/fps/FirstPersonController.h"
#include "platform/fps/FpsSystem.h"
#include "platform/fps/PlayerCamera.h"
#include "platform/fps/PlayerDamageHandler.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "support/ContentTemplate.h"

#include <gtest/gtest.h>

namespace trifront::testing {

namespace {
// The floor is 40 by 40 metres. The border walls are 0.4 thick and centred on the edge, so their
// inner faces stand at 19.8.
constexpr float kHalf = 20;  // metres from the centre to the border

// Takes the middle of the box's underside and lifts the box by half its height: a wall 3 high
// placed at y 0 spans 0 to 3, and the floor, 0.2 high and placed at -0.2, has its top at 0. With
// onMesh false the collider is still there to block bodies, but it is marked as not walkable,
// which gives the tests a wall the mesh doesn't know.
void Box(Scene& scene, const std::string& name, const Vec3& centreOnFloor, const Vec3& size, bool onMesh = true) {
  SceneObject& o = scene.CreateObject(name);
  o.GetTransform().SetPosition(centreOnFloor + Vec3(0, size.y / 2, 0));
  auto& box = o.AddComponent<BoxCollider>();
  box.size = size;
  box.walkable = onMesh;
}
}  // namespace

AutopilotYard::AutopilotYard(uint64_t seed, bool withAutopilot) {
  engine.SetService<PrefsStore>(&prefs);
  engine.AddSystem(std::make_unique<PhysicsSystem>(engine));
  ai = &engine.AddSystem(std::make_unique<AiSystem>(engine));
  nav = &engine.AddSystem(std::make_unique<NavSystem>(engine, NavSystemOptions{cache.Path(), 1}));
  engine.AddSystem(std::make_unique<fps::FpsSystem>(engine));
  input = &engine.AddSystem(std::make_unique<input::InputSystem>(engine));
  if (withAutopilot) autopilot = &engine.AddSystem(std::make_unique<AutopilotSystem>(engine, seed));
  // The same seed drives the computer player and the engine's own random numbers, since a fight
  // repeats only if both do. Seeding after the systems are added also discards whatever they drew
  // while being built.
  engine.GetRandom().Seed(seed);
  // An EXPECT, because the ASSERT macros return from the function and can't be used in a
  // constructor.
  EXPECT_TRUE(ContentLibrary::Install(engine, std::make_unique<FolderSource>(TRIFRONT_SOURCE_DIR "/content")));
}

AutopilotYard::~AutopilotYard() = default;

// Returns false if a template is missing, the scene doesn't load or the mesh doesn't appear in
// time. Soldiers and bosses are appended to their lists and not cleared first, so a yard is meant
// for one Load.
bool AutopilotYard::Load(const Vec3& playerFeet, float playerYaw, const std::vector<Wall>& walls,
                         const std::vector<YardSoldier>& enemies, const std::vector<Vec3>& bossFeet) {
  const SceneObject* rig = ContentTemplate(engine, "fps/Player");
  const SceneObject* soldier = ContentTemplate(engine, "soldiers/Soldier");
  // Looked up only when a boss is asked for, so yards without one don't depend on that template.
  const SceneObject* boss = bossFeet.empty() ? nullptr : ContentTemplate(engine, "objectives/Boss");
  if (!rig || !soldier || (!bossFeet.empty() && !boss)) return false;
  // The builder captures the arguments and templates by reference, which holds because
  // LoadSceneNow below runs it before this function returns.
  engine.RegisterScene({"AutopilotYard", 100, [&](Scene& scene) {
                          Box(scene, "Floor", {0, -0.2f, 0}, {2 * kHalf, 0.2f, 2 * kHalf});
                          Box(scene, "North", {0, 0, kHalf}, {2 * kHalf, 3, 0.4f});
                          Box(scene, "South", {0, 0, -kHalf}, {2 * kHalf, 3, 0.4f});
                          Box(scene, "East", {kHalf, 0, 0}, {0.4f, 3, 2 * kHalf});
                          Box(scene, "West", {-kHalf, 0, 0}, {0.4f, 3, 2 * kHalf});
                          for (size_t i = 0; i < walls.size(); ++i) {
                            Box(scene, "Wall" + std::to_string(i), walls[i].centre, walls[i].size, walls[i].onMesh);
                          }
                          SceneObject& p = engine.SpawnInto(scene, *rig);
                          p.GetTransform().SetPosition(playerFeet);
                          p.GetTransform().SetEulerAngles({0, playerYaw, 0});
                          player = &p;
                          for (size_t i = 0; i < enemies.size(); ++i) {
                            SceneObject& s = engine.SpawnInto(scene, *soldier);
                            s.SetName("Soldier" + std::to_string(i));
                            s.GetTransform().SetPosition(enemies[i].feet);
                            s.GetTransform().SetEulerAngles({0, enemies[i].yaw, 0});
                            // Set on the spawned soldier, over the template's values, so the test
                            // decides how much damage it takes: 40 in the squad fight, 100 where
                            // soldiers are only looked at.
                            s.GetComponent<AiTarget>()->team = 0;
                            s.GetComponent<SoldierHealth>()->health = enemies[i].health;
                            soldiers.push_back(&s);
                          }
                          for (size_t i = 0; i < bossFeet.size(); ++i) {
                            SceneObject& b = engine.SpawnInto(scene, *boss);
                            b.SetName("Boss" + std::to_string(i));
                            b.GetTransform().SetPosition(bossFeet[i]);
                            // Turns the boss towards the player along z alone. A boss at z 8 and a
                            // player at z -8 give 180, which looks down negative z; a difference
                            // in x is ignored, and equal z gives 0.
                            b.GetTransform().SetEulerAngles({0, bossFeet[i].z > playerFeet.z ? 180.0f : 0.0f, 0});
                            bosses.push_back(&b);
                          }
                          return true;
                        }});
  if (!engine.LoadSceneNow("AutopilotYard")) return false;
  // The mesh is built before anyone walks.
  for (int i = 0; i < 600 && !nav->Mesh(); ++i) Step();
  // The loop also ends after 600 steps, so a mesh that never gets built makes Load fail instead of
  // hang.
  return nav->Mesh() != nullptr;
}

// The condition is asked before each step, so tests also use it to steer or measure once a frame.
// It is asked again at the end, so one that comes true on the last step still counts. The limit is
// in engine time from the moment of the call, so the steps spent in Load don't use it up.
bool AutopilotYard::RunUntil(const std::function<bool()>& done, double seconds) {
  const double end = Seconds() + seconds;
  while (Seconds() < end) {
    if (done()) return true;
    Step();
  }
  return done();
}

double AutopilotYard::Seconds() const { return const_cast<Engine&>(engine).GetTime().time; }

// A soldier whose object is gone counts as dead, the same as one whose health says so. With no
// soldiers the result is 0, so a condition waiting for 0 holds at once.
int AutopilotYard::SoldiersAlive() const {
  int n = 0;
  for (const ObjectHandle& h : soldiers) {
    const SceneObject* o = h.Get();
    const auto* health = o ? o->GetComponent<SoldierHealth>() : nullptr;
    n += health && !health->IsDead() ? 1 : 0;
  }
  return n;
}

// Gives the first boss only, and null if there is none or its object is gone. A dead boss whose
// object remains is still returned, so callers check IsDead.
BossAIScript* AutopilotYard::Boss() const {
  SceneObject* b = bosses.empty() ? nullptr : bosses.front().Get();
  return b ? b->GetComponent<BossAIScript>() : nullptr;
}

// Needs a player that exists; PlayerDead is the query that copes with one that is gone.
fps::PlayerDamageHandler& AutopilotYard::Health() const {
  return *player.Get()->GetComponent<fps::PlayerDamageHandler>();
}

// A missing player counts as dead, so a run waiting on the player's death also ends when the
// object disappears.
bool AutopilotYard::PlayerDead() const {
  const SceneObject* p = player.Get();
  const auto* d = p ? p->GetComponent<fps::PlayerDamageHandler>() : nullptr;
  return !d || d->IsDead();
}

// The rig's origin is at its feet: Load places it by the same point.
Vec3 AutopilotYard::PlayerFeet() const { return player.Get()->GetTransform().Position(); }

fps::FirstPersonController& AutopilotYard::Body() const {
  return *player.Get()->GetComponent<fps::FirstPersonController>();
}

// The object carrying the camera within the rig, as the rig's own position is at the feet.
const SceneObject& AutopilotYard::Eyes() const {
  return player.Get()->GetComponentInChildren<fps::PlayerCamera>(true)->Object();
}

}  // namespace trifront::testing

// How a level counts its enemies: each child of its soldiers object is one, but a group (a
// squad, a wave that starts hidden) is as many as the soldiers and spawners it holds.

#include "game/GameTest.h"
#include "game/campaign/LevelHandler.h"
#include "game/enemies/EnemyGenerator.h"
#include "game/enemies/EnemyHealth.h"
#include "platform/engine/SceneObject.h"

#include <gtest/gtest.h>

#include <functional>

namespace trifront::testing {
namespace {

class LevelEnemyCountTest : public GameTest {
 protected:
  SceneObject* soldiers = nullptr;

  // A fresh level's soldiers object; nothing below it is created, as in a saved scene.
  void NewLevel() {
    SceneObject& level = Make("Level");
    level.SetActive(false);
    soldiers = &Make("Soldiers", &level);
  }
  SceneObject& Soldier(SceneObject& parent) {
    SceneObject& o = Make("Soldier", &parent);
    o.AddComponent<EnemyHealth>();
    // A soldier's own parts are never counted, whatever they hold.
    Make("Gun", &o).AddComponent<EnemyGenerator>();
    return o;
  }
  void Spawner(SceneObject& parent) { Make("Spawner", &parent).AddComponent<EnemyGenerator>(); }
  SceneObject& Group(SceneObject& parent, bool hidden = true) {
    SceneObject& g = Make("Group", &parent);
    g.SetActive(!hidden);
    return g;
  }
};

TEST_F(LevelEnemyCountTest, GroupsCountWhatTheyHoldAndEveryOtherChildCountsOne) {
  struct Case {
    const char* layout;
    std::function<void()> build;
    int enemies;
  };
  const Case cases[] = {
      {"eight plain children", [this] { for (int i = 0; i < 8; ++i) Make("Soldier", soldiers); }, 8},
      {"two soldiers and a spawner", [this] {
         Soldier(*soldiers);
         Soldier(*soldiers);
         Spawner(*soldiers);
       }, 3},
      {"a squad of three", [this] {
         SceneObject& squad = Group(*soldiers, false);
         for (int i = 0; i < 3; ++i) Soldier(squad);
       }, 3},
      {"a hidden wave of two spawners holding a squad of two", [this] {
         SceneObject& wave = Group(*soldiers);
         Spawner(wave);
         Spawner(wave);
         SceneObject& squad = Group(wave, false);
         Soldier(squad);
         Soldier(squad);
       }, 4},
      {"an empty group beside a soldier", [this] {
         Group(*soldiers);
         Soldier(*soldiers);
       }, 2},
      {"nothing", [] {}, 0},
  };
  for (const Case& c : cases) {
    NewLevel();
    c.build();
    EXPECT_EQ(LevelHandler::CountEnemies(*soldiers), c.enemies) << c.layout;
  }
}

}  // namespace
}  // namespace trifront::testing

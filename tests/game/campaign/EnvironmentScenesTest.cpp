// The three environment scenes from content/: each loads without an error and its navigation
// mesh joins the places a fight moves between, so no area a level uses is cut off.

#include "game/GameTest.h"
#include "game/campaign/MissionParts.h"
#include "game/flow/LevelManagerScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/FolderSource.h"
#include "platform/engine/Log.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "support/NavInsideSolids.h"

#include <gtest/gtest.h>

namespace trifront::testing {
namespace {

struct Route {
  const char* what;
  Vec3 from, to;
};

struct SceneRoutes {
  const char* scene;
  std::vector<Route> routes;
};

const std::vector<SceneRoutes>& AllSceneRoutes() {
  static const std::vector<SceneRoutes> all = {
      {"PoolParty_Gameplay",
       {{"gate to the villa's rooms", {0, 0, -48}, {-13, 0.2, 34}},
        {"gate to the villa's roof", {0, 0, -48}, {0, 3.7, 30}},
        {"west flank to east flank", {-44, 0, -30}, {44, 0, 30}},
        {"deck to the bar", {0, 0.2, 6}, {30, 0, -33}}}},
      {"Tunnel_Gameplay",
       {{"south to the west tunnel's north end", {0, 0, -46}, {-30, 0, 46}},
        {"south to the middle tunnel's north end", {0, 0, -46}, {0, 0, 46}},
        {"south to the east tunnel's north end", {0, 0, -46}, {30, 0, 46}},
        {"into the pump room", {-30, 0, 0}, {-40, 0, 8}},
        {"into the store room", {30, 0, 0}, {40, 0, -20}},
        {"onto the platform", {0, 0, -46}, {-2.5, 1.2, 0}}}},
      {"Forest_Gameplay",
       {{"south meadow over the stream", {6, 0, -44}, {6, 0, 10}},
        {"south meadow onto the ridge", {6, 0, -44}, {0, 4, 44}},
        {"west slope to the east end of the ridge", {-38, 0, 14}, {44, 4, 44}},
        {"into the cabin", {6, 0, -44}, {-24, 0.3, 11}}}},
  };
  return all;
}

class EnvironmentScenesTest : public GameTest {
 protected:
  NavSystem* nav = nullptr;

  EnvironmentScenesTest() {
    engine.AddSystem(std::make_unique<PhysicsSystem>(engine));
    nav = &engine.AddSystem(std::make_unique<NavSystem>(engine, NavSystemOptions{folder.File("cache"), 0}));
    EXPECT_NE(ContentLibrary::Install(engine, std::make_unique<FolderSource>(TRIFRONT_SOURCE_DIR "/content")), nullptr);
    // The selection the menus leave behind: level 1 of the campaign.
    Scene("Menu", [](trifront::Scene& s) { AddSelectionHolder(s, 0, 1); });
    EXPECT_TRUE(engine.LoadSceneNow("Menu"));
  }
};

TEST_F(EnvironmentScenesTest, EachSceneLoadsCleanlyAndItsMeshJoinsItsMainAreas) {
  for (const SceneRoutes& env : AllSceneRoutes()) {
    LogCapture log;
    ASSERT_TRUE(engine.LoadSceneNow(env.scene)) << env.scene;
    Frames();
    EXPECT_EQ(log.ErrorCount(), 0u) << env.scene;
    ASSERT_NE(nav->Mesh(), nullptr) << env.scene;
    for (const Route& r : env.routes) {
      const NavPath path = nav->FindPath(r.from, r.to);
      const Vec3 end = path.corners.empty() ? Vec3(0) : path.corners.back();
      EXPECT_EQ(path.status, NavPathStatus::Complete)
          << env.scene << ": " << r.what << " ends at (" << end.x << ", " << end.y << ", " << end.z << ")";
    }
  }
}

// Between the platform's stairs and the rock beside them the mesh keeps an agent's radius from
// both, so a gap there that the player's body still fits is ground off the mesh, whose nearest
// mesh is up on the stairs past their side: nobody steering by the mesh finds the way out.
TEST_F(EnvironmentScenesTest, NoGapBesideThePlatformsStairsFitsThePlayer) {
  constexpr float kBodyRadius = 0.35f;  // the player's capsule
  ASSERT_TRUE(engine.LoadSceneNow("Tunnel_Gameplay"));
  Frames();
  const PhysicsSystem& physics = *engine.GetSystem<PhysicsSystem>();
  std::vector<Collider*> touched;
  for (const float z : {-21.0f, 21.0f}) {
    for (float x = -4.95f; x < -4.0f; x += 0.1f) {
      EXPECT_GT(physics.OverlapSphere({x, 0.9f, z}, kBodyRadius, touched), 0u) << "the body fits at " << x << ", " << z;
    }
  }
}

// Cover and patrol points come from the mesh, so a polygon inside a block sends soldiers
// where they cannot go.
TEST_F(EnvironmentScenesTest, NoMeshPolygonLiesInsideAStaticBox) {
  for (const SceneRoutes& env : AllSceneRoutes()) {
    ASSERT_TRUE(engine.LoadSceneNow(env.scene)) << env.scene;
    Frames();
    ASSERT_NE(nav->Mesh(), nullptr) << env.scene;
    std::vector<NavSolid> boxes;
    for (const auto& root : engine.ActiveScene()->Roots()) {
      for (const Collider* c : root->GetComponentsInChildren<Collider>()) {
        const PlacedShape placed = c->Placed();
        if (c->isTrigger || !c->Enabled() || !c->IsStatic() || placed.shape.kind != ShapeKind::Box) continue;
        boxes.push_back({placed.position, placed.shape.halfExtents, placed.rotation});
      }
    }
    ASSERT_FALSE(boxes.empty()) << env.scene;
    const std::vector<Vec3> inside = MeshPointsInsideSolids(*nav->Mesh(), boxes);
    EXPECT_TRUE(inside.empty()) << env.scene << ": " << inside.size() << " mesh points inside boxes, the first at ("
                                << inside.front().x << ", " << inside.front().y << ", " << inside.front().z << ")";
  }
}

// Roofs no stairs lead onto: the mesh has no surface on their tops.
TEST_F(EnvironmentScenesTest, NoMeshPolygonLiesOnARoofNoWalkerReaches) {
  struct Roof {
    const char* scene;
    const char* path;
  };
  for (const Roof& roof : {Roof{"Tunnel_Gameplay", "Environment/Ceiling"}}) {
    ASSERT_TRUE(engine.LoadSceneNow(roof.scene)) << roof.scene;
    Frames();
    ASSERT_NE(nav->Mesh(), nullptr) << roof.scene;
    const SceneObject* object = engine.FindPath(roof.path);
    ASSERT_NE(object, nullptr) << roof.path;
    const Collider* collider = object->GetComponent<Collider>();
    ASSERT_NE(collider, nullptr) << roof.path;
    const PlacedShape placed = collider->Placed();
    // Half a metre above and below the top face, across the whole roof.
    const Vec3 half = placed.shape.halfExtents;
    const NavSolid top{placed.position + Vec3(0, half.y, 0), Vec3(half.x, 0.5f, half.z), placed.rotation};
    NavDebugLines lines;
    nav->Mesh()->AppendDebugLines(lines);
    size_t onTop = 0;
    for (const auto* edges : {&lines.edges, &lines.boundaries}) {
      for (const Vec3& p : *edges) onTop += top.Contains(p) ? 1 : 0;
    }
    EXPECT_EQ(onTop, 0u) << roof.scene << ": mesh edge ends on top of " << roof.path;
  }
}

// Soldiers' shots sound on the mission manager's source; when they fill the mixer they must
// take each other's voices, never the player's (every scene instances the same rig).
TEST_F(EnvironmentScenesTest, ThePlayersOwnSoundsMatterMoreThanTheSoldiersShots) {
  ASSERT_TRUE(engine.LoadSceneNow("PoolParty_Gameplay"));
  Frames();
  const LevelManagerScript* level = LevelManagerScript::instance.Get();
  ASSERT_NE(level, nullptr);
  ASSERT_NE(level->source.Get(), nullptr);
  const int shots = level->source->priority;
  // By its path: level 1's intro keeps the player hidden at first.
  SceneObject* player = engine.FindPath("Mission/Player");
  ASSERT_NE(player, nullptr);
  const std::vector<AudioSource*> own = player->GetComponentsInChildren<AudioSource>(true);
  ASSERT_FALSE(own.empty());
  for (const AudioSource* s : own) EXPECT_LT(s->priority, shots) << s->Object().Path();
}

}  // namespace
}  // namespace trifront::testing

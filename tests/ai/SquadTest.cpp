/*
 * Checks that a squad acts as one, both when it is put together by hand and when a spawner makes
 * it. In the first test a captain walks a route with two followers that can hardly see, so
 * whatever target they take must have come from the captain. In the second a SquadSpawner builds
 * the squad, and the links between its members, their team and their roster numbers are read back.
 */
#include "platform/ai/SquadCaptain.h"

#include "AiFixture.h"
#include "platform/ai/SoldierHealth.h"
#include "platform/ai/SquadFollower.h"
#include "platform/ai/SquadSpawner.h"

#include <gtest/gtest.h>

namespace trifront {
namespace {

using testing::AiTest;

TEST_F(AiTest, SquadFollowsItsCaptainAndSharesItsTarget) {
  LoadYard();
  SceneObject& routePoint = engine.ActiveScene()->CreateObject("Far End");
  routePoint.GetTransform().SetPosition(Vec3(12, 0, 12));
  Soldier& captain = SpawnSoldier("Captain", Vec3(-12, 0, -12), 45, 0, [&](Soldier& s) {
    s.idleBehaviour = 2;
    s.patrolRoute = {&routePoint};
  });
  std::vector<Handle<SquadFollower>> members;
  std::vector<Soldier*> followers;
  for (int i = 0; i < 2; ++i) {
    Soldier& f = SpawnSoldier("Follower " + std::to_string(i), Vec3(-15.0f + 2 * float(i), 0, -15), 0, 0,
                              [](Soldier& s) { s.viewDistance = 0.5f; });  // blind: it only knows what it is told
    auto& follower = f.Object().AddComponent<SquadFollower>();
    // Relative to the captain: 1.5 m to one side and 2 m behind, which is 2.5 m away. The 4 m
    // allowed below leaves room for lagging.
    follower.formationOffset = Vec3(i == 0 ? -1.5f : 1.5f, 0, -2);
    members.push_back(&follower);
    followers.push_back(&f);
  }
  // The followers must exist first, as the captain is given handles to them. The link back is
  // checked below through Captain().
  captain.Object().AddComponent<SquadCaptain>().SetSquadMembers(members);
  ASSERT_TRUE(RunUntil([&] { return glm::distance(captain.GetTransform().Position(), routePoint.GetTransform().Position()) < 1; },
                       30));
  Frames(120);
  for (Soldier* f : followers) {
    EXPECT_EQ(f->Captain(), captain.GetComponent<SquadCaptain>());
    EXPECT_LT(glm::distance(f->GetTransform().Position(), captain.GetTransform().Position()), 4.0f)
        << f->Object().Name() << " keeps up";
  }
  // An enemy that only the captain can see becomes the whole squad's target.
  AiTarget& enemy = Dummy("Player", captain.GetTransform().Position() + captain.Facing() * 10.0f, 1);
  ASSERT_TRUE(RunUntil([&] { return captain.GetMemory().visible; }, 2));
  // Two frames for the captain's sighting to reach the followers, whose own view ends at 0.5 m
  // while the enemy is 10 m ahead of the captain.
  Frames(2);
  for (Soldier* f : followers) {
    EXPECT_EQ(f->GetMemory().target.Get(), &enemy);
    EXPECT_EQ(f->GetMode(), Soldier::Mode::Combat);
  }
}

TEST_F(AiTest, SquadSpawnerMakesACaptainAndFollowersOfOneTeam) {
  LoadYard();
  SceneObject& o = engine.ActiveScene()->CreateObject("Team A");
  // The object stays inactive while the spawner is added and filled in, so that it starts with its
  // settings complete.
  o.SetActive(false);
  auto& spawner = o.AddComponent<SquadSpawner>();
  spawner.soldier.root = const_cast<SceneObject*>(&SoldierTemplate());
  spawner.count = 3;
  spawner.team = 1;
  spawner.firstRosterIndex = 4;
  o.SetActive(true);
  Frames(1);
  ASSERT_EQ(spawner.Spawned().size(), 3u);
  SquadCaptain* captain = spawner.Spawned()[0].Get()->GetComponent<SquadCaptain>();
  ASSERT_TRUE(captain);
  // The captain is not listed among its own members: a count of 3 makes one captain and two
  // followers.
  EXPECT_EQ(captain->squadMembers.size(), 2u);
  for (size_t i = 0; i < 3; ++i) {
    SceneObject* m = spawner.Spawned()[i].Get();
    EXPECT_EQ(m->GetComponent<AiTarget>()->team, 1);
    // Roster numbers run on from firstRosterIndex in spawning order, here 4, 5 and 6, with the
    // captain first.
    EXPECT_EQ(m->GetComponent<SoldierHealth>()->killPerson, int(4 + i));
    EXPECT_EQ(m->GetComponent<SoldierHealth>()->killByTeamID, 1);
    if (i > 0) {
      EXPECT_EQ(m->GetComponent<SquadFollower>()->captain.Get(), captain);
    }
  }
}

}  // namespace
}  // namespace trifront

/*
 * Drives agents over a small test world with a wall to walk round and an island that cannot be
 * reached. Each test begins with a loaded scene, places agents, gives them a destination and steps
 * frames until HasPath turns false, which is how arrival shows. Positions are then compared with a
 * small tolerance, or exactly where an agent must not move at all. Error cases also check the log,
 * since a refused request has to leave a message as well as a false result.
 */
#include "platform/nav/NavMeshAgent.h"

#include "NavTestWorld.h"
#include "platform/engine/Log.h"
#include "platform/physics/CharacterController.h"

#include <gtest/gtest.h>

namespace trifront {
namespace {

using testing::Across;
using testing::kEast;
using testing::kIsland;
using testing::kWest;

// The scene is loaded before every test body, so agents added there join a world whose mesh
// already exists.
class NavMeshAgentTest : public testing::NavSceneTest {
 protected:
  void SetUp() override { Load(); }
  Vec3 At(const NavMeshAgent& a) const { return a.GetTransform().Position(); }
};

// Runs the same walk with a stopping distance of 0 and of 1.5, so that halting on the goal and
// halting short of it are both covered.
class StoppingDistance : public NavMeshAgentTest, public ::testing::WithParamInterface<float> {};

TEST_P(StoppingDistance, AgentWalksRoundTheWallAndStopsAtItsStoppingDistance) {
  NavMeshAgent& a = AddAgent("walker", kWest, [](NavMeshAgent& agent) { agent.stoppingDistance = GetParam(); });
  ASSERT_TRUE(a.IsOnNavMesh());
  ASSERT_TRUE(a.SetDestination(kEast));
  Vec3 last = At(a);
  bool crossed = false;
  ASSERT_TRUE(RunUntil(
      [&] {
        // Tests the stretch between two successive positions and not just the position itself, so
        // a jump through the wall within one frame is noticed too.
        crossed |= testing::CrossesWall(last, At(a));
        last = At(a);
        return !a.HasPath();
      },
      20))
      << "still walking at " << At(a).x << ", " << At(a).z;
  EXPECT_FALSE(crossed) << "walked through the wall";
  EXPECT_NEAR(Across(At(a), kEast), GetParam(), 0.12f);
  // The remaining distance must still be right after the path is dropped, and equals the stopping
  // distance because the agent halts that far out.
  EXPECT_NEAR(a.RemainingDistance(), GetParam(), 0.12f);
  EXPECT_EQ(a.PathStatus(), NavPathStatus::Complete);
  EXPECT_EQ(a.Velocity(), Vec3(0));
  const Vec3 stoppedAt = At(a);
  Frames(60);
  EXPECT_EQ(At(a), stoppedAt) << "stays where it stopped";
}
INSTANTIATE_TEST_SUITE_P(NavMeshAgent, StoppingDistance, ::testing::Values(0.0f, 1.5f));

TEST_F(NavMeshAgentTest, AgentsOfTheSceneArePlacedOnceItsMeshIsReady) {
  // The hook takes effect only on the second Load below, since SetUp has already loaded a scene
  // without it. This agent exists before the mesh does and starts 0.7 above the floor.
  populate = [this](Scene& scene) { AddAgent("early", kWest + Vec3(0, 0.7f, 0), {}, &scene); };
  Load();
  NavMeshAgent* a = engine.FindObjectOfType<NavMeshAgent>();
  ASSERT_TRUE(a);
  EXPECT_TRUE(a->IsOnNavMesh());
  EXPECT_NEAR(At(*a).y, 0, 0.25f) << "put down on the floor";
}

TEST_F(NavMeshAgentTest, AnAgentAndACharacterControllerOnOneObjectAreReported) {
  NavMeshAgent& a = AddAgent("walker", kWest);
  LogCapture log;
  a.Object().AddComponent<CharacterController>();
  EXPECT_TRUE(log.ContainsError("two writers drive the transform of 'walker': NavMeshAgent on 'walker' already does, "
                                "and CharacterController on 'walker' moves it too"));
}

TEST_F(NavMeshAgentTest, AgentNearTheMeshIsSnappedOntoIt) {
  // Starts 1.2 beyond x = -15, where the mesh may begin at the earliest, so the agent has to be
  // moved inward as it is placed.
  NavMeshAgent& a = AddAgent("edge", Vec3(-16.2f, 0, 0));
  EXPECT_TRUE(a.IsOnNavMesh());
  EXPECT_GE(At(a).x, -15.0f);
}

TEST_F(NavMeshAgentTest, AgentFarFromTheMeshIsReportedAndStaysPutUntilWarped) {
  LogCapture log;
  const Vec3 far(-30, 0, 0);
  NavMeshAgent& a = AddAgent("lost", far);
  EXPECT_FALSE(a.IsOnNavMesh());
  EXPECT_TRUE(log.ContainsError("NavMeshAgent on 'lost': cannot be placed at (-30.00, 0.00, 0.00)"));
  EXPECT_TRUE(log.ContainsError("the agent stays put"));
  EXPECT_FALSE(a.SetDestination(kEast));
  EXPECT_TRUE(log.ContainsError("not on the navigation mesh"));
  Frames(30);
  // Compared exactly: an agent without a place on the mesh must not have its transform written at
  // all.
  EXPECT_EQ(At(a), far);

  // A failed warp must leave the agent where it was; the later warp to a good spot puts the same
  // agent on the mesh without creating it anew.
  EXPECT_FALSE(a.Warp(Vec3(0, 0, -40)));
  EXPECT_TRUE(log.ContainsError("cannot be warped"));
  EXPECT_EQ(At(a), far);
  ASSERT_TRUE(a.Warp(kWest));
  EXPECT_TRUE(a.IsOnNavMesh());
  EXPECT_TRUE(a.SetDestination(kWest + Vec3(0, 0, 3)));
  EXPECT_TRUE(RunUntil([&] { return !a.HasPath(); }, 5));
}

TEST_F(NavMeshAgentTest, WarpMovesAtOnceAndDropsThePath) {
  NavMeshAgent& a = AddAgent("jumper", kWest);
  ASSERT_TRUE(a.SetDestination(kEast));
  // Lets the agent get under way first, so that there is a path and some speed for the warp to
  // drop.
  Frames(10);
  ASSERT_TRUE(a.Warp(kEast + Vec3(0, 0, -5)));
  EXPECT_NEAR(Across(At(a), kEast + Vec3(0, 0, -5)), 0, 0.01f);
  EXPECT_FALSE(a.HasPath());
  Frames(30);
  EXPECT_NEAR(Across(At(a), kEast + Vec3(0, 0, -5)), 0, 0.01f) << "no leftover path pulls it back";
}

TEST_F(NavMeshAgentTest, UnreachableDestinationIsReportedOnceAndTheAgentGoesAsNearAsItCan) {
  LogCapture log;
  NavMeshAgent& a = AddAgent("castaway", kWest);
  ASSERT_TRUE(a.SetDestination(kIsland));
  ASSERT_TRUE(RunUntil(
      [&] {
        // Checked before asking again, because a new request could give the agent a path once more
        // and hide the arrival.
        if (!a.HasPath() && a.PathStatus() == NavPathStatus::Partial) return true;
        a.SetDestination(kIsland);  // a follower asks again every frame
        return false;
      },
      20));
  EXPECT_GT(At(a).x, 13.0f) << "at the east edge, nearest the island";
  const Vec3 there = At(a);
  for (int i = 0; i < 120; ++i) {
    a.SetDestination(kIsland);
    Frames(1);
  }
  // Repeated requests for a point beyond the edge could each push the agent a little further, so
  // 120 of them are made before measuring.
  EXPECT_LT(glm::distance(At(a), there), 0.05f) << "asking again does not creep it over the edge";
  size_t lines = 0;
  // The comparison adds 1 for a matching line and 0 for another. The destination was asked for
  // well over a hundred times, yet just one line may report it.
  for (const auto& line : log.Lines()) lines += line.text.find("cannot be reached") != std::string::npos;
  EXPECT_EQ(lines, 1u);
}

TEST_F(NavMeshAgentTest, DestinationFarFromTheMeshIsRefusedAndTheCourseKept) {
  NavMeshAgent& a = AddAgent("walker", kWest);
  ASSERT_TRUE(a.SetDestination(kWest + Vec3(0, 0, 6)));
  Frames(5);
  LogCapture log;
  // The refusal must leave the earlier destination in place, so the agent still arrives 6 from its
  // start.
  EXPECT_FALSE(a.SetDestination(Vec3(100, 0, 0)));
  EXPECT_TRUE(log.ContainsError("destination (100.00, 0.00, 0.00) is more than 2 m from the navigation mesh"));
  ASSERT_TRUE(RunUntil([&] { return !a.HasPath(); }, 10));
  EXPECT_NEAR(Across(At(a), kWest + Vec3(0, 0, 6)), 0, 0.12f);
}

TEST_F(NavMeshAgentTest, BadTuningIsReportedAndReplaced) {
  LogCapture log;
  NavMeshAgent& a = AddAgent("odd", kWest, [](NavMeshAgent& agent) {
    agent.radius = 0;
    agent.speed = -3;
    // Infinity passes a simple test for being negative, so the check of the values has to look for
    // finite numbers as well.
    agent.stoppingDistance = std::numeric_limits<float>::infinity();
  });
  EXPECT_TRUE(log.ContainsError("NavMeshAgent on 'odd': radius 0 must be above 0 m; using 0.5"));
  EXPECT_TRUE(log.ContainsError("speed -3"));
  EXPECT_TRUE(log.ContainsError("stoppingDistance inf"));
  EXPECT_EQ(a.radius, 0.5f);
  EXPECT_EQ(a.speed, 0.0f);
  // The bad speed was replaced by 0, with which the agent would not arrive, so a usable one is set
  // before it is sent off. This also shows that speed can be changed after placement.
  a.speed = 4;
  ASSERT_TRUE(a.SetDestination(kWest + Vec3(0, 0, 5)));
  EXPECT_TRUE(RunUntil([&] { return !a.HasPath(); }, 10));
}

TEST_F(NavMeshAgentTest, StoppedOrPausedAgentHoldsStillThenCarriesOn) {
  NavMeshAgent& a = AddAgent("walker", kWest);
  const Vec3 goal = kWest + Vec3(0, 0, 10);
  ASSERT_TRUE(a.SetDestination(goal));
  Frames(30);
  a.isStopped = true;
  Frames(60);  // brakes within half a second
  const Vec3 held = At(a);
  Frames(30);
  EXPECT_NEAR(glm::distance(At(a), held), 0, 0.01f);
  EXPECT_TRUE(a.HasPath()) << "keeps its path while stopped";

  // The stop is lifted while time is about to stand still, so only the time scale holds the agent
  // in the next frames.
  a.isStopped = false;
  engine.GetTime().SetTimeScale(0);
  Frames(30);
  EXPECT_NEAR(glm::distance(At(a), held), 0, 0.01f) << "game time stands still";
  engine.GetTime().SetTimeScale(1);
  EXPECT_TRUE(RunUntil([&] { return !a.HasPath(); }, 10));
  EXPECT_NEAR(Across(At(a), goal), 0, 0.12f);
}

TEST_F(NavMeshAgentTest, AgentTurnsTowardItsMotionNoFasterThanItsAngularSpeed) {
  NavMeshAgent& a = AddAgent("turner", kWest + Vec3(0, 0, 12), [](NavMeshAgent& agent) {
    agent.angularSpeed = 90;
    agent.GetTransform().SetEulerAngles(Vec3(0, 270, 0));  // facing west
  });
  ASSERT_TRUE(a.SetDestination(kEast + Vec3(0, 0, 12)));  // due east, through the gap
  Frames(30);
  // Measures the angle from the starting direction, west. At 90 degrees a second, half a second
  // allows 45, with 2 to spare; the lower bound shows that it is really turning.
  const float turned = math::Angle(a.GetTransform().Forward(), Vec3(-1, 0, 0));
  EXPECT_LE(turned, 45.0f + 2.0f);
  EXPECT_GT(turned, 30.0f);
  // The half turn of 180 degrees takes 2 seconds at this rate, and with these frames 2.5 seconds
  // have passed.
  Frames(120);
  EXPECT_GT(glm::dot(a.GetTransform().Forward(), Vec3(1, 0, 0)), 0.99f) << "faces east once turned";
}

TEST_F(NavMeshAgentTest, DisabledAgentLeavesTheCrowdAndRejoinsWhereItStands) {
  NavMeshAgent& a = AddAgent("walker", kWest);
  ASSERT_TRUE(a.SetDestination(kWest + Vec3(0, 0, 10)));
  Frames(30);
  a.SetEnabled(false);
  EXPECT_FALSE(a.IsOnNavMesh());
  const Vec3 left = At(a);
  Frames(30);
  EXPECT_EQ(At(a), left);
  a.SetEnabled(true);
  EXPECT_TRUE(a.IsOnNavMesh());
  // Rejoining does not bring the old path back; whoever enables the agent has to give it a
  // destination again.
  EXPECT_FALSE(a.HasPath());
  EXPECT_NEAR(Across(At(a), left), 0, 0.01f);
}

TEST_F(NavMeshAgentTest, DestroyedAgentLeavesTheOthersWalking) {
  NavMeshAgent& doomed = AddAgent("doomed", kWest);
  NavMeshAgent& other = AddAgent("other", kWest + Vec3(0, 0, 2));
  doomed.SetDestination(kEast);
  other.SetDestination(kEast + Vec3(0, 0, 2));
  Frames(20);
  // Removed in the middle of its walk, with another agent close by, so its place in the crowd must
  // be given up without disturbing the neighbour.
  engine.Destroy(doomed.Object());
  EXPECT_TRUE(RunUntil([&] { return !other.HasPath(); }, 20));
  EXPECT_NEAR(Across(other.GetTransform().Position(), kEast + Vec3(0, 0, 2)), 0, 0.12f);
}

TEST_F(NavMeshAgentTest, CrowdedAgentsAllArrive) {
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 6; ++i) {
    agents.push_back(&AddAgent("a" + std::to_string(i), Vec3(-6, 0, float(i * 2 - 5))));
    agents.back()->stoppingDistance = 0.5f;
    // Start and goal run in opposite order along z: agent 0 goes from -5 to 5 and agent 5 from 5
    // to -5, so the agents have to pass one another.
    agents.back()->SetDestination(Vec3(-2, 0, float(5 - i * 2)));  // paths cross
  }
  EXPECT_TRUE(RunUntil([&] { return std::none_of(agents.begin(), agents.end(), [](auto* a) { return a->HasPath(); }); },
                       20));
  for (size_t i = 0; i < agents.size(); ++i) {
    // Starting at i + 1 compares each pair once and no agent with itself, 15 pairs for 6 agents.
    for (size_t j = i + 1; j < agents.size(); ++j) {
      EXPECT_GT(Across(At(*agents[i]), At(*agents[j])), 0.5f) << "agents keep apart";
    }
  }
}

}  // namespace
}  // namespace trifront

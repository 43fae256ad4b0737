/*
 * Checks that one holder of menu selections outlives scene loads and that a reloaded menu's copy
 * gives way to it. The fixture registers a menu scene that creates a tagged holder and a probe,
 * and a level scene without one. Tests load these in turn, write selections into the first holder
 * and expect the static instance, the tag and the type lookup to lead to that same object.
 */
#include "game/GameTest.h"
#include "game/profile/UserStatsHolder.h"

#include <gtest/gtest.h>

namespace trifront::testing {

// A menu component that looks the holder up when it starts, as menus do.
class HolderProbe : public Component {
  TRIFRONT_COMPONENT(HolderProbe)
 public:
  UserStatsHolder* byType = nullptr;
  UserStatsHolder* byTag = nullptr;
  // Keeps both results, so the test can later tell what a menu saw at its start, before a
  // duplicate had more time to disappear.
  void OnStart() override {
    byType = GetEngine().FindObjectOfType<UserStatsHolder>();
    SceneObject* tagged = GetEngine().FindWithTag(UserStatsHolder::kTag);
    byTag = tagged ? tagged->GetComponent<UserStatsHolder>() : nullptr;
  }
};
TRIFRONT_REGISTER(HolderProbe, Component) {}

namespace {

class UserStatsHolderTest : public GameTest {
 protected:
  UserStatsHolderTest() {
    // This builder runs on each load of MainMenu, so the second load really creates a second
    // tagged holder.
    Scene("MainMenu", [](trifront::Scene& s) {
      SceneObject& holder = s.CreateObject("MainData");
      holder.SetTag(UserStatsHolder::kTag);
      holder.AddComponent<UserStatsHolder>();
      s.CreateObject("Menu").AddComponent<HolderProbe>();
    });
    Scene("Tunnel_Gameplay", [](trifront::Scene& s) { s.CreateObject("Level"); });
  }

  void Load(const char* scene) {
    auto load = engine.LoadSceneAsync(scene);
    ASSERT_TRUE(load);
    ASSERT_TRUE(FramesUntil([&] { return load->isDone; }));
  }
  // The three ways the game reaches the holder.
  void ExpectReachedEverywhere(UserStatsHolder* expected) {
    EXPECT_EQ(UserStatsHolder::Instance.Get(), expected);
    SceneObject* tagged = engine.FindWithTag(UserStatsHolder::kTag);
    ASSERT_NE(tagged, nullptr);
    EXPECT_EQ(tagged->GetComponent<UserStatsHolder>(), expected);
    EXPECT_EQ(engine.FindObjectOfType<UserStatsHolder>(), expected);
  }
};

TEST_F(UserStatsHolderTest, SelectionsSurviveLoadsAndAReloadedMenuKeepsTheFirstHolder) {
  Load("MainMenu");
  UserStatsHolder* first = UserStatsHolder::Instance.Get();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->TeamANames.empty());
  first->selectedMode = 0;
  first->selectedEnvID = 2;
  first->selectedLevelID = 4;
  first->TeamANames = {"Guest_123", "Ally"};

  Load("Tunnel_Gameplay");
  // The level scene has no holder of its own, so only a survivor from the menu can be found here.
  ExpectReachedEverywhere(first);
  EXPECT_EQ(first->selectedLevelID, 4);

  Load("MainMenu");
  const HolderProbe* probe = engine.ActiveScene()->Find("Menu")->GetComponent<HolderProbe>();
  EXPECT_EQ(probe->byType, first) << "looked up in the frame the copy arrived";
  EXPECT_EQ(probe->byTag, first);
  // Counting shows that the copy is gone, which the single-object lookups could not tell.
  EXPECT_EQ(engine.FindObjectsOfType<UserStatsHolder>(true).size(), 1u);
  ExpectReachedEverywhere(first);
  EXPECT_EQ(first->selectedEnvID, 2);
  EXPECT_EQ(first->selectedLevelID, 4);
  EXPECT_EQ(first->TeamANames, (std::vector<std::string>{"Guest_123", "Ally"}));
}

TEST_F(UserStatsHolderTest, ALaunchStartsWithNoSelections) {
  Load("MainMenu");
  const UserStatsHolder& h = *UserStatsHolder::Instance.Get();
  EXPECT_EQ(h.selectedMode, 0);
  EXPECT_EQ(h.selectedEnvID, 0);
  EXPECT_EQ(h.selectedLevelID, 0);
}

}  // namespace
}  // namespace trifront::testing

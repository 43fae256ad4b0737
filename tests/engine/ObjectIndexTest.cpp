/*
 * Checks that lookups by tag and by component class stay in step with the objects. Activating,
 * retagging, destroying, spawning and loading scenes all change what may be found, so the tests
 * make one such change at a time and query again. Only live scenes count: templates are left out.
 * An object marked for destruction disappears from the results at once, before the frame that
 * frees it.
 */
#include "support/EngineFixture.h"

#include "platform/engine/Registry.h"
#include "support/allocations/AllocationCounter.h"

#include <gmock/gmock.h>

namespace trifront::testing {
namespace {

using ::testing::UnorderedElementsAre;

class Weapon : public Component {
  TRIFRONT_COMPONENT(Weapon)
};
TRIFRONT_REGISTER(Weapon, Component) {}

class Rifle : public Weapon {
  TRIFRONT_COMPONENT(Rifle)
};
TRIFRONT_REGISTER(Rifle, Weapon) {}

class ObjectIndexTest : public EngineTest {};

TEST_F(ObjectIndexTest, TagLookupsFollowActivationRetaggingAndDestruction) {
  SceneObject& a = Make("a");
  SceneObject& b = Make("b");
  SceneObject& child = Make("child", &b);
  a.SetTag("Enemy");
  child.SetTag("Enemy");
  EXPECT_THAT(engine.FindAllWithTag("Enemy"), UnorderedElementsAre(&a, &child));

  // Switches off only the parent, yet the tagged child must leave the results too, since what
  // counts is being active in the hierarchy.
  b.SetActive(false);
  EXPECT_THAT(engine.FindAllWithTag("Enemy"), UnorderedElementsAre(&a));
  b.SetActive(true);
  child.SetTag("Friend");
  EXPECT_THAT(engine.FindAllWithTag("Enemy"), UnorderedElementsAre(&a));
  EXPECT_EQ(engine.FindWithTag("Friend"), &child);

  engine.Destroy(a);
  EXPECT_EQ(engine.FindWithTag("Enemy"), nullptr) << "an object being destroyed is not found";
  Frames(1);
  EXPECT_TRUE(engine.ObjectsWithTag("Enemy").empty());
  // b was never given a tag, and such objects are found under "Untagged".
  EXPECT_EQ(engine.FindWithTag("Untagged"), &b);
}

TEST_F(ObjectIndexTest, TheKeptVectorFormReplacesItsContentsLeavesOutTheDoomedAndKeepsItsRoom) {
  // The vector starts with an object that lacks the tag, so a lookup that appended would leave it
  // in and fail the first check.
  std::vector<SceneObject*> found{&Make("stale")};
  SceneObject& a = Make("a");
  SceneObject& b = Make("b");
  SceneObject& c = Make("c");
  for (SceneObject* o : {&a, &b, &c}) o->SetTag("Enemy");
  engine.FindAllWithTag("Enemy", found);
  EXPECT_THAT(found, UnorderedElementsAre(&a, &b, &c));

  engine.Destroy(b);
  // The vector has held three objects and now needs room for two, so its storage must stay where
  // it is. The counter lives in a block of its own to measure the refill alone.
  const SceneObject* const* room = found.data();
  {
    AllocationCounter counter;
    engine.FindAllWithTag("Enemy", found);
    EXPECT_EQ(counter.Stop(), 0) << "a vector with room enough is refilled in place";
  }
  EXPECT_EQ(found.data(), room);
  EXPECT_THAT(found, UnorderedElementsAre(&a, &c));
  engine.FindAllWithTag("Nobody", found);
  EXPECT_TRUE(found.empty());
}

TEST_F(ObjectIndexTest, ObjectsOfScenesThatAreNotLiveAreNotFound) {
  SceneObject& t = engine.Templates().CreateObject("Template");
  t.SetTag("Enemy");
  t.AddComponent<Rifle>();
  EXPECT_EQ(engine.FindWithTag("Enemy"), nullptr);
  EXPECT_EQ(engine.FindObjectOfType<Rifle>(), nullptr);
  // The copy goes into the live scene, so it is found by tag and by class while its template still
  // is not.
  SceneObject& copy = engine.Spawn(t);
  EXPECT_EQ(engine.FindWithTag("Enemy"), &copy);
  EXPECT_EQ(engine.FindObjectOfType<Rifle>(), copy.GetComponent<Rifle>());
}

TEST_F(ObjectIndexTest, ClassLookupsFindSubclassesAndNeverTheBaseForASubclass) {
  SceneObject& o = Make("o");
  Weapon& knife = o.AddComponent<Weapon>();
  Rifle& rifle = o.AddComponent<Rifle>();
  SceneObject& hidden = Make("hidden");
  Rifle& spare = hidden.AddComponent<Rifle>();
  // Takes the spare rifle out of ordinary lookups. Only the form with true still lists it.
  hidden.SetActive(false);

  EXPECT_THAT(engine.FindObjectsOfType<Weapon>(), UnorderedElementsAre(&knife, &rifle));
  EXPECT_THAT(engine.FindObjectsOfType<Rifle>(), UnorderedElementsAre(&rifle));
  EXPECT_THAT(engine.FindObjectsOfType<Rifle>(true), UnorderedElementsAre(&rifle, &spare));

  // One destroyed rifle has to vanish from the lookup for its base class as well as from that for
  // its own.
  engine.Destroy(rifle);
  EXPECT_THAT(engine.FindObjectsOfType<Weapon>(), UnorderedElementsAre(&knife));
  Frames(1);
  EXPECT_EQ(engine.FindObjectOfType<Rifle>(), nullptr);
  hidden.SetActive(true);
  EXPECT_EQ(engine.FindObjectOfType<Rifle>(), &spare);
}

TEST_F(ObjectIndexTest, ObjectsKeptAcrossLoadsStayFoundAndTheUnloadedOnesGo) {
  SceneObject& keeper = Make("keeper");
  keeper.SetTag("Keeper");
  keeper.AddComponent<Weapon>();
  engine.KeepAcrossLoads(keeper);
  Make("gone").SetTag("Keeper");
  engine.RegisterScene({"Next", 1, [](Scene&) { return true; }});
  ASSERT_TRUE(engine.LoadSceneNow("Next"));
  // Both objects had the tag before the load. The one that was not kept must leave the index along
  // with its scene.
  EXPECT_THAT(engine.FindAllWithTag("Keeper"), UnorderedElementsAre(&keeper));
  EXPECT_EQ(engine.FindObjectsOfType<Weapon>().size(), 1u);
}

}  // namespace
}  // namespace trifront::testing

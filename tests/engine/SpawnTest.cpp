/*
 * Checks what a spawned copy takes from its template and what it gets anew. The fixture builds a
 * template tree whose Turret refers to objects inside the tree, outside it and to another
 * template. The tests spawn copies and compare their references, poses and lifecycle with the
 * original. The registered fields decide what is copied, so the Turret's registration and the
 * expectations must change together.
 */
#include "support/EngineFixture.h"

#include "platform/engine/Registry.h"

namespace trifront::testing {
namespace {

class Turret : public Component {
  TRIFRONT_COMPONENT(Turret)
 public:
  int ammo = 10;
  ObjectHandle barrel;                    // inside the template
  Handle<Recorder> sensor;                // inside the template
  ObjectHandle target;                    // outside the template
  std::vector<ObjectHandle> parts;        // mixed
  TemplateRef shell;                      // a template: never remapped
  Event onFire;
  int runtimeOnly = 0;                    // not a field: not copied
};
// A member left out of this list keeps its initializer in a copy: runtimeOnly is 99 in the
// template and 0 in what is spawned.
TRIFRONT_REGISTER(Turret, Component) {
  type.Field("ammo", &Turret::ammo);
  type.Field("barrel", &Turret::barrel);
  type.Field("sensor", &Turret::sensor);
  type.Field("target", &Turret::target);
  type.Field("parts", &Turret::parts);
  type.Field("shell", &Turret::shell);
  type.Field("onFire", &Turret::onFire);
}

// Notes where its object stands when it is enabled: colliders and agents register there.
class PoseProbe : public Component {
  TRIFRONT_COMPONENT(PoseProbe)
 public:
  // A value no test expects, so an OnEnable that did not run shows up as a wrong position.
  Vec3 enabledAt{-1, -1, -1};
  void OnEnable() override { enabledAt = GetTransform().Position(); }
};
TRIFRONT_REGISTER(PoseProbe, Component) {}

class SpawnTest : public EngineTest {
 protected:
  SpawnTest() {
    SceneObject& root = engine.Templates().CreateObject("Turret");
    SceneObject& barrel = engine.Templates().CreateObject("Barrel", &root);
    barrel.GetTransform().SetLocalPosition({0, 1, 0});
    auto sensor = std::make_unique<Recorder>();
    // The label is set before the component joins the object, so whatever it records from then on
    // can be found by that label.
    sensor->label = "sensor";
    Recorder& s = static_cast<Recorder&>(barrel.AddComponent(std::move(sensor)));
    SceneObject& hidden = engine.Templates().CreateObject("Hidden", &root);
    hidden.SetActive(false);
    // A root of its own, not a child of the Turret, so it is not part of the tree being copied and
    // shell must go on naming it.
    SceneObject& shellTemplate = engine.Templates().CreateObject("Shell");

    outside = &Make("Target");
    turret = &root.AddComponent<Turret>();
    turret->ammo = 3;
    turret->barrel = &barrel;
    turret->sensor = &s;
    turret->target = outside;
    // One list mixes inside, outside and inactive objects, so remapping has to decide entry by
    // entry and keep the order.
    turret->parts = {&barrel, outside, &hidden};
    turret->shell.root = &shellTemplate;
    turret->onFire.bindings.push_back({ObjectHandle(&barrel), "Recorder", "Ping", {}});
    turret->runtimeOnly = 99;
    prototype = &root;
  }
  SceneObject* prototype = nullptr;
  SceneObject* outside = nullptr;
  Turret* turret = nullptr;
};

TEST_F(SpawnTest, TemplatesAreNeverLiveSoTheirComponentsAreNeverCreated) {
  EXPECT_FALSE(prototype->ActiveInHierarchy());
  EXPECT_TRUE(Lifecycle().empty());
}

TEST_F(SpawnTest, ACopyKeepsFieldValuesAndPointsInsideReferencesAtItself) {
  SceneObject& copy = engine.Spawn(*prototype, {5, 0, 0}, Quat(1, 0, 0, 0));
  Turret* t = copy.GetComponent<Turret>();
  ASSERT_NE(t, nullptr);
  SceneObject* barrel = copy.FindChild("Barrel");
  ASSERT_NE(barrel, nullptr);

  EXPECT_EQ(t->ammo, 3);
  EXPECT_EQ(t->runtimeOnly, 0);
  EXPECT_EQ(t->barrel.Get(), barrel);
  EXPECT_EQ(t->sensor.Get(), barrel->GetComponent<Recorder>());
  EXPECT_EQ(t->target.Get(), outside);
  ASSERT_EQ(t->parts.size(), 3u);
  EXPECT_EQ(t->parts[0].Get(), barrel);
  EXPECT_EQ(t->parts[1].Get(), outside);
  EXPECT_EQ(t->parts[2].Get(), copy.FindChild("Hidden"));
  EXPECT_EQ(t->shell.Get(), turret->shell.Get());
  EXPECT_EQ(t->onFire.bindings[0].target.Get(), barrel);

  EXPECT_EQ(copy.GetTransform().Position(), Vec3(5, 0, 0));
  // The barrel's local (0, 1, 0) on top of the spawn position (5, 0, 0).
  EXPECT_EQ(barrel->GetTransform().Position(), Vec3(5, 1, 0));
  EXPECT_FALSE(copy.FindChild("Hidden")->ActiveSelf());
  EXPECT_TRUE(barrel->ActiveInHierarchy());
  EXPECT_EQ(copy.GetScene(), engine.ActiveScene());

  // The template itself is untouched.
  EXPECT_EQ(turret->barrel.Get(), prototype->FindChild("Barrel"));
  // A single create and enable pair belongs to the copy; the template's own sensor adds nothing to
  // the journal.
  EXPECT_TRUE(Lifecycle("sensor") == std::vector<std::string>({"create", "enable"}));
}

TEST_F(SpawnTest, CopiesUnderAParentTakeTheParentsSpace) {
  SceneObject& parent = Make("Parent");
  parent.GetTransform().SetPosition({0, 0, 10});
  SceneObject& copy = engine.Spawn(*prototype, &parent);
  EXPECT_EQ(copy.Parent(), &parent);
  EXPECT_EQ(copy.GetTransform().Position(), Vec3(0, 0, 10));
  parent.SetActive(false);
  EXPECT_FALSE(copy.ActiveInHierarchy());
}

TEST_F(SpawnTest, CopiesUnderAParentAreInPlaceBeforeTheyAreEnabled) {
  // Added to the template, which is not live, so OnEnable first runs on the copy.
  prototype->FindChild("Barrel")->AddComponent<PoseProbe>();
  SceneObject& parent = Make("Parent");
  parent.GetTransform().SetPosition({0, 0, 10});
  SceneObject& copy = engine.Spawn(*prototype, &parent);
  // The parent's (0, 0, 10) plus the barrel's (0, 1, 0); a copy enabled before it was attached
  // would have noted (0, 1, 0).
  EXPECT_EQ(copy.FindChild("Barrel")->GetComponent<PoseProbe>()->enabledAt, Vec3(0, 1, 10));
}

TEST_F(SpawnTest, ManyCopiesLiveAndDieIndependently) {
  // Handles rather than references, because they can still be tested after their objects are
  // destroyed.
  std::vector<ObjectHandle> copies;
  for (int i = 0; i < 100; ++i) copies.emplace_back(&engine.Spawn(*prototype, {float(i), 0, 0}, Quat(1, 0, 0, 0)));
  for (int i = 0; i < 100; i += 2) engine.Destroy(*copies[i]);
  Frames(1);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(static_cast<bool>(copies[i]), i % 2 == 1);
  // The 50 odd-numbered copies; the template's Turret is not counted.
  EXPECT_EQ(engine.FindObjectsOfType<Turret>().size(), 50u);
}

}  // namespace
}  // namespace trifront::testing

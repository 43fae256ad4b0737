/*
 * Exercises small visual and lifetime components one at a time by stepping simulated frames and
 * reading the resulting scene state. Timed behaviour is sampled shortly before and after its
 * expected moment, so both an early and a late change fail. Objects expected to be destroyed are
 * watched through handles, which test false once their object is gone. The last test needs no
 * engine and reads enumeration names from the component registry.
 */
#include "game/GameTest.h"
#include "game/effects/AutoDisabler.h"
#include "game/effects/DestroyableObjScript.h"
#include "game/effects/FaceCamera_Late.h"
#include "game/effects/ObjEnableDisableScript.h"
#include "game/effects/ObjectDisabler.h"
#include "game/effects/ObjectEnableOrDisableScript.h"
#include "game/effects/SelfDestruct.h"
#include "game/effects/SpinLogic.h"
#include "game/effects/activatestars.h"
#include "game/effects/cfxBloodParticleDestroyer.h"
#include "game/effects/destroy.h"
#include "game/effects/destroyBullet.h"
#include "game/effects/explosion_light.h"
#include "game/effects/scalingScript.h"
#include "game/effects/trailScript.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeInfo.h"
#include "platform/render/Camera.h"
#include "platform/render/PointLight.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace trifront::testing {
namespace {

class EffectsTest : public GameTest {
 protected:
  // Converts seconds to whole frames at 60 a second; adding 0.5 rounds to nearest, so a product
  // such as 83.999 becomes 84 frames instead of being cut to 83.
  void Seconds(double s) { engine.StepFrames(static_cast<int>(s * 60 + 0.5), kFrame); }
};

TEST_F(EffectsTest, AnAutoDisablerHidesItsObjectAgainEachTimeItIsShown) {
  SceneObject& sticker = Make("Sticker");
  sticker.SetActive(false);  // as a scene file would, fields before the first showing
  sticker.AddComponent<AutoDisabler>().time = 1.5f;
  sticker.SetActive(true);
  // 84 frames, then 12 more, bracket the 1.5 s delay, which falls at frame 90.
  Seconds(1.4);
  EXPECT_TRUE(sticker.ActiveSelf());
  Seconds(0.2);
  EXPECT_FALSE(sticker.ActiveSelf());
  sticker.SetActive(true);
  Seconds(1.4);
  EXPECT_TRUE(sticker.ActiveSelf()) << "the wait starts again when shown";
  Seconds(0.2);
  EXPECT_FALSE(sticker.ActiveSelf());
}

TEST_F(EffectsTest, AnObjectDisablerHidesOrDestroys) {
  SceneObject& hidden = Make("Hidden");
  SceneObject& gone = Make("Gone");
  hidden.SetActive(false);
  gone.SetActive(false);
  auto& h = hidden.AddComponent<ObjectDisabler>();
  // Selects hiding; the other object keeps the default and is destroyed after the same delay.
  h.isDiable = true;
  h.disableTime = 1;
  gone.AddComponent<ObjectDisabler>().disableTime = 1;
  hidden.SetActive(true);
  gone.SetActive(true);
  // Taken while the object still exists, since the plain reference must not be used after its
  // destruction.
  ObjectHandle goneHandle = &gone;
  Seconds(1.1);
  EXPECT_FALSE(hidden.ActiveSelf());
  EXPECT_FALSE(goneHandle);
}

TEST_F(EffectsTest, ShowHideHelpersRestoreWhatTheyHidWhenTheirObjectIsHiddenAgain) {
  SceneObject& one = Make("One");
  SceneObject& a = Make("A");
  SceneObject& b = Make("B");
  SceneObject& owner = Make("Owner");
  owner.SetActive(false);
  owner.AddComponent<ObjEnableDisableScript>()._Object = &one;
  owner.AddComponent<ObjectEnableOrDisableScript>().ads = {&a, &b};
  // No frame is stepped between switching the owner and the checks, so hiding and restoring must
  // both happen within SetActive itself.
  owner.SetActive(true);
  EXPECT_FALSE(one.ActiveSelf());
  EXPECT_FALSE(a.ActiveSelf());
  EXPECT_FALSE(b.ActiveSelf());
  owner.SetActive(false);
  EXPECT_TRUE(one.ActiveSelf());
  EXPECT_TRUE(a.ActiveSelf());
  EXPECT_TRUE(b.ActiveSelf());
}

TEST_F(EffectsTest, SelfDestroyingObjectsGoAfterTheirDelays) {
  // One row per component: how to attach it and the lifetime expected of it, which need not equal
  // the value assigned to its field.
  struct Case {
    const char* name;
    std::function<void(SceneObject&)> add;
    double seconds;
  };
  const std::vector<Case> cases = {
      {"destroy", [](SceneObject& o) { o.AddComponent<destroy>().time = 2; }, 10},  // always 10 s
      {"destroyBullet", [](SceneObject& o) { o.AddComponent<destroyBullet>().dtime = 3; }, 3},
      {"blood", [](SceneObject& o) { o.AddComponent<cfxBloodParticleDestroyer>(); }, 0.5},
      {"SelfDestruct", [](SceneObject& o) { o.AddComponent<SelfDestruct>().lifeTime = 4; }, 4},
      {"explosion_light",
       [](SceneObject& o) {
         // Attached first, so the light is already present when explosion_light is added.
         o.AddComponent<render::PointLight>();
         o.AddComponent<explosion_light>().lifeTime = 2;
       },
       2},
  };
  for (const Case& c : cases) {
    SceneObject& o = Make(c.name);
    c.add(o);
    ObjectHandle h = &o;
    // Checks a window of 0.1 s either side of the lifetime: for 0.5 s, the object must exist after
    // 24 frames and be gone after 36.
    Seconds(c.seconds - 0.1);
    EXPECT_TRUE(h) << c.name << " went early";
    Seconds(0.2);
    EXPECT_FALSE(h) << c.name << " stayed";
  }
}

TEST_F(EffectsTest, AnExplosionLightFadesAsItsTimeRunsOut) {
  SceneObject& o = Make("Flash");
  auto& light = o.AddComponent<render::PointLight>();
  light.intensity = 8;
  o.AddComponent<explosion_light>().lifeTime = 1;
  Seconds(0.5);
  const float half = light.intensity;
  EXPECT_LT(half, 8.0f);
  // Stops at 0.9 s of the 1 s lifetime, because the light is destroyed with its object and the
  // reference would then dangle.
  Seconds(0.4);
  EXPECT_LT(light.intensity, half);
  EXPECT_GE(light.intensity, 0.0f);
}

TEST_F(EffectsTest, ABreakablePropTakesFourHitsAndTheFifthBreaksIt) {
  // Lives among the templates, not in the scene, so the path lookup finds nothing until a copy is
  // spawned.
  SceneObject& broken = engine.Templates().CreateObject("Broken Crate");
  SceneObject& crate = Make("Crate");
  crate.GetTransform().SetPosition({3, 0, 4});
  auto& d = crate.AddComponent<DestroyableObjScript>();
  d.explodedObj.root = &broken;
  // Send reaches the method by its name, so renaming AddInCount would break this path even where
  // direct calls still compile.
  for (int hit = 1; hit <= 4; ++hit) crate.Send("AddInCount");
  EXPECT_TRUE(crate.ActiveSelf());
  EXPECT_EQ(engine.FindPath("Broken Crate"), nullptr);
  crate.Send("AddInCount");
  EXPECT_FALSE(crate.ActiveSelf());
  SceneObject* copy = engine.FindPath("Broken Crate");
  ASSERT_NE(copy, nullptr);
  // An off-origin position shows that the copy takes the crate's place rather than its template's.
  EXPECT_EQ(copy->GetTransform().Position(), Vec3(3, 0, 4));
  // Called directly on the component, whose object is hidden but not destroyed, so the reference
  // is still valid.
  d.AddInCount();
  d.AddInCount();
  int copies = 0;
  // Counts scene roots by name, since a path lookup returns a single object and could not reveal a
  // second copy.
  for (const auto& root : ActiveScene().Roots()) copies += root->Name() == "Broken Crate";
  EXPECT_EQ(copies, 1) << "later hits on the hidden prop do nothing";
}

TEST_F(EffectsTest, TheStarRevealCompletesWhileTheGameIsPaused) {
  SceneObject& s1 = Make("Star1");
  SceneObject& s2 = Make("Star2");
  SceneObject& s3 = Make("Star3");
  SceneObject& glow = Make("Glow");
  for (SceneObject* o : {&s1, &s2, &s3, &glow}) o->SetActive(false);
  // With a scale of zero, scaled time stands still, so the reveal can finish only if it waits on
  // unscaled time.
  engine.GetTime().SetTimeScale(0);
  auto& stars = Make("Stars").AddComponent<activatestars>();
  // The component is already on an active object here; its references are filled in before the
  // first frame is stepped.
  stars.star1 = &s1;
  stars.star2 = &s2;
  stars.star3 = &s3;
  stars.glow = &glow;
  Seconds(0.5);
  EXPECT_TRUE(glow.ActiveSelf());
  EXPECT_FALSE(s1.ActiveSelf());
  // Samples fall at 0.5, 1.05 and 1.65 s in total: glow alone, then the first star, then the other
  // two.
  Seconds(0.55);
  EXPECT_TRUE(s1.ActiveSelf());
  EXPECT_FALSE(s2.ActiveSelf());
  Seconds(0.6);
  EXPECT_TRUE(s2.ActiveSelf());
  EXPECT_TRUE(s3.ActiveSelf());
}

TEST_F(EffectsTest, APulseSwitchesBetweenItsTwoSizes) {
  SceneObject& o = Make("Pulse");
  o.AddComponent<scalingScript>().speed = 0.5f;
  // Samples fall at 0.05, 0.15, 0.65 and 1.15 s. The first switch comes before 0.15 s, and later
  // samples are one 0.5 s interval apart, so each must find the other size.
  Seconds(0.05);
  EXPECT_EQ(o.GetTransform().LocalScale(), Vec3(1));
  Seconds(0.1);
  EXPECT_EQ(o.GetTransform().LocalScale(), Vec3(scalingScript::kLarge));
  Seconds(0.5);
  EXPECT_EQ(o.GetTransform().LocalScale(), Vec3(1));
  Seconds(0.5);
  EXPECT_EQ(o.GetTransform().LocalScale(), Vec3(scalingScript::kLarge));
}

TEST_F(EffectsTest, AnIdleSpinTurnsAboutHalfADegreeAFrameAndAFastSpinEasesBack) {
  SceneObject& model = Make("Model");
  auto& spin = model.AddComponent<SpinLogic>();
  Frames(100);
  // 100 frames at 0.55 degrees make 55; turning about the down axis makes the yaw negative, which
  // reads as 305.
  EXPECT_NEAR(model.GetTransform().LocalEulerAngles().y, 360 - 55, 0.01) << "about its down axis";
  // Simulates a fast flick; within 100 frames the value must settle back to the idle 0.5.
  spin.f_difX = 2;
  Frames(100);
  EXPECT_NEAR(spin.f_difX, 0.5f, 1e-4);
}

TEST_F(EffectsTest, ABillboardFacesTheCamera) {
  SceneObject& cam = Make("Camera");
  cam.SetTag("MainCamera");
  cam.AddComponent<render::Camera>();
  cam.GetTransform().SetPosition({0, 0, -10});
  SceneObject& sign = Make("Sign");
  // Starts 40 degrees off, where forward z is about 0.77, so neither expected value of -1 or 1
  // holds unless the component turns the sign.
  sign.GetTransform().SetEulerAngles({0, 40, 0});
  auto& face = sign.AddComponent<FaceCamera_Late>();
  Frames();
  const Vec3 forward = sign.GetTransform().Forward();
  // The camera lies at z = -10 from a sign at the origin, so facing it means a forward z of -1;
  // reversing the face gives 1.
  EXPECT_NEAR(forward.z, -1, 1e-4) << "its front turned to the camera";
  face.reverseFace = true;
  Frames();
  EXPECT_NEAR(sign.GetTransform().Forward().z, 1, 1e-4);
}

TEST_F(EffectsTest, ATrailLastsOneSecondAndOnlyWhileItsGunIsOut) {
  SceneObject& trail = engine.Templates().CreateObject("Trail");
  SceneObject& gun = Make("Gun");
  SceneObject& muzzle = Make("Muzzle", &gun);
  auto& t = muzzle.AddComponent<trailScript>();
  t.trail.root = &trail;
  // Adding the component must be enough to publish it as the shared instance, before any frame
  // runs.
  EXPECT_EQ(trailScript::instance.Get(), &t);
  SceneObject& hit = Make("Hit");
  t.Shoot(&hit);
  ASSERT_EQ(hit.Children().size(), 1u);
  // A handle to the spawned copy, because the trail removes it from the hit object after its
  // second is up.
  ObjectHandle copy = hit.Children()[0].get();
  Seconds(1.1);
  EXPECT_FALSE(copy);
  // Hides the muzzle's parent, not the muzzle itself, so Shoot must respect the state inherited
  // from the hierarchy.
  gun.SetActive(false);
  t.Shoot(&hit);
  Frames();
  EXPECT_TRUE(hit.Children().empty());
}

// Two enumerations of one name in one program would share one table of value names.
TEST(EffectsEnums, TheFacingAxisAndTheCapsuleAxisKeepValueNamesOfTheirOwn) {
  // Returns an empty list when the component, field or enumeration is missing, so a lookup failure
  // shows as a mismatch instead of a null dereference.
  const auto names = [](std::string_view component, std::string_view field) {
    std::vector<std::string> out;
    const TypeInfo* type = ComponentRegistry::Global().Find(component);
    if (!type || !type->FindField(field) || !type->FindField(field)->type->enumInfo) return out;
    for (const auto& [name, number] : type->FindField(field)->type->enumInfo->values) out.push_back(name);
    return out;
  };
  // The comparison includes order, so reordering the registered names fails as well as mixing the
  // two sets.
  EXPECT_EQ(names("FaceCamera_Late", "axis"), (std::vector<std::string>{"up", "down", "left", "right", "forward", "back"}));
  EXPECT_EQ(names("CapsuleCollider", "direction"), (std::vector<std::string>{"X", "Y", "Z"}));
}

}  // namespace
}  // namespace trifront::testing

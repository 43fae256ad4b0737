// The grenade's small companions: both clean-ups remove their object 3.5 s after it starts,
// the throw sound reaches the mission's sound handler by its tag, and an explosive object
// blows up once, however it is damaged.

#include "game/audio/GamePlaySoundHandler.h"
#include "game/weapons/GrenadeDestroyer.h"
#include "game/weapons/GrenadeDestroyer_.h"
#include "game/weapons/GrenadeSoundHandler.h"
#include "game/weapons/explode.h"
#include "game/weapons/ArmsFixture.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Log.h"

namespace trifront::testing {
namespace {

// Counts the barrels the barrel-game controller hears of.
class BarrelCounter : public Component {
  TRIFRONT_COMPONENT(BarrelCounter)
 public:
  int destroyed = 0;
  void BarrelDestroyed() { ++destroyed; }
};
// The controller is reached by the operation's name, as explode cannot know a type private to this
// test. The string has to stay equal to the name that is called, or the count stays 0.
TRIFRONT_REGISTER(BarrelCounter, Component) { type.Operation("BarrelDestroyed", &BarrelCounter::BarrelDestroyed); }

class GrenadeLeftoversTest : public ArmsTest {};

TEST_F(GrenadeLeftoversTest, BothCleanUpsRemoveTheirObjectThreeAndAHalfSecondsAfterItStarts) {
  SceneObject& first = Make("Smoke");
  first.AddComponent<GrenadeDestroyer>();
  SceneObject& second = Make("Shrapnel");
  // A timer of 1 would remove the second object long before 3.4 s if it were read, so the check
  // after the first run already covers it.
  second.AddComponent<GrenadeDestroyer_>().destroyTimer = 1;
  // Handles turn false once their object is gone. The references above would dangle after the
  // removal and must not be used then.
  const ObjectHandle a(&first), b(&second);
  // The two runs bracket the limit: 3.4 s is just short of 3.5 s, and 3.4 + 0.2 = 3.6 s is just
  // past it.
  Run(3.4);
  EXPECT_TRUE(a && b);
  Run(0.2);
  EXPECT_FALSE(a) << "3.5 s";
  EXPECT_FALSE(b) << "3.5 s: destroyTimer is not read";
}

TEST_F(GrenadeLeftoversTest, TheThrowSoundPlaysOnTheTaggedSoundHandler) {
  engine.AddSystem(std::make_unique<AudioSystem>(engine, true));
  SceneObject& sound = Make("Sound");
  sound.SetTag("GP_SoundManager");
  auto& source = sound.AddComponent<AudioSource>();
  // With no sound of its own at start, the one voice counted below can only come from the throw.
  source.playOnAwake = false;
  sound.AddComponent<GamePlaySoundHandler>().throwSoundEffect = {"grenade_throw"};
  auto& trigger = Make("Hand").AddComponent<GrenadeSoundHandler>();
  trigger.ThrowGrenadeEffect();
  Frames(1);
  EXPECT_EQ(source.VoiceCount(), 1);
  // Without the tag the handler can no longer be found. A trigger that kept the handler from its
  // first call would play again and log nothing.
  sound.SetTag("Untagged");
  LogCapture log;
  trigger.ThrowGrenadeEffect();
  EXPECT_TRUE(log.ContainsError("GP_SoundManager"));
}

TEST_F(GrenadeLeftoversTest, AnExplosiveObjectBlowsUpOnceLeavingItsEffect) {
  SceneObject& controller = Make("Barrels");
  controller.SetTag(explode::kControllerTag);
  auto& counter = controller.AddComponent<BarrelCounter>();
  SceneObject& effect = engine.Templates().CreateObject("Blast");
  SceneObject& barrel = Make("Barrel");
  // The barrel stays inactive until its health and effect are set, so nothing in it starts with
  // half its fields.
  barrel.SetActive(false);
  barrel.GetTransform().SetPosition({3, 0, 5});
  SceneObject& top = Make("Top", &barrel);
  // One unit above a barrel at (3, 0, 5) gives the world position (3, 1, 5), where the blast is
  // expected. A blast left at the barrel's own origin would fail that check.
  top.GetTransform().SetLocalPosition({0, 1, 0});
  auto& e = barrel.AddComponent<explode>();
  e.health = 50;
  e.explosionEffect.root = ObjectHandle(&effect);
  e.explosionEffectLocation = &top;
  barrel.SetActive(true);
  const ObjectHandle kept(&barrel);
  // 50 - 30 leaves 20. The shot of 25 then takes it to -5, and the further 40 lands on a barrel
  // that is already spent but not yet removed.
  e.TakeDamage(30);
  Frames(1);
  EXPECT_TRUE(kept) << "20 health left";
  fps::Hit hit;
  hit.amount = 25;
  barrel.Send(hit);  // a shot: below 0 now
  e.TakeDamage(40);  // and again in the same frame
  Frames(1);
  EXPECT_FALSE(kept);
  EXPECT_EQ(counter.destroyed, 1);
  SceneObject* blast = ActiveScene().Find("Blast");
  ASSERT_NE(blast, nullptr);
  EXPECT_EQ(blast->GetTransform().Position(), Vec3(3, 1, 5));
  // More frames run so that a second, delayed report to the controller would still be counted.
  Frames(3);
  EXPECT_EQ(counter.destroyed, 1);
}

}  // namespace
}  // namespace trifront::testing

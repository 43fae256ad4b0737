// Reloads in the content's mission rig: the weapons that carry the game's reload noises play
// them, one per phase, and the framework's own phase sounds stay silent, so nothing doubles.

#include "game/campaign/MissionRigScene.h"
#include "game/weapons/GatlingReloadingEffect.h"
#include "game/weapons/GreanadeLauncherReloadEffect.h"
#include "game/weapons/MachineGunReloadingEffect.h"
#include "platform/audio/AudioSource.h"
#include "platform/fps/PlayerEventHandler.h"
#include "platform/fps/Weapon.h"
#include "platform/fps/WeaponHandler.h"

#include <algorithm>
#include <utility>

namespace trifront::testing {
namespace {

class MissionRigReloadTest : public MissionRigScene {
 protected:
  fps::WeaponHandler& Weapons() { return *At("Player")->GetComponentInChildren<fps::WeaponHandler>(true); }

  // The one-shots that start on each of two sources while `seconds` of frames run.
  std::pair<int, int> OneShotsStarted(const AudioSource& a, const AudioSource& b, double seconds) {
    int startedA = 0, startedB = 0;
    int lastA = a.VoiceCount(), lastB = b.VoiceCount();
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      Frames();
      startedA += std::max(a.VoiceCount() - lastA, 0);
      startedB += std::max(b.VoiceCount() - lastB, 0);
      lastA = a.VoiceCount();
      lastB = b.VoiceCount();
    }
    return {startedA, startedB};
  }
};

TEST_F(MissionRigReloadTest, AReloadPlaysEachPhaseOfTheGameReloadSoundsOnceAndNoStandIn) {
  struct Case {
    const char* weapon;
    const char* effect;
  };
  const Case cases[] = {{"9HeavyMachineGun", "MachineGunReloadingEffect"},
                        {"11GrenadeLauncherGun123", "GreanadeLauncherReloadEffect"},
                        {"7GatlingGun", "GatlingReloadingEffect"}};
  Start();
  AudioSource& weaponSource = *At("Player/Eyes/Weapons")->GetComponent<AudioSource>();
  ASSERT_EQ(engine.FindWithTag(ReloadSoundEffect::kSourceTag), At("Player/Eyes/Weapons"));
  // The reload noises are sent to a source of their own, so that what the weapon source still
  // plays during a reload is the framework's.
  SceneObject& spare = engine.ActiveScene()->CreateObject("ReloadEar");
  AudioSource& ear = spare.AddComponent<AudioSource>();
  ear.playOnAwake = false;

  for (const Case& c : cases) {
    SCOPED_TRACE(c.weapon);
    fps::Weapon* w = Weapons().Find(c.weapon);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(Weapons().SelectWeaponByName(c.weapon));
    ASSERT_TRUE(RealSecondsUntil([&] { return Weapons().Current() == w && w->IsDrawn(); }, 3));
    auto* effect = w->Object().GetComponent<ReloadSoundEffect>();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->Type().name, c.effect);
    EXPECT_EQ(effect->source.Get(), &weaponSource) << "found by its tag when the weapon first came out";
    effect->source = &ear;
    Seconds(1);  // the draw sound has ended

    w->roundsInMagazine = 1;
    w->reserveRounds = w->magazineSize;
    ASSERT_TRUE(At("Player")->GetComponent<fps::PlayerEventHandler>()->Reload.TryStart());
    const auto [onWeaponSource, onEar] = OneShotsStarted(weaponSource, ear, w->reloadSeconds + 1);
    EXPECT_FALSE(w->IsReloading());
    EXPECT_EQ(w->roundsInMagazine, w->magazineSize);
    EXPECT_EQ(onEar, 5) << "one clip per phase";
    EXPECT_EQ(onWeaponSource, 0) << "the framework's stand-ins would double them";
  }
}

}  // namespace
}  // namespace trifront::testing

// The reload-sound family: each phase of a reload plays its own clip once on the weapon
// audio source, and a whole reload of a weapon that carries one plays each clip once.

#include "game/GameTest.h"
#include "game/weapons/GatlingReloadingEffect.h"
#include "game/weapons/GreanadeLauncherReloadEffect.h"
#include "game/weapons/MachineGunReloadingEffect.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/fps/PlayerEventHandler.h"
#include "platform/fps/Weapon.h"
#include "platform/fps/WeaponHandler.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace trifront::testing {
namespace {

// Whether a clip has started is judged by the voice count of one AudioSource, kept in the shared
// handle. The first test calls the phase methods of three effects directly, while the second
// starts a real reload through the player's Reload activity and lets the weapon reach the phases
// in its own time. In both, the object holding the source carries the tag "WeaponSource", and the
// effects are attached and given their clips before the first frame runs.
class ReloadSoundTest : public GameTest {
 protected:
  Handle<AudioSource> source;

  ReloadSoundTest() { engine.AddSystem(std::make_unique<AudioSystem>(engine, true)); }

  SceneObject& WeaponSource() {
    SceneObject& o = Make("Weapons");
    o.SetTag("WeaponSource");
    auto& s = o.AddComponent<AudioSource>();
    s.playOnAwake = false;
    source = &s;
    return o;
  }
};

TEST_F(ReloadSoundTest, EveryPhasePlaysItsClipOnceOnTheWeaponSource) {
  WeaponSource();
  SceneObject& gun = Make("Gun");
  auto& mg = gun.AddComponent<MachineGunReloadingEffect>();
  mg.magzineUp = {"reload_open"};
  mg.bulletOut = {"reload_bullets_out"};
  mg.bulletIn = {"reload_bullets_in"};
  mg.magzineDown = {"reload_close"};
  mg.ready = {"reload_ready"};
  auto& gl = gun.AddComponent<GreanadeLauncherReloadEffect>();
  gl.open = {"reload_open"};
  gl.close = {"reload_close"};
  auto& ga = gun.AddComponent<GatlingReloadingEffect>();
  ga.lock_ = {"reload_lock"};
  Frames();
  // No line here assigns mg.source: after the first frames it already points at the AudioSource on
  // the tagged object.
  EXPECT_EQ(mg.source.Get(), source.Get());
  struct Case {
    std::function<void()> phase;
    const char* name;
  };
  const Case cases[] = {
      {[&] { mg.Up(); }, "Up"},       {[&] { mg.BulletsOut(); }, "BulletsOut"}, {[&] { mg.BulletsIn(); }, "BulletsIn"},
      {[&] { mg.down(); }, "down"},   {[&] { mg.Ready(); }, "Ready"},          {[&] { gl.Open(); }, "Open"},
      {[&] { gl.Close(); }, "Close"}, {[&] { ga.Lock(); }, "Lock"},
  };
  for (const Case& c : cases) {
    // The count is taken afresh for each phase, as voices of earlier phases may still be sounding.
    // Exactly one more is expected, so a clip started twice fails just as a silent phase does.
    const int before = source->VoiceCount();
    c.phase();
    Frames();
    EXPECT_EQ(source->VoiceCount(), before + 1) << c.name;
  }
  const int before = source->VoiceCount();
  ga.Open();  // no clip set: nothing plays
  Frames();
  // At most, not equal: an earlier voice may end during the frame and lower the count.
  EXPECT_LE(source->VoiceCount(), before);
}

TEST_F(ReloadSoundTest, AReloadOfTheGatlingPlaysEachOfItsFiveClipsOnce) {
  SceneObject& rig = Make("Player");
  rig.SetActive(false);  // every part made before any is created
  rig.AddComponent<fps::PlayerEventHandler>();
  SceneObject& rack = Make("Weapons", &rig);
  rack.SetTag("WeaponSource");
  source = &rack.AddComponent<AudioSource>();
  source->playOnAwake = false;
  auto& handler = rack.AddComponent<fps::WeaponHandler>();
  SceneObject& gun = Make("7GatlingGun", &rack);
  auto& w = gun.AddComponent<fps::Weapon>();
  w.magazineSize = 10;
  // Two rounds of ten leave room for eight, and the reserve of 50 covers them, so the reload can
  // start and must end with a full magazine.
  w.roundsInMagazine = 2;
  w.reserveRounds = 50;
  w.reloadSeconds = 4.5f;
  w.drawSound = {};
  w.reloadPhases = {"Open", "BulletsOut", "BulletsIn", "Lock", "Ready"};
  // Times pair with reloadPhases by position, from Open at 0.5 s to Ready at 4.2 s, all before the
  // reload ends at 4.5 s.
  w.reloadPhaseSeconds = {0.5f, 1.3f, 2.4f, 3.5f, 4.2f};
  auto& effect = gun.AddComponent<GatlingReloadingEffect>();
  effect.open = {"reload_open"};
  effect.bulletOut = {"reload_bullets_out"};
  effect.bulletIn = {"reload_bullets_in"};
  effect.lock_ = {"reload_lock"};
  effect.ready = {"reload_ready"};
  gun.SetActive(false);
  rig.SetActive(true);
  Frames();
  ASSERT_TRUE(handler.SelectWeaponByName("7GatlingGun"));
  FramesUntil([&] { return w.IsDrawn(); });
  Frames(60);
  ASSERT_TRUE(rig.GetComponent<fps::PlayerEventHandler>()->Reload.TryStart());
  int started = 0;
  int last = source->VoiceCount();
  for (int frame = 0; frame < 6 * 60; ++frame) {
    Frames();
    const int now = source->VoiceCount();
    // Only rises are added up, because a finished voice lowers the count again: 0, 1, 0, 1 means
    // two starts, though the last count is 1.
    if (now > last) started += now - last;
    last = now;
  }
  EXPECT_FALSE(w.IsReloading());
  EXPECT_EQ(w.roundsInMagazine, 10);
  EXPECT_EQ(started, 5);
}

}  // namespace
}  // namespace trifront::testing

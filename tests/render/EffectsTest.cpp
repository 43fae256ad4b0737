// Particles and decals on the CPU: pools, emitters, presets, and what each camera is given.

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/DecalPool.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/ParticlePool.h"
#include "platform/render/RenderSystem.h"
#include "render/HeadlessRender.h"

#include <gtest/gtest.h>

namespace trifront::render::testing {
namespace {

// Equal ends pin the lifetime to one value and zero speed keeps the particles where they are born
// unless gravity moves them, so the tests can work out counts and positions by hand.
ParticleSettings Quick(float lifetime) {
  ParticleSettings s;
  s.lifetime = {lifetime, lifetime};
  s.speed = {0, 0};
  return s;
}

TEST(ParticlePool, BirthsAreBoundedByTheCapacityAndScaledByTheBudget) {
  ParticlePool pool;
  EXPECT_EQ(pool.Emit(Quick(1), {0, 0, 0}, {0, 1, 0}, 100), 100);
  // Emit returns how many were really born: with 100 alive, a request for the full capacity gets
  // the room that is left, and the next request gets 0.
  EXPECT_EQ(pool.Emit(Quick(1), {0, 0, 0}, {0, 1, 0}, ParticlePool::kCapacity), ParticlePool::kCapacity - 100);
  EXPECT_EQ(pool.Emit(Quick(1), {0, 0, 0}, {0, 1, 0}, 5), 0);
  EXPECT_EQ(pool.Live().size(), static_cast<size_t>(ParticlePool::kCapacity));

  pool.Clear();
  pool.SetBudget(0.25f);
  int born = 0;
  // One particle at a time still comes through a quarter of the time.
  for (int i = 0; i < 40; ++i) born += pool.Emit(Quick(1), {0, 0, 0}, {0, 1, 0}, 1);
  // 40 requests at a budget of 0.25 give 40 * 0.25 = 10. Rounding each request by itself would
  // give 0 or 40, so the fraction has to carry over from one call to the next.
  EXPECT_EQ(born, 10);
  // A budget above 1 is cut back to 1.
  pool.SetBudget(7);
  EXPECT_EQ(pool.Budget(), 1);
}

TEST(ParticlePool, ParticlesFallWithGravityAndDieAtTheEndOfTheirLife) {
  ParticlePool pool;
  ParticleSettings falling = Quick(0.5f);
  falling.gravity = 10;
  pool.Emit(falling, {0, 5, 0}, {0, 1, 0}, 3);
  pool.Emit(Quick(2), {0, 5, 0}, {0, 1, 0}, 2);
  // After 0.4 s the falling three have dropped about 10 * 0.4 * 0.4 / 2 = 0.8, to near y = 4.2,
  // which is under the 4.5 line while their 0.5 s life still runs.
  for (int i = 0; i < 20; ++i) pool.Step(0.02f);  // 0.4 s
  ASSERT_EQ(pool.Live().size(), 5u);
  int lower = 0;
  for (const Particle& p : pool.Live()) lower += p.position.y < 4.5f;
  EXPECT_EQ(lower, 3);
  // 0.6 s is past the 0.5 s life of the falling three but not the 2 s life of the other two.
  for (int i = 0; i < 10; ++i) pool.Step(0.02f);  // 0.6 s
  EXPECT_EQ(pool.Live().size(), 2u);
  pool.Step(0);  // nothing ages without time
  pool.Step(-1);
  EXPECT_EQ(pool.Live().size(), 2u);
}

TEST(ParticlePool, EveryPresetHasParticlesThatFlyOffRoundTheDirection) {
  for (auto preset : {ParticlePreset::MuzzleFlash, ParticlePreset::ImpactSparks, ParticlePreset::ImpactDust,
                      ParticlePreset::ImpactDirt, ParticlePreset::ImpactWood, ParticlePreset::ImpactBlood,
                      ParticlePreset::ImpactGlass, ParticlePreset::Explosion, ParticlePreset::WaterSplash}) {
    // A new pool for each preset keeps the mean below free of particles from the one before.
    ParticlePool pool;
    pool.Play(preset, {0, 0, 0}, {1, 0, 0});
    ASSERT_FALSE(pool.Live().empty()) << static_cast<int>(preset);
    // Single particles may stray from the direction, so the test takes the sum of their velocities
    // and asks that it lean towards +X.
    Vec3 mean{0, 0, 0};
    for (const Particle& p : pool.Live()) mean += p.velocity;
    EXPECT_GT(mean.x, 0) << static_cast<int>(preset);
  }
  ParticlePool pool;
  pool.Play(ParticlePreset::Custom, {0, 0, 0}, {0, 1, 0});
  pool.Play(ParticlePreset::Smoke, {0, 0, 0}, {0, 1, 0});  // a column: emitted by rate, no burst
  EXPECT_TRUE(pool.Live().empty());
}

TEST(ParticlePresets, EverySurfaceHasItsImpact) {
  EXPECT_EQ(ParticlePresets::ImpactFor(Surface::Metal), ParticlePreset::ImpactSparks);
  EXPECT_EQ(ParticlePresets::ImpactFor(Surface::Concrete), ParticlePreset::ImpactDust);
  EXPECT_EQ(ParticlePresets::ImpactFor(Surface::Dirt), ParticlePreset::ImpactDirt);
  EXPECT_EQ(ParticlePresets::ImpactFor(Surface::Wood), ParticlePreset::ImpactWood);
  EXPECT_EQ(ParticlePresets::ImpactFor(Surface::Water), ParticlePreset::WaterSplash);
  EXPECT_EQ(ParticlePresets::ImpactFor(Surface::Flesh), ParticlePreset::ImpactBlood);
  EXPECT_EQ(ParticlePresets::ImpactFor(Surface::Glass), ParticlePreset::ImpactGlass);
  // Materials name their surface; an unknown name is concrete.
  const MaterialLibrary& materials = MaterialLibrary::Global();
  EXPECT_EQ(materials.SurfaceOf("Metal"), Surface::Metal);
  EXPECT_EQ(materials.SurfaceOf("Water"), Surface::Water);
  EXPECT_EQ(materials.SurfaceOf("Grass"), Surface::Dirt);
  EXPECT_EQ(materials.SurfaceOf("Brick"), Surface::Concrete);
  EXPECT_EQ(materials.SurfaceOf("NoSuchMaterial"), Surface::Concrete);
}

TEST(DecalPool, TheOldestMakesWayAtTheLimitAndDecalsFadeOut) {
  DecalPool pool;
  pool.SetLimit(3);
  for (int i = 0; i < 3; ++i) {
    // The normal has length 2 on purpose: it must be stored with length 1. The step after each
    // placement gives the decals different ages, which makes the one at x = 0 the oldest.
    pool.Place(DecalKind::BulletHole, {static_cast<float>(i), 0, 0}, {0, 0, -2});
    pool.Step(1);
  }
  // The fourth decal exceeds the limit of 3 and takes the place of the oldest. It gives neither a
  // size nor a usable normal, so the checks below see the scorch's default size and the upward
  // fallback.
  pool.Place(DecalKind::Scorch, {9, 0, 0}, {0, 0, 0});
  ASSERT_EQ(pool.Live().size(), 3u);
  bool firstGone = true, scorch = false;
  for (const Decal& d : pool.Live()) {
    if (d.position.x == 0) firstGone = false;
    if (d.kind == DecalKind::Scorch) {
      scorch = true;
      EXPECT_FLOAT_EQ(d.size, 2.5f);
      EXPECT_EQ(d.normal, Vec3(0, 1, 0));  // no normal faces up
    } else {
      EXPECT_EQ(d.normal, Vec3(0, 0, -1));
      EXPECT_NEAR(glm::dot(d.tangent, d.normal), 0, 1e-5f);
    }
  }
  EXPECT_TRUE(firstGone);
  EXPECT_TRUE(scorch);

  DecalPool fading;
  fading.Place(DecalKind::BulletHole, {0, 0, 0}, {0, 1, 0}, 0.2f, 10);
  // The three steps bring the decal to 5, 8.5 and 10.5 s of its 10 s life: fully opaque, half
  // faded with 1.5 s left, and removed.
  fading.Step(5);
  EXPECT_FLOAT_EQ(DecalPool::Opacity(fading.Live()[0]), 1);
  fading.Step(3.5f);
  EXPECT_NEAR(DecalPool::Opacity(fading.Live()[0]), 0.5f, 1e-4f);
  fading.Step(2);
  EXPECT_TRUE(fading.Live().empty());
}

TEST(DecalPool, ALowerLimitDropsTheOldestAndZeroPlacesNone) {
  DecalPool pool;
  for (int i = 0; i < 10; ++i) {
    pool.Place(DecalKind::Blood, {static_cast<float>(i), 0, 0}, {0, 1, 0});
    pool.Step(0.1f);
  }
  // Lowering the limit trims the live decals at once, without waiting for a step or a placement:
  // of x = 0 to 9 the four youngest, 6 to 9, stay.
  pool.SetLimit(4);
  ASSERT_EQ(pool.Live().size(), 4u);
  for (const Decal& d : pool.Live()) EXPECT_GE(d.position.x, 6);
  pool.SetLimit(0);
  pool.Place(DecalKind::Blood, {0, 0, 0}, {0, 1, 0});
  EXPECT_TRUE(pool.Live().empty());
  // A limit above the pool's capacity is cut back to the capacity.
  pool.SetLimit(100000);
  EXPECT_EQ(pool.Limit(), DecalPool::kCapacity);
}

class HeadlessEffects : public HeadlessRender {
 protected:
  ParticleEmitter& AddEmitter(Vec3 at, int layer = 0) {
    SceneObject& o = engine.CreateObject("Emitter");
    o.SetLayer(layer);
    o.GetTransform().SetPosition(at);
    return o.AddComponent<ParticleEmitter>();
  }
  // Hides the base's AddCamera, which therefore has to be named in full. The view runs from z = -8
  // towards +Z, so whatever lies well below z = -8 is behind the camera.
  Camera& AddCamera() { return HeadlessRender::AddCamera({0, 1, -8}, {0, 1, 0}); }
  size_t Live() const { return render->Particles().Live().size(); }
};

TEST_F(HeadlessEffects, AnEmitterBurstsThenEmitsAtItsRateUntilItsDurationEnds) {
  ParticleEmitter& e = AddEmitter({0, 0, 0});
  e.playOnEnable = false;
  e.loop = false;
  e.duration = 1;
  e.burst = 5;
  e.rate = 20;
  e.lifetime = {10, 10};
  e.Play();
  // No frame has run yet, so the burst has to come from Play itself.
  EXPECT_EQ(Live(), 5u);
  // Half a second at 20 a second adds 10 to the burst of 5. The next 60 frames reach 1.5 s, but
  // emission ends at 1 s, giving 5 + 20 = 25. The 10 s lifetime keeps deaths out of these counts.
  engine.StepFrames(30, 1.0 / 60);
  EXPECT_NEAR(static_cast<double>(Live()), 15, 1);
  engine.StepFrames(60, 1.0 / 60);
  EXPECT_NEAR(static_cast<double>(Live()), 25, 1);
  EXPECT_FALSE(e.IsPlaying());
  // Emit works by hand even after the emitter has stopped playing.
  e.Emit(3);
  EXPECT_NEAR(static_cast<double>(Live()), 28, 1);
}

TEST_F(HeadlessEffects, ALoopingEmitterBurstsAgainEachRound) {
  // loop is left at its default, and the test needs that default to be on.
  ParticleEmitter& e = AddEmitter({0, 0, 0});
  e.playOnEnable = false;
  e.duration = 0.5f;
  e.burst = 4;
  e.rate = 0;
  e.lifetime = {10, 10};
  e.Play();
  engine.StepFrames(63, 1.0 / 60);  // just over a second: rounds at 0, 0.5 and 1 s
  EXPECT_EQ(Live(), 12u);
  // Without the stop, a further second would bring rounds at 1.5 and 2 s. The count stays at 12
  // because the particles live for 10 s.
  e.Stop();
  engine.StepFrames(60, 1.0 / 60);
  EXPECT_EQ(Live(), 12u);
}

TEST_F(HeadlessEffects, ParticlesStandStillWhileTheGameIsPaused) {
  ParticleEmitter& e = AddEmitter({0, 0, 0});
  e.preset = ParticlePreset::Explosion;
  e.loop = false;
  e.Play();
  // Frames go on at scale 0, but no game time passes, so the particles may neither age nor move.
  // Back at scale 1, 240 frames give 4 s for the explosion to die out.
  engine.GetTime().SetTimeScale(0);
  const size_t live = Live();
  const Vec3 at = render->Particles().Live().front().position;
  engine.StepFrames(120, 1.0 / 60);
  EXPECT_EQ(Live(), live);
  EXPECT_EQ(render->Particles().Live().front().position, at);
  engine.GetTime().SetTimeScale(1);
  engine.StepFrames(240, 1.0 / 60);
  EXPECT_EQ(Live(), 0u);  // every part of the explosion has died out
}

TEST_F(HeadlessEffects, EachCameraIsGivenTheParticlesAndDecalsInItsView) {
  AddCamera();
  render->Particles().Play(ParticlePreset::ImpactSparks, {0, 1, 0}, {0, 1, 0});
  render->Particles().Play(ParticlePreset::ImpactDust, {0, 1, 0}, {0, 1, 0});
  render->Particles().Play(ParticlePreset::ImpactDust, {0, 1, -30}, {0, 1, 0});  // behind the camera
  render->Decals().Place(DecalKind::BulletHole, {0, 0, 0}, {0, 1, 0});
  render->Decals().Place(DecalKind::Scorch, {0, 0, -40}, {0, 1, 0});
  engine.Step(1.0 / 60);
  const FrameStats& s = render->LastFrameStats();
  // Takes the bursts of one dust effect, parts 0 and 1, off the total to allow for the play at z =
  // -30. This counts on no particle dying within the single step.
  const size_t inView = render->Particles().Live().size() - ParticlePresets::Get(ParticlePreset::ImpactDust).parts[0].burst -
                        ParticlePresets::Get(ParticlePreset::ImpactDust).parts[1].burst;
  EXPECT_NEAR(static_cast<double>(s.particles), static_cast<double>(inView), 3);
  // The scorch at z = -40 is behind the camera, so one of the two decals is counted.
  EXPECT_EQ(s.decals, 1);
  EXPECT_EQ(s.drawCalls, 3);  // blended particles, additive sparks, decals: nothing else to draw
}

TEST_F(HeadlessEffects, TheWeaponLayerIsDrawnInItsOwnPassAfterTheView) {
  Camera& camera = AddCamera();
  camera.weaponLayer = 9;
  SceneObject& gun = engine.CreateObject("Gun");
  gun.SetLayer(9);
  gun.GetTransform().SetPosition({0.2f, 0.8f, -7.5f});
  gun.AddComponent<MeshRenderer>().mesh.name = "Box";
  SceneObject& wall = engine.CreateObject("Wall");
  wall.GetTransform().SetPosition({0, 1, -7.6f});
  wall.AddComponent<MeshRenderer>();
  // The flash goes on the gun's layer, 9, like the gun itself.
  ParticleEmitter& flash = AddEmitter({0.2f, 0.8f, -7.3f}, 9);
  flash.preset = ParticlePreset::MuzzleFlash;
  flash.Play();
  engine.Step(1.0 / 60);
  const FrameStats& s = render->LastFrameStats();
  EXPECT_EQ(s.cameras, 2);  // the view and its weapon pass
  EXPECT_EQ(s.objectsDrawn, 2);  // each once
  EXPECT_EQ(s.batches, 2);
  EXPECT_GT(s.particles, 0);

  LogCapture log;
  camera.weaponLayer = 40;
  // Switching the camera off and on makes it check the changed layer. The refused value is named
  // in a single log line, and the next frame counts 1 camera because the weapon pass is gone.
  camera.SetEnabled(false);
  camera.SetEnabled(true);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].text.find("weaponLayer 40"), std::string::npos) << log.Lines()[0].text;
  engine.Step(1.0 / 60);
  EXPECT_EQ(render->LastFrameStats().cameras, 1);
}

}  // namespace
}  // namespace trifront::render::testing

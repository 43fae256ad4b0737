// Particles, decals and the first-person weapon as they show on screen.

#include "platform/render/DecalPool.h"
#include "platform/render/ParticlePool.h"
#include "render/WindowedRender.h"

#include <gtest/gtest.h>

namespace trifront::render::testing {
namespace {

using Rgba = std::array<int, 4>;

bool Bright(const Rgba& p) { return p[0] > 200 && p[1] > 90; }
bool Red(const Rgba& p) { return p[0] > 90 && p[1] < 40 && p[2] < 40; }

using EffectPixels = WindowedRender;

TEST_F(EffectPixels, ABurstOfParticlesShows) {
  AddCamera({0, 1, -6}, {0, 1, 0}).clearColor = {0.05f, 0.05f, 0.1f, 1};
  Frame();
  ASSERT_EQ(CountPixels(Bright), 0);
  render->Particles().Play(ParticlePreset::Explosion, {0, 1, 0}, {0, 1, 0});
  Frame();
  Keep("burst");
  EXPECT_GT(CountPixels(Bright), kWidth * kHeight / 100) << "the fireball does not show";
  // Gone once the effect has burnt out.
  for (int i = 0; i < 300; ++i) engine.Step(1.0 / 60);
  Frame();
  EXPECT_EQ(CountPixels(Bright), 0);
}

TEST_F(EffectPixels, ABulletHoleDarkensTheWallWhereItIs) {
  Camera& camera = AddCamera({0, 1, -3}, {0, 1, 0});
  engine.CreateObject("Sun").AddComponent<DirectionalLight>().GetTransform().SetEulerAngles({30, 20, 0});
  AddRenderer("Box", "White", {0, 1, 0.5f}, {6, 4, 1});
  Frame();
  const Vec3 at = camera.WorldToScreenPoint({0, 1, 0}, render->ScreenSize());
  const Rgba before = PixelAt(at);
  render->Decals().Place(DecalKind::BulletHole, {0, 1, 0}, {0, 0, -1}, 0.3f);
  Frame();
  Keep("bullet-hole");
  const Rgba after = PixelAt(at);
  EXPECT_LT(after[0], before[0] / 2) << before[0] << " -> " << after[0];
}

// A gun held close to the eye, pushed through a wall just in front of the camera.
class WeaponPixels : public WindowedRender {
 protected:
  static constexpr int kWeaponLayer = 9;
  void Build() {
    camera = &AddCamera({0, 1.5f, 0}, {0, 1.5f, 1});
    camera->weaponLayer = kWeaponLayer;
    engine.CreateObject("Sun").AddComponent<DirectionalLight>().GetTransform().SetEulerAngles({30, 20, 0});
    AddRenderer("Box", "Grey", {0, 1.5f, 0.7f}, {10, 10, 0.2f});  // the wall, 0.6 m ahead
    MeshRenderer& gun = AddRenderer("Box", "Red", {0.18f, 1.36f, 0.5f}, {0.08f, 0.08f, 0.8f});
    gun.Object().SetLayer(kWeaponLayer);
  }
  // Where a point of the gun lands on screen, seen through the weapon's own projection.
  Vec2 WeaponPoint(Vec3 world) {
    const Vec2 screen = render->ScreenSize();
    const Vec4 clip = camera->WeaponProjection(screen.x / screen.y) * camera->View() * Vec4(world, 1);
    return {(clip.x / clip.w * 0.5f + 0.5f) * screen.x, (0.5f - clip.y / clip.w * 0.5f) * screen.y};
  }
  Camera* camera = nullptr;
};

TEST_F(WeaponPixels, TheWeaponStaysWholeInFrontOfAWallAndKeepsItsShapeWhenTheViewZooms) {
  Build();
  Frame();
  Keep("weapon");
  const Vec2 muzzle = WeaponPoint({0.18f, 1.36f, 0.85f});  // beyond the wall's face
  const Vec2 grip = WeaponPoint({0.18f, 1.36f, 0.4f});
  EXPECT_TRUE(Red(PixelAt(muzzle))) << "the muzzle sank into the wall";
  EXPECT_TRUE(Red(PixelAt(grip)));
  const int gunPixels = CountPixels(Red);
  camera->fieldOfView = 15;  // a sniper's zoom
  Frame();
  Keep("weapon-zoomed");
  EXPECT_TRUE(Red(PixelAt(muzzle)));
  EXPECT_TRUE(Red(PixelAt(grip)));
  EXPECT_NEAR(CountPixels(Red), gunPixels, gunPixels / 50);
}

TEST_F(WeaponPixels, WithoutAWeaponLayerTheWallHidesTheMuzzle) {
  Build();
  camera->weaponLayer = -1;
  Frame();
  const Vec3 muzzle = camera->WorldToScreenPoint({0.18f, 1.36f, 0.85f}, render->ScreenSize());
  EXPECT_FALSE(Red(PixelAt(muzzle)));
}

}  // namespace
}  // namespace trifront::render::testing

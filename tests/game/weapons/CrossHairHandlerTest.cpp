// The 3D crosshair over a player rig: it rides below the player's camera, and its look
// follows the weapon in hand; a weapon without a look of its own keeps the last.

#include "game/weapons/CrossHairHandler.h"
#include "game/weapons/ArmsFixture.h"
#include "platform/engine/Log.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextureGenerator.h"

namespace trifront::testing {
namespace {

class CrossHairHandlerTest : public ArmsTest {
 protected:
  CrossHairHandler* handler = nullptr;
  render::MeshRenderer* mark = nullptr;

  // Runs after the base constructor, so hudRoot exists and is still inactive. The handler can
  // therefore be filled in before it starts.
  CrossHairHandlerTest() {
    SceneObject& root = Make("Crosshair3D", hudRoot);
    root.GetTransform().SetPosition({0, 0, 4});
    handler = &root.AddComponent<CrossHairHandler>();
    SceneObject& markObject = Make("Mark", &root);
    mark = &markObject.AddComponent<render::MeshRenderer>();
    mark->SetMesh("Quad");
    handler->crossHair = &markObject;
    // Indexed by weapon number, 0 to 5: the rifle's 4 picks CrosshairCross and the sniper's 5
    // picks CrosshairRing.
    handler->idleCrossHair = {{"CrosshairDot"}, {"CrosshairDot"}, {"CrosshairDot"}, {"CrosshairDot"},
                              {"CrosshairCross"}, {"CrosshairRing"}};
  }
};

TEST_F(CrossHairHandlerTest, ItsLookFollowsTheWeaponInHand) {
  StartRig();
  Run(0.5);
  EXPECT_EQ(handler->Object().Parent(), &eyes->Object());
  // The local position is kept when the parent changes. Keeping the world position would give a y
  // of about -1.66, as the eyes are that high.
  EXPECT_EQ(handler->GetTransform().LocalPosition(), Vec3(0, 0, 4));
  EXPECT_EQ(mark->material.name, "CrosshairCross") << "the rifle, weapon 4";
  weapons->SelectWeaponByName("8AssaultSniper");
  Run(0.5);
  EXPECT_EQ(mark->material.name, "CrosshairRing");
  weapons->SelectWeaponByName("5GrenadeThrow");
  Run(0.5);
  EXPECT_EQ(mark->material.name, "CrosshairRing") << "the grenade has no number: the look stays";
}

TEST_F(CrossHairHandlerTest, ANumberWithoutALookIsReportedAndChangesNothing) {
  StartRig();
  Run(0.5);
  LogCapture log;
  // 6 is one past the last look. Both bad numbers are negative or too large, and each is expected
  // to log one error.
  handler->SetWeaponOffCrossHair(6);
  handler->SetWeaponOffCrossHair(-2);
  EXPECT_EQ(log.ErrorCount(), 2u);
  EXPECT_EQ(mark->material.name, "CrosshairCross");
  // A valid number still works after the two failures.
  handler->SetWeaponOffCrossHair(0);
  EXPECT_EQ(mark->material.name, "CrosshairDot");
}

TEST(CrosshairPicturesTest, EveryLookHasAPictureAndACutOutMaterial) {
  for (const char* name : {"CrosshairDot", "CrosshairCross", "CrosshairRing", "CrosshairBrackets"}) {
    render::Image picture;
    ASSERT_TRUE(render::TextureGenerator::Generate(name, picture)) << name;
    size_t opaque = 0;
    // Starts at the fourth byte and steps by four, so it reads each pixel's alpha and counts the
    // fully opaque ones.
    for (size_t i = 3; i < picture.rgba.size(); i += 4) opaque += picture.rgba[i] == 255;
    EXPECT_GT(opaque, 20u) << name;
    // Bytes / 4 is the number of pixels and / 2 is half of them: a 64 by 64 picture has 16384
    // bytes, 4096 pixels and a limit of 2048.
    EXPECT_LT(opaque, picture.rgba.size() / 4 / 2) << name << " is mostly see-through";
    const render::MaterialId id = render::MaterialLibrary::Global().Find(name);
    ASSERT_NE(id, render::kNoMaterial) << name;
    const render::Material& m = render::MaterialLibrary::Global().Get(id);
    EXPECT_EQ(m.texture, name);
    EXPECT_TRUE(m.unlit);
    EXPECT_GT(m.alphaCutoff, 0);
  }
}

}  // namespace
}  // namespace trifront::testing

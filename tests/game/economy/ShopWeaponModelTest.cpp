/*
 * Checks that a shop item builds a display copy of a weapon template on first showing and reuses
 * it afterwards. The fixture makes a small rifle template with nested parts and one part to leave
 * out, then points a hidden item at it; the test activates the item, steps a frame and inspects
 * the copied children.
 */
#include "game/GameTest.h"
#include "game/economy/ShopWeaponModel.h"
#include "platform/fps/Weapon.h"

#include <gtest/gtest.h>

namespace trifront::testing {
namespace {

constexpr int kStandLayer = 9;

class ShopWeaponModelTest : public GameTest {
 protected:
  SceneObject& rifle = engine.Templates().CreateObject("Rifle");
  SceneObject& item = Make("Item");

  ShopWeaponModelTest() {
    rifle.AddComponent<fps::Weapon>().magazineSize = 30;
    SceneObject& receiver = engine.Templates().CreateObject("Receiver", &rifle);
    engine.Templates().CreateObject("Barrel", &receiver);
    engine.Templates().CreateObject("RightHand", &rifle);
    // Differs from the stand's layer 9, so the layer checks cannot pass on a copy that merely kept
    // its template's layer.
    rifle.SetLayer(8);
    // Hidden until the test shows it, so the model's fields are set before its first activation.
    item.SetActive(false);
    item.SetLayer(kStandLayer);
    auto& model = item.AddComponent<ShopWeaponModel>();
    model.weapon = TemplateRef{&rifle};
    model.leaveOut = {"RightHand"};
  }
};

TEST_F(ShopWeaponModelTest, FirstShownItCopiesTheWeaponsPartsOntoItsLayerLeavingOutTheNamedOnesAndTheLogic) {
  EXPECT_EQ(item.ChildCount(), 0u) << "nothing is built before the stand shows it";
  item.SetActive(true);
  Frames();
  // The template root has two children; with RightHand left out, only Receiver remains, and Barrel
  // arrives beneath it.
  ASSERT_EQ(item.ChildCount(), 1u);
  const SceneObject& receiver = *item.Children().front();
  EXPECT_EQ(receiver.Name(), "Receiver");
  EXPECT_EQ(receiver.Layer(), kStandLayer);
  ASSERT_EQ(receiver.ChildCount(), 1u);
  EXPECT_EQ(receiver.Children().front()->Layer(), kStandLayer);
  EXPECT_EQ(item.GetComponent<fps::Weapon>(), nullptr);
  // The weapon's numbers stay readable through Tuning() although the item carries no Weapon
  // component.
  EXPECT_EQ(item.GetComponent<ShopWeaponModel>()->Tuning()->magazineSize, 30);
  item.SetActive(false);
  item.SetActive(true);
  Frames();
  EXPECT_EQ(item.ChildCount(), 1u) << "shown again: built once";
}

}  // namespace
}  // namespace trifront::testing

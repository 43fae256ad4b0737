/*
 * Plays a grenade throw from the call to the weapon's return, and listens to the crosshair
 * messages sent on a weapon switch. The tests build a player rig, add weapons, activate it and
 * then let time pass in chosen slices. Each slice ends between two steps of the throw, so changing
 * a duration means adding up the slices again.
 */
#include "fps/RigFixture.h"
#include "platform/fps/ThrownGrenade.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace trifront::testing {
namespace {

// Journals the crosshair messages the weapon handler sends its listeners.
class SwitchProbe : public Component {
  TRIFRONT_COMPONENT(SwitchProbe)
 public:
  std::vector<std::string> heard;
  void DisbleCrossHair() { heard.push_back("off"); }
  void EnableCrossHair() { heard.push_back("on"); }
};
TRIFRONT_REGISTER(SwitchProbe, Component) {
  // Listeners are reached by these strings, so they must match what the handler sends letter for
  // letter.
  type.Operation("DisbleCrossHair", &SwitchProbe::DisbleCrossHair);
  type.Operation("EnableCrossHair", &SwitchProbe::EnableCrossHair);
}

class GrenadeThrowTest : public RigTest {
 protected:
  // Made among the templates and not in the scene, so a "Grenade" found in the scene is a thrown
  // copy.
  SceneObject& GrenadeTemplate() {
    SceneObject& g = engine.Templates().CreateObject("Grenade");
    g.AddComponent<SphereCollider>().radius = 0.06f;
    g.AddComponent<Rigidbody>().mass = 0.4f;
    g.AddComponent<fps::ThrownGrenade>().fuseSeconds = 1;
    return g;
  }
};

TEST_F(GrenadeThrowTest, TheThrowTakesThreeStepsAndGivesTheWeaponBack) {
  Rig rig = Build();
  fps::Weapon& rifle = AddWeapon(rig, "4AssaultRifle");
  rifle.holsterSeconds = 0.2f;
  fps::Weapon& grenade = AddWeapon(rig, "5GrenadeThrow", fps::FireKind::GrenadeThrow);
  grenade.weaponIndex = -1;
  // With no magazine at all, the throw must still count as one shot.
  grenade.magazineSize = 0;
  grenade.drawSeconds = 0.15f;
  grenade.projectile.root = ObjectHandle(&GrenadeTemplate());
  grenade.projectileSpeed = 12;
  Activate(rig);
  rig.weapons->SelectWeaponByName("4AssaultRifle");
  Run(1);
  int restored = 0;
  rig.weapons->onGrenadeThrown = [&] { ++restored; };
  rig.hub->ThrowGrenade.Send();
  // At 0.3 s the rifle's 0.2 s holster time is over and the grenade is in hand, but it leaves the
  // hand only at 0.5 s. The next slice ends at 0.6 s, just past that.
  Run(0.3f);
  EXPECT_EQ(rig.weapons->Current(), &grenade);
  EXPECT_EQ(grenade.ShotsFired(), 0) << "still in the hand";
  Run(0.3f);
  EXPECT_EQ(grenade.ShotsFired(), 1) << "left the hand 0.5 s after the call";
  EXPECT_NE(engine.ActiveScene()->Find("Grenade"), nullptr);
  // This ends 2.4 s after the call, still before the callback, which must come by 2.7 s. The rifle
  // is checked at 3.2 s, when it has had time to come back.
  Run(1.8f);
  EXPECT_EQ(restored, 0);
  Run(0.3f);
  EXPECT_EQ(restored, 1);
  Run(0.5f);
  EXPECT_EQ(rig.weapons->Current(), &rifle);
  EXPECT_EQ(engine.ActiveScene()->Find("Grenade"), nullptr) << "the fuse has burnt down";
}

TEST_F(GrenadeThrowTest, PuttingAwayAndTakingOutTellTheListeners) {
  Rig rig = Build();
  AddWeapon(rig, "4AssaultRifle");
  fps::Weapon& knife = AddWeapon(rig, "1Knife", fps::FireKind::Melee);
  knife.showsCrosshair = false;
  auto& probe = Make("EpisodeOne").AddComponent<SwitchProbe>();
  rig.weapons->switchListeners.emplace_back(&probe.Object());
  Activate(rig);
  rig.weapons->SelectWeaponByName("4AssaultRifle");
  // Lets the first switch finish, so that its "on" is heard before the knife is asked for.
  Run(1);
  rig.weapons->SelectWeaponByName("1Knife");
  Run(1);
  // "on" comes from drawing the rifle, the first "off" from putting it away and the second from
  // the knife, which shows no crosshair.
  EXPECT_EQ(probe.heard, (std::vector<std::string>{"on", "off", "off"})) << "the knife keeps the crosshair off";
}

}  // namespace
}  // namespace trifront::testing

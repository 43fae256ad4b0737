#pragma once
// The mission HUD's grenade button and the stored grenade stock ("GrenadeCounter").
//
// A throw hands the grenade to the shooter's rig (its grenade one-shot), hides the fire
// button for the throw, takes one from the stock, counts it towards the grenade achievement
// and starts the cooldown: the bar fills slowly, then faster (0.005 more each 0.5 s step, so
// full after 21 steps, 10.5 s of game time), and the button is usable again. With no stock
// left the button stays disabled for the rest of the mission.
//
// The button is ready only when enabled: a tap, the grenade key or the rig's grenade action
// during the cooldown or with an empty stock does nothing, so no grenade leaves the hand
// without being paid for.

#include "platform/engine/Registry.h"
#include "platform/engine/Sequence.h"

namespace trifront {

namespace ui {
class Image;
class Text;
}  // namespace ui

class GranadeController : public Component {
  TRIFRONT_COMPONENT(GranadeController)
 public:
  static constexpr float kRefillStepSeconds = 0.5f;  // game time between bar steps
  static constexpr float kRefillStepGrowth = 0.005f;  // added to the step after each wait
  static constexpr float kCooldownAlpha = 0.5f;       // the button's image while it cools down
  static constexpr int kAchievementThrows = 30;       // lifetime throws that earn the achievement
  static inline Handle<GranadeController> instance;  // the controller started last; the rig reads isAutoFire

  ObjectHandle btnGrenade;          // the button; its first child's first child is the icon
  Handle<ui::Image> progressBar;    // cooldown fill [0, 1]
  SpriteRef nogrenadeSprite;        // the icon at a mission start without grenades
  ObjectHandle btnFire;             // the fire button, hidden while a grenade is thrown
  ClipRef grenadeThrow;             // played on this object's audio source at each throw
  Handle<ui::Text> grenadeQuantity; // "3-Left"
  bool isAutoFire = false;          // run time: the fire button was hidden at the last throw

  void OnEnable() override;
  void OnStart() override;
  void OnDestroy() override;

  // The grenade button's action: throws one when the button is ready.
  void ThrowGrande();
  // Ready: enabled, neither cooling down nor out of grenades.
  bool IsReady() const { return ready; }

 private:
  Sequence GrenadeRefill();
  void SetReady(bool on);
  void ShowStock(int stock);
  void HookRig();
  void AfterThrow();  // the rig's last step of a throw
  ui::Image* Icon() const;

  bool ready = false;
  bool hooked = false;
  bool cooling = false;    // a cooldown is under way (it survives the HUD being hidden)
  float refillFill = 0;    // the cooldown's fill [0, 1]
  float refillStep = 0;    // what the next step adds
};

}  // namespace trifront

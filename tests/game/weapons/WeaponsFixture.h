/*
 * Registers a scene builder in the constructor and leaves the scene unbuilt until Start loads it.
 * The builder fills the handles, so a test may use them only after Start, while mode, extra and
 * the unlock flags have to be set before it. Weapons, switcher arrays and panel parts share one
 * index from 0 to 11, and the tests rely on that when they address a weapon by number. After a
 * change of weapon, Settle has to run before InHand gives a steady answer.
 */
#pragma once
// A mission scene built in code for the weapons layer: the selection holder, the mission
// manager, a player rig whose weapons are named as the game names them (one per weapon index,
// the grenade throw in the grenade pack's place), the weapon switcher with its arrays, zoom and
// fire-mode buttons, icon, and the weapon panel with one button, lock and mark per index.

#include "game/GameTest.h"
#include "game/campaign/MissionParts.h"
#include "game/weapons/InGameWeaponSwitcher.h"
#include "game/weapons/SwtichingWeaponsScript.h"
#include "platform/engine/Time.h"
#include "platform/fps/PlayerDamageHandler.h"
#include "platform/fps/PlayerEventHandler.h"
#include "platform/fps/PlayerInput.h"
#include "platform/fps/Weapon.h"
#include "platform/fps/WeaponHandler.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

#include <array>
#include <string>

namespace trifront::testing {

// The position is the weapon index; the number at the front of a name is not. Index 2, for
// example, is 6MP5, and the grenade throw stands at index 8.
inline const std::array<std::string, 12> kWeaponNames = {
    "1Knife",         "2Pistol",     "6MP5",          "3Shotgun", "4AssaultRifle", "8AssaultSniper",
    "9HeavyMachineGun", "7GatlingGun", "5GrenadeThrow", "10CQ16",   "12ScarL",       "11GrenadeLauncherGun123",
};

class WeaponsTest : public GameTest {
 protected:
  int mode = 0;
  // Runs inside the builder after the handles are filled, so it can replace what was built, such
  // as the switcher's panel.
  std::function<void(trifront::Scene&)> extra;  // more of the scene, made last
  ObjectHandle zoomButton, fireModeButton, panel, playerObject;
  Handle<SwtichingWeaponsScript> switcher;
  Handle<InGameWeaponSwitcher> panelLocks;
  Handle<fps::WeaponHandler> weapons;
  Handle<fps::PlayerDamageHandler> health;
  Handle<fps::PlayerInput> input;
  Handle<LevelManagerScript> manager;
  Handle<ui::Image> icon;
  std::array<ObjectHandle, 12> locks;
  std::array<Handle<ui::Button>, 12> buttons;
  std::array<Handle<ui::Image>, 12> marks;

  WeaponsTest() {
    // The builder reads mode and extra through this when the scene loads, so values set by a
    // derived constructor or a test body still count.
    Scene("Mission", [this](trifront::Scene& s) {
      AddSelectionHolder(s, mode, 1);
      manager = &AddLevelManager(s);
      manager->btnFire = &s.CreateObject("Fire");

      SceneObject& p = s.CreateObject("Player");
      p.SetTag("Player");
      playerObject = &p;
      p.AddComponent<fps::PlayerEventHandler>();
      health = &p.AddComponent<fps::PlayerDamageHandler>();
      input = &p.AddComponent<fps::PlayerInput>();
      SceneObject& rack = s.CreateObject("Weapons", &p);
      rack.SetTag("WeaponSource");
      weapons = &rack.AddComponent<fps::WeaponHandler>();
      for (size_t i = 0; i < kWeaponNames.size(); ++i) {
        auto& w = s.CreateObject(kWeaponNames[i], &rack).AddComponent<fps::Weapon>();
        // The grenade throw stands at position 8 but carries -1, so a search by weapon index 8
        // finds no weapon in the rack.
        w.weaponIndex = i == 8 ? -1 : static_cast<int>(i);
        // Weapon 7 gets a zoom field of view of 0 where the others get 40, which gives tests a
        // weapon that differs in zoom.
        w.zoomFieldOfView = i == 7 ? 0 : 40;
        w.Object().SetActive(false);
      }

      SceneObject& sw = s.CreateObject("Switcher");
      auto& w = sw.AddComponent<SwtichingWeaponsScript>();
      switcher = &w;
      for (size_t i = 0; i < kWeaponNames.size(); ++i) {
        // Position 8 keeps an entry in the arrays without the weapon's name, so the entries after
        // it still line up with their weapon index.
        const std::string name = i == 8 ? "" : kWeaponNames[i];
        w.weaponsID.push_back(name);
        w.weaponNameArray.push_back(name);
        w.weaponIconArray.push_back({"icon_" + std::to_string(i)});
      }
      w.levelManager = manager.Get();
      zoomButton = &s.CreateObject("Zoom");
      fireModeButton = &s.CreateObject("FireMode");
      w.btnFocus = zoomButton;
      w.btnAutoFire = fireModeButton;
      icon = &s.CreateObject("Icon").AddComponent<ui::Image>();
      w.weaponIcon = icon;

      SceneObject& panelObject = s.CreateObject("WeaponPanel");
      // Switched off before its component is added and filled in, so the mission begins with the
      // panel closed.
      panelObject.SetActive(false);
      panel = &panelObject;
      w.weaponSwitchingPanel = panel;
      auto& l = panelObject.AddComponent<InGameWeaponSwitcher>();
      panelLocks = &l;
      for (size_t i = 0; i < kWeaponNames.size(); ++i) {
        SceneObject& b = s.CreateObject("Button" + std::to_string(i), &panelObject);
        buttons[i] = &b.AddComponent<ui::Button>();
        marks[i] = &s.CreateObject("Mark", &b).AddComponent<ui::Image>();
        locks[i] = &s.CreateObject("Lock", &b);
        l.btnWeapons.push_back(buttons[i]);
        l.weaponHighlighter.push_back(marks[i]);
        l.weaponLock.push_back(locks[i]);
        l.weaponsTag.emplace_back(WeaponCatalog::UnlockKey(static_cast<int>(i)));
      }
      if (extra) extra(s);
    });
  }

  // Sets the same keys that the panel's weaponsTag list holds, one flag of 1 for each index given.
  void Own(std::initializer_list<int> indices) {
    for (int i : indices) prefs.SetInt(WeaponCatalog::UnlockKey(i), 1);
  }
  void Start() {
    ASSERT_TRUE(engine.LoadSceneNow("Mission"));
    Frames();
    Settle();
  }
  // Frames until no weapon change is under way (a timed switch, holstering, drawing).
  void Settle() {
    // A missing current weapon counts as unsettled too, so the wait also covers the first draw
    // after loading.
    FramesUntil([this] {
      const fps::Weapon* w = weapons->Current();
      return w && !weapons->IsSwitching() && w->IsDrawn();
    });
  }
  // The product is cut to a whole number and one frame is added, so a delay of exactly s has
  // passed: 1 gives 61 frames.
  void Seconds(float s) { Frames(static_cast<int>(s * 60) + 1); }
  std::string InHand() {
    const fps::Weapon* w = weapons->Current();
    return w ? w->Object().Name() : "";
  }
  SwtichingWeaponsScript& Switcher() { return *switcher.Get(); }
};

}  // namespace trifront::testing

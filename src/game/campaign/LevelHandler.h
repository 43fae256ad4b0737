#pragma once
// A campaign level's root, one child of the placement manager per level. When its level
// starts it places the player, shows or hides the level's optional props, and tells the
// placement manager how many soldiers the level holds: every child of its own child 1 is
// one, except a group of them (a squad, a wave that starts hidden), which is as many as the
// soldiers and spawners it holds. Counting a group as one would end the mission while its
// other soldiers still live.

#include "platform/engine/Registry.h"

namespace trifront {

class LevelHandler : public Component {
  TRIFRONT_COMPONENT(LevelHandler)
 public:
  static constexpr int kSoldiersChild = 1;
  static constexpr const char* kPlayerTag = "Player";

  ObjectHandle Player;          // the object tagged "Player" when left empty
  ObjectHandle playerPos;       // the level's start point
  ObjectHandle keysUIHolder;    // the key counter of key levels; optional
  bool isDoorOpen = false;      // the level starts with its door removed
  ObjectHandle door;
  bool isHeliShown = false;
  ObjectHandle helicopter;      // optional
  bool PlayerAssignedPosition = false;  // run time: the player was placed
  ObjectHandle weaponSwitch;    // the weapon switcher's object; not used here
  int bombCounter = 0;          // run time: bombs dealt with in this level

  void OnStart() override;

  // The enemies under a level's child 1: soldiers (a soldier's health) and spawners (each
  // makes one), inactive ones included; a child that holds neither counts as one.
  static int CountEnemies(const SceneObject& soldiers);
};

}  // namespace trifront

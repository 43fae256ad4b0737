#pragma once
// The detonation spot, on an object with a trigger volume, shown once the level's bombs are
// planted. The player walking in is offered the detonate button; pressing it blows the bombs
// up once: the blast, 0.3 s of ground shake, and the level's bomb requirement cleared. With no
// soldier left the mission-complete screen follows 7 s later (if the victory sequence has not
// shown it first); with soldiers left the spot removes itself when the shake ends.

#include "platform/engine/Registry.h"

namespace trifront {

class LevelPlacementManager;
class PlayerManager;

class BombTriggerScript : public Component {
  TRIFRONT_COMPONENT(BombTriggerScript)
 public:
  static constexpr float kShakeSeconds = 0.3f;
  static constexpr float kCompleteScreenAfterSeconds = 7;

  ObjectHandle bombTriggerUI;            // the detonate button
  ObjectHandle bombExplosionParticle;
  ObjectHandle bombExplosionParticle2;   // optional
  Handle<PlayerManager> playerManager;   // the player's; found when left empty
  ObjectHandle missionCompleteScreen;
  Handle<LevelPlacementManager> levelPlacementManager;  // found by its tag when created

  void OnCreate() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  void OnBombTrigger(SceneObject* btn);
  void EarthQuakeStart();
  void EarthQuakeStop();
  void ShowMissionCompleteScreen();
  bool Detonated() const { return detonated; }

 private:
  PlayerManager* Player();
  bool detonated = false;
};

}  // namespace trifront

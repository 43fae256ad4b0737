#pragma once
// Removes a soldier's bullet object shortly after it appears.

#include "platform/engine/Registry.h"

namespace trifront {

class EnemyBulletAIDestroyer : public Component {
  TRIFRONT_COMPONENT(EnemyBulletAIDestroyer)
 public:
  static constexpr float kLifeSeconds = 0.5f;

  void OnStart() override;
};

}  // namespace trifront

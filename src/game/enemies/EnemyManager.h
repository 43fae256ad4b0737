#pragma once
// A list of soldiers set in the editor, one of them handed out at random.

#include "platform/engine/Registry.h"

#include <vector>

namespace trifront {

class EnemyManager : public Component {
  TRIFRONT_COMPONENT(EnemyManager)
 public:
  std::vector<ObjectHandle> Enemies;

  // A uniformly random entry; null when the list is empty.
  SceneObject* GetEnemy() const;
};

}  // namespace trifront

#pragma once
// A cover spot placed in content: a soldier crouches (low cover) or stands (high cover) at
// the object's position with its back to the threat; the object's forward axis points from
// the spot into the obstacle that shelters it.

#include "platform/engine/Registry.h"

namespace trifront {

class CoverPoint : public Component {
  TRIFRONT_COMPONENT(CoverPoint)
 public:
  bool low = true;  // true: crouch behind it and stand to fire; false: lean out beside it
};

}  // namespace trifront

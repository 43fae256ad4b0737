#pragma once
// A random voice line every 6 s of game time, on the source of this object.

#include "platform/engine/Registry.h"

#include <vector>

namespace trifront {

class RandomVO : public Component {
  TRIFRONT_COMPONENT(RandomVO)
 public:
  std::vector<ClipRef> randVO;

  void OnStart() override;
  void CallingRandomVO();
};

}  // namespace trifront

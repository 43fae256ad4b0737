#include "support/Probe.h"

TRIFRONT_ENUM(trifront::testing::Mood, {"Calm", trifront::testing::Mood::Calm},
              {"Angry", trifront::testing::Mood::Angry}, {"Sleepy", trifront::testing::Mood::Sleepy})

namespace trifront::testing {

TRIFRONT_REGISTER(Probe, Component) {
  type.Field("flag", &Probe::flag);
  type.Field("count", &Probe::count);
  type.Field("speed", &Probe::speed);
  type.Field("label", &Probe::label);
  type.Field("mood", &Probe::mood);
  type.Field("size", &Probe::size);
  type.Field("offset", &Probe::offset);
  type.Field("bounds", &Probe::bounds);
  type.Field("turn", &Probe::turn);
  type.Field("tint", &Probe::tint);
  type.Field("target", &Probe::target);
  type.Field("partner", &Probe::partner);
  type.Field("spawn", &Probe::spawn);
  type.Field("mesh", &Probe::mesh);
  type.Field("onUse", &Probe::onUse);
  type.Field("triple", &Probe::triple);
  type.Field("waypoints", &Probe::waypoints);
  type.Field("team", &Probe::team);
  type.Operation("Use", &Probe::Use);
  type.Operation("SetFlag", &Probe::SetFlag);
  type.Operation("SetCount", &Probe::SetCount);
  type.Operation("SetSpeed", &Probe::SetSpeed);
  type.Operation("SetLabel", &Probe::SetLabel);
  type.Operation("Follow", &Probe::Follow);
}

TRIFRONT_REGISTER(Beacon, Probe) {
  type.Field("range", &Beacon::range);
}

}  // namespace trifront::testing

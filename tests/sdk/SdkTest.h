#pragma once
// An engine with the SDK backends installed headless, their files in a fresh folder.

#include "platform/sdk/SdkSystem.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace trifront::testing {

class SdkTest : public EngineTest {
 protected:
  TempDir folder;
  SdkSystem& sdk;

  explicit SdkTest(SdkOptions options = {}) : sdk(Install(engine, folder, options)) {}

  static SdkSystem& Install(Engine& engine, const TempDir& folder, SdkOptions options) {
    options.folder = folder.Path();
    return SdkSystem::Install(engine, options);
  }
  static SdkOptions NoFill() {
    SdkOptions o;
    o.noAdsFill = true;
    return o;
  }
  static SdkOptions SignedOut() {
    SdkOptions o;
    o.signedOut = true;
    return o;
  }
  // Runs frames until pred holds, at most `limit` frames; returns whether it held.
  template <class P>
  bool FramesUntil(P pred, int limit = 600) {
    for (int i = 0; i < limit && !pred(); ++i) Frames();
    return pred();
  }
};

}  // namespace trifront::testing

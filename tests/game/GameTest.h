#pragma once
// An engine with what the game's components expect of the app: an in-memory profile store
// and the SDK backends installed headless, their files in a fresh folder. Scenes are built
// in code with Scene(name, builder).

#include "platform/engine/PrefsStore.h"
#include "platform/sdk/SdkSystem.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

#include <fmt/format.h>

#include <functional>
#include <string>

namespace trifront::testing {

// Outlives the engine, as in the app: components may still store keys while torn down.
struct GameTestServices {
  PrefsStore prefs;
  TempDir folder;
};

class GameTest : public GameTestServices, public EngineTest {
 protected:
  SdkSystem& sdk;

  explicit GameTest(SdkOptions options = {}) : sdk(Install(engine, prefs, folder, std::move(options))) {}

  static SdkSystem& Install(Engine& engine, PrefsStore& prefs, const TempDir& folder, SdkOptions options) {
    engine.SetService<PrefsStore>(&prefs);
    options.folder = folder.Path();
    return SdkSystem::Install(engine, options);
  }
  static SdkOptions SignedOut() {
    SdkOptions o;
    o.signedOut = true;
    return o;
  }

  // Registers a scene whose objects are made by build.
  void Scene(const std::string& name, std::function<void(trifront::Scene&)> build) {
    engine.RegisterScene({name, static_cast<int>(engine.SceneList().size()), [build](trifront::Scene& s) {
                            build(s);
                            return true;
                          }});
  }
  template <class P>
  bool FramesUntil(P pred, int limit = 600) {
    for (int i = 0; i < limit && !pred(); ++i) Frames();
    return pred();
  }
};

// A point for failure messages.
inline std::string Where(const Vec3& p) { return fmt::format("({}, {}, {})", p.x, p.y, p.z); }

}  // namespace trifront::testing

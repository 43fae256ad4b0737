/*
 * Adds the platform systems to the engine in a fixed order, then the SDK backends, and separately
 * hands the content folder to the content library. InstallSystems sets the triangle source as a
 * service before it adds physics. It creates the renderer early but adds it only once the settings
 * are loaded and the input system points at it. If the renderer cannot be created, the install
 * stops with false, and the systems added up to then stay in the engine.
 */
#include "app/Systems.h"

#include "app/ContentFolder.h"
#include "app/DebugDrawSystem.h"
#include "app/GeneratedMeshTriangles.h"
#include "game/profile/Globals.h"
#include "platform/ai/AiSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/FolderSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PrefsStore.h"
#include "platform/fps/FpsSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/sdk/SdkSystem.h"
#include "platform/ui/UiSystem.h"

#include <filesystem>

namespace trifront {

namespace {
// The SDK backends keep their files beside the profile.
void InstallSdk(Engine& engine, const AppOptions& options) {
  // The path the store last opened wins. Without a store, or with an empty last path, the path is
  // worked out from the options instead.
  const PrefsStore* prefs = engine.GetService<PrefsStore>();
  const std::filesystem::path profile = prefs && !prefs->LastOpen().path.empty()
                                            ? prefs->LastOpen().path
                                            : PrefsStore::ProfilePath(options.profilePath);
  // Only the folder goes on: a profile at save/profile.dat gives save.
  SdkSystem::Install(engine, {profile.parent_path(), !options.headless, options.noAdsFill, options.signedOut});
}
}  // namespace

bool InstallSystems(Engine& engine, const AppOptions& options) {
  // Static because the engine is given its address, which must stay valid after this function
  // returns.
  static GeneratedMeshTriangles meshTriangles;  // stateless: it reads the global mesh library
  engine.SetService<MeshTriangleSource>(&meshTriangles);
  engine.AddSystem(std::make_unique<PhysicsSystem>(engine));
  // Before navigation, so that the soldiers' new destinations are walked this frame.
  engine.AddSystem(std::make_unique<AiSystem>(engine));
  engine.AddSystem(std::make_unique<NavSystem>(engine));
  auto& fps = engine.AddSystem(std::make_unique<fps::FpsSystem>(engine));
  fps.surfaceLookup = &Globals::GetMaterialID;
  render::RenderConfig renderConfig;
  renderConfig.headless = options.headless;
  renderConfig.width = options.windowWidth;
  renderConfig.height = options.windowHeight;
  auto renderSystem = render::RenderSystem::Create(renderConfig);
  if (!renderSystem) return false;
  // Only a headless run with a size given in the options gets this call; otherwise the size comes
  // from the config alone.
  if (options.headless && options.windowGiven) {
    renderSystem->SetScreenSize({static_cast<float>(options.windowWidth), static_cast<float>(options.windowHeight)});
  }
  // The player's quality and frame-rate choices, from before the first frame.
  if (const PrefsStore* prefs = engine.GetService<PrefsStore>()) renderSystem->LoadSettings(*prefs);
  // The window's events go to the input system; its bindings come with the content's config.
  auto& inputSystem = engine.AddSystem(std::make_unique<input::InputSystem>(engine));
  // Must come before the move below, which leaves renderSystem empty.
  inputSystem.SetSource(renderSystem.get());
  engine.AddSystem(std::move(renderSystem));
  engine.AddSystem(std::make_unique<DebugDrawSystem>(engine, options.debugDraw));
  engine.AddSystem(std::make_unique<ui::UiSystem>(engine))
      .SetSafeAreaInsets({options.safeLeft, options.safeTop, options.safeRight, options.safeBottom});
  engine.AddSystem(std::make_unique<AudioSystem>(engine, options.headless));
  InstallSdk(engine, options);
  return true;
}

bool RegisterScenes(Engine& engine, const AppOptions& options) {
  return ContentLibrary::Install(engine, std::make_unique<FolderSource>(ContentFolder(options))) != nullptr;
}

}  // namespace trifront

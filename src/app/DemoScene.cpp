/*
 * Builds the demo in code: a camera, a sun, fog settings, a ground with a few large pieces, two
 * rows of meshes and finally the widgets. Nearly every visible piece goes through Prop, which
 * places an object under an optional parent and names its mesh and material. The scene is static
 * once built, and the function has no failure path, so it returns true.
 */
#include "app/DemoScene.h"

#include "app/DemoWidgets.h"

#include "platform/engine/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"

#include <string>

namespace trifront {

namespace {

using render::MeshRenderer;

// Position, angles and scale are local to the parent, and the parent has to belong to the same
// scene. With a null parent they are in effect world values.
SceneObject& Prop(Scene& scene, SceneObject* parent, const std::string& name, const char* mesh, const char* material,
                  Vec3 position, Vec3 euler = {0, 0, 0}, Vec3 scale = {1, 1, 1}) {
  SceneObject& o = scene.CreateObject(name, parent);
  o.GetTransform().SetLocalPosition(position);
  o.GetTransform().SetLocalEulerAngles(euler);
  o.GetTransform().SetLocalScale(scale);
  auto& r = o.AddComponent<MeshRenderer>();
  r.mesh.name = mesh;
  r.material.name = material;
  return o;
}

}  // namespace

bool BuildDemoScene(Scene& scene) {
  SceneObject& camera = scene.CreateObject("Main Camera");
  camera.SetTag("MainCamera");
  camera.GetTransform().SetPosition({0, 4, -10});
  // Looks slightly down from 4 to 1 over a distance of 13 in z, along the middle of both rows.
  camera.GetTransform().LookAt({0, 1, 3});
  camera.AddComponent<render::Camera>();

  SceneObject& sun = scene.CreateObject("Sun");
  sun.GetTransform().SetEulerAngles({50, -30, 0});
  sun.AddComponent<render::DirectionalLight>();

  auto& settings = scene.CreateObject("Render Settings").AddComponent<render::RenderSettings>();
  settings.fog = true;
  // The wall's centre is about 24 units from the camera, so fogStart lies just beyond it and both
  // rows stand nearer than the fog.
  settings.fogStart = 25;
  settings.fogEnd = 90;
  settings.fogColor = {0.53f, 0.68f, 0.85f, 1};

  Prop(scene, nullptr, "Ground", "Plane", "Grass", {0, 0, 20}, {0, 0, 0}, {80, 1, 80});
  // For a box centred on its origin, y is half the height scale (1.5 for 3), which rests it on the
  // ground; change the two together.
  Prop(scene, nullptr, "Wall", "Box", "Brick", {0, 1.5f, 14}, {0, 0, 0}, {16, 3, 0.5f});
  Prop(scene, nullptr, "Pool", "Box", "Tiles", {9, 0.1f, 6}, {0, 0, 0}, {5, 0.2f, 5});
  Prop(scene, nullptr, "Pool Water", "Plane", "Water", {9, 0.35f, 6}, {0, 0, 0}, {4.4f, 1, 4.4f});

  // The front row: one of each primitive, the red box in the middle.
  SceneObject& primitives = scene.CreateObject("Primitives");
  Prop(scene, &primitives, "Sphere", "Sphere", "Blue", {-6, 0.5f, 2});
  Prop(scene, &primitives, "Cylinder", "Cylinder", "Yellow", {-4, 0.5f, 2});
  Prop(scene, &primitives, "Cone", "Cone", "Orange", {-2, 0.5f, 2});
  Prop(scene, &primitives, "Red Box", "Box", "Red", {0, 0.5f, 2});
  Prop(scene, &primitives, "Capsule", "Capsule", "Purple", {2, 1, 2});
  Prop(scene, &primitives, "Plane", "Plane", "Checker", {4, 0.75f, 2}, {-70, 0, 0}, {1.5f, 1, 1.5f});
  Prop(scene, &primitives, "Quad", "Quad", "Metal", {6, 0.75f, 2}, {0, 0, 0}, {1.5f, 1.5f, 1});

  // The back row: meshes combined from primitives.
  SceneObject& props = scene.CreateObject("Props");
  Prop(scene, &props, "Tree", "Tree", "Default", {-7, 0, 8});
  Prop(scene, &props, "Pine Tree", "PineTree", "Default", {-4.5f, 0, 9});
  Prop(scene, &props, "Barrel", "Barrel", "Metal", {-2, 0, 7});
  Prop(scene, &props, "Crate", "Crate", "Wood", {0, 0, 7}, {0, 20, 0});
  Prop(scene, &props, "Soldier", "Soldier", "Default", {2.5f, 0, 7}, {0, 200, 0});
  Prop(scene, &props, "Lamp", "Lamp", "Default", {5, 0, 8});
  // Shares the lamp's x and z, 5 and 8, so the two have to be moved together.
  Prop(scene, &props, "Glow", "Sphere", "Lamp", {5, 3.1f, 8}, {0, 0, 0}, {0.36f, 0.36f, 0.36f});
  Prop(scene, &props, "Concrete Block", "Box", "Concrete", {-9, 1, 4}, {0, 30, 0}, {1.5f, 2, 1.5f});
  AddDemoWidgets(scene);
  return true;
}

}  // namespace trifront

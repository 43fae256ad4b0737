#pragma once
// The default geometry of a scene's navigation mesh: the surfaces of its static colliders
// marked walkable (enabled, on active objects, not triggers), and the insides of its boxes.

namespace trifront {

class NavGeometry;
class Scene;

void AddWalkableColliders(Scene& scene, NavGeometry& out);

}  // namespace trifront

#pragma once
// The default geometry of a scene's navigation mesh: the surfaces of its static colliders
// marked walkable (enabled, on active objects, not triggers), the insides of its boxes, and
// where its agents and character controllers stand as the starts of the walkable surface.

namespace trifront {

class NavGeometry;
class Scene;

void AddWalkableColliders(Scene& scene, NavGeometry& out);

}  // namespace trifront

#pragma once
// A scene that shows every generated mesh kind, for looking at the renderer and for the
// screenshot tests. Registered as "Demo".

namespace trifront {

class Scene;

bool BuildDemoScene(Scene& scene);

}  // namespace trifront

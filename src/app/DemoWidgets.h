#pragma once
// The demo scene's UI: one of every widget on a canvas, kept clear of the middle of the
// screen where the scene's red box is. Paths start at "Demo UI".

namespace trifront {

class Scene;

void AddDemoWidgets(Scene& scene);

}  // namespace trifront

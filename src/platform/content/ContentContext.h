#pragma once
// What building content needs to see: the engine that owns the objects, the configured tags
// and layers, the names of the generated assets and the templates.

namespace trifront {

class AssetCatalog;
class Engine;
class TemplateLibrary;
struct Config;

struct ContentContext {
  Engine& engine;
  const Config& config;
  const AssetCatalog& assets;
  TemplateLibrary& templates;
};

}  // namespace trifront

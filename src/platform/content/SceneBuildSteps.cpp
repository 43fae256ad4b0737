#include "platform/content/SceneBuildSteps.h"

#include <utility>

namespace trifront {

namespace {
struct NamedStep {
  std::string name;
  SceneBuildStep run;
};
// Filled by static initialisers only, before main; read afterwards.
std::vector<NamedStep>& Steps() {
  static std::vector<NamedStep> steps;
  return steps;
}
}  // namespace

bool SceneBuildSteps::Add(std::string name, SceneBuildStep step) {
  Steps().push_back({std::move(name), std::move(step)});
  return true;
}

void SceneBuildSteps::RunAll(SceneBuildInput& input) {
  for (const NamedStep& step : Steps()) step.run(input);
}

}  // namespace trifront

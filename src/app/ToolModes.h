#pragma once
// The executable's tool modes.

#include "app/App.h"

namespace trifront {

// trifront prefs dump | get KEY | set KEY int|float|string VALUE
int RunPrefsCommand(const AppOptions& options);

// trifront check-content
int RunCheckContent(const AppOptions& options);

}  // namespace trifront

// The model store's start values (capacities, units) for the translator
// tests, set once when the test program loads.
#pragma once

#include "model/store.h"

inline const bool kFeWorkspaceSet = [] {
  set_model_workspace_values();
  return true;
}();

// The load-time steps, in their fixed order: the frame and the user
// functions first, then the dialog placement stack, then the editors'
// arrays and the deck writer's objects. Components that are not part of
// this program yet have no step.
#include "app/initial_values.h"

#include <cstdlib>

#include "app/utilities/dialog_placement.h"
#include "app/user_functions.h"
#include "autosetup/deck_statics.h"
#include "dieface/curve_edit_arrays.h"

namespace {

void init_user_functions() { init_user_function_lib(USERFUNCLIB); }
void release_user_functions() { unload_user_function_lib(USERFUNCLIB); }
void init_deck_statics() { DECKSTATICS.count = 0; }

constexpr int MAX_RELEASES = 16;
int g_ran = 0;
const LoadInitStep* g_registered[MAX_RELEASES];
int g_nregistered = 0;
const char* g_log[MAX_RELEASES];
int g_nlog = 0;
bool g_atexit = false;

void release_at_exit() { run_load_releases(); }

}  // namespace

const LoadInitStep LOADINITSTEPS[] = {
    {"user functions", init_user_functions, release_user_functions},
    {"dialog placement", init_dialog_placement, init_dialog_placement},
    {"curve editing arrays", init_curve_edit_arrays, free_curve_edit_arrays},
    {"deck writer objects", init_deck_statics, destroy_deck_statics},
};
const int NLOADINITSTEPS = sizeof LOADINITSTEPS / sizeof LOADINITSTEPS[0];

int run_load_initialisers() {
  if (g_ran) return 0;
  g_ran = 1;
  for (const LoadInitStep& step : LOADINITSTEPS) {
    step.init();
    if (step.release && g_nregistered < MAX_RELEASES) g_registered[g_nregistered++] = &step;
  }
  if (!g_atexit) {
    g_atexit = true;
    std::atexit(release_at_exit);
  }
  return 1;
}

void run_load_releases() {
  while (g_nregistered > 0) {
    const LoadInitStep* step = g_registered[--g_nregistered];
    step->release();
    if (g_nlog < MAX_RELEASES) g_log[g_nlog++] = step->component;
  }
}

const char* load_release_log(int i) { return i >= 0 && i < g_nlog ? g_log[i] : nullptr; }
int load_release_count() { return g_nlog; }

// Values that process-wide objects hold before start-up uses them, and the
// release of those objects when the process ends. The steps run once, in a
// fixed order, at the start of app_main (and in tests that want the same
// state); each step that owns releasable state registers its release, and
// the releases run in the reverse order when the process exits.
#pragma once

struct LoadInitStep {
  const char* component;  // owner of the objects, for the log
  void (*init)();         // gives the objects their first values
  void (*release)();      // null when nothing is released at exit
};

extern const LoadInitStep LOADINITSTEPS[];
extern const int NLOADINITSTEPS;

// Runs every step once (later calls do nothing); 1 when the steps ran now.
int run_load_initialisers();
// Runs the registered releases in reverse order and forgets them (exit
// does this through the registration; tests may call it themselves).
void run_load_releases();
// Components whose release has run, oldest first (for tests).
const char* load_release_log(int i);
int load_release_count();

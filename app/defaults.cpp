// Stands in for the default settings until they are built: no setting is
// known, so every lookup reports "not found" and callers keep their own
// built-in values.
#include "app/defaults.h"

void get_default_int(const char*, int, int& state, int&) { state = -1; }
void get_default_float(const char*, int, int& state, float&) { state = -1; }
void get_default_str(const char*, int, int& state, char*) { state = -1; }
void load_defaults() {}

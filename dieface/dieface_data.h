// Stand-in for the die-face data until that subsystem is built.
#pragma once

// Clears all die-face data (at exit, for a new model, before a part the
// die-face data depend on is deleted).
void reset_dfe_data();
// Resets the die-face design settings and work arrays.
void reset_dfe_settings();

// Stand-ins of die-face design for the Parts dialogs: the role parts of
// profiles, pop lines and addenda are not made yet, so nothing to update.
#include "graphics/standins_display.h"
#include "model/part_neighbours.h"

int DFEPROFPART = 0;
int DFEPOPPART = 0;
int DFEADDPART = 0;


void replace_dfe_part_id(int, int) {}
int delete_binder_addenda(int) { return 0; }
void refresh_profile_display() {}

// Nothing of die-face design to redraw.
void redraw_profiles() {}
void redraw_ctrl_curves() {}
void redraw_dfe_parts() {}

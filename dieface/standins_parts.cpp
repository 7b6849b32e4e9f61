// Stand-ins of die-face design for the Parts dialogs: no die-face data
// exists, so no part has a die-face role and there is nothing to update.
#include "graphics/standins_display.h"
#include "model/part_neighbours.h"

int DFEPROFPART = 0;
int DFEPOPPART = 0;
int DFEADDPART = 0;

int get_dfe_profile_parts(int*) { return 0; }
int get_dfe_popline_parts(int*) { return 0; }
int get_dfe_die_parts(int*) { return 0; }
int get_dfe_binder_parts(int*) { return 0; }
int get_dfe_addendum_parts(int*) { return 0; }

void replace_dfe_part_id(int, int) {}
int delete_binder_addenda(int) { return 0; }
void refresh_profile_display() {}

// No part belongs to the BINDER set.
int is_dfe_binder_part(int) { return -1; }
void set_current_binder_part(int) {}

// Nothing of die-face design to redraw.
void redraw_profiles() {}
void redraw_ctrl_curves() {}
void redraw_dfe_parts() {}

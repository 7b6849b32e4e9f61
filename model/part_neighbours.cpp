// Weak stand-ins of the neighbouring services the Parts dialogs call (see
// the header); the real definitions replace them at link time.
#include "model/part_neighbours.h"


int EDITLOOPBUSY = 0;
int DFEPROFPART = 0;
int DFEPOPPART = 0;
int DFEADDPART = 0;
int RESVISCHANGED = 0;

int get_dfe_profile_parts(int*) { return 0; }
int get_dfe_popline_parts(int*) { return 0; }
int get_dfe_die_parts(int*) { return 0; }
int get_dfe_binder_parts(int*) { return 0; }
int get_dfe_addendum_parts(int*) { return 0; }

void replace_dfe_part_id(int, int) {}
int delete_binder_addenda(int) { return 0; }
void refresh_profile_display() {}
void open_structure_state(int& open, int& number, int& list) { open = number = list = 0; }
void lock_part_icons(int) {}

void pause_result_display() {}
void resume_result_display() {}
int result_visibility_changed() { return 0; }
void store_result_visibility() {}

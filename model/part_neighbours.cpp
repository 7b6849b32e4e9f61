// Weak stand-ins of the neighbouring services the Parts dialogs call (see
// the header); the real definitions replace them at link time.
#include "model/part_neighbours.h"

#define KV_WEAK [[gnu::weak]]

KV_WEAK int EDITLOOPBUSY = 0;
KV_WEAK int DFEPROFPART = 0;
KV_WEAK int DFEPOPPART = 0;
KV_WEAK int DFEADDPART = 0;
KV_WEAK int RESVISCHANGED = 0;

KV_WEAK int get_dfe_profile_parts(int*) { return 0; }
KV_WEAK int get_dfe_popline_parts(int*) { return 0; }
KV_WEAK int get_dfe_die_parts(int*) { return 0; }
KV_WEAK int get_dfe_binder_parts(int*) { return 0; }
KV_WEAK int get_dfe_addendum_parts(int*) { return 0; }

KV_WEAK void redraw_addenda() {}
KV_WEAK void replace_dfe_part_id(int, int) {}
KV_WEAK int delete_binder_addenda(int) { return 0; }
KV_WEAK void refresh_profile_display() {}
KV_WEAK void open_structure_state(int& open, int& number, int& list) { open = number = list = 0; }
KV_WEAK void lock_part_icons(int) {}

KV_WEAK void pause_result_display() {}
KV_WEAK void resume_result_display() {}
KV_WEAK int result_visibility_changed() { return 0; }
KV_WEAK void store_result_visibility() {}

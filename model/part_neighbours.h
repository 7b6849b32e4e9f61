// Services of neighbouring areas that the Parts dialogs call: die-face
// data and design, profiles, the model-edit screen loop, the result
// display and the tool set-up. Until those areas are built, their
// standins_*.cpp files answer: no die-face data, no result frames, nothing
// to redraw.
#pragma once

// Model-edit kernel: 1 while its screen-menu routine runs.
extern int EDITLOOPBUSY;

// Die-face role parts (1-based part indices, 0 when none).
extern int DFEPROFPART;
extern int DFEPOPPART;
extern int DFEADDPART;
// 1 when part a belongs to the BINDER set, else a negative value.
int is_dfe_binder_part(int a);
// Makes binder part a the current part (shown, label refreshed).
void set_current_binder_part(int a);
// The parts of each die-face part set; the number of parts written to out
// (out is left untouched when the set is empty).
int get_dfe_profile_parts(int* out);
int get_dfe_popline_parts(int* out);
int get_dfe_die_parts(int* out);
int get_dfe_binder_parts(int* out);
int get_dfe_addendum_parts(int* out);

// Addendum design.
void redraw_addenda();
void replace_dfe_part_id(int new_id, int old_id);
int delete_binder_addenda(int part);

// Profiles: the profile drawing follows the PROFILE part's shown flag.
void refresh_profile_display();

// Tool set-up: greys out (0) or restores (1) the parts icons.
void lock_part_icons(int flag);
extern int RESVISCHANGED;

// Result display.
void pause_result_display();
void resume_result_display();
int result_visibility_changed();
void store_result_visibility();

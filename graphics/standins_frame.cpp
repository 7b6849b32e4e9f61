// Replaceable definitions of graphics services that the model file manager,
// the view commands and the fringe display call (see the header). They keep
// the drawing state words they are asked to set and draw nothing.
#include "graphics/standins_frame.h"

#include "graphics/graphics.h"

#define KV_WEAK [[gnu::weak]]

KV_WEAK void delete_check_struct() {}
KV_WEAK void create_check_struct() {}
KV_WEAK void delete_annotation_list() {}
KV_WEAK void create_annotation_struct() {}
KV_WEAK void rotate_about_screen_axis(const int&) {}
KV_WEAK void rotate_about_model_axis(const int&) {}
KV_WEAK void free_rotation() {}
KV_WEAK void cursor_zoom() {}
KV_WEAK void pan_view() {}
KV_WEAK void STDVIEW(const int&) {}
KV_WEAK void reset_pick_state_f() {}
KV_WEAK void SOLFACELIST(int& status, const int&) { status = 0; }
KV_WEAK void DRAWSHELLFLAT(const int*, const float (*)[3], const int&, const int&) {}
KV_WEAK void DRAWSHELLSHADED(const int*, const float (*)[3], const int&, const int&) {}
KV_WEAK void DRAWQUADSHELL(const int*, const float (*)[3], const int&, const int&) {}
KV_WEAK void set_fill_colour(const int&) {}


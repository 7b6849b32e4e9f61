// Stand-in for binder design until that subsystem is built.
#pragma once

#include <vector>

// The create-trim-line dialog ("dfe_crttrimbinderline.dlg"), modal: the
// user draws a line (mode 1) or a spline (mode 2) on the listed shell
// elements (or surfaces) and it is added to `part`. pick_flags choose what
// the picks may snap to. 1 when a line was made, -1 otherwise.
int run_trim_line_dlg(int part, const char* title, int pick_flags, const std::vector<int>& elems,
                      const std::vector<int>* surfs, int mode, int option);

// Exit release of the binder design records and work arrays.
void free_binder_data();
void free_binder_static_arrays();

// Stand-in for the profiles and die-face kernels until that subsystem is built.
#pragma once

// Frees all profile data (at exit and when a new model's defaults apply).
void free_all_profile_data();
// Rewrites the surface list of every profile through the old-to-new
// surface map (map(i) for old surface i, 0 removed) and drops the removed
// ones.
void remap_profile_surfs(const int* map);

struct NurbsCurve;
struct NurbsSurface;
// Builds a surface through the n section curves between the two guide
// curves: non-negative on success.
int build_surf_from_sections(int n, NurbsCurve** sections, NurbsCurve* guide1, NurbsCurve* guide2,
                             NurbsSurface* out);

// Runs the event loop with the cross cursor until a mouse button is
// pressed in the view: x, y (pixels) and the button (1 left, 2 middle,
// 3 right).
struct MouseClick {
  int x, y, button;
};
void wait_mouse_click(MouseClick& click, int mode);

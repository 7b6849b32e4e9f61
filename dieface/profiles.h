// Stand-in for the profiles and die-face kernels until that subsystem is built.
#pragma once

// Frees all profile data (at exit and when a new model's defaults apply).
void free_all_profile_data();
// Rewrites the surface list of every profile through the old-to-new
// surface map (map(i) for old surface i, 0 removed) and drops the removed
// ones.
void remap_profile_surfs(const int* map);

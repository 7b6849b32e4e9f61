// The data check of model surfaces that the mesh drivers and the temporary
// meshes run before they mesh: knots in order and a usable control net.
#pragma once

// A fault flag per listed surface (1 when its knots fall by more than 1e-7
// somewhere, its net or pools cannot be read, or a control point is not a
// finite number); overall 1 when any surface failed, else 0.
void check_surf_list(const int* list, const int& n, int* faults, int& overall);

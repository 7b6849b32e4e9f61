#include "mesh/altsurf_forward.h"

#include "edit/occ_surface_bridge.h"

void altsurf_point_f(const int& n, const float& u, const float& v, float* point) { altsurf_point(n, u, v, point); }

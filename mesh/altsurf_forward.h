// The kernel-callable form of the OpenCASCADE surface point.
#pragma once

// Forwards to altsurf_point with the values.
void altsurf_point_f(const int& n, const float& u, const float& v, float* point);

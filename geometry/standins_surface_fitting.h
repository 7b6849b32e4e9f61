// Services of the surface fitting that the surface commands call; defined
// in standins_surface_fitting.cpp until the fitting is built.
#pragma once

// Skins a B-spline surface through the count lines listed and appends it as
// the last surface record: its iso-line counts, and how many control
// points, reals and loop points it appended. status 0 ok, 1 failure, above
// 1 no room in the surface pools.
void build_skin_surf(const int* lines, const int& count, int& iso_u, int& iso_v, int& ncp, int& nreal, int& nlpt,
                     int& status);

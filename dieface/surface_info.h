// What the surface fitting tools report about one stored surface.
#pragma once

// Prints the NURBS data of model surface n: message 104252 with its
// control point counts in u and v, 104253 with its orders (degree + 1) and
// 104254 with its number of boundary loops and the total of their points,
// each as "count,count". Nothing is printed for a surface that cannot be
// read (an index outside the table or data outside the pools).
void show_surf_info_f(const int& n);

// Routines of the model edit operations that the model layer calls and
// that are not built yet; their stand-ins are in standins_frame.cpp.
#pragma once

// A kernel of another area that is not built yet: says "<kernel> IS NOT
// AVAILABLE YET".
void kernel_not_available(const char* kernel);

// Auxiliary routine of the line meshes: a list and a value, both by
// reference.
void LINEMESHAUX(int* list, int& value);


// Picks on the shown lines near a view-plane position (x, y):
// PICKNEARLINE the nearest point on any line (status -1 none), PICKLINENO
// the nearest line (status 1 found, 0 none); LINEMIDPT the point at half
// the arc length of a line, LINECROSSPT the intersection of two lines
// (status 1 found).
void PICKNEARLINE(int& line, float* point, const float& x, const float& y, int& status);
void PICKLINENO(int& line, const float& x, const float& y, int& status);
void LINEMIDPT(const int& line, float* point, int& status);
void LINECROSSPT(const int& line1, const int& line2, float* point, int& status);

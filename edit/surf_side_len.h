// Side lengths of the current surface for the tessellation drivers.
#pragma once

// The lengths (polylines of surface points along each iso-line) and the
// chords of the four sides of the working range of surface s, loaded as
// the current surface, in the order v = vmin, u = umin, v = vmax,
// u = umax. Nothing for a surface that is not current.
void SURFSIDELEN(const int& s, float& len1, float& len2, float& len3, float& len4, float& chord1, float& chord2,
                 float& chord3, float& chord4);

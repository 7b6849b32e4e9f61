// Per-element transforms of a blank's stress and strain state (the blank
// trimming module). Tensors are six reals each (xx, yy, zz, xy, yz, zx);
// xyz holds nn node points (three reals each). Only elements of 3 or 4
// nodes are changed; nothing changes when nn > 10, ns > 100 or np > 100.
#pragma once

// The state after a rotation by angle degrees about the axis whose
// direction is axb - axa.
void rotate_elem_state(const int& nn, const float* xyz, const float* axa, const float* axb, const float& angle,
                       const int& ns, float* strain, const int& np, float* stress);
// The same with the 4 x 4 matrix xmat (row-major, column vectors; its upper
// left 3 x 3 block is the rotation) in place of the rotation.
void transform_elem_state(const int& nn, const float* xyz, const float* xmat, const int& ns, float* strain,
                          const int& np, float* stress);

// Homogeneous 4 x 4 matrices of the local coordinate systems: 16 floats,
// row-major (element (r, c) at 4r + c).
#pragma once

void set_identity_matrix4(float* m);
// r = a b; r must not be a or b.
void mult_matrix4(const float* a, const float* b, float* r);
void transpose_matrix4(float* m);
float det_matrix4(const float* m);
// j = adjugate of m (transposed cofactors).
void adjoint_matrix4(const float* m, float* j);
// inv = m^-1 and ok 1; ok 0 (inv untouched) when the determinant is 0.
// Nearly singular matrices are inverted.
void invert_matrix4(const float* m, float* inv, int& ok);
// The same for doubles, computed in float; a singular matrix gives zeros.
void invert_matrix4d(const double* m, double* inv);

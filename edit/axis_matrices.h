// 4 x 4 double matrices that turn a direction onto the z axis and back.
// Matrices are stored column by column; a point is the row (x, y, z, 1)
// times the matrix.
#pragma once

// M = M x (translation of b to the origin, then the rotations about x and
// then y that turn the unit direction a onto the z axis).
void MATTOZAXIS(const float* a, const float* b, double* M);
// M = M x the inverse of MATTOZAXIS(a, b): the rotations back, then the
// translation by b.
void MATFROMZAXIS(const float* a, const float* b, double* M);
// The identity matrix.
void identity_matrix44(double* M);
// q = (p, 1) x M.
void apply_matrix44(const double* M, const float* p, float* q);

// Services of the model checks that the line and surface kernel calls: the
// 4 x 4 double matrices that turn a direction onto the z axis and back, and
// the unit normal of a model surface at a parameter point.
//
// Matrices are column-major (element (i, j), 1-based, at (j - 1) * 4 +
// (i - 1)) and act on points as rows: (x, y, z, 1) * M.
#pragma once

// M := M * T * R: T moves point b to the origin, R turns the unit
// direction a onto the z axis (a rotation about x, then one about y).
void MATTOZAXIS(const float* a, const float* b, double* m);
// M := M * (T * R)^-1: the rotations back, then the translation by b.
void MATFROMZAXIS(const float* a, const float* b, double* m);
// P := P * Q.
void MATMUL44(double* p, const double* q);

// The unit normal n of model surface s at (u, v) from two finite-difference
// tangents: steps of 1/100 of the parameter range, taken away from the
// nearer edge, tripled up to six times while a tangent vanishes. status 0,
// 1 an empty range (or a surface that cannot be loaded), 2 degenerate
// tangents, 3 a zero normal. p and option are not read.
void SURFNORMUV(const int& s, const float& u, const float& v, const float* p, float* n, int& status,
                const int& option);

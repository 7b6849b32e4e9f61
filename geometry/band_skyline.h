// Direct solvers for large sparse symmetric systems: symmetric band
// matrices factorised as L·D·Lᵀ or Cholesky L·Lᵀ with solves for several
// right-hand sides, the fixing of prescribed point values in a band system,
// and skyline (profile) matrices built from sparse rows, factorised as
// L·D·Lᵀ and solved for three right-hand sides at once.
//
// Band storage: the lower half of an n×n symmetric matrix with w stored
// diagonals (the main one included) is an array of w·n doubles; entry
// (i, j), i >= j, i - j < w, lives at (i - j)·n + j. Right-hand sides are
// n×r arrays in row order (element (i, c) at i·r + c). A band system over
// points has the variables 3p, 3p + 1, 3p + 2 (x, y, z) for point p.
//
// Skyline storage: diag[i] is the index of row i's diagonal in the value
// array, firstcol[i] the first column stored for row i; element (i, j),
// firstcol[i] <= j <= i, lives at diag[i] - i + j. The column list of
// column k (an int DynArray) holds the rows i > k whose profile reaches k.
#pragma once

struct DynArray;

// L·D·Lᵀ in place; -1 at a pivot d with d + 1 == 1 (negative pivots are
// accepted).
int band_ldlt_factor(double* band, int w, int n);
// Solves with the L·D·Lᵀ factors; X replaces B (n×r).
int band_ldlt_solve(const double* band, int w, int n, double* B, int r);
// L·Lᵀ in place (L's diagonal stored); -1 at a pivot a with a + 1 == 1 or
// a < 0.
int band_cholesky_factor(double* band, int w, int n);
// Solves with the Cholesky factor; X replaces B (n×r).
int band_cholesky_solve(const double* band, int w, int n, double* B, int r);
// Makes the three variables of each listed point equal the given x[k],
// y[k], z[k] (k the position in the list) by symmetric elimination before
// the factorisation: the couplings go to the right-hand side rhs (n), then
// the rows and columns of those variables become unit rows. A listed point
// whose variables lie outside the system is skipped.
void band_fix_point_values(double* band, int w, int n, double* rhs, const int* points,
                           int count, const double* x, const double* y, const double* z);

// Builds the skyline storage from sparse rows: cols and vals are DynArrays
// of kind pointer, item i an int DynArray of row i's column indices and a
// double DynArray of the values in the same order; a row lists columns up
// to and including its own index. Allocates *values (length doubles), *diag
// and *firstcol (n ints each; free() them) and appends n new int DynArray
// records to collists, which is to be empty on entry so that item k is the
// list of column k (release each with clear_dyn_array and free()).
// 0; -1 when the rows are inconsistent (unequal counts, a column above the
// row's own index or below 0) or memory runs out: nothing is then
// allocated and collists is as it was.
int build_skyline(const DynArray* cols, const DynArray* vals, double** values, int& length,
                  int** diag, int** firstcol, DynArray* collists);
// L·D·Lᵀ in place; -1 with "ill matrix. failed" on standard output at a
// pivot d with d + 1 == 1 or d < 0.
int skyline_ldlt_factor(double* values, const int* diag, const int* firstcol, int n);
// Solves for the right-hand sides bx, by, bz in place.
int skyline_ldlt_solve3(const double* values, const int* diag, const int* firstcol, int n,
                        double* bx, double* by, double* bz, const DynArray* collists);

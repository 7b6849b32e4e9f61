// Sparse matrices stored as lists of row entries and the conjugate-gradient
// solvers for symmetric positive definite systems with several right-hand
// sides (u and v parameters, x, y and z coordinates) on the same matrix.
//
// A sparse n×n matrix is two DynArrays of kind pointer ("column rows" and
// "value rows"), item i an int DynArray of row i's column indices and a
// double DynArray of their values in the same order. Rows need not be
// sorted and may hold explicit zeros. Full storage lists every non-zero
// (i, j) in row i; half storage (sym_sparse_mat_vec3, cg_solve3_sym) lists
// each symmetric pair once and the diagonal once.
//
// The residual measure of every solver is the largest absolute component
// of the residual vector. A solver whose step p·q is zero or not finite
// while its residual is not zero (a singular or indefinite matrix) prints
// one line naming itself and returns -1; a right-hand side whose residual
// is exactly zero is solved and rests while the others go on.
#pragma once

struct DynArray;

// The two outer arrays of a sparse matrix with their row records.
struct SparseRows {
  DynArray* cols;
  DynArray* vals;
};

// n empty rows; false (nothing left allocated) when memory runs out.
bool create_sparse_rows(SparseRows& rows, int n);
// Adds entry (i, j) = a to row i; false for a row outside the matrix or
// when memory runs out.
bool add_sparse_entry(SparseRows& rows, int i, int j, double a);
// Releases the row arrays, the row records and the two outer arrays.
void free_sparse_rows(SparseRows& rows);

// y = A·x over the first n rows.
void sparse_mat_vec(const DynArray* cols, const DynArray* vals, const double* x, int n,
                    double* y);
void sparse_mat_vec2(const DynArray* cols, const DynArray* vals, const double* x1,
                     const double* x2, int n, double* y1, double* y2);
// Half-stored symmetric product for three vectors.
void sym_sparse_mat_vec3(const DynArray* cols, const DynArray* vals, const double* x,
                         const double* y, const double* z, int n, double* ox, double* oy,
                         double* oz);
// N = A·Aᵀ for a dense m×k matrix A (N m×m).
void normal_matrix_aat(const double* A, int m, int k, double* N);

// Two right-hand sides from zero starting vectors, at most n + 1
// iterations; reaching the limit is not an error. 0, or -1 (no work
// memory, n < 1, breakdown).
int cg_solve2(const DynArray* cols, const DynArray* vals, int n, const double* b1,
              const double* b2, double tolerance, double* x1, double* x2);
// The same with the progress display "PARAMETERIZING......" when n > 1.
int cg_solve2_progress(const DynArray* cols, const DynArray* vals, int n, const double* b1,
                       const double* b2, double tolerance, double* x1, double* x2);
// One right-hand side from the starting vector in x, at most 5n + 1
// iterations.
int cg_solve(const DynArray* cols, const DynArray* vals, int n, const double* b,
             double tolerance, double* x);
// Three right-hand sides on half storage from the given starting vectors,
// at most 6n + 1 iterations (the tolerance becomes 1e-5 after 3n of them).
// 0 converged, or after the last iteration when every measure is below 0.1
// (the measures are printed as "err = ..."); -1 when diverged, not
// acceptable, no work memory or at a breakdown.
int cg_solve3_sym(const DynArray* cols, const DynArray* vals, int n, const double* bx,
                  const double* by, const double* bz, double tolerance, double* x, double* y,
                  double* z);
// Dense front end: converts A (n×n) to rows and solves the three systems
// with cg_solve from starting vectors of all ones. -1 for n <= 0 (x, y, z
// untouched), no memory or the first failing solve.
int dense_cg_solve3(const double* A, int n, const double* bx, const double* by,
                    const double* bz, double tolerance, double* x, double* y, double* z);

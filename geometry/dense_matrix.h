// Dense linear algebra on double matrices: Householder QR with its
// least-squares solve, the Jacobi eigenvalue method, general and symmetric
// inverses, products, transposes, Gauss elimination and the root-free
// Cholesky (L·D·Lᵀ) solve for several right-hand sides.
//
// A matrix of m rows and n columns is an array of m·n doubles in row order,
// element (i, j) at i·n + j. The caller owns every array; a routine
// allocates only its own work buffers and frees them before it returns.
// Failure is a result of -1; nothing is printed. After -1 the matrices hold
// partial results and are to be discarded.
//
// A value x counts as negligible when |x| + 1 == 1 in double arithmetic;
// every singularity and pivot test here uses that test.
#pragma once

// True when |x| + 1 == 1.
bool is_negligible(double x);

// A = Q·R by Householder reflections. R replaces A (zeros below the
// diagonal); Q (m×m) is written. -1 when m < n (nothing changed), when n
// or m is below 1, or when A has not full column rank: a column whose part
// on and below the diagonal is negligible or falls to rounding level (at
// most 8·max(m, n)·DBL_EPSILON times the largest column norm of A), and
// the same for the last diagonal of a square R.
int qr_decompose(double* A, int m, int n, double* Q);
// Least-squares solution of A·x ≈ y from the factors of qr_decompose,
// written into y[0..n-1]; y[n..m-1] keep their values; R and Q are not
// changed. -1 (y unchanged) when the work vector cannot be had, when
// m < n, or when a diagonal element of R is negligible.
int qr_solve_lsq(const double* R, int m, int n, double* y, const double* Q);

// Classical Jacobi method with the largest off-diagonal pivot. The
// eigenvalues end on the diagonal of A (unsorted), unit eigenvectors in
// the columns of V. 0 when every off-diagonal magnitude is below the
// tolerance; -1 when that needs more than max_rotations single rotations.
int jacobi_eigen(double* A, int n, double* V, double tolerance, int max_rotations);

// A replaced by its inverse (Gauss-Jordan with full pivoting); -1 for a
// singular matrix or no work memory.
int invert_matrix(double* A, int n);
// Inverse of a symmetric positive definite matrix in place (Bauer and
// Reinsch); reads the lower triangle, fills both. -1 at a negligible pivot
// or without work memory.
int invert_sym_matrix(double* A, int n);

// P = A·B (A m×k, B k×n, P m×n); P must not share storage with A or B.
void mat_mul(const double* A, const double* B, int m, int k, int n, double* P);
// T = Aᵀ (A m×n, T n×m); T must not share storage with A.
void mat_transpose(const double* A, int m, int n, double* T);

// Solves A·x = b by Gauss elimination with full pivoting; A and b are
// destroyed. -1 for a singular matrix or no work memory.
int solve_linear_system(double* A, double* b, int n, double* x);

// Solves A·X = B for r right-hand sides (the columns of the n×r array B)
// by the root-free Cholesky factorisation, without pivoting; X replaces
// B, A receives the factors (L below the diagonal, D on it, D·Lᵀ above).
// Reads the lower triangle of A. -1 at a negligible pivot.
int solve_ldlt(double* A, int n, int r, double* B);

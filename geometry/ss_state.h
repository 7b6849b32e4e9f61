// The element stress and strain state file (the scratch name of
// "kestrova.ssn"): direct access, records of 32 bytes (eight native 4-byte
// words), numbered from 1. An element with a state owns one block:
//   p      first strain tensor (exx, eyy, ezz, exy, eyz, ezx; 2 words padding)
//   p + 1  second strain tensor
//   p + 2  header: element number, A, B, NHISV, F (3 words padding)
//   then for each of the A x B integration points one point record
//   (thickness coordinate, sxx, syy, szz, sxy, syz, szx, plastic strain)
//   followed by NHR = (NHISV - 1)/8 + 1 history records (0 when NHISV < 1).
// The block pointer of an element is ELEMREC word 2 for solids (type 5) and
// thick shells (type 31), word 10 for every other type; 0 or less: none.
// Records are never freed; SSNLAST is the last record in use (1 or less:
// the file holds no block).
//
// The routines below transform the tensors when elements are copied,
// rotated or moved between local coordinate systems. Element lists and
// lists of reals address their item 1; every argument by reference.
#pragma once

#include "model/db_tables.h"

// The last record in use: the word the database file keeps with the file.
inline int& SSNLAST = STRESSRECS;

constexpr int SSN_RECORD_BYTES = 32;
constexpr int SSN_MAX_TENSORS = 100;  // stress tensors the in-place transforms hold

// Records of a block with A x B points and NHISV history values.
int ssn_block_size(int a, int b, int nhisv);
// The block pointer word of element e (0-based word index 1 or 9 by its type).
int& ssn_pointer(int e);
// The full name of the state file.
void ssn_file_name(char* out, int size);

// Symmetric tensor s6 (xx, yy, zz, xy, yz, zx) replaced by Q S Q^T; q holds
// the 3 x 3 matrix Q row after row.
void rotate_tensor6(const double* q, float* s6);
// The rotation of local system n (n below 1: identity) as the 4 x 4
// global-to-local matrix of LCSMATRIX with no translation: rows 0..2 of
// the row-major 16 floats are the system's x, y and z axes.
void ssn_system_matrix(int n, float* m);
// True when the two matrices of ssn_system_matrix have the same axes
// (each pair of axes with a dot product within 0.001 of 1).
bool ssn_same_orientation(const float* a, const float* b);

// Appends transformed blocks for the copies newel(i) of oldel(i), i = 1..n,
// copied from local system ifrom into ito; flags is not read.
void SSNCOPYXF(const int* oldel, const int& n, const int* newel, const int& flags, const int& ifrom,
               const int& ito);
// Rotates the blocks of the listed elements in place by angle degrees about
// the axis of the third triple of axfrm, axpt the first axis argument.
void SSNROTATE(const int& n, const int* elems, const float& angle, const float* axpt, const float* axfrm);
// Transforms the blocks of the moved part (MOVEREC) in place while
// MOVESTATE is 222.
void SSNPARTXF();
// Transforms the listed elements' blocks in place by xmat (16 floats, the
// row-major matrix that carries a column vector; rows 0..2 hold Q).
void SSNMATXF(const int& n, const int* elems, const float* xmat);

// The identify-element command: the user points at elements one after
// another and each is described in the message history (type, ID, part,
// the data of its type and its nodes), its node numbers and element number
// drawn into the check-mark overlay. UNPACKSCALED decodes the packed reals
// element records keep in integer words.
#pragma once

#include "model/store.h"

// Type names by element type code (1..41; 33..41 the names used for codes
// 1..9 unless ANALCODE is 1), joint names (1..6) and degree-of-freedom
// names (1..6); blank padded. A code outside a table gives blanks.
const char* ELEMNAME(int code);     // 8 characters
const char* JOINTNAME(int kind);    // 12 characters
const char* DOFNAME(int dof);       // 2 characters

// out[i] = in[i] * scale(d(i)) for i = 0..n-1, d(i) the i-th decimal digit
// of code from the most significant of n digits; scales 0: 0.001, 1: 1e-12,
// 2: 1e-6, 3: 1, 4: 1000; another digit keeps the previous value's scale
// (0 for the first value). Returns the last digit.
int UNPACKSCALED(float* out, const int* in, int code, int n);

// The command (arguments by reference as the entry passes them); returns
// when the user ends it.
void IDENTELEM(const int* linepk, const float (*linexyz)[3], const int* nodeid,
               const float (*nodxyz)[3], const int (*elemrec)[ELEMREC_WORDS]);

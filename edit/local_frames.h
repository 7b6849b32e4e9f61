// Conversion of points between global coordinates and a local right-handed
// frame (32-bit floats throughout).
//
// Matrices are 4 x 4 floats stored column after column (element (i, j),
// rows and columns numbered 1..4, at (j - 1) * 4 + (i - 1)) and used with
// row vectors: coordinate j of p' = (p, 1) * M is sum_i M(i, j) p_i + M(4, j).
#pragma once

// The active local system (0 when none; a view of the word the database
// file stores beside the coordinate-system table, geometry/lcs_table.h)
// and its global-to-local and local-to-global matrices.
extern int LCSWORD[2];
inline int& ACTLCS = LCSWORD[1];
extern float LCSTOLOC[16];
extern float LCSTOGLB[16];

// Global-to-local matrix of the frame with x direction xdir, unit z
// direction zdir and origin; local x is the part of xdir normal to z, local
// y = z x local x. ydir is not read.
void LCSMATRIX(float* matrix, const float* xdir, const float* ydir, const float* zdir,
               const float* origin);
// Mode 1 converts the point in place from global to local coordinates,
// mode 2 from local to global; any other mode leaves it unchanged. ydir is
// not read.
void TRANSLCS(const int& mode, float* point, const float* xdir, const float* ydir,
              const float* zdir, const float* origin);
// The same with the active system: mode 1 with LCSTOLOC, mode 2 with
// LCSTOGLB; nothing while ACTLCS is 0 or below.
void TRANSCURLCS(const int& mode, float* point);
// Distance between two points.
float P2PDIST(const float* a, const float* b);

// Inverse of a 4 x 4 matrix (adjugate over determinant); false, with the
// result untouched, when the determinant is 0.
bool invert_matrix4(const float* m, float* inverse);

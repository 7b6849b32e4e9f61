// The quality criteria of the paving mesh driver and the limits the paver
// and the improvement passes read.
#pragma once

// QCRIT (1-based rows in [0..9]): warpage, aspect ratio, smallest and
// largest triangle angle, smallest and largest quad angle, smallest and
// largest element size, a fixed factor, the small-angle limit; angles in
// degrees.
extern float QCRIT[10];
// QLIMIT: the angles of QCRIT as cosines (entries 1, 3-6), the aspect
// ratio, the size limits and in entry 10 the cosine of the small-angle
// limit.
extern float QLIMIT[10];

// The default criteria of the sizing mode (ADAPTSIZE 1 adaptive with smin
// and sizemax, 0 uniform).
void fill_quality_criteria();
// QLIMIT from QCRIT; the small-angle limit min(half the smallest triangle
// angle, row 10), at most 2 degrees in the adaptive mode, is written back
// into row 10.
void derive_quality_limits();

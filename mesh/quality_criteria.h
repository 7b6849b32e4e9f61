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
// The page "MESH QUALITY CRITERIA": rows 1-8 of the criteria in the
// uniform mode, 1-6 in the adaptive one, edited in the table editor
// (message 103173); on OK the edited rows go into crit and the limits are
// derived. answer 0 when cancelled (neither record changed), else 1.
void QUALCRITPAGE(float* limit, float* crit, int& answer);

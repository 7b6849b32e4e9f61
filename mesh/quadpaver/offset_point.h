// Offset points of the paver's rows: the surface point at 3-D distance D
// from one end of a front segment, its direction making the angle theta
// with the segment, on the unmeshed side (the side of N x d, d from st to
// en). Found in the parameter plane with the first fundamental form, else
// by a 3-D construction projected onto the surface and fitted to D.
#pragma once

#include "mesh/paver_records.h"

// Base st, theta measured from the direction to en; ok 1, or 0 with the
// outputs untouched.
void find_left_offset_point(const PaveSurface& ps, const ElemNode* st, const ElemNode* en, double D, double theta,
                            float& u, float& v, float* point, int& ok);
// Base en, theta measured from the direction to st.
void find_right_offset_point(const PaveSurface& ps, const ElemNode* st, const ElemNode* en, double D, double theta,
                             float& u, float& v, float* point, int& ok);

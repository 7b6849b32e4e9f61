// Small evaluators of the paver's row steps: edge normals between nodes or
// parameter points, the angle one row step spans at a front node and the
// offset distance of its new node, and new paving points evaluated on the
// surface.
#pragma once

#include "mesh/paver_records.h"

// found 1 with a unit normal: the mean of the two node normals when both
// are known and within 70 degrees, else the surface's at the parameter
// middle, 0.4 or 0.6 of the way.
void calc_normal_between_nodes(const PaveSurface& ps, const ElemNode* n1, const ElemNode* n2, float* normal,
                               int& found);
void calc_normal_between_params(const PaveSurface& ps, double ua, double va, double ub, double vb, float* normal,
                                int& found);
// failed 1 when none of the points 0.1 .. 1 of the way gives a normal.
void calc_normal_along_params(const PaveSurface& ps, double ua, double va, double ub, double vb, float* normal,
                              int& failed);
// The angle in radians one row step spans at the link; error 1 for a
// missing link, a class-0 link or a reflex link of class below 3.
void calc_link_row_angle(const FrontLink* link, double& angle, int& error);
// The distance to offset a new node at the row angle from a segment of
// length L so that its height over the segment is about h.
void calc_row_offset_distance(double h, double L, const ElemNode* neighbour, const float* end, double angle,
                              double& distance);
// A new point at (u, v) clamped to the trimmed parameter range; null when
// memory is short. valid 1 when its normal and E, F, G were evaluated.
PavingPoint* create_paving_point(const PaveSurface& ps, double u, double v);
// Moves the point to (u, v) (not clamped); near 1 when it lies within
// limit of ref, in which case it keeps its old normal and metric.
void evaluate_paving_point(const PaveSurface& ps, const float* ref, double limit, PavingPoint& point, double u,
                           double v, int& near);

// The point routine of the meshers' boundary node placement that finds
// the surface parameters nearest to a point along a parameter segment.
// The arc-length resampling RESAMPLEPARM is in mesh/node_resample.h, the
// tolerant unit vector UNITVECTOL in geometry/nurbs_eval.h and the edge
// points SURFEDGEPTS in mesh/surface_edge_points.h.
#pragma once

// The (u, v) of the sample of the segment (us, vs)-(ue, ve) of the current
// surface nearest to target: n samples, then up to three narrowing passes
// of 10 while the best is farther than 0.1. The end samples are the given
// start and end points.
void SEGPARAMUV(const int& s, const float* start, const float* end, const float& us, const float& vs,
                const float& ue, const float& ve, const float* target, float& u, float& v, const int& n);

// Apex selection of the advancing-front mesher: of the candidate front
// nodes, or of the candidate interior points, of a front segment S->E the
// one that makes the best triangle, by a fixed cascade of rules that
// compares each candidate with the best so far. The list order matters
// (the rules are not transitive).
#pragma once

#include "geometry/nurbs_eval.h"
#include "mesh/afront_candidates.h"
#include "mesh/afront_records.h"

// The segment and the run's sizes as the front step hands them over.
struct ApexSegment {
  int surf;
  SurfNet net;
  SurfWeights w;
  BinTable bin;
  const float (*xyz)[3];  // node coordinates (front-node variant)
  float s[3], e[3];       // the segment's end points
  double us, vs, ue, ve;  // their parameters
  double umid, vmid;      // the segment's parameter midpoint
  const FrontNode* ns;
  const FrontNode* ne;
  float seg[3];  // E - S
  float d[3];    // unit direction
  double err_threshold;
  const float* chordal;  // chordal deviation
  double lc;             // largest cell edge
  double tu, tv;
  double umax, umin, vmax, vmin;  // of the segment's two ends
  int singular_surface;           // 1 when a side collapses to a pole
  int side;                       // the collapsed side, 1..4
  int singularity;                // 1 when the segment touches that side
  int pole, pole_prev, pole_next;
  double lu, hu, lv, hv;  // near box (interior-point variant)
  float n[3];             // reference normal
  int normal_unreliable;
  int grid_fail;
  float grid_box[4];
};

// The chosen candidate and its measures. point is a FrontNode* or a
// DataPoint*; null until a candidate is taken.
struct ApexChoice {
  void* point;
  float abs_error, error, cos_apex, icosv, far_dist, ratio, mdist, abs_error1, abs_error2;
  float normal_dot_product;
};

void select_front_node_apex(const ApexSegment& g, NodePtr* const* list, ApexChoice& choice);
void select_interior_point_apex(const ApexSegment& g, PointPtr* const* list, ApexChoice& choice);

// A candidate of the front step with its parameters, point and measures.
struct ApexCandidate {
  void* point;
  float u, v;
  float xyz[3];
  int node, loop;  // 0, 0 for an interior point
  ApexChoice m;
};
// The front step's comparison of the chosen front node with the chosen
// interior point by the rules it shares with the apex selection: the
// direction rules of a candidate inside the bands, the parameter-line,
// side and outside rules (boundary lines within tu and tv). 1 takes the
// point, -1 keeps the node, 0 when no rule decides.
int compare_front_step_apexes(const ApexSegment& g, const ApexCandidate& node, const ApexCandidate& point);

// Circular holes among the boundary loops of region remeshing: whether a
// closed chain of one edge is a circle, and its radius.
#pragma once

#include "geometry/bdy_records.h"

// One local circle fit at a sample of a loop.
struct CircleFit {
  int point;    // point reference of the sample
  int cluster;  // radius cluster, -1 until assigned
  float radius;
  float centre[3];
};
struct ClusterRef {
  int cluster;
  float radius;
};

// The quick test: the circle through three points of the loop holds every
// point within 20 % of its radius. 1 with the radius, else 0.
int check_loop_is_circle(const SurfBdyEdge* e, float& radius);
// The robust test: circles through local triples of every fourth point, a
// radius and centres most of them share. 1 with the radius, else 0.
int fit_circle_to_loop(const SurfBdyEdge* e, float& radius);
// The radius most fits share (clusters of more than five fits whose
// centres form no group of two to five), 0 when there is none.
float find_common_circle(CircleFit* fits, int count);
// For the sort of ClusterRef by radius: 1 when a's radius is larger, else -1.
int compare_radius_clusters(const void* a, const void* b);

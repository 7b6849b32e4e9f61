// Measures and tests of the front mesher's triangles: triangle and
// quadrilateral quality, normals, the edge swap with its validity tests,
// the bands of the sampling grid's lines and the grid crossing class of a
// parameter box, the chord deviation class of an edge.
//
// Normal convention: the normal of P0, P1, P2 is
// unit(unit(P1 - P0) x unit(P1 - P2)).
#pragma once

#include "mesh/afront_records.h"

float calc_triangle_quality(const float* p1, const float* p2, const float* p3, const float* n);
// The quadrilateral D, E, B, A; X stands in for E in the orientation tests.
int check_quad_shape(const float* n, const float* a, const float* b, const float* x,
                     const float* d, const float* e);
float calc_quad_quality(const float* c0, const float* c1, const float* c2, const float* c3,
                        const float* n);
int calc_triangle_normal(const FrontTriangle* t, float* normal);
int calc_three_vertex_normal(const TriVertex* a, const TriVertex* b, const TriVertex* w,
                             float* normal);
int calc_pair_normal(const FrontTriangle* t1, const FrontTriangle* t2, float* normal);
// Swaps the common edge of t and its neighbour n: 1 done, 0 (message
// printed, both unchanged) when they do not share an edge.
int swap_neighbor_triangles(FrontTriangle* t, FrontTriangle* n);
int calc_vertex_angle_cos(const FrontTriangle* t, int k, float& cosine, float* point);
// The swap of edge a-c (apex b) to the diagonal b-Q; Q is overwritten with
// its projection onto the plane through b. The limit form takes the unit
// vectors b - a, b - c, Q - a, Q - c and the cosine limit of the angles at
// a and c.
int check_swap_validity(const float* n, const float* pa, const float* pb, const float* pc,
                        float* q, double ua, double va, double ub, double vb, double uc,
                        double vc, double uq, double vq);
int check_swap_validity_limit(const float* n, const float* pa, const float* pb, const float* pc,
                              const float* q, const float* ua_vec, const float* ub_vec,
                              const float* uc_vec, const float* ud_vec, double ua, double va,
                              double ub, double vb, double uc, double vc, double uq, double vq,
                              double limit);
void set_grid_line_bands(int n, const float* line, float* above, float* below);
void set_half_grid_line_bands(int n, const float* line, float* above, float* below);
void set_third_grid_line_bands(int n, const float* line, float* above, float* below);
void set_quarter_grid_line_bands(int n, const float* line, float* above, float* below);
// box = {u1, u2, v1, v2}.
int get_grid_crossing_class(int nu, int nv, const float* ulines, const float* vlines,
                            const float* u_above, const float* u_below, const float* v_above,
                            const float* v_below, const double* box);
int get_max_component_index(const float* v);
// 1 when the side X1-X2 of the triangle (X0, X1, X2) with unit normal n may
// be exchanged for X0-Y (Y the far corner of the neighbour across X1-X2),
// else -1: no new triangle with three corners on one iso-parameter line,
// both keep the orientation around n (sine 5 degrees of margin, Y moved
// into the triangle's plane), and the new angles at X1 and X2 have cosines
// of at least c. e10, e20: unit X1->X0, X2->X0; e1y, e2y: unit X1->Y, X2->Y.
int check_diagonal_swap(const float* n, const float* px1, const float* px0, const float* px2, const float* py,
                        const float* e10, const float* e20, const float* e1y, const float* e2y, double u1, double v1,
                        double u0, double v0, double u2, double v2, double uy, double vy, double c);
int get_chord_deviation_class(const int& s, const float* pa, const float* pb, double ua,
                              double va, double ub, double vb, double tol);

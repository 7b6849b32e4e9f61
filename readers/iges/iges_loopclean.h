// Planar trimming loops cleaned into simple closed polygons, the
// self-crossing test and the thinning of boundary chains by arc/chord
// deviation.
#pragma once

#include <vector>

struct Pt2 {
  double x = 0, y = 0;
};
struct Pt3f {
  float x = 0, y = 0, z = 0;
};

// Cleans the loop X, Y of N points in place (N unchanged: positions freed
// at the end repeat the closing point).
void clean_planar_loop(int n, float* x, float* y);
// The same on a closed parameter loop U, V of N points kept in double
// precision; N becomes the number of points left.
void clean_single_loop(int& n, double* u, double* v);
// RESULT 1 when the polyline does not cross itself, else 0 (untouched for
// N <= 1).
void check_simple_loop(int n, const float* x, const float* y, int& result);
// 1 simple, 0 crossing (or n < 3); TOL is not used.
int is_simple_polyline(int n, const Pt2* p, double tol);
// The point selection SEL (NSEL entries, from 0 to N - 1) of the chain P by
// the arc/chord deviation TOL; S the cumulative lengths. ERR 1 when the
// selection would exceed N entries.
void filter_points_by_chord(const Pt3f* p, int n, std::vector<int>& sel, int& nsel, std::vector<float>& s,
                            double tol, int& err);
void filter_point_pairs_by_chord(const Pt3f* p, const Pt3f* q, int n, std::vector<int>& sel, int& nsel,
                                 std::vector<float>& s1, std::vector<float>& s2, double tol1, double tol2, int& err);

void remove_close_points(int n, Pt2* p, int& out, double tol);
void count_near_points(int n, const Pt2* p, int& out, double tol);
void find_near_point(int i, int n, const Pt2* p, double tol, int& out);
int cross_segments_2d(const Pt2& a1, const Pt2& a2, const Pt2& b1, const Pt2& b2, Pt2& out, double tol);
// P has room for 10 * n points.
void insert_crossing_points(int n, Pt2* p, double tol, int& out);
double signed_tri_area(const Pt2& t1, const Pt2& t2, const Pt2& t3);
double fan_area(const Pt2* p, int m);
int inner_part_area(int n, const Pt2* p, int i, int j, double& area);
int outer_part_area(int n, const Pt2* p, int i, int j, double& area);
int find_largest_pinch(int n, const Pt2* p, double tol, int& i1, int& i2);
void fill_point_run(Pt2* p, int i, int j, const Pt2& q);
void fill_outside_run(int n, Pt2* p, int i, int j, const Pt2& q);
void store_loop_points(int m, const Pt2* p, int n, float* x, float* y);

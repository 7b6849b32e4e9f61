// A plane as the current surface with a generation front on it, for the
// tests of the front mesher's searches.
#pragma once

#include <cmath>
#include <memory>

#include "geometry/surf_fixture.h"
#include "mesh/afront_crossing.h"
#include "model/store.h"

namespace afront_fixture {

// The plane x = 10u, y = 10v as the current surface, with a front.
struct PlaneFront {
  int s = 0;
  SurfNet net = nullptr;
  std::unique_ptr<hep_front> h{new hep_front};
  HasTable table{};
  FrontSegmentTreeNode* root = nullptr;
  FrontNode* nodes = nullptr;
  int next_node = 1;
  PlaneFront() {
    surf_fixture::reset_store();
    s = surf_fixture::store_square_plane(10);
    LOADCURSURF(s);
    int err = 0;
    input_nurbs_surface_control(s, CURSURF.n, CURSURF.m, &net, err);
    init_hep_front(*h);
    creat_front_segment_tree_node(&root);
  }
  ~PlaneFront() {
    free_has_table(table);
    free_bin_tree(&root);
    free_front_node_list(&nodes);
    free_hep_front(*h);
    free_nurbs_surface_control(CURSURF.n, CURSURF.m, &net);
  }
  FrontNode* node(float u, float v, int loop = 0) {
    const int n = next_node++;
    NODXYZ[n][0] = 10 * u, NODXYZ[n][1] = 10 * v, NODXYZ[n][2] = 0;
    FrontNode* f = creat_node(u, v, n, loop);
    push_front_node(&nodes, f);
    return f;
  }
  void segment(FrontNode* a, FrontNode* b) {
    int err = 0;
    insert_into_generation_front2(*h, table, root, FrontSegment{a, b, 1, nullptr, -1}, err);
  }
  int check(const FrontNode* n1, const FrontNode* n2, float xu, float xv, int fold = 0) {
    const float* a = NODXYZ[n1->node];
    const float* b = NODXYZ[n2->node];
    const float m[3] = {(a[0] + b[0]) / 2, (a[1] + b[1]) / 2, 0};
    const float xyz[3] = {10 * xu, 10 * xv, 0};
    DataPoint* x = creat_data_point(xu, xv, xyz);
    const int r = check_intersection_with_front_pt(s, net, nullptr, nullptr, *h, root, n1, n2, a, m, b, x, 0, 0,
                                                   0, fold, nullptr, nullptr, 0, 0);
    delete x;
    return r;
  }
};

// A quarter cylinder of radius r and height h: u around, v along the axis.
inline surf_fixture::Surf quarter_cylinder(double r, double h) {
  surf_fixture::Surf s;
  s.nu = 3, s.nv = 2, s.pu = 2, s.pv = 1;
  s.ku = surf_fixture::clamped(3, 2);
  s.kv = surf_fixture::clamped(2, 1);
  const double px[3] = {r, r, 0}, py[3] = {0, r, r}, wt[3] = {1, std::sqrt(0.5), 1};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 2; ++j) s.x.push_back(px[i]), s.y.push_back(py[i]), s.z.push_back(h * j), s.w.push_back(wt[i]);
  return s;
}

}  // namespace afront_fixture

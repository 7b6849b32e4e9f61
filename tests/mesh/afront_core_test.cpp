// Records, numeric routines, planar predicates, grid routines of the
// advancing-front mesher.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "mesh/afront_grid.h"
#include "mesh/afront_predicates.h"
#include "mesh/afront_records.h"
#include "model/store.h"

namespace {

int count_nodes(FrontNode* head) {
  int n = 0;
  for (; head; head = head->next) ++n;
  return n;
}

}  // namespace

TEST(AfrontRecords, FrontNodeListDeletesByModelNodeFromTheHead) {
  FrontNode* list;
  init_front_node_list(&list);
  EXPECT_EQ(front_node_list_empty(&list), 1);
  FrontNode* a = creat_node(0.5, 0.25, 7, 1);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->u, 0.5f);
  EXPECT_EQ(a->loop, 1);
  EXPECT_EQ(a->next, nullptr);
  push_front_node(&list, a);
  push_front_node(&list, creat_node(0, 0, 3, 0));
  push_front_node(&list, creat_node(1, 1, 7, 0));  // head shares node 7 with a
  EXPECT_EQ(count_nodes(list), 3);
  FrontNode key{0, 0, 7, 0, nullptr};
  delete_from_front_node_list(&list, &key);
  ASSERT_EQ(count_nodes(list), 2);
  EXPECT_EQ(list->node, 3);
  EXPECT_EQ(list->next, a);  // the later record with node 7 stays
  testing::internal::CaptureStdout();
  FrontNode missing{0, 0, 99, 0, nullptr};
  delete_from_front_node_list(&list, &missing);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(count_nodes(list), 2);
  delete_from_front_node_list(&list, &key);
  ASSERT_EQ(count_nodes(list), 1);
  EXPECT_EQ(list->node, 3);
  free_front_node_list(&list);
  EXPECT_EQ(list, nullptr);
  testing::internal::CaptureStdout();
  delete_from_front_node_list(&list, &key);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "delete_from_front_node_list: The node list is empty!\n");
}

TEST(AfrontRecords, TrianglesStartUnlinkedAndFindTheOpposedVertex) {
  TriVertex* verts;
  init_tri_vertex_list(&verts);
  TriVertex* v[4];
  for (int i = 0; i < 4; ++i) push_tri_vertex(&verts, v[i] = creat_triangle_vertex(i, i * i, i + 1));
  FrontTriangle* tris;
  init_triangle_list(&tris);
  FrontTriangle* a = creat_new_triangle(v[0], v[1], v[2]);
  FrontTriangle* b = creat_new_triangle(v[2], v[1], v[3]);
  push_triangle(&tris, a);
  push_triangle(&tris, b);
  EXPECT_EQ(a->vertex[2], v[2]);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(a->neighbour[i], nullptr);
  EXPECT_EQ(a->spouse, nullptr);
  a->neighbour[1] = b;
  b->neighbour[0] = a;
  EXPECT_EQ(triangle_opposed_vertex(a, b), 0);  // edge v1-v2 lies across from v0
  EXPECT_EQ(triangle_opposed_vertex(b, a), 2);
  a->neighbour[1] = nullptr;
  a->neighbour[2] = b;
  EXPECT_EQ(triangle_opposed_vertex(a, b), 1);
  // Broken links: a message and -1, never the end of the program.
  a->neighbour[2] = nullptr;
  testing::internal::CaptureStdout();
  EXPECT_EQ(triangle_opposed_vertex(a, b), -1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "triangle_opposed_vertex: the triangles not opposed\n");
  free_triangle_list(&tris);
  free_tri_vertex_list(&verts);
  EXPECT_EQ(tris, nullptr);
  EXPECT_EQ(verts, nullptr);

  NodePtr* ptrs;
  init_node_ptr_list(&ptrs);
  EXPECT_EQ(node_ptr_list_empty(&ptrs), 1);
  push_node_ptr(&ptrs, creat_node_ptr(nullptr, 2.5));
  EXPECT_EQ(node_ptr_list_empty(&ptrs), 0);
  EXPECT_EQ(ptrs->value, 2.5f);
  free_node_ptr_list(&ptrs);
  EXPECT_EQ(ptrs, nullptr);
}

TEST(AfrontRecords, NumericRoutines) {
  EXPECT_EQ(twice_signed_area(0, 0, 1, 0, 0, 1), 1.0f);
  EXPECT_EQ(twice_signed_area(0, 0, 0, 1, 1, 0), -1.0f);
  EXPECT_EQ(twice_signed_area(0, 0, 1, 1, 2, 2), 0.0f);
  // Products rounded to float before they are summed: a thin triangle far
  // from the origin keeps the rounding of its large products.
  const double a1 = 1000.1, a2 = 1000.3, b1 = 1000.2, b2 = 1000.5, c1 = 1000.4, c2 = 1000.9;
  const float p1 = float(a1 * b2), p2 = float(a2 * b1), p3 = float(a2 * c1), p4 = float(a1 * c2);
  const float p5 = float(b1 * c2), p6 = float(b2 * c1);
  EXPECT_EQ(twice_signed_area(a1, a2, b1, b2, c1, c2), ((p1 - p2) + (p3 - p4)) + (p5 - p6));
  EXPECT_EQ(abs_float(-2.5), 2.5f);
  EXPECT_EQ(abs_float(3.0), 3.0f);

  for (int i = 0; i < 3; ++i) NODXYZ[1][i] = NODXYZ[2][i] = NODXYZ[3][i] = 0;
  NODXYZ[2][0] = 0.0029f;
  NODXYZ[3][0] = 0.003f;
  EXPECT_EQ(same_model_node(1, 2), 1);
  EXPECT_EQ(same_model_node(1, 3), 0);
  EXPECT_EQ(same_model_node(5, 5), 1);
  EXPECT_EQ(same_model_node(0, NODE_SLOTS + 5), 0);
}

TEST(AfrontRecords, WorkArrays) {
  void* p = reinterpret_cast<void*>(1);
  int err = 0;
  allocate_work_array(p, -1, err);
  EXPECT_EQ(err, 1);
  EXPECT_EQ(p, nullptr);
  allocate_work_array(p, 1000, err);
  EXPECT_EQ(err, 0);
  ASSERT_NE(p, nullptr);
  static_cast<int*>(p)[999] = 5;
  free_work_array(p);
  EXPECT_EQ(p, nullptr);
  free_work_array(p);
  EXPECT_EQ(p, nullptr);
}

// Segment crossing cases; dx2, dy2 run from p4 to p3.
TEST(AfrontPredicates, SegmentCrossingTable) {
  struct Case {
    const char* what;
    double x1, y1, x2, y2, x3, y3, x4, y4;
    int expect;
  };
  const Case cases[] = {
      {"proper crossing", 0, 0, 1, 1, 0, 1, 1, 0, 1},
      {"shared end, not collinear", 0, 0, 1, 0, 1, 0, 1, 1, 0},
      {"collinear continuation past the shared end", 0, 0, 1, 0, 1, 0, 2, 0, 0},
      {"collinear fold-back onto the first", 0, 0, 1, 0, 1, 0, 0.5, 0, 1},
      {"collinear fold-back sharing the first end", 0, 0, 1, 0, 0, 0, 0.5, 0, 1},
      {"same segment", 0, 0, 1, 0, 0, 0, 1, 0, 0},
      {"same segment reversed", 0, 0, 1, 0, 1, 0, 0, 0, 0},
      {"parallel beyond tol_end", 0, 0, 1, 0, 0, 0.01, 1, 0.01, 0},
      {"parallel within tol_end, overlapping", 0, 0, 1, 0, 0.5, 1e-5, 2, 1e-5, 1},
      {"collinear, second end inside the first", 0, 0, 1, 0, 0.5, 0, 2, 0, 1},
      {"collinear, first wholly inside the second", 0.2, 0, 0.8, 0, 0, 0, 1, 0, 0},
      {"collinear and apart", 0, 0, 1, 0, 2, 0, 3, 0, 0},
      {"overshoot within tol_t", 0, 0, 1, 0, 1.0005, -1, 1.0005, 1, 1},
      {"overshoot beyond tol_t", 0, 0, 1, 0, 1.01, -1, 1.01, 1, 0},
      {"T touching inside", 0, 0, 1, 0, 0.5, 0, 0.5, 1, 1},
      {"apart", 0, 0, 1, 0, 0, 1, 1, 2, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(check_seg_intersection(c.x2 - c.x1, c.y2 - c.y1, c.x3 - c.x4, c.y3 - c.y4, c.x1, c.y1,
                                     c.x2, c.y2, c.x3, c.y3, c.x4, c.y4, 0, 1e-6, 1e-4, 1e-3),
              c.expect)
        << c.what;
    // Either order of the second segment gives the same answer.
    EXPECT_EQ(check_seg_intersection(c.x2 - c.x1, c.y2 - c.y1, c.x4 - c.x3, c.y4 - c.y3, c.x1, c.y1,
                                     c.x2, c.y2, c.x4, c.y4, c.x3, c.y3, 0, 1e-6, 1e-4, 1e-3),
              c.expect)
        << c.what << " (reversed)";
  }
  // A degenerate first segment in the parallel case: the message, then
  // treated as collinear.
  testing::internal::CaptureStdout();
  const int r = check_seg_intersection(0, 0, -1, 0, 0.5, 0, 0.5, 0, 0, 0, 1, 0, 0, 1e-6, 1e-4, 1e-3);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Input data error\n");
  EXPECT_EQ(r, 0);  // -1 < tol_end, and neither end of p3p4 lies within a point
  // The boxed form: disjoint boxes and the fixed tolerances.
  EXPECT_EQ(check_seg_intersection_boxed(0, 0, 1, 1, 0, 1, 1, 0, 0), 1);
  EXPECT_EQ(check_seg_intersection_boxed(0, 0, 1, 0, 2, -1, 2, 1, 0), 0);
  EXPECT_EQ(check_seg_intersection_boxed(0, 0, 1, 0, 1.00005, -1, 1.00005, 1, 0), 1);
}

// Random segments against an exact orientation test in double precision,
// away from the tolerance zones.
TEST(AfrontPredicates, CrossingAgreesWithOrientationsOnGeneralInput) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> d(0, 1);
  int checked = 0;
  for (int k = 0; k < 20000; ++k) {
    double p[8];
    for (double& x : p) x = d(rng);
    auto orient = [](double ax, double ay, double bx, double by, double cx, double cy) {
      return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
    };
    const double o1 = orient(p[0], p[1], p[2], p[3], p[4], p[5]);
    const double o2 = orient(p[0], p[1], p[2], p[3], p[6], p[7]);
    const double o3 = orient(p[4], p[5], p[6], p[7], p[0], p[1]);
    const double o4 = orient(p[4], p[5], p[6], p[7], p[2], p[3]);
    if (std::min({std::fabs(o1), std::fabs(o2), std::fabs(o3), std::fabs(o4)}) < 1e-3) continue;
    const int expect = (o1 > 0) != (o2 > 0) && (o3 > 0) != (o4 > 0);
    ++checked;
    ASSERT_EQ(check_seg_intersection_boxed(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], 0), expect)
        << k;
  }
  EXPECT_GT(checked, 15000);
}

TEST(AfrontPredicates, DistancesAndContainment) {
  const float a[3] = {0, 0, 0}, b[3] = {2, 0, 0}, tiny[3] = {5e-5f, 0, 0};
  const float p[3] = {1, 1, 0}, q[3] = {3, 0, 1}, r[3] = {-1, 0, 0};
  EXPECT_FLOAT_EQ(calc_pt_seg_distance(p, a, b), 1);
  EXPECT_FLOAT_EQ(calc_pt_seg_distance(q, a, b), std::sqrt(2.0f));
  EXPECT_FLOAT_EQ(calc_pt_seg_distance(r, a, b), 1);
  EXPECT_FLOAT_EQ(calc_pt_seg_distance(p, a, tiny), std::sqrt(2.0f));
  float x[3] = {1, 2, 3};
  const float n[3] = {0, 0, 1}, o[3] = {0, 0, 1};
  project_pt_onto_plane(o, n, x);
  EXPECT_FLOAT_EQ(x[2], 1);
  EXPECT_FLOAT_EQ(x[0], 1);
  EXPECT_FLOAT_EQ(calc_pt_line_distance_2d(0, 0, 2, 0, 5, 3, 1e-4), 3);

  EXPECT_EQ(is_pt_within_seg(0, 0, 1, 0, 0.5, 7, 1e-3), 1);  // the other axis is not looked at
  EXPECT_EQ(is_pt_within_seg(0, 0, 1, 0, 0.9995, 0, 1e-3), 0);
  EXPECT_EQ(is_pt_not_within_seg(0.5, 0, 0, 0, 1, 0, 1e-3), 0);
  EXPECT_EQ(is_pt_within_seg(0, 0, 1, 1, 0.5, 0.5, 1e-3), 1);  // a tie uses y

  EXPECT_EQ(is_pt_in_triangle(0.2, 0.2, 0, 0, 1, 0, 0, 1), 1);
  EXPECT_EQ(is_pt_in_triangle(0.2, 0.2, 0, 0, 0, 1, 1, 0), 1);  // clockwise
  EXPECT_EQ(is_pt_in_triangle(0.5, 0, 0, 0, 1, 0, 0, 1), 0);    // on an edge
  EXPECT_EQ(is_pt_in_triangle(0.5, 0.5, 0, 0, 1, 1, 2, 2), 0);  // degenerate

  const float box[4] = {0, 1, 0, 2};
  EXPECT_EQ(is_pt_in_box(1.00005, 2, box), 1);
  EXPECT_EQ(is_pt_in_box(1.001, 1, box), 0);
  EXPECT_FLOAT_EQ(calc_dist_to_range_end(5, 1, 4), 1);
  EXPECT_FLOAT_EQ(calc_dist_to_range_end(5, 1, 7), 2);
  EXPECT_FLOAT_EQ(calc_dist_to_range_end(5, 1, 0), 1);

  // Segment (x3, y3)-(x4, y4) against the box [0, 1] x [0, 1] grown by 0.1.
  EXPECT_EQ(seg_box_overlap_2d(0, 1, 0, 1, 1, 1, 1.1, 1.1, 0.5, 0.5, 0.1), 1);
  EXPECT_EQ(seg_box_overlap_2d(0, 1, 0, 1, -1, 0, 1.2, 0.5, 2.2, 0.5, 0.1), 0);
  EXPECT_EQ(seg_box_overlap_2d(0, 1, 0, 1, 1, 0, 2.2, 0.5, 1.1, 0.5, 0.1), 1);  // touching
  EXPECT_EQ(seg_box_overlap_2d(0, 1, 0, 1, 0, -1, 0.5, -0.5, 0.5, -0.2, 0.1), 0);
}

TEST(AfrontGrid, SortMatchesStdSort) {
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> d(-10, 10);
  std::vector<std::vector<float>> inputs = {{1}, {2, 1}, {1, 2}, {3, 3, 3, 3}};
  std::vector<float> big(100000), rev(100000), dup(5000);
  for (size_t i = 0; i < big.size(); ++i) big[i] = float(i) * 0.5f;
  for (size_t i = 0; i < rev.size(); ++i) rev[i] = -float(i);
  for (float& x : dup) x = float(int(d(rng)));
  inputs.push_back(big);
  inputs.push_back(rev);
  inputs.push_back(dup);
  for (int k = 0; k < 50; ++k) {
    std::vector<float> r(size_t(1 + k * 37));
    for (float& x : r) x = d(rng);
    inputs.push_back(r);
  }
  for (auto v : inputs) {
    std::vector<float> expect = v;
    std::sort(expect.begin(), expect.end());
    sort_float_values(v.data(), 0, int(v.size()) - 1);
    ASSERT_EQ(v, expect) << v.size();
  }
  // Only lo..hi moves.
  std::vector<float> part = {9, 5, 4, 3, 0};
  sort_float_values(part.data(), 1, 3);
  EXPECT_EQ(part, (std::vector<float>{9, 3, 4, 5, 0}));
}

TEST(AfrontGrid, GridBoxAndRepeatedTriangle) {
  const float u[5] = {0, 1, 2, 3, 4}, two[2] = {0, 4};
  float box[4] = {-9, -9, -9, -9};
  int flag = -1;
  find_grid_box(u, u, 1, 5, 0, 1, 0, 1, box, flag);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(box[0], -9);
  find_grid_box(two, u, 2, 5, 3, 3.5, 1.5, 2.5, box, flag);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(box[0], 0);
  EXPECT_EQ(box[1], 4);
  EXPECT_EQ(box[2], 1);
  EXPECT_EQ(box[3], 3);
  find_grid_box(u, u, 5, 5, 2, 2, 1, 2, box, flag);  // single value on a line
  EXPECT_EQ(box[0], 1);
  EXPECT_EQ(box[1], 3);
  EXPECT_EQ(box[2], 1);  // a range ending on a line keeps that line
  EXPECT_EQ(box[3], 2);
  find_grid_box(u, u, 5, 5, 3.5, 7, -3, -2, box, flag);  // beyond the lines
  EXPECT_EQ(box[0], 3);
  EXPECT_EQ(box[1], 4);
  EXPECT_EQ(box[2], 0);
  EXPECT_EQ(box[3], 1);

  const int t[3] = {4, 5, 6};
  EXPECT_EQ(is_repeated_triangle(t, 6, 4, 5), 1);
  EXPECT_EQ(is_repeated_triangle(t, 4, 5, 7), 0);
  EXPECT_EQ(is_repeated_triangle(t, 4, 4, 4), 1);
}

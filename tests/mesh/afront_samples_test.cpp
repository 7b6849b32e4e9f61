// Sample point lists, equal-arc-length parameters and the refinement of
// the parameter domain, judged with OpenCASCADE's arc lengths and
// evaluation.
#include "mesh/afront_samples.h"

#include <GCPnts_AbscissaPoint.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/surf_fixture.h"
#include "geometry/surface_points.h"
#include "mesh/trim_queries.h"
#include "plane_front.h"

namespace {

const float kOrigin[3] = {0, 0, 0};

int count(DataPoint* p) {
  int n = 0;
  for (; p; p = p->next) ++n;
  return n;
}

// A surface loaded as the current one with its evaluation tables.
struct Loaded {
  int s = 0;
  SurfNet net = nullptr;
  SurfWeights w = nullptr;
  BinTable bin = nullptr;
  explicit Loaded(const surf_fixture::Surf& f) {
    surf_fixture::reset_store();
    s = surf_fixture::store(f);
    LOADCURSURF(s);
    int err = 0;
    input_nurbs_surface_control(s, CURSURF.n, CURSURF.m, &net, err);
    if (CURSURF.rational) {
      input_nurbs_surface_weights(s, CURSURF.n, CURSURF.p, CURSURF.m, CURSURF.q, &w, err);
      allocate_memory_for_bin(1, &bin);
      compute_binomial_coefs(1, bin);
    }
  }
  ~Loaded() {
    free_nurbs_surface_control(CURSURF.n, CURSURF.m, &net);
    if (w) free_nurbs_surface_weights(CURSURF.n, CURSURF.m, &w);
    if (bin) free_memory_for_bin(1, &bin);
  }
};

// Degree 3 in u with unevenly spaced control points on a straight line,
// bilinear in v: iso-curves in u are straight and skew-parameterised.
surf_fixture::Surf skew_plane() {
  surf_fixture::Surf s;
  s.nu = 4, s.nv = 2, s.pu = 3, s.pv = 1;
  s.ku = surf_fixture::clamped(4, 3);
  s.kv = surf_fixture::clamped(2, 1);
  const double xs[4] = {0, 0.5, 3, 10};
  for (double x : xs)
    for (int j = 0; j < 2; ++j) {
      s.x.push_back(x);
      s.y.push_back(6.0 * j);
      s.z.push_back(0);
    }
  return s;
}

surf_fixture::Surf plane(double size) {
  surf_fixture::Surf s;
  s.nu = s.nv = 2, s.pu = s.pv = 1;
  s.ku = s.kv = surf_fixture::clamped(2, 1);
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) s.x.push_back(size * i), s.y.push_back(size * j), s.z.push_back(0);
  return s;
}

// The whole parameter box as one cell with standalone corners.
struct Cell {
  DataPoint* c[4];
  DomainTreeNode* root;
  Cell(int s, float u1, float u2, float v1, float v2) {
    const float uv[4][2] = {{u1, v1}, {u2, v1}, {u2, v2}, {u1, v2}};
    for (int k = 0; k < 4; ++k) {
      float xyz[3];
      SURFPTSUV(s, 1, uv[k][0], uv[k][1], -1, xyz);
      c[k] = creat_data_point(uv[k][0], uv[k][1], xyz);
    }
    root = creat_tree_node(c[0], c[1], c[2], c[3], u1, u2, v1, v2);
  }
  ~Cell() {
    free_domain_tree(&root);
    for (DataPoint* p : c) delete p;
  }
};

// One refinement run of a cell with its lists.
struct Split {
  DataPoint* inter = nullptr;
  ParameterValue* ul = nullptr;
  ParameterValue* vl = nullptr;
  int nu = 0, nv = 0, err = 0;
  Split(const Loaded& l, DomainTreeNode* cell, int depth, float chord, float cosine, float max_size,
        float min_size, const TrimLoops& trim = {nullptr, nullptr, nullptr, 0, 0}, int trim_flag = 0) {
    split_surf_domain(l.s, l.net, l.w, l.bin, cell, &inter, depth, chord, cosine, max_size, min_size, trim,
                      trim_flag, &ul, &vl, nu, nv, err);
  }
  ~Split() {
    free_data_point_list(&inter);
    free_linked_list(ul);
    free_linked_list(vl);
  }
};

template <class F>
void each_leaf(const DomainTreeNode* t, F f) {
  bool leaf = true;
  for (const DomainTreeNode* c : t->child)
    if (c) leaf = false, each_leaf(c, f);
  if (leaf) f(t);
}

}  // namespace

TEST(AfrontSamples, SortedPointListKeepsOrderAndIdentity) {
  DataPoint* list;
  init_data_point_list(&list);
  insert_pt_into_sorted_data_point_list(&list, 0.5, 0.2, kOrigin);
  insert_pt_into_sorted_data_point_list(&list, 0.5, 0.1, kOrigin);
  insert_pt_into_sorted_data_point_list(&list, 0.500005, 0.9, kOrigin);  // same u within 1e-5
  insert_pt_into_sorted_data_point_list(&list, 0.2, 5.0, kOrigin);
  insert_pt_into_sorted_data_point_list(&list, 0.9, -1.0, kOrigin);
  insert_pt_into_sorted_data_point_list(&list, 0.5, 0.100005, kOrigin);  // coincides: not added
  insert_pt_into_sorted_data_point_list(&list, 0.5, 0.15, kOrigin);
  const float expect[][2] = {{0.2f, 5}, {0.5f, 0.1f}, {0.5f, 0.15f}, {0.5f, 0.2f}, {0.500005f, 0.9f}, {0.9f, -1}};
  int k = 0;
  for (DataPoint* p = list; p; p = p->next, ++k) {
    ASSERT_LT(k, 6);
    EXPECT_FLOAT_EQ(p->u, expect[k][0]) << k;
    EXPECT_FLOAT_EQ(p->v, expect[k][1]) << k;
  }
  EXPECT_EQ(k, 6);
  // 5e-5 apart: a separate entry for insertion, the same point for the
  // 1e-4 queries.
  insert_pt_into_sorted_data_point_list(&list, 0.9, -0.99995, kOrigin);
  EXPECT_EQ(count(list), 7);
  EXPECT_EQ(is_in_data_point_list(list, 0.90005, -1.0), 1);
  EXPECT_EQ(is_in_data_point_list(list, 0.9002, -1.0), 0);
  DataPoint* prev = search_previous_point(list, 0.5, 0.15);
  ASSERT_NE(prev, nullptr);
  EXPECT_FLOAT_EQ(prev->v, 0.1f);
  EXPECT_EQ(search_previous_point(list, 0.2, 5.0), nullptr);  // never the head for its own place

  DataPoint stranger{0.3f, 0.3f, 0, 0, 0, nullptr};
  testing::internal::CaptureStdout();
  delete_from_data_point_list(&list, &stranger);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "delete_from_data_point_list: The point is not in list!\n");
  DataPoint probe{0.5f, 0.15f, 0, 0, 0, nullptr};
  delete_from_data_point_list(&list, &probe);
  EXPECT_EQ(count(list), 6);
  delete_from_data_point_list(&list, list);  // the head itself
  EXPECT_FLOAT_EQ(list->u, 0.5f);
  free_data_point_list(&list);
  EXPECT_EQ(list, nullptr);
  testing::internal::CaptureStdout();
  delete_from_data_point_list(&list, &probe);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "delete_from_data_point_list: The data point list is empty!\n");

  ParameterValue* values;
  init_parameter_value_list(&values);
  insert_parameter_value(&values, creat_parameter_value(0.25));
  EXPECT_EQ(is_in_parameter_value_list(values, 0.25009), 1);
  EXPECT_EQ(is_in_parameter_value_list(values, 0.2502), 0);
  free_parameter_value_list(&values);
  EXPECT_EQ(values, nullptr);
}

TEST(AfrontSamples, SortedInsertionEvaluatesOnlyNewPoints) {
  Loaded l(plane(100));
  DataPoint* list;
  init_data_point_list(&list);
  DataPoint* a = insert_into_sorted_data_point_list(l.s, &list, 0.25, 0.5);
  ASSERT_NE(a, nullptr);
  EXPECT_NEAR(a->x, 25, 1e-4);
  EXPECT_NEAR(a->y, 50, 1e-4);
  a->z = 7;  // a re-evaluation would overwrite it
  EXPECT_EQ(insert_into_sorted_data_point_list(l.s, &list, 0.250004, 0.5), a);
  EXPECT_EQ(a->z, 7);
  free_data_point_list(&list);
}

TEST(AfrontSamples, EqualArcLengthOnASkewIsoCurve) {
  const surf_fixture::Surf f = skew_plane();
  Loaded l(f);
  Handle(Geom_BSplineSurface) ref = surf_fixture::occ(f);
  const int n = 10;
  float* uv = nullptr;
  float* vv = nullptr;
  int err = 1;
  get_surface_param(l.s, 0, 1, 0, 1, n, 0.3, 1, 0.5, &uv, &vv, err);
  ASSERT_EQ(err, 0);
  EXPECT_EQ(vv[0], 0);
  EXPECT_EQ(vv[1], 1);  // one interval: {0, 1}
  GeomAdaptor_Curve iso(ref->VIso(0.3));
  const double total = GCPnts_AbscissaPoint::Length(iso, 0, 1);
  EXPECT_NEAR(total, 10, 1e-9);
  for (int i = 0; i <= n; ++i)
    EXPECT_NEAR(GCPnts_AbscissaPoint::Length(iso, 0, uv[i]) / total, double(i) / n, 1e-4) << i;
  // The uniform parameters are far from equal arcs on this curve.
  EXPECT_GT(std::fabs(uv[5] - 0.5), 0.05);
  delete[] uv;
  delete[] vv;

  float ub[n + 1], vb[2];
  get_2d_surf_parms(l.s, 0.f, 1.f, 0.f, 1.f, n, 0.3f, 1, 0.5f, ub, vb, err);
  EXPECT_EQ(err, 0);
  // An already equal-arc direction stops at once with i/n.
  float ua[3], va[5];
  get_2d_surf_parms(l.s, 0.f, 1.f, 0.f, 1.f, 2, 0.3f, 4, 0.5f, ua, va, err);
  for (int i = 0; i <= 4; ++i) EXPECT_EQ(va[i], float(i) / 4);
}

TEST(AfrontSamples, PlaneRefinesToEdgesNotAbove14) {
  Loaded l(plane(100));
  Cell cell(l.s, 0, 1, 0, 1);
  Split r(l, cell.root, 1, 0.1f, float(std::cos(0.3)), 10.f, 1.f);
  EXPECT_EQ(r.err, 0);
  // 100 -> 50 -> 25 -> 12.5: an 8 x 8 grid of leaves, 7 x 7 inside corners.
  int leaves = 0;
  each_leaf(cell.root, [&](const DomainTreeNode*) { ++leaves; });
  EXPECT_EQ(leaves, 64);
  EXPECT_EQ(count(r.inter), 49);
  EXPECT_EQ(r.nu, 7);
  EXPECT_EQ(r.nv, 7);
  float mxu = 0, mnu = 1e9, mxv = 0, mnv = 1e9, mxe = 0, mne = 1e9, mxf = 0, mnf = 1e9;
  get_max_and_min_distance(cell.root, mxu, mnu, mxv, mnv, mxe, mne, mxf, mnf);
  EXPECT_LE(mxu, 14);
  EXPECT_LE(mxv, 14);
  EXPECT_FLOAT_EQ(mnu, 12.5f);
  EXPECT_FLOAT_EQ(mxe, 0.125f);
  EXPECT_FLOAT_EQ(mnf, 0.125f);
  // Sorted by u then v.
  for (DataPoint* p = r.inter; p && p->next; p = p->next)
    EXPECT_TRUE(p->u < p->next->u - 1e-5f || (std::fabs(p->u - p->next->u) <= 1e-5f && p->v < p->next->v));

  // Deeper than 500: neither tested nor divided.
  Cell deep(l.s, 0, 1, 0, 1);
  Split d(l, deep.root, 501, 0.1f, 0.9f, 10.f, 1.f);
  EXPECT_EQ(deep.root->child[0], nullptr);
  // All edges below 1.6 x minimum size: never divided.
  Cell small(l.s, 0, 1, 0, 1);
  Split m(l, small.root, 1, 0.1f, 0.9f, 1000.f, 70.f);
  EXPECT_EQ(small.root->child[0], nullptr);
  EXPECT_EQ(small.root->child[2], nullptr);
}

TEST(AfrontSamples, CylinderLeavesWithinChordToleranceOrSmall) {
  const surf_fixture::Surf f = afront_fixture::quarter_cylinder(10, 20);
  Loaded l(f);
  Handle(Geom_BSplineSurface) ref = surf_fixture::occ(f);
  Cell cell(l.s, 0, 1, 0, 1);
  const float chord = 0.05f, min_size = 0.5f;
  Split r(l, cell.root, 1, chord, float(std::cos(0.35)), 8.f, min_size);
  ASSERT_EQ(r.err, 0);
  int leaves = 0;
  each_leaf(cell.root, [&](const DomainTreeNode* t) {
    ++leaves;
    for (int k = 0; k < 4; ++k) {
      const DataPoint* a = t->corner[k];
      const DataPoint* b = t->corner[(k + 1) % 4];
      const gp_Pnt pa = ref->Value(a->u, a->v), pb = ref->Value(b->u, b->v);
      const double len = pa.Distance(pb);
      if (len < 1.6 * min_size) continue;
      double dev = 0;
      for (int i = 1; i < 20; ++i) {
        const double t = i / 20.0;
        const gp_Pnt q = ref->Value(a->u + (b->u - a->u) * t, a->v + (b->v - a->v) * t);
        const gp_Vec ab(pa, pb), aq(pa, q);
        dev = std::max(dev, aq.Crossed(ab).Magnitude() / len);
      }
      EXPECT_LE(dev, chord * 1.01) << a->u << " " << a->v << " to " << b->u << " " << b->v;
      EXPECT_LE(len, 1.4 * 8 + 1e-3);
    }
  });
  EXPECT_GT(leaves, 8);
}

TEST(AfrontSamples, TrimRegionAndTrimmedRefinement) {
  Loaded l(plane(100));
  // Outer square 0.1..0.9 counter-clockwise, a square hole 0.4..0.6 clockwise.
  const float tu[10] = {0.1f, 0.9f, 0.9f, 0.1f, 0.1f, 0.4f, 0.4f, 0.6f, 0.6f, 0.4f};
  const float tv[10] = {0.1f, 0.1f, 0.9f, 0.9f, 0.1f, 0.4f, 0.6f, 0.6f, 0.4f, 0.4f};
  const int ends[2] = {5, 10};
  struct Case {
    float u, v;
    int inside;
  } cases[] = {{0.2f, 0.2f, 1}, {0.05f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.7f, 0.5f, 1},
               {0.1f, 0.5f, 0}, {0.4f, 0.5f, 0}, {0.95f, 0.95f, 0}};
  for (const Case& c : cases) {
    int inside = -1;
    is_in_trim_region(c.u, c.v, tu, tv, ends, 2, 1, inside);
    EXPECT_EQ(inside, c.inside) << c.u << " " << c.v;
  }
  // Inside corners enter the point list, the others stay with the tree.
  Cell cell(l.s, 0, 1, 0, 1);
  Split r(l, cell.root, 1, 0.1f, 0.9f, 10.f, 1.f, TrimLoops{tu, tv, ends, 2, 1}, 1);
  ASSERT_EQ(r.err, 0);
  int n = 0;
  for (DataPoint* p = r.inter; p; p = p->next, ++n) {
    int inside = 0;
    is_in_trim_region(p->u, p->v, tu, tv, ends, 2, 1, inside);
    EXPECT_EQ(inside, 1) << p->u << " " << p->v;
  }
  EXPECT_GT(n, 20);
  EXPECT_LT(n, 49);
}

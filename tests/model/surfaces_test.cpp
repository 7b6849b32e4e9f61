#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "dieface/nurbs_records.h"
#include "geometry/geometry_base.h"
#include "geometry/line_surface.h"
#include "model/lines.h"
#include "model/compaction.h"
#include "model/store.h"
#include "model/surfaces.h"

namespace {

using Pts = std::vector<std::vector<double>>;  // points as {x, y, z} or {u, v}

double* doubles(const std::vector<double>& v) {
  auto* p = static_cast<double*>(std::calloc(v.size() + 1, sizeof(double)));
  std::copy(v.begin(), v.end(), p);
  return p;
}

std::vector<double> clamped_knots(int n, int p) {
  std::vector<double> k;
  for (int i = 0; i <= p; ++i) k.push_back(0.0);
  for (int i = 1; i < n - p; ++i) k.push_back(double(i) / (n - p));
  for (int i = 0; i <= p; ++i) k.push_back(1.0);
  return k;
}

// An nu x nv surface over [0, 10] x [0, 10]; z bulges unless flat.
// Rational surfaces get weights 1 + 0.1 (i + j).
NurbsSurface make_surf(int nu, int nv, int du, int dv, bool rational, bool flat = false) {
  NurbsSurface s;
  init_nurbs_surf(&s);
  s.num_u = nu, s.num_v = nv, s.degree_u = du, s.degree_v = dv;
  s.knots_u = doubles(clamped_knots(nu, du));
  s.knots_v = doubles(clamped_knots(nv, dv));
  std::vector<double> x, y, z, w;
  for (int i = 0; i < nu; ++i)
    for (int j = 0; j < nv; ++j) {
      x.push_back(10.0 * i / (nu - 1));
      y.push_back(10.0 * j / (nv - 1));
      z.push_back(flat ? 0.0 : 0.25 * i * j + 0.5 * i);
      w.push_back(1.0 + 0.1 * (i + j));
    }
  s.ctrl_x = doubles(x), s.ctrl_y = doubles(y), s.ctrl_z = doubles(z);
  if (rational) {
    s.polynomial = 0;
    s.weights = doubles(w);
  }
  return s;
}

void add_loop(NurbsSurface& s, const Pts& pts, bool param) {
  std::vector<double> c[3];
  for (auto& p : pts)
    for (int d = 0; d < (param ? 2 : 3); ++d) c[d].push_back(p[std::size_t(d)]);
  if (param) {
    append_nurbs_loop(s.loops_u, c[0].data(), int(pts.size()));
    append_nurbs_loop(s.loops_v, c[1].data(), int(pts.size()));
  } else {
    append_nurbs_loop(s.loops_x, c[0].data(), int(pts.size()));
    append_nurbs_loop(s.loops_y, c[1].data(), int(pts.size()));
    append_nurbs_loop(s.loops_z, c[2].data(), int(pts.size()));
  }
  s.num_loops += 1;
  s.trim_state = 1;
}

double loop_value(const DynArray* list, int loop, int p) {
  return get_dyn_array_double(static_cast<const DynArray*>(get_dyn_array_ptr(list, loop)), p);
}
int loop_size(const DynArray* list, int loop) {
  return get_dyn_array_count(static_cast<const DynArray*>(get_dyn_array_ptr(list, loop)));
}

const Pts OUTER = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}};
const Pts HOLE = {{4, 4, 0}, {6, 4, 0}, {6, 6, 0}, {4, 4, 0}};
const Pts UV_OUTER = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
const Pts UV_HOLE = {{0.4, 0.4}, {0.6, 0.4}, {0.6, 0.6}, {0.4, 0.4}};

// A trimmed surface with a hole: 2 model loops, 2 parameter loops (even).
NurbsSurface trimmed(int nu, int nv, bool rational) {
  NurbsSurface s = make_surf(nu, nv, 2, 2, rational);
  add_loop(s, OUTER, false);
  add_loop(s, HOLE, false);
  add_loop(s, UV_OUTER, true);
  add_loop(s, UV_HOLE, true);
  s.even_loop_lines = 1;
  return s;
}

struct PoolCounts {
  int nsurf, maxsid, ni, nr, nc, nl, np;
  bool operator==(const PoolCounts&) const = default;
};
PoolCounts counts() {
  return {NSURF, MAXSID, SIPOOL.n, SRPOOL.n, SCPXYZ.n, SLOOP.n, SLPXYZ.n};
}

class Surfaces : public ::testing::Test {
 protected:
  void SetUp() override {
    set_model_workspace_values();
    INITSURFCAPS();
    NSURF = MAXSID = 0;
    SIPOOL.n = SRPOOL.n = SCPXYZ.n = SLOOP.n = SLPXYZ.n = 0;
    NLINE = NLPT = MAXLID = 0;
    NELEM = 0;
    NPART = 3;
    for (int p = 1; p <= 3; ++p) PARTON[p] = 1;
    STOREMSG = 0;
  }
  void TearDown() override {
    for (auto& s : made) free_nurbs_surf(&s);
  }
  int store(NurbsSurface s, int part = 1) {
    made.push_back(s);
    return add_db_surf(part, &made.back());
  }
  std::vector<NurbsSurface> made;
};

TEST_F(Surfaces, RationalSurfaceLayoutAndExactRoundTrip) {
  NurbsSurface s = trimmed(4, 3, true);
  ASSERT_EQ(store(s, 2), 1);
  const int* w = SURFREC[1];
  // ID, part, kind, pool starts, 4 loop entries from loop 1, iso 5 x 5, trimmed.
  const int words[10] = {1, 2, 1, 1, 1, 1, 4, 1, 5005, 1};
  for (int k = 0; k < 10; ++k) EXPECT_EQ(w[k], words[k]) << "word " << k + 1;
  const int header[5] = {3, 2, 2, 2, 11};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(SIPOOL.v[1 + k], header[k]);
  // Reals: 7 u knots, 6 v knots, 12 weights (v outer, u inner), 4 range values.
  ASSERT_EQ(SRPOOL.n, 7 + 6 + 12 + 4);
  EXPECT_FLOAT_EQ(SRPOOL.v[7 + 6 + 2], float(s.weights[1 * 3 + 0]));  // u 1, v 0
  EXPECT_FLOAT_EQ(SRPOOL.v[7 + 6 + 5], float(s.weights[0 * 3 + 1]));  // u 0, v 1
  EXPECT_FLOAT_EQ(SRPOOL.v[SRPOOL.n - 2], 1.0f);  // u end, then v start
  EXPECT_FLOAT_EQ(SRPOOL.v[SRPOOL.n - 1], 0.0f);
  // Control points, v outer: point 2 is u 1, v 0.
  EXPECT_FLOAT_EQ(SCPXYZ.v[2][0], float(s.ctrl_x[1 * 3 + 0]));
  EXPECT_FLOAT_EQ(SCPXYZ.v[5][1], float(s.ctrl_y[0 * 3 + 1]));
  // Loop ends: 5 + 4 model-space points, then 5 + 4 parameter points (z 0).
  EXPECT_EQ(SLOOP.n, 4);
  EXPECT_EQ(SLOOP.v[1], 5);
  EXPECT_EQ(SLOOP.v[4], 18);
  EXPECT_FLOAT_EQ(SLPXYZ.v[11][0], 1.0f);  // second parameter point: u
  EXPECT_FLOAT_EQ(SLPXYZ.v[11][2], 0.0f);

  NurbsSurface* r = get_db_surf_nurbs(1, 0);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->num_u, 4);
  EXPECT_EQ(r->num_v, 3);
  EXPECT_EQ(r->degree_u, 2);
  EXPECT_EQ(r->polynomial, 0);
  EXPECT_EQ(r->even_loop_lines, 1);
  EXPECT_EQ(r->num_loops, 4);
  EXPECT_EQ(r->trim_state, 1);
  for (int k = 0; k < 7; ++k) EXPECT_FLOAT_EQ(float(r->knots_u[k]), float(s.knots_u[k]));
  for (int k = 0; k < 6; ++k) EXPECT_FLOAT_EQ(float(r->knots_v[k]), float(s.knots_v[k]));
  for (int k = 0; k < 12; ++k) {
    EXPECT_FLOAT_EQ(float(r->weights[k]), float(s.weights[k]));
    EXPECT_FLOAT_EQ(float(r->ctrl_x[k]), float(s.ctrl_x[k]));
    EXPECT_FLOAT_EQ(float(r->ctrl_z[k]), float(s.ctrl_z[k]));
  }
  EXPECT_EQ(r->u_end, 1.0);
  ASSERT_EQ(get_dyn_array_count(r->loops_x), 2);
  ASSERT_EQ(get_dyn_array_count(r->loops_u), 2);
  EXPECT_EQ(loop_size(r->loops_x, 1), 4);
  EXPECT_DOUBLE_EQ(loop_value(r->loops_y, 1, 2), 6.0);
  EXPECT_FLOAT_EQ(float(loop_value(r->loops_v, 1, 2)), 0.6f);

  // Stored again, the copy has the same layout under a new ID.
  ASSERT_EQ(add_db_surf(2, r), 2);
  EXPECT_EQ(SURFREC[2][0], 2);
  for (int k = 1; k < 10; ++k) {
    if (k >= 3 && k <= 5) continue;  // pool starts
    EXPECT_EQ(SURFREC[2][k], k == 7 ? 5 : SURFREC[1][k]) << k;
  }
  free_nurbs_surf(r);
  std::free(r);
}

TEST_F(Surfaces, OddLoopCountMeansWholeParameterDomain) {
  // Two model-space loops but only the hole in parameter space: the
  // record's first parameter loop stands for the domain and is left out.
  NurbsSurface s = make_surf(3, 3, 2, 2, false);
  s.u_end = 2.0;  // a range unlike the unit square
  add_loop(s, OUTER, false);
  add_loop(s, HOLE, false);
  add_loop(s, UV_OUTER, true);
  add_loop(s, UV_HOLE, true);
  ASSERT_EQ(store(s), 1);
  EXPECT_EQ(get_surf_loop_entries(1), 3);
  EXPECT_EQ(get_surf_3d_loop_count(1), 2);
  EXPECT_EQ(surf_has_outer_uv_loop(1), 0);
  EXPECT_EQ(SLOOP.v[3], 5 + 4 + 4);  // the hole's parameter loop alone

  int inner[2] = {0, 0}, count = 0;
  EXPECT_EQ(list_inner_loops(1, inner, count), 1);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(inner[0], 2);  // model-space hole
  EXPECT_EQ(inner[1], 3);  // its parameter loop

  NurbsSurface* r0 = get_db_surf_nurbs(1, 0);
  ASSERT_NE(r0, nullptr);
  EXPECT_EQ(r0->even_loop_lines, 0);
  EXPECT_EQ(r0->num_loops, 4);
  ASSERT_EQ(get_dyn_array_count(r0->loops_u), 2);
  const double unit_u[4] = {0, 1, 1, 0}, unit_v[4] = {0, 0, 1, 1};
  for (int p = 0; p < 4; ++p) {
    EXPECT_EQ(loop_value(r0->loops_u, 0, p), unit_u[p]);
    EXPECT_EQ(loop_value(r0->loops_v, 0, p), unit_v[p]);
  }
  EXPECT_FLOAT_EQ(float(loop_value(r0->loops_u, 1, 0)), 0.4f);

  // Loop mode 1: the outer loop is the parameter rectangle.
  NurbsSurface* r1 = get_db_surf_nurbs(1, 1);
  ASSERT_NE(r1, nullptr);
  ASSERT_EQ(get_dyn_array_count(r1->loops_u), 2);
  EXPECT_EQ(loop_value(r1->loops_u, 0, 1), 1.0);  // knot range end: u_end 2 lies outside it
  EXPECT_FLOAT_EQ(float(loop_value(r1->loops_u, 1, 0)), 0.4f);

  // Stored back, the implicit loop is again left out: same entries.
  ASSERT_EQ(add_db_surf(1, r0), 2);
  EXPECT_EQ(get_surf_loop_entries(2), 3);
  EXPECT_EQ(SLPXYZ.n, 2 * 13);
  EXPECT_EQ(get_surf_loop_pts(2, nullptr, nullptr), 0);
  for (NurbsSurface* r : {r0, r1}) {
    free_nurbs_surf(r);
    std::free(r);
  }
}

TEST_F(Surfaces, WordsAndSmallAccessors) {
  ASSERT_EQ(store(make_surf(30, 4, 3, 3, false)), 1);  // untrimmed: kernel writer
  EXPECT_EQ(SURFREC[1][8], 5 * 1000 + 20);
  EXPECT_EQ(SURFREC[1][9], 0);
  ASSERT_EQ(store(trimmed(3, 3, false)), 2);

  struct Case {
    int from, meshed, to;
  } cases[] = {{-10, 0, 0}, {10, 0, 1}, {1, 1, 10}, {0, 1, -10}, {1, 0, 1}, {-10, 1, -10}};
  for (auto c : cases) {
    set_surf_state(2, c.from);
    set_surf_meshed(2, c.meshed);
    EXPECT_EQ(get_surf_state(2), c.to) << c.from << " meshed " << c.meshed;
  }

  // The ID held by the last surface, equal to its index, is still found.
  set_surf_id(1, 7);
  EXPECT_EQ(find_surf_by_id(2), 2);
  EXPECT_EQ(find_surf_by_id(7), 1);
  EXPECT_EQ(find_surf_by_id(0), -1);
  EXPECT_EQ(MAXSID, 7);
  EXPECT_EQ(set_surf_id(3, 9), -1);

  // Loops of the first surface (one model loop) start at point 1.
  float p[3];
  EXPECT_EQ(get_loop_first_pt(1, 1, p), 1);
  EXPECT_FLOAT_EQ(p[0], 0.0f);
  EXPECT_EQ(get_loop_first_pt(1, 2, p), -1);  // the next surface's loop
  float* copy = nullptr;
  int n = 0;
  ASSERT_EQ(copy_loop_pts(1, 1, copy, n), 1);
  EXPECT_EQ(n, SLOOP.v[1]);
  EXPECT_EQ(copy[3 * n], 0.0f);  // one zeroed point more
  EXPECT_EQ(copy[0], copy[3 * (n - 1)]);  // the outline is closed
  std::free(copy);
  int inner[2], count = 5;
  EXPECT_EQ(list_inner_loops(1, inner, count), -1);
  EXPECT_EQ(count, 0);

  // Model-space loop points only (2 loops of surface 2: 5 + 4 points).
  DynArray* fl = create_dyn_array(3);
  EXPECT_EQ(append_surf_loop_floats(2, fl), 9);
  EXPECT_EQ(get_dyn_array_count(fl), 27);
  EXPECT_FLOAT_EQ(get_dyn_array_float(fl, 3 * 5), 4.0f);  // the hole's first point
  clear_dyn_array(fl);
  std::free(fl);

  // Three points of the outer loop of 5 points (n = 4): all inside the loop.
  float three[9];
  ASSERT_EQ(get_surf_outer_loop_3pts(2, three), 1);
  EXPECT_FLOAT_EQ(three[0], 0.0f);
  EXPECT_FLOAT_EQ(three[3], 10.0f);   // point 2
  EXPECT_FLOAT_EQ(three[7], 10.0f);   // point 3

  DynArray* model = create_dyn_array(3);
  DynArray* param = create_dyn_array(3);
  EXPECT_EQ(get_surf_loop_pts(2, model, param), 1);
  EXPECT_EQ(get_dyn_array_count(model), 15);
  EXPECT_EQ(get_dyn_array_count(param), 15);
  EXPECT_FLOAT_EQ(get_dyn_array_float(param, 3), 1.0f);
  for (DynArray* d : {model, param}) {
    clear_dyn_array(d);
    std::free(d);
  }

  set_surf_part(2, 2);
  PARTON[1] = 0;
  EXPECT_EQ(count_shown_surfs(), 1);
  SHOWSF = 0;
  EXPECT_EQ(count_shown_surfs(), 0);
}

TEST_F(Surfaces, UntrimmedSurfaceGetsItsOutlineAsOneLoop) {
  ASSERT_EQ(store(make_surf(4, 4, 3, 3, false, true)), 1);
  EXPECT_EQ(get_surf_loop_entries(1), 1);
  int f = 0, l = 0;
  ASSERT_TRUE(sloop_range(1, f, l));
  EXPECT_GT(l - f, 8);
  // The flat surface spans [0, 10]^2: the outline runs along its border.
  for (int p = f; p <= l; ++p) {
    const float x = SLPXYZ.v[p][0], y = SLPXYZ.v[p][1];
    EXPECT_TRUE(x < 1e-4f || y < 1e-4f || x > 10 - 1e-4f || y > 10 - 1e-4f) << p;
  }
  EXPECT_EQ(SLPXYZ.v[f][0], SLPXYZ.v[l][0]);
  EXPECT_EQ(SLPXYZ.v[f][1], SLPXYZ.v[l][1]);
  EXPECT_EQ(add_db_surf(0, &made.back()), -1);
  EXPECT_EQ(add_db_surf(1, nullptr), -1);
}

TEST_F(Surfaces, FullStoreRefusesWithItsMessageAndChangesNothing) {
  ASSERT_EQ(store(trimmed(4, 3, true)), 1);
  SurfSnapshot* snap = snapshot_db_surf(1);
  ASSERT_NE(snap, nullptr);
  NurbsSurface s = trimmed(4, 3, true);
  made.push_back(s);

  struct Case {
    const char* what;
    int* cap;
    int value;  // capacity left at the current count + value
    int msg;
  } cases[] = {
      {"surface table", &SURFCAP, 1, 101013},
      {"headers", &SIPOOL.cap, 4, 101015},
      {"reals", &SRPOOL.cap, 28, 101015},
      {"control points", &SCPXYZ.cap, 11, 101015},
      {"loop entries", &SLOOP.cap, 3, 101015},
      {"loop points", &SLPXYZ.cap, 17, 101017},
  };
  int* used[] = {&NSURF, &SIPOOL.n, &SRPOOL.n, &SCPXYZ.n, &SLOOP.n, &SLPXYZ.n};
  for (int c = 0; c < 6; ++c) {
    const Case& k = cases[c];
    const int keep = *k.cap;
    *k.cap = *used[c] + k.value;
    const PoolCounts before = counts();
    STOREMSG = 0;
    EXPECT_EQ(add_db_surf(1, &made.back()), -1) << k.what;
    EXPECT_EQ(STOREMSG, k.msg) << k.what;
    EXPECT_EQ(counts(), before) << k.what;
    STOREMSG = 0;
    EXPECT_EQ(add_db_surf_snapshot(1, snap), -1) << k.what;
    EXPECT_EQ(STOREMSG, k.msg) << k.what;
    EXPECT_EQ(counts(), before) << k.what;
    *k.cap = keep;
  }
  // One more of each fits.
  EXPECT_EQ(add_db_surf(1, &made.back()), 2);
  EXPECT_EQ(add_db_surf_snapshot(1, snap), 3);
  EXPECT_EQ(add_db_surf_snapshot(1, nullptr), -1);
  free_surf_snapshot(snap);

  // Rewriting the loops needs 4 more entries and 18 more points.
  DynArray* keep_all = create_dyn_array(1);
  for (int i = 0; i < 4; ++i) append_dyn_array_int(keep_all, 0);
  const int w8 = SURFREC[1][7];
  for (auto [cap, msg] : {std::pair{&SLOOP.cap, 101015}, std::pair{&SLPXYZ.cap, 101017}}) {
    const int keep = *cap;
    *cap = (cap == &SLOOP.cap ? SLOOP.n + 3 : SLPXYZ.n + 17);
    const PoolCounts before = counts();
    STOREMSG = 0;
    EXPECT_EQ(add_surf_loops_from_lines(1, keep_all), -1);
    EXPECT_EQ(STOREMSG, msg);
    EXPECT_EQ(counts(), before);
    EXPECT_EQ(SURFREC[1][7], w8);
    *cap = keep;
  }
  clear_dyn_array(keep_all);
  std::free(keep_all);
}

TEST_F(Surfaces, LoopsRewrittenFromLinesAndParameterLoopsProjected) {
  NurbsSurface s = make_surf(2, 2, 1, 1, false, true);  // the plane (10u, 10v, 0)
  add_loop(s, OUTER, false);
  add_loop(s, HOLE, false);
  add_loop(s, UV_OUTER, true);
  add_loop(s, UV_HOLE, true);
  s.even_loop_lines = 1;
  ASSERT_EQ(store(s), 1);

  const std::vector<float> hole = {2, 3, 0, 5, 3, 0, 5, 6, 0, 2, 3, 0};
  ASSERT_EQ(add_line(1, 4, hole.data(), 0), 1);
  DynArray* list = create_dyn_array(1);
  for (int v : {0, 1, 0, 1}) append_dyn_array_int(list, v);
  const int old_end = SLOOP.n;
  ASSERT_EQ(add_surf_loops_from_lines(1, list), 1);
  EXPECT_EQ(SURFREC[1][7], old_end + 1);
  EXPECT_EQ(get_surf_loop_entries(1), 4);

  NurbsSurface* r = get_db_surf_nurbs(1, 0);
  ASSERT_NE(r, nullptr);
  // Kept outer loop, closed exactly on its first point.
  EXPECT_EQ(loop_size(r->loops_x, 0), 5);
  EXPECT_EQ(loop_value(r->loops_x, 0, 4), loop_value(r->loops_x, 0, 0));
  // New hole from the line; its parameter loop projected onto the plane.
  EXPECT_EQ(loop_value(r->loops_x, 1, 1), 5.0);
  EXPECT_NEAR(loop_value(r->loops_u, 1, 1), 0.5, 1e-5);
  EXPECT_NEAR(loop_value(r->loops_v, 1, 2), 0.6, 1e-5);
  free_nurbs_surf(r);
  std::free(r);

  // Wrong length or an unknown line: refused, nothing written.
  const PoolCounts before = counts();
  remove_dyn_array_item(list, 3);
  EXPECT_EQ(add_surf_loops_from_lines(1, list), -1);
  append_dyn_array_int(list, 9);
  EXPECT_EQ(add_surf_loops_from_lines(1, list), -1);
  EXPECT_EQ(counts(), before);
  clear_dyn_array(list);
  std::free(list);

  // Projection of a surface that cannot be loaded leaves zeros.
  float uv[2] = {7, 7};
  const float pt[3] = {1, 1, 0};
  EXPECT_EQ(project_pts_on_db_surf(5, pt, uv, 1), -1);
  EXPECT_EQ(uv[0], 0.0f);
  EXPECT_EQ(project_pts_on_db_surf(1, pt, uv, 1), 1);
  EXPECT_NEAR(uv[0], 0.1f, 1e-5);
}

TEST_F(Surfaces, DeletionThenCompactionRenumbersEveryReference) {
  for (int k = 0; k < 3; ++k) ASSERT_EQ(store(trimmed(3 + k, 3, k == 1)), k + 1);
  SURFISO[3] = 7;
  // Surface 1's loops are rewritten at the pools' end (out of table order).
  DynArray* keep_all = create_dyn_array(1);
  for (int i = 0; i < 4; ++i) append_dyn_array_int(keep_all, 0);
  ASSERT_EQ(add_surf_loops_from_lines(1, keep_all), 1);
  clear_dyn_array(keep_all);
  std::free(keep_all);
  NurbsSurface* third = get_db_surf_nurbs(3, 0);
  ASSERT_NE(third, nullptr);

  // Shells on surfaces 1, 2, 3 and a two-slot rigid body whose word 2 is a
  // slot count.
  struct El {
    int type, surf;
  } els[] = {{ELT_SHELL, 1}, {ELT_SHELL, 2}, {ELT_SHELL, 3}, {ELT_NODALRB, 1}, {ELT_QSHELL, 3}};
  for (auto e : els) {
    ++NELEM;
    std::memset(ELEMREC[NELEM], 0, sizeof ELEMREC[0]);
    ELEMREC[NELEM][0] = NELEM;
    ELEMREC[NELEM][1] = e.surf;
    SETELCODE(ELCODE[NELEM], e.type, 1, 4, 0, 0, 0);
  }

  delete_db_surf(2, 1);
  EXPECT_EQ(NSURF, 2);
  EXPECT_EQ(MAXSID, 3);
  EXPECT_EQ(SURFREC[2][0], 3);
  EXPECT_EQ(SURFISO[2], 7);
  EXPECT_EQ(SURFISO[3], -1);
  EXPECT_EQ(SURFMAP[2], 0);
  EXPECT_EQ(SURFMAP[3], 2);
  const int words[] = {1, 0, 2, 1, 2};
  for (int e = 1; e <= 5; ++e) EXPECT_EQ(ELEMREC[e][1], words[e - 1]) << "element " << e;

  // The pools are contiguous in table order again.
  EXPECT_EQ(SURFREC[2][3], 6);
  EXPECT_EQ(SURFREC[2][4], 1 + 6 + 6 + 4);  // after surface 1's knots and range
  EXPECT_EQ(SURFREC[2][5], 10);
  EXPECT_EQ(SURFREC[2][7], 5);
  EXPECT_EQ(SLOOP.n, 8);
  EXPECT_EQ(SLPXYZ.n, 2 * 18);
  NurbsSurface* moved = get_db_surf_nurbs(2, 0);
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->num_u, third->num_u);
  for (int k = 0; k < 15; ++k) EXPECT_EQ(moved->ctrl_z[k], third->ctrl_z[k]);
  EXPECT_EQ(loop_value(moved->loops_y, 1, 2), 6.0);
  NurbsSurface* first = get_db_surf_nurbs(1, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(loop_size(first->loops_x, 0), 5);
  EXPECT_EQ(loop_value(first->loops_x, 1, 1), 6.0);
  for (NurbsSurface* r : {third, moved, first}) {
    free_nurbs_surf(r);
    std::free(r);
  }

  // A list deletion of everything empties the pools.
  DynArray* all = create_dyn_array(1);
  append_dyn_array_int(all, 1);
  append_dyn_array_int(all, 2);
  append_dyn_array_int(all, 99);  // ignored
  delete_db_surf_list(all, 1);
  clear_dyn_array(all);
  std::free(all);
  EXPECT_EQ(counts(), (PoolCounts{0, 3, 0, 0, 0, 0, 0}));
  EXPECT_EQ(ELEMREC[1][1], 0);
  EXPECT_EQ(ELEMREC[4][1], 1);
}

TEST_F(Surfaces, SnapshotRestoresPointsAndAppendsACopy) {
  ASSERT_EQ(store(trimmed(4, 3, true)), 1);
  SurfSnapshot* snap = snapshot_db_surf(1);
  ASSERT_NE(snap, nullptr);
  EXPECT_EQ(snap->nloop, 4);
  EXPECT_EQ(snap->npts, 18);
  const float cp = SCPXYZ.v[5][2], lp = SLPXYZ.v[7][1];
  SCPXYZ.v[5][2] = 99.0f;
  SLPXYZ.v[7][1] = 99.0f;
  EXPECT_EQ(restore_db_surf_pts(1, snap), 1);
  EXPECT_EQ(SCPXYZ.v[5][2], cp);
  EXPECT_EQ(SLPXYZ.v[7][1], lp);

  set_surf_state(1, 10);
  free_surf_snapshot(snap);
  snap = snapshot_db_surf(1);
  ASSERT_EQ(add_db_surf_snapshot(3, snap), 2);
  EXPECT_EQ(SURFREC[2][0], 2);
  EXPECT_EQ(SURFREC[2][1], 3);
  EXPECT_EQ(SURFREC[2][9], 1);
  EXPECT_EQ(SURFREC[2][6], 4);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(SIPOOL.v[6 + k], SIPOOL.v[1 + k]);
  EXPECT_EQ(SLPXYZ.n, 36);
  EXPECT_EQ(SLPXYZ.v[18 + 7][1], lp);
  free_surf_snapshot(snap);
}

TEST_F(Surfaces, LinesCompactAndKeepTheirPartsAndIds) {
  const std::vector<float> pts(30, 1.0f);
  for (int k = 0; k < 4; ++k) ASSERT_EQ(add_line(1 + k % 2, 2 + k, pts.data(), 0), k + 1);
  LINEXYZ[LINEPK[2] / 1000 + 1][0] = 42.0f;  // first point of line 3
  delete_line(1, 0);
  delete_line(4, 0);
  compact_lines();
  EXPECT_EQ(NLINE, 2);
  EXPECT_EQ(NLPT, 3 + 4);
  EXPECT_EQ(LINEPK[1], 3002);
  EXPECT_EQ(LINEPK[2], 7001);
  EXPECT_EQ(LINEID[1], 2);
  EXPECT_EQ(LINEID[2], 3);
  EXPECT_EQ(LINEXYZ[4][0], 42.0f);
  EXPECT_EQ(LINEMAP[1], 0);
  EXPECT_EQ(LINEMAP[3], 2);
  EXPECT_EQ(MAXLID, 4);
}

}  // namespace

#include <gtest/gtest.h>

#include <Geom_BSplineSurface.hxx>
#include <gp_Pnt.hxx>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "geometry/exchange_eval.h"
#include "geometry/exchange_stream.h"
#include "kvtest.h"

namespace {

std::string fixture(const char* name) { return kvtest::source_dir() + "/tests/geometry/data/" + name; }

// Reads every item of a file: (result, item) pairs up to the first result
// below 0 (0 results are kept and reading goes on).
struct Item {
  int kind;
  void* data;
};
struct ReadAll {
  int format = -1;
  std::vector<Item> items;
  ~ReadAll() {
    for (Item& it : items) {
      if (it.kind == 1) std::free(it.data);
      if (it.kind == 2) free_exch_pts(static_cast<ExchPointList*>(it.data));
      if (it.kind == 3) free_exch_trim_surface(static_cast<ExchTrimSurface*>(it.data));
    }
  }
  const char* part(size_t k) const { return static_cast<const char*>(items.at(k).data); }
  const ExchPointList* line(size_t k) const { return static_cast<const ExchPointList*>(items.at(k).data); }
  const ExchTrimSurface* surf(size_t k) const {
    return static_cast<const ExchTrimSurface*>(items.at(k).data);
  }
};

void read_all(const std::string& path, ReadAll& out) {
  LinStream* s = open_lin_stream(path.c_str(), 0);
  ASSERT_NE(s, nullptr) << path;
  out.format = s->format;
  for (int guard = 0; guard < 100; ++guard) {
    void* item = nullptr;
    const int r = read_lin_item(s, &item);
    if (r < 0) break;
    if (r == 0) {
      EXPECT_EQ(item, nullptr);
    }
    out.items.push_back({r, item});
  }
  close_lin_stream(s);
}

std::vector<int> kinds(const ReadAll& r) {
  std::vector<int> k;
  for (const Item& it : r.items) k.push_back(it.kind);
  return k;
}

TEST(ExchStream, LargeFormatFixtureWithZuqHeader) {
  ReadAll r;
  read_all(fixture("zuq_large.lin"), r);
  EXPECT_EQ(r.format, 2);
  // part, line, empty line record (0), surface
  ASSERT_EQ(kinds(r), (std::vector<int>{1, 2, 0, 3}));
  EXPECT_STREQ(r.part(0), "DIE");
  const ExchPointList* l = r.line(1);
  // 3-digit exponents, numbers touching at a sign, a missing z, and a data
  // line without numbers.
  ASSERT_EQ(l->count, 3);
  const double want[9] = {1.0, -0.25, 3e100, 1.5, -2.5, 0, 0, 0, 0};
  for (int k = 0; k < 9; ++k) EXPECT_DOUBLE_EQ(l->pts[k], want[k]) << k;

  const ExchTrimSurface* t = r.surf(3);
  ASSERT_NE(t->surf, nullptr);
  const ExchSurface* s = t->surf;
  EXPECT_EQ(s->ncp_u, 2);
  EXPECT_EQ(s->deg_v, 1);
  EXPECT_EQ(s->flags, 0u);
  // The v knots: the first field fills all 20 columns.
  EXPECT_DOUBLE_EQ(s->knots_v[0], -1.0);
  EXPECT_DOUBLE_EQ(s->knots_v[1], -1.0);
  EXPECT_DOUBLE_EQ(s->knots_v[2], 2.0);
  EXPECT_DOUBLE_EQ(s->knots_v[3], 2.0);
  EXPECT_DOUBLE_EQ(s->v_min, -1.0);
  // L = 2: the outer loop and its parameter loop.
  EXPECT_EQ(t->trimmed, 1);
  EXPECT_EQ(t->n_inner, 0);
  ASSERT_NE(t->outer, nullptr);
  ASSERT_EQ(t->outer->count, 5);
  ASSERT_NE(t->outer->uv, nullptr);
  EXPECT_DOUBLE_EQ(t->outer->pts[3 * 2 + 2], 3.0);
  EXPECT_DOUBLE_EQ(t->outer->uv[2 * 2], 1.0);
  EXPECT_DOUBLE_EQ(t->outer->uv[2 * 2 + 1], 2.0);
  // Bilinear: the centre is the average of the corners.
  double c[3];
  ASSERT_EQ(eval_exch_surf_pt(c, s, 0.5, 0.5), 1);
  EXPECT_NEAR(c[0], 5.0, 1e-12);
  EXPECT_NEAR(c[1], 3.0, 1e-12);
  EXPECT_NEAR(c[2], 1.5, 1e-12);
}

TEST(ExchStream, NormalFormatRationalSurfaceWithTwoHoles) {
  ReadAll r;
  read_all(fixture("kryd_normal.lin"), r);
  EXPECT_EQ(r.format, 1);
  ASSERT_EQ(kinds(r), (std::vector<int>{1, 3, 2}));
  EXPECT_STREQ(r.part(0), "PUNCH");
  const ExchTrimSurface* t = r.surf(1);
  const ExchSurface* s = t->surf;
  ASSERT_NE(s->weights, nullptr);
  EXPECT_EQ(s->flags, EXCH_RATIONAL);
  EXPECT_NEAR(s->weights[1], 0.70711, 1e-12);
  // L = 5: two inner loops with parameter points, no outer parameter loop.
  EXPECT_EQ(t->trimmed, 1);
  ASSERT_EQ(t->n_inner, 2);
  EXPECT_EQ(t->outer->uv, nullptr);
  ASSERT_EQ(t->inner[0]->count, 4);
  ASSERT_EQ(t->inner[1]->count, 3);
  EXPECT_DOUBLE_EQ(t->inner[0]->uv[1], 0.25);
  EXPECT_DOUBLE_EQ(t->inner[1]->uv[2 * 2], 0.85);
  EXPECT_DOUBLE_EQ(t->inner[1]->pts[3 * 2], 1.5);
  // A quarter cylinder of radius 5: every point lies on the circle.
  for (double u : {0.0, 0.1, 0.37, 0.5, 0.9, 1.0})
    for (double v : {0.0, 0.5, 1.0}) {
      double p[3];
      ASSERT_EQ(eval_exch_surf_pt(p, s, u, v), 1);
      EXPECT_NEAR(std::hypot(p[0], p[2]), 5.0, 5e-5) << u << " " << v;
      EXPECT_NEAR(p[1], 8.0 * v, 1e-12);
    }
  // The trailing line after the surface's five loop records.
  EXPECT_EQ(r.line(2)->count, 1);
}

TEST(ExchStream, NoHeaderCrLfDroppedSurfaceAndOneLoop) {
  ReadAll r;
  read_all(fixture("no_header.lin"), r);
  EXPECT_EQ(r.format, 0);
  // part, surface (L = 1), the surface whose header starts with 2 (0),
  // then the line after it.
  ASSERT_EQ(kinds(r), (std::vector<int>{1, 3, 0, 2}));
  EXPECT_STREQ(r.part(0), "BLANK");
  const ExchTrimSurface* t = r.surf(1);
  EXPECT_EQ(t->trimmed, 0);
  ASSERT_NE(t->outer, nullptr);
  EXPECT_EQ(t->outer->count, 5);
  EXPECT_EQ(t->outer->uv, nullptr);
  EXPECT_EQ(t->n_inner, 0);
  EXPECT_DOUBLE_EQ(t->surf->ctrl_pts[3 * 3], 4.0);
  EXPECT_DOUBLE_EQ(r.line(3)->pts[2], 9.0);
}

// A rational, closed-in-u bicubic 4 x 4 surface with one hole.
ExchTrimSurface* sample_surface(bool outer_uv, int n_inner) {
  ExchTrimSurface* t = create_exch_trim_surface();
  ExchSurface* s = create_exch_surface(3, 3, 4, 4, 1);
  s->flags |= EXCH_CLOSED_U;
  const double k[8] = {0, 0, 0, 0, 1, 1, 1, 1};
  for (int i = 0; i < 8; ++i) s->knots_u[i] = 2 + 2 * k[i], s->knots_v[i] = k[i];
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) {
      const int at = i + 4 * j;
      s->ctrl_pts[3 * at] = 1.0 / 3.0 * i;
      s->ctrl_pts[3 * at + 1] = -123456.789 * j;
      s->ctrl_pts[3 * at + 2] = 1e-120 * (i + j);
      s->weights[at] = 0.5 + 0.1 * at;
    }
  s->u_min = 2, s->u_max = 4;
  t->surf = s;
  t->trimmed = n_inner > 0 ? 1 : 0;
  t->outer = create_exch_loop(4, outer_uv ? 1 : 0);
  for (int i = 0; i < 12; ++i) t->outer->pts[i] = i * 0.25;
  if (outer_uv)
    for (int i = 0; i < 8; ++i) t->outer->uv[i] = 2 + i * 0.125;
  if (n_inner > 0) {
    t->n_inner = n_inner;
    t->inner = static_cast<ExchLoop**>(std::calloc(size_t(n_inner), sizeof(ExchLoop*)));
    for (int h = 0; h < n_inner; ++h) {
      t->inner[h] = create_exch_loop(3 + h, 1);
      for (int i = 0; i < 3 * (3 + h); ++i) t->inner[h]->pts[i] = -i - h;
      for (int i = 0; i < 2 * (3 + h); ++i) t->inner[h]->uv[i] = 2.5 + 0.01 * i + h;
    }
  }
  return t;
}

void expect_same_loop(const ExchLoop* a, const ExchLoop* b) {
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(a->count, b->count);
  for (int i = 0; i < 3 * a->count; ++i) EXPECT_NEAR(a->pts[i], b->pts[i], 1e-10 * std::fabs(a->pts[i]) + 1e-300);
  ASSERT_EQ(a->uv == nullptr, b->uv == nullptr);
  if (a->uv) {
    for (int i = 0; i < 2 * a->count; ++i) EXPECT_NEAR(a->uv[i], b->uv[i], 1e-10 * std::fabs(a->uv[i]));
  }
}

TEST(ExchStream, WriteReadRoundTrip) {
  const std::string path = kvtest::work_dir() + "/round.lin";
  ExchTrimSurface* t1 = sample_surface(true, 2);
  ExchTrimSurface* t2 = sample_surface(false, 0);
  ExchPointList* l = create_exch_pts(2);
  const double lp[6] = {1e-5, -2.5e10, 7, 0, 0.1, -0.3};
  std::memcpy(l->pts, lp, sizeof lp);
  LinStream* w = open_lin_stream(path.c_str(), 1);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(write_lin_item(w, "TOOL1", 1), 1);
  EXPECT_EQ(write_lin_item(w, l, 2), 1);
  EXPECT_EQ(write_lin_item(w, t1, 3), 1);
  EXPECT_EQ(write_lin_item(w, t2, 3), 1);
  // Refusals, among them surfaces that cannot be written (no outer loop,
  // no valid surface): nothing is written for them.
  EXPECT_EQ(write_lin_item(w, nullptr, 2), 0);
  EXPECT_EQ(write_lin_item(w, l, 4), 0);
  ExchTrimSurface* no_loop = sample_surface(false, 0);
  ExchLoop* outer = no_loop->outer;
  no_loop->outer = nullptr;
  EXPECT_EQ(write_lin_item(w, no_loop, 3), 0);
  no_loop->outer = outer;
  ExchSurface* surf = no_loop->surf;
  no_loop->surf = nullptr;
  EXPECT_EQ(write_lin_item(w, no_loop, 3), 0);
  no_loop->surf = surf;
  free_exch_trim_surface(no_loop);
  EXPECT_EQ(close_lin_stream(w), 0);

  ReadAll r;
  read_all(path, r);
  EXPECT_EQ(r.format, 2);
  ASSERT_EQ(kinds(r), (std::vector<int>{1, 2, 3, 3}));
  EXPECT_STREQ(r.part(0), "TOOL1");
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(r.line(1)->pts[i], lp[i], 1e-10 * std::fabs(lp[i]));
  for (int k = 0; k < 2; ++k) {
    const ExchTrimSurface* a = k == 0 ? t1 : t2;
    const ExchTrimSurface* b = r.surf(size_t(2 + k));
    EXPECT_EQ(b->trimmed, a->trimmed);
    EXPECT_EQ(b->surf->flags, a->surf->flags);
    EXPECT_EQ(b->surf->ncp_u, 4);
    for (int i = 0; i < 8; ++i) EXPECT_DOUBLE_EQ(b->surf->knots_u[i], a->surf->knots_u[i]);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(b->surf->weights[i], a->surf->weights[i], 1e-10);
    for (int i = 0; i < 48; ++i)
      EXPECT_NEAR(b->surf->ctrl_pts[i], a->surf->ctrl_pts[i], 1e-10 * std::fabs(a->surf->ctrl_pts[i]));
    EXPECT_DOUBLE_EQ(b->surf->u_min, 2);
    expect_same_loop(a->outer, b->outer);
    ASSERT_EQ(b->n_inner, a->n_inner);
    for (int h = 0; h < a->n_inner; ++h) expect_same_loop(a->inner[h], b->inner[h]);
    // The surfaces read back evaluate like the originals.
    double p[3], q[3];
    eval_exch_surf_pt(p, a->surf, 2.7, 0.3);
    eval_exch_surf_pt(q, b->surf, 2.7, 0.3);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(p[c], q[c], 1e-9 * (1 + std::fabs(p[c])));
  }
  free_exch_trim_surface(t1);
  free_exch_trim_surface(t2);
  free_exch_pts(l);
}

TEST(ExchStream, WrittenSurfaceLayout) {
  const std::string path = kvtest::work_dir() + "/layout.lin";
  ExchTrimSurface* t = sample_surface(false, 1);
  LinStream* w = open_lin_stream(path.c_str(), 1);
  ASSERT_EQ(write_lin_item(w, t, 3), 1);
  close_lin_stream(w);
  free_exch_trim_surface(t);
  std::vector<std::string> lines;
  std::istringstream in(kvtest::read_file(path));
  for (std::string s; std::getline(in, s);) lines.push_back(s);
  // header, SURF, 2 header lines, knots 3 + 3, weights 6, 16 points, 2
  // ranges, then L = 2 * 1 + 1 loop records (4, 3 and 3 points).
  ASSERT_EQ(lines.size(), size_t(1 + 1 + 2 + 6 + 6 + 16 + 2 + 3 + 4 + 3 + 3));
  EXPECT_EQ(lines[0], "KRYD DATA (LARGE FORMAT)");
  EXPECT_EQ(lines[1], "SURF       1");
  EXPECT_EQ(lines[2], "    1    1    3     0");
  EXPECT_EQ(lines[3], "    3    3    3    3   12");  // rational, closed in u
  // 8 knots per direction: lines of 3, 3 and 2 values.
  const size_t widths[6] = {60, 60, 40, 60, 60, 40};
  for (size_t k = 0; k < 6; ++k) EXPECT_EQ(lines[4 + k].size(), widths[k]) << k;
  for (size_t k = 10; k < 15; ++k) EXPECT_EQ(lines[k].size(), 60u) << k;  // 16 weights
  EXPECT_EQ(lines[15].size(), 20u);
  EXPECT_EQ(lines[16].size(), 60u);  // first control point
  EXPECT_EQ(lines[32].size(), 40u);  // u range
  EXPECT_EQ(lines[34], "LINE       1");
  EXPECT_EQ(lines[39], "LINE       2");
  EXPECT_EQ(lines[43], "LINE       3");
  // Parameter points are written as u, v, 0.
  EXPECT_EQ(lines[44].substr(40), "    0.0000000000E+00");
}

TEST(ExchStream, OpenAndModeRefusals) {
  const std::string dir = kvtest::work_dir();
  EXPECT_EQ(open_lin_stream((dir + "/x.lin").c_str(), 2), nullptr);
  EXPECT_EQ(open_lin_stream((dir + "/missing.lin").c_str(), 0), nullptr);
  kvtest::write_file(dir + "/blank.lin", "   \n\n \r\n");
  EXPECT_EQ(open_lin_stream((dir + "/blank.lin").c_str(), 0), nullptr);
  LinStream* w = open_lin_stream((dir + "/w.lin").c_str(), 1);
  void* item = reinterpret_cast<void*>(1);
  EXPECT_EQ(read_lin_item(w, &item), -1);
  EXPECT_EQ(item, nullptr);
  close_lin_stream(w);
  LinStream* r = open_lin_stream((dir + "/w.lin").c_str(), 0);
  EXPECT_EQ(write_lin_item(r, "A", 1), 0);
  EXPECT_EQ(read_lin_item(r, nullptr), 0);
  EXPECT_EQ(read_lin_item(r, &item), -1);  // header only
  close_lin_stream(r);
  EXPECT_EQ(close_lin_stream(nullptr), 0);
}

// Counts from the file are not trusted: huge control counts, a parameter
// loop longer than its model loop, a truncated surface and a loop record
// that is not a LINE all fail only their own item.
TEST(ExchStream, MalformedSurfacesFailAlone) {
  const std::string path = kvtest::work_dir() + "/bad.lin";
  std::string t = "KRYD DATA (LARGE FORMAT)\n";
  t += "SURF       1\n    1    0    0     0\n99999999999999999999    1    1\n";  // huge counts
  t += "SURF       2\n    1    1    2     0\n    1    1    1    1    1\n";
  t += "0 0 1\n1\n0 0 1\n1\n";  // knots in free form: columns of 20 hold them
  t += "0 0 0\n1 0 0\n0 1 0\n1 1 0\n0 1\n0 1\n";
  t += "LINE       1\n0 0 0\n1 0 0\n";
  t += "LINE       2\n0 0 0\n1 0 0\n1 1 0\n0 1 0\n0 0 0\n";  // longer than its model loop
  t += "SURF       3\n    1    0    1     0\n    1    1    1    1    1\n0 0 1\n";  // truncated
  t += "PART LAST\n";
  kvtest::write_file(path, t);
  ReadAll r;
  read_all(path, r);
  ASSERT_EQ(kinds(r), (std::vector<int>{0, 3, 0, 1}));
  const ExchTrimSurface* s = r.surf(1);
  ASSERT_EQ(s->outer->count, 2);
  ASSERT_NE(s->outer->uv, nullptr);
  EXPECT_DOUBLE_EQ(s->outer->uv[2], 1.0);
  EXPECT_STREQ(r.part(3), "LAST");
}

}  // namespace

// The curve objects' values and stored forms, and the value operations on
// curves, beside numpy and scipy for interpolation and integrals.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "autosetup/curves/curve_data.h"
#include "autosetup/curves/curve_values.h"
#include "tests/autosetup/archive_helpers.h"
#include "tests/support/kvtest.h"

using archivetest::load_bytes;
using archivetest::stored_bytes;

namespace {

CsDtCrv curve(std::vector<CePoint2d> pts, int kind = 0) {
  return CsDtCrv(pts.data(), static_cast<int>(pts.size()), kind);
}

std::vector<CePoint2d> points(const CsDtCrv& c) {
  return std::vector<CePoint2d>(c.points().data, c.points().data + c.points().count);
}

std::string text(const CsDtCrv& c) {
  std::ostringstream out;
  for (const CePoint2d& p : points(c)) out << "(" << p.x << ", " << p.y << ")";
  return out.str();
}

// Little-endian bytes of a value, laid out by hand.
template <class T>
std::string le(T v) {
  std::string s(sizeof v, '\0');
  for (size_t i = 0; i < sizeof v; ++i) {
    unsigned char b[sizeof v];
    std::memcpy(b, &v, sizeof v);
    s[i] = static_cast<char>(b[i]);
  }
  return s;
}

}  // namespace

TEST(CurveData, KindsPointsAndCopies) {
  const struct {
    int given, kept;
  } kinds[] = {{5, 0}, {-1, 0}, {4, 4}, {2, 2}};
  for (const auto& k : kinds) {
    EXPECT_EQ(CsDtCrv(k.given).kind(), k.kept) << k.given;
    CsDtCrv c;
    c.set_kind(k.given);
    EXPECT_EQ(c.kind(), k.kept);
  }
  CsDtCrv c = curve({{0, 1}, {2, 3}}, 1);
  c.set_points(nullptr, 3);
  CePoint2d one{9, 9};
  c.set_points(&one, 0);
  EXPECT_EQ(text(c), "(0, 1)(2, 3)");
  CsDtCrv copy(c);
  copy.points().data[0].x = 7;
  EXPECT_EQ(text(c), "(0, 1)(2, 3)");
  EXPECT_EQ(copy.kind(), 1);
  EXPECT_EQ(append_point2d(copy.points(), {5, 5}), 2);
  EXPECT_EQ(point2d_at(copy.points(), 2).x, 5);
  c.clear();
  EXPECT_EQ(c.points().count, 0);
  EXPECT_EQ(c.points().capacity, 0);
}

TEST(CurveData, ValueObjectsRoundTripThroughTheArchive) {
  register_setup_classes();
  CsDtCrv c = curve({{0, 0}, {0.5, 1e-300}, {1, -2.5}}, 3);
  CsDtSym s;
  s.set_kind(3);
  EXPECT_EQ(s.kind(), 0);
  s.set_kind(2);
  s.point() = {1, 2, 3};
  s.direction() = {0, 1};
  s.set_tolerance(0.5);
  CsDtTf t;
  t.set_kind(1);
  t.set_rotation({1, 2, 3}, {0, 0, 1}, 30);
  CsDtWeld w;
  w.resize(2);
  w.pairs[0] = {1, 2};
  w.pairs[1] = {3, 4};
  w.may_fail = 1;
  w.overlap = 1;
  w.failure[WELD_TF] = 0.25;
  w.set_search_distance(-0.5);
  EXPECT_EQ(w.search_distance, 0.5);
  const std::string bytes = stored_bytes([&](CeArchive& ar) {
    for (CeObject* o : std::initializer_list<CeObject*>{&c, &s, &t, &w}) write_archive_object(ar, o);
    write_node_spc(ar, CsNodeSpc(17, 0x2A));
  });
  load_bytes(bytes, [&](CeArchive& ar) {
    CeObject* back[4];
    for (CeObject*& o : back) o = read_archive_object(ar, nullptr);
    auto* c2 = cast_to<CsDtCrv>(back[0]);
    auto* s2 = cast_to<CsDtSym>(back[1]);
    auto* t2 = cast_to<CsDtTf>(back[2]);
    auto* w2 = cast_to<CsDtWeld>(back[3]);
    ASSERT_TRUE(c2 && s2 && t2 && w2);
    EXPECT_EQ(c2->kind(), 3);
    EXPECT_EQ(text(*c2), text(c));
    EXPECT_EQ(s2->kind(), 2);
    EXPECT_EQ(s2->point().z, 3);
    EXPECT_EQ(s2->direction().y, 1);
    EXPECT_EQ(s2->tolerance(), 0.5);
    CePoint3d centre;
    CeVector3d axis;
    double angle = 0;
    t2->get_rotation(centre, axis, angle);
    EXPECT_EQ(t2->kind(), 1);
    EXPECT_EQ(centre.y, 2);
    EXPECT_EQ(angle, 30);
    EXPECT_EQ(w2->count, 2);
    EXPECT_EQ(w2->pairs[1].second, 4);
    EXPECT_EQ(w2->may_fail, 1);
    EXPECT_EQ(w2->overlap, 1);
    EXPECT_EQ(w2->failure[WELD_TF], 0.25);
    EXPECT_EQ(w2->search_distance, 0.5);
    CsNodeSpc spc;
    read_node_spc(ar, spc);
    EXPECT_EQ(spc.node, 17);
    EXPECT_EQ(spc.bits, 0x2A);
    for (CeObject* o : back) delete o;
  });
}

TEST(CurveData, WeldsWithoutFailureDataWriteThirteenPlusEightBytesPerPair) {
  CsDtWeld w;
  w.resize(3);
  for (int i = 0; i < 3; ++i) w.pairs[i] = {10 + i, 20 + i};
  w.overlap = 1;
  w.set_search_distance(0.0005);
  EXPECT_EQ(w.search_distance, 1.0);
  const std::string bytes = stored_bytes([&](CeArchive& ar) { w.serialize(ar); });
  std::string expected = "\x02" + le<std::int32_t>(3);
  for (int i = 0; i < 3; ++i) expected += le<std::int32_t>(10 + i) + le<std::int32_t>(20 + i);
  expected += le<double>(1.0);
  EXPECT_EQ(bytes.size(), 13u + 8u * 3u);
  EXPECT_EQ(bytes, expected);
  // Reading it back leaves the failure parameters as they were.
  CsDtWeld r;
  r.failure[WELD_SN] = 55;
  load_bytes(bytes, [&](CeArchive& ar) { r.serialize(ar); });
  EXPECT_EQ(r.failure[WELD_SN], 55);
  EXPECT_EQ(r.may_fail, 0);
  EXPECT_EQ(r.overlap, 1);
  EXPECT_EQ(r.count, 3);
}

TEST(CurveData, StoredCountsBeyondTheBytesLeftAreRefused) {
  // A damaged count must not size an array: a curve claiming 2^30 points
  // and a weld claiming 1000 pairs with only one stored.
  const struct {
    std::string bytes;
    bool weld;
  } cases[] = {{le<std::int32_t>(0) + le<std::int32_t>(1 << 30) + le<double>(1) + le<double>(2), false},
               {le<std::int32_t>(0) + le<std::int32_t>(-5), false},
               {std::string("\x00", 1) + le<std::int32_t>(1000) + le<std::int32_t>(1) + le<std::int32_t>(2) +
                    le<double>(1),
                true}};
  for (const auto& c : cases) {
    int cause = 0;
    CsDtCrv crv = curve({{1, 1}});
    const int capacity = crv.points().capacity;
    CsDtWeld weld;
    try {
      load_bytes(c.bytes, [&](CeArchive& ar) {
        if (c.weld)
          weld.serialize(ar);
        else
          crv.serialize(ar);
      });
    } catch (CeException* e) {
      if (auto* a = cast_to<CeArchiveException>(e)) cause = a->cause;
      delete_exception(e);
    }
    EXPECT_EQ(cause, CE_ARCHIVE_END_OF_FILE);
    EXPECT_EQ(crv.points().capacity, capacity);
    EXPECT_EQ(weld.capacity, 0);
  }
}

TEST(CurveData, TransformationsAndTheirAxisCodes) {
  const struct {
    CePoint3d centre;
    CeVector3d axis;
    int code;
  } cases[] = {{{0, 0, 0}, {0, 0, 1}, 3}, {{1, 0, 0}, {0, 0, 1}, 0}, {{0, 0, 0}, {0, 1, 0}, 2},
               {{0, 0, 0}, {1, 0, 0}, 1}, {{0, 0, 0}, {1, 1, 0}, 0}};
  for (const auto& c : cases) {
    CsDtTf t;
    t.set_kind(1);
    t.set_rotation(c.centre, c.axis, 90);
    EXPECT_EQ(t.rotation_axis_code(), c.code);
    const CePoint3d moved = apply_transform(t.to_transform(), c.centre);
    EXPECT_NEAR(moved.x, c.centre.x, 1e-12);
    EXPECT_NEAR(moved.y, c.centre.y, 1e-12);
  }
  CsDtTf r;
  r.set_kind(1);
  r.set_rotation({1, 0, 0}, {0, 0, 1}, 90);
  const CePoint3d p = apply_transform(r.to_transform(), {2, 0, 5});
  EXPECT_NEAR(p.x, 1, 1e-12);
  EXPECT_NEAR(p.y, 1, 1e-12);
  EXPECT_NEAR(p.z, 5, 1e-12);
  r.set_rotation({1, 0, 0}, {0, 0, 1}, 0);
  const CePoint3d same = apply_transform(r.to_transform(), {2, 3, 5});
  EXPECT_NEAR(same.x, 2, 1e-15);
  EXPECT_NEAR(same.y, 3, 1e-15);
  CsDtTf m;
  m.set_translation({1, 2, 3});
  EXPECT_EQ(apply_transform(m.to_transform(), {1, 1, 1}).z, 4);
  CsDtTf s;
  s.set_kind(2);
  s.set_systems(4, 9);
  std::int32_t a = 0, b = 0;
  s.get_systems(a, b);
  EXPECT_EQ(a * 10 + b, 49);
  EXPECT_EQ(apply_transform(s.to_transform(), {1, 1, 1}).x, 1) << "system to system is the identity";
  const std::string bytes = stored_bytes([&](CeArchive& ar) { s.serialize(ar); });
  EXPECT_EQ(bytes, "\x02" + le<std::int32_t>(4) + le<std::int32_t>(9));
}

TEST(CurveData, SymmetryPlanesInTheWorkSystem) {
  CsDtSym s;
  s.point() = {1, 2, 3};
  // In the global system the default direction gives the XZ plane.
  const CeAxisSystem global;
  const CeAxisSystem a = s.plane_axis_system(global);
  EXPECT_EQ(a.flags, 1);
  EXPECT_NEAR(a.y_axis.y, 1, 1e-15) << "the first plane's normal";
  EXPECT_NEAR(a.z_axis.z, 1, 1e-15);
  // A work system turned 90 degrees about z: the same direction runs along
  // global y, and the plane's normal is -x.
  const CeAxisSystem work = init_axis_system_from_xy_axes({0, 1, 0}, {-1, 0, 0}, {});
  EXPECT_EQ(work.flags, 2);
  const CeAxisSystem b = s.plane_axis_system(work);
  EXPECT_NEAR(b.x_axis.y, 1, 1e-15);
  EXPECT_NEAR(b.y_axis.x, -1, 1e-15);
  // The constructor's own cases: a missing y direction is made from x.
  const CeAxisSystem c = init_axis_system_from_xy_axes({0, 0, 3}, {}, {});
  EXPECT_NEAR(c.y_axis.y, -1, 1e-15);
  EXPECT_NEAR(c.z_axis.x, 1, 1e-15);
  const CeAxisSystem d = init_axis_system_from_xy_axes({2, 0, 0}, {}, {1e-17, 0, 0});
  EXPECT_EQ(d.flags, 0);
  CePoint3d p{4, 5, 6};
  const CeAxisSystem e = init_axis_system_from_xy_axes({0, 1, 0}, {0, 0, 1}, {1, 1, 1});
  move_point_to_local(e, p);
  move_point_to_global(e, p);
  EXPECT_NEAR(p.y, 5, 1e-14);
}

TEST(CurveValues, TheCasesOfASmallCurve) {
  const CsDtCrv c = curve({{0, 0}, {1, 10}, {2, 10}});
  double v = -1;
  EXPECT_EQ(crv_y_at_x(c, 0.5, 1e-9, v), 1);
  EXPECT_EQ(v, 5);
  EXPECT_EQ(crv_y_at_x(c, 3, 1e-9, v), 0);
  EXPECT_EQ(v, 10);
  EXPECT_EQ(crv_y_at_x(c, -1, 1e-9, v), 0);
  EXPECT_EQ(v, 0);
  EXPECT_EQ(crv_x_at_y(c, 10, 1e-9, v), 1);
  EXPECT_EQ(v, 1);
  EXPECT_EQ(crv_integral_to_x(c, 2, 1e-9), 15);
  EXPECT_EQ(crv_total_integral(c), 15);
  EXPECT_EQ(crv_x_at_integral(c, 5, 1e-9, v), 1);
  EXPECT_EQ(v, 1);
  EXPECT_EQ(crv_x_extent_positive(c), 1);
  EXPECT_EQ(crv_x_extent_positive(curve({{1, 1}})), 0);
  EXPECT_EQ(crv_integral_to_x(curve({{0, 2}, {1, 2}}), -1, 1e-9), -2) << "extended backwards";

  // A velocity changing sign is split at its zero.
  const CsDtCrv vel = curve({{0, 1}, {1, -1}});
  EXPECT_EQ(crv_x_at_integral(vel, 0.25, 1e-9, v), 1);
  EXPECT_DOUBLE_EQ(v, 0.5);
  EXPECT_EQ(crv_x_at_integral(vel, 0.1875, 1e-9, v), 1);
  EXPECT_DOUBLE_EQ(v, 0.25);
  EXPECT_EQ(crv_x_at_integral(vel, 0.6, 1e-9, v), 0);
}

TEST(CurveValues, ReshapingOperations) {
  CsDtCrv d = curve({{0, 0}, {1, 2}, {1, 5}, {3, 5}});
  crv_derivative(d, 1e-9);
  EXPECT_EQ(text(d), "(0, 2)(1, 2)(1, 0)(1, 0)(1, 0)(3, 0)");

  CsDtCrv flat = curve({{0, 0}, {10, 0}});
  crv_integrate(flat, 3, 1e-9);
  EXPECT_EQ(text(flat), "(0, 3)(10, 3)");
  CsDtCrv ramp = curve({{0, 0}, {1, 1}});
  crv_integrate(ramp, 0, 1e-9);
  EXPECT_EQ(ramp.points().count, 17);
  EXPECT_DOUBLE_EQ(points(ramp).back().y, 0.5);
  EXPECT_DOUBLE_EQ(points(ramp)[8].y, 0.125);
  CsDtCrv low = curve({{0, 0}, {1, 0.05}});
  crv_integrate(low, 0, 1e-9);
  EXPECT_EQ(low.points().count, 5);

  const struct {
    bool before;
    double x;
    const char* result;
  } cuts[] = {{true, 5, "(5, 5)(10, 10)"}, {false, 5, "(0, 0)(5, 5)"}, {true, 20, ""}, {false, 0, ""}};
  for (const auto& cut : cuts) {
    CsDtCrv c = curve({{0, 0}, {10, 10}});
    if (cut.before)
      crv_cut_before(c, cut.x, 1e-9);
    else
      crv_cut_after(c, cut.x, 1e-9);
    EXPECT_EQ(text(c), cut.result) << cut.before << " " << cut.x;
  }

  CsDtCrv a = curve({{0, 1}, {2, 3}}, 1);
  const CePoint2d joined[] = {{0, 3}, {1, 4}};
  crv_append_points(a, joined, 2);
  EXPECT_EQ(text(a), "(0, 1)(2, 3)(3, 4)");
  CsDtCrv b = curve({{0, 1}, {2, 3}});
  crv_append_curve(b, curve({{0, 0}, {1, 4}}));
  EXPECT_EQ(text(b), "(0, 1)(2, 3)(2, 0)(3, 4)");
  crv_shift_x(b, 1);
  EXPECT_EQ(points(b)[0].x, 1);
  crv_make_constant(b, 0, 4, 7);
  EXPECT_EQ(text(b), "(0, 7)(4, 7)");
  EXPECT_EQ(a.kind(), 1);
}

TEST(CurveValues, AgreeWithNumpyAndScipy) {
  // A positive random curve: ordinates, integrals and inverse integrals
  // beside np.interp, np.trapz and brentq.
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> step(0.05, 1.0), val(0.1, 50.0);
  std::vector<CePoint2d> pts;
  double x = -3;
  for (int i = 0; i < 40; ++i) {
    pts.push_back({x, val(rng)});
    x += step(rng);
  }
  const CsDtCrv c = curve(pts);
  const double x0 = pts.front().x, x1 = pts.back().x, total = crv_total_integral(c);
  std::ostringstream in;
  in.precision(17);
  for (const CePoint2d& p : pts) in << "P " << p.x << " " << p.y << "\n";
  std::vector<std::pair<char, double>> queries;
  std::uniform_real_distribution<double> where(x0 - 1, x1 + 1), inside(x0, x1), part(0.01, 0.99);
  for (int i = 0; i < 30; ++i) queries.push_back({'Y', where(rng)});
  for (int i = 0; i < 30; ++i) queries.push_back({'I', inside(rng)});
  for (int i = 0; i < 30; ++i) queries.push_back({'X', part(rng) * total});
  for (auto& q : queries) in << q.first << " " << q.second << "\n";
  in << "D 0\n";
  const std::string input = kvtest::work_dir() + "/curve.txt", out = kvtest::work_dir() + "/peer.txt";
  kvtest::write_file(input, in.str());
  ASSERT_EQ(kvtest::run_command({"/usr/bin/python3", kvtest::source_dir() + "/tests/autosetup/curve_peer.py", input},
                                {}, out),
            0);
  std::istringstream peer(kvtest::read_file(out));
  for (const auto& q : queries) {
    double expected = 0, ours = 0;
    ASSERT_TRUE(peer >> expected);
    if (q.first == 'Y') {
      crv_y_at_x(c, q.second, 1e-12, ours);
      EXPECT_NEAR(ours, expected, 1e-9) << "y at " << q.second;
    } else if (q.first == 'I') {
      ours = crv_integral_to_x(c, q.second, 1e-12);
      EXPECT_NEAR(ours, expected, 1e-9 * total) << "integral to " << q.second;
    } else {
      EXPECT_EQ(crv_x_at_integral(c, q.second, 1e-9, ours), 1);
      EXPECT_NEAR(ours, expected, 1e-5) << "x at integral " << q.second;
    }
  }
  // The derivative's steps carry the slopes np.diff gives.
  CsDtCrv d(c);
  crv_derivative(d, 1e-12);
  ASSERT_EQ(d.points().count, 2 * 40 - 2);
  for (int k = 0; k < 39; ++k) {
    double slope = 0;
    ASSERT_TRUE(peer >> slope);
    EXPECT_NEAR(d.points().data[2 * k].y, slope, 1e-9 * std::fabs(slope) + 1e-12) << k;
    EXPECT_EQ(d.points().data[2 * k + 1].y, d.points().data[2 * k].y);
    EXPECT_EQ(d.points().data[2 * k + 1].x, pts[k + 1].x);
  }
}

TEST(CurveValues, KeelerFld0) {
  EXPECT_DOUBLE_EQ(keeler_fld0(0.21, 0.75), 33.90039309704989);
  EXPECT_DOUBLE_EQ(keeler_fld0(0.21, 6), 75.125);
  const double c = 3 / static_cast<double>(25.4f);
  EXPECT_DOUBLE_EQ(keeler_fld0(0.21, 3), (525 - 1250 * c) * c + 20);
}

// The VDA-FS reader on the real files of ../shared/data/vdafs and on small
// hand-written statements. Each surface patch is evaluated from its power
// series here and compared with the stored B-spline evaluated by
// OpenCASCADE; every loop point must lie on its surface.
#include "translate/vda_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "kvtest.h"
#include "occ_surface.h"
#include "translate_fixture.h"
#include "vda_statements.h"

using namespace trtest;
namespace fs = std::filesystem;

namespace {

std::string data(const std::string& name) { return kvtest::shared_data_dir() + "/vdafs/" + name; }

class Vda : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_model();
    if (!fs::exists(data("FC267.vda"))) GTEST_SKIP() << "no ../shared/data beside the clone";
  }
  int import(const std::string& path) {
    set_path(path);
    int code = 20;
    FMGR(code);
    return code;
  }
  std::string file(const std::string& name, const std::string& text) {
    const std::string path = kvtest::work_dir() + "/" + name;
    kvtest::write_file(path, text);
    return path;
  }
};

// Every patch of the SURF evaluated from its power series on a 5 x 5 grid
// against the stored surface a at the mapped parameters. Where patches
// meet, the net takes the border of the later patch, so an earlier patch
// (of a single row or column of patches) is expected to carry the gap to
// its neighbour times the last Bernstein polynomial, s^p or t^p.
double max_patch_error(const std::string& path, const std::string& name, int a) {
  const VdaSurf f = vda_surf(path, name);
  const int nps = f.nps, nt = f.nt;
  const auto& s = f.s;
  const auto& tt = f.t;
  const auto& patches = f.patches;
  Handle(Geom_BSplineSurface) occ = occ_surface(a);
  const int deg = SIPOOL.v[SURFREC[a][3] + 2];
  double worst = 0;
  for (int r = 0; r < nt; ++r)
    for (int c = 0; c < nps; ++c) {
      const VdaPatch& pa = patches[std::size_t(r * nps + c)];
      for (int gi = 0; gi <= 4; ++gi)
        for (int gj = 0; gj <= 4; ++gj) {
          const double sg = gi / 4.0, tg = gj / 4.0;
          auto p = pa.at(sg, tg);
          if (nps == 1 && r + 1 < nt) {
            const auto q1 = patches[std::size_t(r + 1)].at(sg, 0), q0 = pa.at(sg, 1);
            for (std::size_t d = 0; d < 3; ++d) p[d] += (q1[d] - q0[d]) * std::pow(tg, deg);
          }
          if (nt == 1 && c + 1 < nps) {
            const auto q1 = patches[std::size_t(c + 1)].at(0, tg), q0 = pa.at(1, tg);
            for (std::size_t d = 0; d < 3; ++d) p[d] += (q1[d] - q0[d]) * std::pow(sg, deg);
          }
          const double u = s[std::size_t(c)] + sg * (s[std::size_t(c) + 1] - s[std::size_t(c)]);
          const double v = tt[std::size_t(r)] + tg * (tt[std::size_t(r) + 1] - tt[std::size_t(r)]);
          gp_Pnt q;
          occ->D0(u, v, q);
          worst = std::max({worst, std::fabs(q.X() - p[0]), std::fabs(q.Y() - p[1]), std::fabs(q.Z() - p[2])});
        }
    }
  return worst;
}

// The largest distance of a loop point of surface a (model-space entries)
// from the surface.
double max_loop_distance(int a, int entries) {
  Handle(Geom_BSplineSurface) occ = occ_surface(a);
  double worst = 0;
  const int e0 = SURFREC[a][7];
  for (int e = e0; e < e0 + entries; ++e)
    for (int i = SLOOP.v[e - 1] + 1; i <= SLOOP.v[e]; ++i) {
      const float* q = SLPXYZ.v[i];
      GeomAPI_ProjectPointOnSurf proj(gp_Pnt(q[0], q[1], q[2]), occ);
      if (proj.NbPoints() == 0) return 1e9;
      worst = std::max(worst, proj.LowerDistance());
    }
  return worst;
}

// A parameter loop point evaluated on the surface gives its model point.
double max_param_mismatch(int a) {
  Handle(Geom_BSplineSurface) occ = occ_surface(a);
  const int m = SURFREC[a][6], e0 = SURFREC[a][7];
  double worst = 0;
  for (int k = 0; k < m / 2; ++k) {
    const int me = e0 + k, pe = e0 + m / 2 + k;
    const int n = SLOOP.v[me] - SLOOP.v[me - 1];
    EXPECT_EQ(n, SLOOP.v[pe] - SLOOP.v[pe - 1]);
    for (int i = 0; i < n; ++i) {
      const float* mp = SLPXYZ.v[SLOOP.v[me - 1] + 1 + i];
      const float* pp = SLPXYZ.v[SLOOP.v[pe - 1] + 1 + i];
      gp_Pnt q;
      occ->D0(pp[0], pp[1], q);
      worst = std::max(worst, q.Distance(gp_Pnt(mp[0], mp[1], mp[2])));
    }
  }
  return worst;
}

double distance_to_polyline(const double* p, int line) {
  const int first = line > 1 ? IDIV1000(LINEPK[line - 1]) + 1 : 1, last = IDIV1000(LINEPK[line]);
  double best = 1e30;
  for (int i = first; i < last; ++i) {
    const float* a = LINEXYZ[i];
    const float* b = LINEXYZ[i + 1];
    double ab[3], ap[3], len2 = 0, dot = 0;
    for (int c = 0; c < 3; ++c) {
      ab[c] = double(b[c]) - a[c];
      ap[c] = p[c] - a[c];
      len2 += ab[c] * ab[c];
      dot += ab[c] * ap[c];
    }
    const double t = len2 > 0 ? std::clamp(dot / len2, 0.0, 1.0) : 0.0;
    double d2 = 0;
    for (int c = 0; c < 3; ++c) d2 += (ap[c] - t * ab[c]) * (ap[c] - t * ab[c]);
    best = std::min(best, std::sqrt(d2));
  }
  return best;
}

TEST_F(Vda, CurveGivesOneLineThroughItsSegmentJoins) {
  EXPECT_EQ(import(data("CURVE_SP1.vda")), 20);
  ASSERT_EQ(NPART, 1);
  EXPECT_EQ(std::string(PARTNAME[1], 8), "VDA00001");
  ASSERT_EQ(NLINE, 1);
  EXPECT_EQ(NSURF, 0);
  const double joins[][3] = {{41, 43, 0}, {82, 76, -5}, {111, 55, -10}};
  for (const auto& j : joins) EXPECT_LT(distance_to_polyline(j, 1), 1e-3) << j[0];
  EXPECT_GT(IDIV1000(LINEPK[1]), 4) << "the samples are thinned, not lost";
  EXPECT_LE(IDIV1000(LINEPK[1]), 41);
}

TEST_F(Vda, UntrimmedSurfaceGetsCommonOrderAndItsNaturalBoundary) {
  const std::string path = data("SURF_FLAE0001.vda");
  EXPECT_EQ(import(path), 20);
  ASSERT_EQ(NSURF, 1);
  const int* h = &SIPOOL.v[SURFREC[1][3]];
  EXPECT_EQ(h[0] + 1, 4);
  EXPECT_EQ(h[1] + 1, 7);
  EXPECT_EQ(h[2], 3);
  EXPECT_EQ(h[3], 3);
  EXPECT_EQ(h[4], 1);
  EXPECT_EQ(SURFREC[1][6], 1);
  EXPECT_EQ(SURFREC[1][9], 0);
  EXPECT_GT(SLOOP.v[SURFREC[1][7]], 8);
  EXPECT_LT(max_patch_error(path, "FLAE0001", 1), 2e-4);
  EXPECT_LT(max_loop_distance(1, 1), 1e-3);
}

TEST_F(Vda, TrimmedFacesKeepTheirLoopsOnTheSurface) {
  const struct {
    const char* file;
    int entries;
    const char* surf;
  } cases[] = {{"FC267.vda", 4, "SR109"}, {"FC268.vda", 2, "SR110"}};
  for (const auto& c : cases) {
    reset_model();
    const std::string path = data(c.file);
    EXPECT_EQ(import(path), 20) << c.file;
    ASSERT_EQ(NSURF, 1) << c.file;
    EXPECT_EQ(SURFREC[1][6], c.entries) << c.file;
    EXPECT_EQ(SURFREC[1][9], 1) << c.file;
    EXPECT_EQ(NLINE, 0) << "every curve belongs to a CONS";
    EXPECT_LT(max_patch_error(path, c.surf, 1), 2e-4) << c.file;
    EXPECT_LT(max_loop_distance(1, c.entries / 2), 1e-3) << c.file;
    EXPECT_LT(max_param_mismatch(1), 1e-3) << c.file;
  }
}

// FC268 with its FACE statement written again under another name, and a
// third FACE that names a CONS nobody defined.
std::string two_faces() {
  std::string text = kvtest::read_file(data("FC268.vda"));
  const std::size_t face = text.find("FC268 = FACE");
  const std::size_t end = text.find("SLDWORKS = END");
  std::string stmt = text.substr(face, end - face);
  std::string again = stmt;
  again.replace(0, 5, "FC269");
  std::string broken = stmt;
  broken.replace(0, 5, "FC270");
  broken.replace(broken.find("CN241"), 5, "CN999");
  return text.substr(0, end) + again + broken + text.substr(end);
}

TEST_F(Vda, EveryFaceOfASurfaceTrimsACopyOfIt) {
  EXPECT_EQ(import(file("two.vda", two_faces())), 20);
  ASSERT_EQ(NSURF, 3) << "the surface, a copy per further face, also for the face left out";
  EXPECT_EQ(SURFREC[2][0], SURFREC[1][0] + 1);
  EXPECT_EQ(SURFREC[3][0], SURFREC[2][0] + 1);
  for (int a : {1, 2}) {
    EXPECT_EQ(SURFREC[a][6], 2) << a;
    EXPECT_EQ(SURFREC[a][9], 1) << a;
    EXPECT_LT(max_loop_distance(a, 1), 1e-3) << a;
  }
  EXPECT_EQ(SURFREC[2][7], SURFREC[1][7] + 2) << "each face has loops of its own";
  EXPECT_EQ(SURFREC[3][6], 1) << "the copy of the face left out gets its natural boundary";
  EXPECT_EQ(SURFREC[3][9], 0);
}

TEST_F(Vda, WorkingFilesStayInTheFolderOfThisRun) {
  fs::copy_file(data("FC268.vda"), kvtest::work_dir() + "/Stopper.vda");
  EXPECT_EQ(import(kvtest::work_dir() + "/Stopper.vda"), 20) << "a name that begins with Stop is read";
  EXPECT_EQ(NSURF, 1);
  for (const char* n : {"vda.tmp", "trans.msg", "vda.sc2"}) {
    EXPECT_FALSE(fs::exists(fs::current_path() / n)) << n;
    EXPECT_FALSE(fs::exists(vda_scratch_dir() + "/" + n)) << n << " is removed after a read";
  }
  // A file that fails the scan leaves the model as it was and its log.
  const auto before = counts();
  EXPECT_EQ(import(file("bad.vda", "ABCDEFGHIJKLMNOPQ = POINT / 1., 2., 3.\n")), -1);
  EXPECT_TRUE(shown(103222));
  EXPECT_EQ(counts(), before);
  EXPECT_TRUE(fs::exists(vda_scratch_dir() + "/trans.msg"));
  EXPECT_NE(vda_scratch_dir().find("kestrova-vda-"), std::string::npos);
}

TEST_F(Vda, ScanRulesOnHandWrittenFiles) {
  // Comments only and END: a new part without entities; a second read
  // makes the next part.
  const std::string empty = file("empty.vda", "$$ nothing\n$$ at all\nX = END\n");
  EXPECT_EQ(import(empty), 20);
  EXPECT_EQ(import(empty), 20);
  ASSERT_EQ(NPART, 2);
  EXPECT_EQ(std::string(PARTNAME[2], 8), "VDA00002");
  // The header's lines are skipped even when they hold "=".
  reset_model();
  const std::string text = "H = HEADER / 2\nA = POINT / 9., 9., 9.\nB = POINT / 8., 8., 8.\n"
                           "P1=POINT/1.,2.,3.\n  P2  =  POINT  /  4. , 5. , 6.\nX = END\n";
  EXPECT_EQ(import(file("points.vda", text)), 20);
  ASSERT_EQ(NLINE, 2);
  EXPECT_FLOAT_EQ(LINEXYZ[1][0], 1.0f);
  EXPECT_FLOAT_EQ(LINEXYZ[2][2], 6.0f);
  EXPECT_NE(LINEID[1], LINEID[2]);
}

TEST_F(Vda, CircleSamplesAndPatchOrders) {
  const std::string text =
      "C1 = CIRCLE / 0., 0., 0., 10., 1., 0., 0., 0., 1., 0., 0., 360.\n"
      "S1 = SURF / 1, 1, 0., 1., 0., 1., 22, 1,\n" + std::string("1.,") + "\n"
      "K1 = CURVE / 99999999, 0., 1.,\n"
      "X = END\n";
  EXPECT_EQ(import(file("circle.vda", text)), 20);
  ASSERT_EQ(NLINE, 1);
  const int n = IDIV1000(LINEPK[1]);
  EXPECT_GT(n, 10);
  EXPECT_LE(n, 72);
  for (int i = 1; i <= n; ++i)
    EXPECT_NEAR(std::hypot(LINEXYZ[i][0], LINEXYZ[i][1]), 10.0, 1e-4);
  EXPECT_EQ(NSURF, 0) << "a patch order above 21 gives no surface";
  // The curve's count of 99,999,999 segments sizes nothing: it is left out.
  EXPECT_TRUE(shown(103248));
}

// Field readers on records set by hand.
struct Fields : ::testing::Test {
  std::vector<std::string> recs;
  char buf[81];
  int pos = 0;
  void use(std::vector<std::string> lines) {
    recs = {""};
    for (auto& l : lines) {
      l.resize(80, ' ');
      recs.push_back(l);
    }
    set_vda_records(&recs);
    INPREC = 1;
    std::memcpy(buf, recs[1].data(), 80);
    buf[80] = 0;
    pos = 0;
  }
  void TearDown() override { set_vda_records(nullptr); }
};

TEST_F(Fields, RealsIntegersAndNames) {
  reset_model();
  use({"100, 1.2345678901234567890123456E+02, 12, 1.5", "$ comment", "  7,"});
  double v = 0;
  int err = 0;
  VDAGETREAL(pos, v, buf, err, 0);
  EXPECT_EQ(err, 0);
  EXPECT_DOUBLE_EQ(v, 1e-15) << "no decimal point: 17 implied decimals";
  VDAGETREAL(pos, v, buf, err, 0);
  EXPECT_NEAR(v, 123.45678901234567, 1e-12) << "mantissa cut to 22 columns";
  VDAGETREAL(pos, v, buf, err, 0);
  EXPECT_DOUBLE_EQ(v, 1.2e-16);
  VDAGETREAL(pos, v, buf, err, 0);
  EXPECT_EQ(err, 1) << "a last value needs the flag";
  use({"1.5, 7"});
  VDAGETREAL(pos, v, buf, err, 0);
  int i = 0;
  VDAGETINT(pos, i, buf, err);
  EXPECT_EQ(err, 1) << "no comma after 7";
  use({"1.5,", "$ comment", " 7,"});
  VDAGETREAL(pos, v, buf, err, 0);
  VDAGETINT(pos, i, buf, err);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(i, 7) << "the list runs on past a comment record";
  use({"5.0E-21, 5.0E-21"});
  VDAGETREAL(pos, v, buf, err, 0);
  EXPECT_DOUBLE_EQ(v, 5.0e-21);
  VDAGETREAL(pos, v, buf, err, 1);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(v, 0.0);
  use({"123456789,"});
  g_msgs.clear();
  VDAGETINT(pos, i, buf, err);
  EXPECT_EQ(err, 1);
  EXPECT_TRUE(g_msgs.empty()) << "an over-long integer fails silently";
  use({"NAME OTHER , NEXT"});
  char name[16];
  VDAGETNAME(pos, name, buf, err);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(std::string(name, 15), "NAME           ");
  EXPECT_EQ(buf[pos - 1], ',');
}

TEST(VdaKernels, PatchBezierOfAPolynomialAndThePermutationSort) {
  // x = s^2 t over the unit square, order 3: Bezier points b(i, j) =
  // (i over 2)/(2 over 2) ... only b(2, j) carries t.
  const int m = 3;
  double a[9] = {}, b[9];
  a[1 * m + 2] = 1.0;  // s^2 t^1
  PATCHBEZIER(a, b, m);
  EXPECT_DOUBLE_EQ(b[0 * m + 2], 0.0);
  EXPECT_DOUBLE_EQ(b[1 * m + 2], 0.5);
  EXPECT_DOUBLE_EQ(b[2 * m + 2], 1.0);
  EXPECT_DOUBLE_EQ(b[2 * m + 1], 0.0);
  double keys[] = {3, 1, 2, 1};
  int perm[] = {1, 2, 3, 4};
  SORTKEYPERM(4, keys, perm);
  EXPECT_EQ(keys[0], 1);
  EXPECT_EQ(keys[3], 3);
  EXPECT_EQ(perm[3], 1);
  EXPECT_EQ(perm[2], 3);
}

}  // namespace

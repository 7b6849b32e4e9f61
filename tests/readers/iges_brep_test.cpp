// B-rep solids laid out by hand: a square face of a solid, its loop of
// four edges in an edge list and its corners in a vertex list, and the
// faults of each list that refuse a face or stop the solid.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <tuple>
#include <string>
#include <vector>

#include "geometry/exchange_stream.h"
#include "iges_fixture.h"
#include "iges_reference.h"
#include "kvtest.h"
#include "readers/iges/iges_import.h"
#include "readers/iges/iges_reader.h"
#include "readers/igesconv/iges_convert.h"

namespace {

using iges_fixture::Entity;

std::vector<std::string> TRACE;
void trace(const char* routine, int de) { TRACE.push_back(std::string(routine) + " " + std::to_string(de)); }

struct Surfaces {
  std::vector<ExchTrimSurface*> s;
  ~Surfaces() {
    for (auto* t : s) free_exch_trim_surface(t);
  }
};

// Imports the entities into the line file; the surfaces it holds.
void import_ents(const std::vector<Entity>& ents, Surfaces& out) {
  kvtest::write_file("brep.igs", iges_fixture::text(ents));
  TRACE.clear();
  IGESCONVTRACE = trace;
  int status = 0;
  float factor = 1;
  const std::string path = "brep.igs";
  iges_import(1, factor, status, path.c_str(), int(path.size()));
  IGESCONVTRACE = nullptr;
  ASSERT_EQ(status, 0);
  LinStream* s = open_lin_stream("kryd.lin", 0);
  ASSERT_TRUE(s);
  void* item = nullptr;
  for (int k; (k = read_lin_item(s, &item)) != -1;) {
    if (k == LIN_ITEM_SURF)
      out.s.push_back(static_cast<ExchTrimSurface*>(item));
    else if (k == LIN_ITEM_LINE)
      free_exch_pts(static_cast<ExchPointList*>(item));
    else
      std::free(item);
  }
  close_lin_stream(s);
}

bool has_message(const std::string& text) {
  for (const std::string& m : iges_run_messages())
    if (m.find(text) != std::string::npos) return true;
  return false;
}

using iges_fixture::square_solid;

// The outer loop's model points in order, without repeats.
std::vector<std::array<double, 3>> corners_of(const ExchLoop* l) {
  std::vector<std::array<double, 3>> out;
  for (int i = 0; i < l->count; ++i) {
    const std::array<double, 3> p = {l->pts[3 * i], l->pts[3 * i + 1], l->pts[3 * i + 2]};
    if (out.empty() || std::fabs(out.back()[0] - p[0]) + std::fabs(out.back()[1] - p[1]) > 1e-9) out.push_back(p);
  }
  return out;
}

}  // namespace

// The square face comes in as a trimmed surface whose loop runs round the
// square through every edge's start, middle and end point: also when its
// third edge's line runs backwards and the loop turns it, and when the face
// stands alone. Edge ends 0.15 apart are snapped together, 0.25 apart
// bridged by a point of their own.
TEST(IgesBrep, SquareFaceOfASolid) {
  struct Case {
    const char* name;
    std::vector<Entity> ents;
    int points;  // of the outer loop
  };
  std::vector<Case> cases;
  cases.push_back({"solid", square_solid(), 12});
  {
    auto e = square_solid();
    e[4].params = "508,4,0,11,1,1,0,0,11,2,1,0,0,11,3,0,0,0,11,4,1,0;";
    e[5].params = "504,4,15,13,1,13,2,17,13,2,13,3,19,13,4,13,3,21,13,4,13,1;";
    e[9].params = "110,0.,10.,0.,10.,10.,0.;";
    cases.push_back({"reversed edge", e, 12});
  }
  {
    auto e = square_solid();
    e[0].params = "0;", e[0].type = 0;
    e[1].params = "0;", e[1].type = 0;
    e[2].status = "00000000";
    cases.push_back({"face alone", e, 12});
  }
  {
    auto e = square_solid();
    e[8].params = "110,10.,0.15,0.,10.,10.,0.;";
    cases.push_back({"0.15 gap", e, 12});
    e[8].params = "110,10.,0.25,0.,10.,10.,0.;";
    cases.push_back({"0.25 gap", e, 13});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Surfaces r;
    import_ents(c.ents, r);
    ASSERT_EQ(r.s.size(), 1u);
    EXPECT_EQ(TRACE.at(0), "PROC144 5");
    const ExchLoop* l = r.s[0]->outer;
    ASSERT_TRUE(l);
    EXPECT_EQ(r.s[0]->n_inner, 0);
    EXPECT_EQ(l->count, c.points);
    const auto pts = corners_of(l);
    ASSERT_GE(pts.size(), 9u);
    const std::vector<std::array<double, 2>> want = {{0, 0}, {5, 0}, {10, 0}, {10, 5}, {10, 10},
                                                     {5, 10}, {0, 10}, {0, 5},  {0, 0}};
    if (c.points == 12)
      for (std::size_t k = 0; k < want.size(); ++k) {
        EXPECT_NEAR(pts[k][0], want[k][0], 0.16) << k;
        EXPECT_NEAR(pts[k][1], want[k][1], 0.16) << k;
      }
  }
}

// Faults: a loop of 101 edges leaves the B-spline base untrimmed, and the
// plane base of such a face no surface at all; a shell whose second face is
// a line writes its first face and stops; lists that overrun their tables
// are refused with their messages (the faces of a refused shell, owned by
// nothing, come in on their own).
TEST(IgesBrep, RefusedFacesAndLists) {
  {
    auto e = square_solid();
    std::string loop = "508,101";
    for (int i = 0; i < 101; ++i) loop += ",0,11,1,1,0";
    e[4].params = loop + ";";
    Surfaces r;
    import_ents(e, r);
    EXPECT_EQ(r.s.size(), 1u);
    EXPECT_EQ(TRACE.at(0), "PROC144B 7");
    EXPECT_TRUE(has_message("THE NO. OF THE EDGES IN TYPE 508 EXCEED 100"));
    e[3] = {108, "108,0.,0.,1.,0.,0,0.,0.,0.,0.;", 0, 0, "00010000"};
    Surfaces r2;
    import_ents(e, r2);
    EXPECT_EQ(r2.s.size(), 0u);
  }
  {
    auto e = square_solid();
    e[1].params = "514,2,5,1,15,1;";
    Surfaces r;
    import_ents(e, r);
    EXPECT_EQ(r.s.size(), 1u);
    EXPECT_TRUE(has_message("ITYPE =" + inum(110)));
  }
  for (const auto& [k, params, message, alone] :
       std::vector<std::tuple<int, std::string, std::string, bool>>{
           {0, "186,3,1,2,3,1,3;", "THE NO. OF INT PARAMETERS IN TYPE 186 IS " + inum(7), false},
           {1, "514,40001,5,1;", "THE NO. OF THE FACES IN TYPE 514\t                 EXCEED 40000", true},
           {2, "510,7,101,1,9;", "THE NO. OF THE LOOPS IN TYPE 510 EXCEEDS 100", false},
           {5, "504,20000,15,13,1,13,2;", "THE NO. OF THE EDGE TUPLES IN TYPE 504 IS " + inum(20000), false}}) {
    SCOPED_TRACE(params);
    auto e = square_solid();
    e[std::size_t(k)].params = params;
    Surfaces r;
    import_ents(e, r);
    EXPECT_TRUE(has_message(message));
    EXPECT_LE(r.s.size(), 1u);
    EXPECT_EQ(std::count(TRACE.begin(), TRACE.end(), "PROC144 5"), alone ? 1 : 0);
  }
  // A vertex list of 20,001 vertices.
  auto e = square_solid();
  std::string v = "502,20001";
  for (int i = 0; i < 20001; ++i) v += ",0.,0.,0.";
  e[6].params = v + ";";
  Surfaces r;
  import_ents(e, r);
  EXPECT_TRUE(has_message("NUMBER OF VERTEX TUPLES IN LIST EXCEEDS 20000"));
  EXPECT_EQ(TRACE.at(0), "PROC144B 7");
}

// A face whose loop runs in parameter space far outside its surface's
// domain (and crosses itself there) is not written: its edges come out as
// one line round the square instead.
TEST(IgesBrep, FaceWithLoopsOutsideItsDomainBecomesLines) {
  auto e = square_solid();
  e[4].params = "508,4,0,11,1,1,1,0,23,0,11,2,1,1,0,25,0,11,3,1,1,0,27,0,11,4,1,1,0,29;";
  for (const char* pc : {"106,1,3,0.,0.1,0.1,0.9,0.9,0.9,0.1;", "106,1,3,0.,0.9,0.1,0.1,0.9,5.,0.5;",
                         "106,1,2,0.,5.,0.5,0.1,0.5;", "106,1,2,0.,0.1,0.5,0.1,0.1;"})
    e.push_back({106, pc, 1, 0, "00010000"});
  Surfaces r;
  import_ents(e, r);
  EXPECT_TRUE(r.s.empty());
  EXPECT_TRUE(has_message("outside the domain of p record"));
  const auto lines = iges_ref::read_lin("kryd.lin");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].pts.size(), 12u);
}

// The flat binder surfaces around the pick record's centre and the trim of
// a part's shell mesh by an outline seen from above.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "base/messages.h"
#include "edit/pick_record.h"
#include "geometry/nurbs_eval.h"
#include "geometry/surface_points.h"
#include "graphics/view_state.h"
#include "mesh/binder_trim.h"
#include "mesher_fixture.h"
#include "model/store.h"
#include "support/call_logs.h"

namespace {

std::vector<int> messages;

int node(float x, float y, float z) {
  const int n = ++NNODE;
  NODEID[n] = ++MAXNID * 100 + 1;
  NODXYZ[n][0] = x, NODXYZ[n][1] = y, NODXYZ[n][2] = z;
  return n;
}

int quad(int part, int a, int b, int c, int d) {
  const int e = ++NELEM;
  for (int& w : ELEMREC[e]) w = 0;
  ELEMREC[e][0] = ++MAXEID;
  ELEMREC[e][2] = a, ELEMREC[e][3] = b, ELEMREC[e][4] = c, ELEMREC[e][5] = d;
  SETELCODE(ELCODE[e], ELT_SHELL, part, 4, 0, 0, 0);
  return e;
}

int add_part(const char* name) {
  const int p = ++NPART;
  std::memset(PARTNAME[p], ' ', PARTNAME_LEN);
  std::memcpy(PARTNAME[p], name, std::strlen(name));
  PARTON[p] = 1, PARTROLE[p] = 0;
  return p;
}

int find_part(const char* name) {
  for (int p = 1; p <= NPART; ++p)
    if (std::strncmp(PARTNAME[p], name, std::strlen(name)) == 0) return p;
  return 0;
}

class BinderTrim : public ::testing::Test {
 protected:
  void SetUp() override {
    mesher_fixture::reset_model();
    NPART = 0, PARTCAP = PART_SLOTS;
    add_part("DIE");
    CURPART = 1;
    messages.clear();
    MSGSVC.print_msg = [](int n, const char*) { messages.push_back(n); };
    clear_standin_command_log();
  }
  void TearDown() override { reset_message_service(); }
};

// The four corners of surface s.
std::set<std::array<float, 3>> corners(int s) {
  LOADCURSURF(s);
  std::set<std::array<float, 3>> out;
  for (float u : {0.0f, 1.0f})
    for (float v : {0.0f, 1.0f}) {
      std::array<float, 3> p{};
      const int mode = 1, colour = -1;
      SURFPTSUV(s, mode, u, v, colour, p.data());
      for (float& c : p) c = std::round(c * 1000) / 1000;
      out.insert(p);
    }
  return out;
}

TEST_F(BinderTrim, FourBinderSurfacesAroundTheCentre) {
  const int ref = node(3, 4, 20);
  const float rec[PICKREC_WORDS] = {0, 0, 10, 0, 0, -10, 0, 0, 0, 10, 0, 0, -10, 0, 5, float(ref)};
  std::copy(rec, rec + PICKREC_WORDS, PICKREC);
  // Margin 0 keeps the arms; the first surface spans A (10, 0) and C
  // (0, 10) at the reference node's height less the offset.
  float margin = 0;
  BINDERSURFS(margin);
  const int binder = find_part("C_BINDER");
  ASSERT_GT(binder, 0);
  EXPECT_EQ(PARTROLE[binder], 4);
  EXPECT_EQ(PARTON[binder], 1);
  ASSERT_EQ(NSURF, 4);
  using C = std::set<std::array<float, 3>>;
  EXPECT_EQ(corners(1), (C{{0, 0, 15}, {10, 0, 15}, {0, 10, 15}, {10, 10, 15}}));
  EXPECT_EQ(corners(3), (C{{0, 0, 15}, {-10, 0, 15}, {0, -10, 15}, {-10, -10, 15}}));
  for (int s = 1; s <= 4; ++s) EXPECT_EQ(SURFREC[s][1], binder);
  // A margin below 0 takes half the smaller side of a 200 x 100 window;
  // the part is found again and its role left as it is.
  const float win[4] = {0, 200, 0, 100};
  std::copy(win, win + 4, VIEWWIN);
  PARTROLE[binder] = 7;
  margin = -1;
  BINDERSURFS(margin);
  EXPECT_FLOAT_EQ(margin, 50);
  EXPECT_EQ(find_part("C_BINDER"), binder);
  EXPECT_EQ(PARTROLE[binder], 7);
  ASSERT_EQ(NSURF, 8);
  EXPECT_EQ(corners(5), (C{{0, 0, 15}, {60, 0, 15}, {0, 60, 15}, {60, 60, 15}}));
  // A reference node outside the model: refused.
  PICKREC[PICKREC_NODE] = 99;
  BINDERSURFS(margin);
  EXPECT_EQ(NSURF, 8);
  EXPECT_EQ(std::count(messages.begin(), messages.end(), 102790), 1);
}

TEST(TrimOutlineSide, PointsAgainstAnOutline) {
  // A pentagon with its top vertex straight above x = 30.
  const double x[6] = {15, 45, 45, 30, 15, 15}, y[6] = {15, 15, 45, 55, 45, 15};
  struct Case {
    double px, py;
    bool inside;
  } cases[] = {
      {30, 30, true},    {30, 10, false},  // below the top vertex: the ray starts again
      {15, 30, true},    {45.005, 20, true},  // on the outline
      {50, 30, false},   {30, 54, true},    {30, 56, false},
  };
  for (const Case& c : cases) EXPECT_EQ(inside_outline(c.px, c.py, x, y, 6), c.inside) << c.px << ", " << c.py;
}

// A 6 x 6 grid of quads 10 wide in part 1.
void grid() {
  for (int j = 0; j <= 6; ++j)
    for (int i = 0; i <= 6; ++i) node(10.0f * i, 10.0f * j, 0);
  for (int j = 0; j < 6; ++j)
    for (int i = 0; i < 6; ++i) {
      const int a = 1 + i + 7 * j;
      quad(1, a, a + 1, a + 8, a + 7);
    }
}

int in_part(int part) {
  int n = 0;
  for (int e = 1; e <= NELEM; ++e) n += ELEMREC[e][0] > 0 && ELPART(ELCODE[e]) == part;
  return n;
}

TEST_F(BinderTrim, TheInsideOfAnOutlineGoesToItsOwnPart) {
  struct Case {
    const char* what;
    std::vector<std::array<float, 3>> outline;
    int moved;
  } cases[] = {
      // 4 elements inside, 12 crossed (whole while the cutting is not
      // there), 20 outside.
      {"open", {{15, 15, 0}, {45, 15, 0}, {45, 45, 0}, {15, 45, 0}}, 16},
      {"closed", {{15, 15, 0}, {45, 15, 0}, {45, 45, 0}, {15, 45, 0}, {15, 15, 0}}, 16},
      {"two points", {{15, 15, 0}, {45, 15, 0}, {15, 15.001f, 0}}, 0},
      {"one line", {{15, 15, 0}, {30, 15, 0}, {45, 15, 0}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    grid();
    TRIMOUTLINE(1, int(c.outline.size()), reinterpret_cast<const float(*)[3]>(c.outline.data()));
    const int trim = find_part("TRIMOUTB");
    EXPECT_EQ(trim > 0 ? in_part(trim) : 0, c.moved);
    EXPECT_EQ(in_part(1), 36 - c.moved);
    if (c.moved == 0) continue;
    EXPECT_EQ(PARTON[trim], 0) << "added hidden";
    EXPECT_EQ(standin_command_log(), std::vector<std::string>{"TRIMELEMSBYOUTLINE"});
    // Twice: the part is found again.
    const int parts = NPART;
    TRIMOUTLINE(1, int(c.outline.size()), reinterpret_cast<const float(*)[3]>(c.outline.data()));
    EXPECT_EQ(NPART, parts);
  }
}

TEST_F(BinderTrim, MoreCrossedElementsThanTheRecordHoldsTrimNothing) {
  // A strip of quads, one more than the record holds, each crossing the
  // outline's edge y = 5.
  const int n = IWORK_SLOTS / 4 + 1;
  for (int i = 0; i <= n; ++i) node(float(i), 0, 0), node(float(i), 10, 0);
  for (int i = 0; i < n; ++i) quad(1, 1 + 2 * i, 3 + 2 * i, 4 + 2 * i, 2 + 2 * i);
  const float outline[4][3] = {{-1, -1, 0}, {float(n) + 1, -1, 0}, {float(n) + 1, 5, 0}, {-1, 5, 0}};
  TRIMOUTLINE(1, 4, outline);
  EXPECT_EQ(std::count(messages.begin(), messages.end(), 102791), 1);
  EXPECT_EQ(in_part(1), n);
  EXPECT_EQ(find_part("TRIMOUTB"), 0);
}

}  // namespace

// Display switches, the solid-face pass read-back, the view centre and
// the name-printing stubs.
#include <cmath>
#include <cstdint>
#include <string>

#include "edit/active_window.h"
#include "edit/display_switches.h"
#include "geometry/surface_draw.h"
#include "edit/name_stubs.h"
#include "kvtest.h"
#include "model/kernel_units.h"
#include "select_fixture.h"

namespace {

using namespace seltest;

class Display : public SelectTest {
 protected:
  void SetUp() override {
    SelectTest::SetUp();
    set_unit_numbers();
    DISPOPT[1] = DISPOPT[2] = -1;
    DISPOPT[4] = 0;
    HIDEON = 0;
    HIDESAVE = 0;
  }
};

TEST_F(Display, HideAndFillModes) {
  struct Step {
    int mode;
    int hideon, fill;
    int msg;
  };
  // Mode 3 saves the hidden-line state; mode 2 switches both off.
  std::vector<Step> steps = {
      {1, 1, 2, 101812}, {3, 1, 1, 101811}, {2, 0, 0, 101813}, {3, 1, 1, 101811},
      {0, 0, 0, 101810}, {2, 0, 0, 101813},
  };
  static std::vector<int> depth;
  depth.clear();
  EDITVIEW.set_depth_test = [](int on) { depth.push_back(on); };
  for (const Step& s : steps) {
    clear_kernel_msg_log();
    SETHIDEMODE(s.mode);
    EXPECT_EQ(HIDEON, s.hideon) << s.mode;
    EXPECT_EQ(DISPOPT[4], s.fill) << s.mode;
    ASSERT_GE(kernel_msg_log().size(), 2u);
    EXPECT_EQ(kernel_msg_log().front().number, s.msg);
    EXPECT_EQ(kernel_msg_log().back().number, 100226);
  }
  EXPECT_EQ(depth, std::vector<int>({1, 1, 0, 1, 0, 0}));
  // The second fill-on came after a switch-off: the saved state is 0.
  EXPECT_EQ(HIDESAVE, 0.0f);
  SETHIDEMODE(1);
  SETHIDEMODE(3);
  EXPECT_EQ(HIDESAVE, 1.0f);
  EXPECT_EQ(SOLPASS, 0);
}

// The face pass writes the element store to LUNSCR and appends faces;
// the display reads the store back.
void write_store_and_append_faces(bool truncate) {
  std::int32_t n = NELEM;
  unit_rewind(LUNSCR);
  unit_write(LUNSCR, &n, sizeof n);
  unit_write(LUNSCR, ELEMREC[1], std::size_t(n) * ELEMREC_WORDS * sizeof(int));
  if (!truncate) unit_write(LUNSCR, ELCODE[1], std::size_t(n) * ELCODE_BYTES);
  for (int k = 0; k < 2; ++k) add_elem(ELT_SHELL, 1, {1, 2, 3});
}

TEST_F(Display, FacePassStoreIsReadBackOrFacesDropped) {
  add_parts(1);
  for (int i = 0; i < 4; ++i) add_node(float(i), 0, 0);
  for (int k = 0; k < 3; ++k) add_elem(ELT_SOLID, 1, {1, 2, 3, 4});
  ELEMREC[2][0] = 77;
  ASSERT_EQ(unit_open(LUNSCR, (kvtest::work_dir() + "/scr.unit").c_str()), 0);

  EDITVIEW.solid_face_pass = []() {
    write_store_and_append_faces(false);
    return 1;
  };
  SETHIDEMODE(1);
  EXPECT_EQ(NELEM, 3);
  EXPECT_EQ(ELEMREC[2][0], 77);
  EXPECT_FALSE(kernel_msg_shown(109460));

  // A store left short on the unit: the faces go, the model stays.
  EDITVIEW.solid_face_pass = []() {
    write_store_and_append_faces(true);
    return 1;
  };
  SETHIDEMODE(1);
  EXPECT_EQ(NELEM, 3);
  EXPECT_EQ(ELTYPE(ELCODE[3]), ELT_SOLID);
  EXPECT_TRUE(kernel_msg_shown(109460));
  EXPECT_EQ(kernel_bell_count(), 1);

  // A count beyond the store's capacity is not believed.
  EDITVIEW.solid_face_pass = []() {
    std::int32_t n = ELEMCAP + 1;
    unit_rewind(LUNSCR);
    unit_write(LUNSCR, &n, sizeof n);
    return 1;
  };
  clear_kernel_msg_log();
  SETHIDEMODE(1);
  EXPECT_EQ(NELEM, 3);
  EXPECT_TRUE(kernel_msg_shown(109460));

  // A pass that did not write leaves the store alone.
  EDITVIEW.solid_face_pass = []() { return -2; };
  unit_rewind(LUNSCR);
  unit_endfile(LUNSCR);
  clear_kernel_msg_log();
  SETHIDEMODE(4);
  EXPECT_EQ(NELEM, 3);
  EXPECT_FALSE(kernel_msg_shown(109460));
  unit_close(LUNSCR, true);
}

TEST_F(Display, Toggles) {
  struct Case {
    const char* name;
    void (*toggle)();
    std::vector<int> msgs;
  };
  // Empty model: label and shrink toggles say there is no element, the
  // surface toggles that there is no surface (without the bell).
  std::vector<Case> cases = {
      {"element labels on", TOGELLABEL, {101719, 100247}},
      {"element labels off", TOGELLABEL, {101720, 100247}},
      {"shrink on", TOGSHRINK, {101721, 100247}},
      {"shrink off", TOGSHRINK, {101722, 100247}},
      {"node labels", TOGNODELABEL, {101807}},
      {"node labels again", TOGNODELABEL, {101807}},
      {"surface drawing", TOGSFDRAW, {101814, 100161}},
      {"surface drawing off", TOGSFDRAW, {101815, 100161}},
      {"surface normals", TOGSFNORM, {101816, 100161}},
  };
  for (const Case& c : cases) {
    clear_kernel_msg_log();
    c.toggle();
    std::vector<int> got;
    for (const KernelMsg& m : kernel_msg_log()) got.push_back(m.number);
    EXPECT_EQ(got, c.msgs) << c.name;
  }
  EXPECT_EQ(kernel_bell_count(), 0);
  EXPECT_EQ(DISPOPT[2], -1);
  EXPECT_EQ(DISPOPT[1], -1);
  EXPECT_EQ(SHRINK, 0.0f);
  EXPECT_EQ(SFDRAWMODE, 0);
  EXPECT_EQ(SHOWSNORM, 1) << "the switch the surface drawing reads";
  DISPOPT[1] = 0;
  TOGNODELABEL();
  EXPECT_EQ(DISPOPT[1], -1);

  // With elements the label toggle redraws instead.
  add_parts(1);
  add_elem(ELT_BEAM, 1, {1, 2});
  clear_kernel_msg_log();
  TOGELLABEL();
  EXPECT_FALSE(kernel_msg_shown(100247));
}

TEST_F(Display, PaletteAndRotationCentreMode) {
  const int rgb[3] = {255, 51, 0};
  PALSET(15, rgb);
  int back[3] = {-1, -1, -1};
  PALGET(15, back);
  EXPECT_EQ(std::vector<int>(back, back + 3), std::vector<int>(rgb, rgb + 3));
  EXPECT_FLOAT_EQ(USERPALRGBF[15][1], 0.2f);
  PALSET(USERPAL_SLOTS, rgb);  // outside the table: ignored
  PALGET(-1, back);
  EXPECT_EQ(back[0], 0);
  SETROTCTRMODE(5);
  EXPECT_EQ(ROTCTRMODE, 1);
  SETROTCTRMODE(0);
  EXPECT_EQ(ROTCTRMODE, 0);
}

class ViewCentre : public SelectTest {
 protected:
  void SetUp() override {
    SelectTest::SetUp();
    add_parts(2);
    const float axes[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    std::memcpy(VIEWAXES, axes, sizeof axes);
    const float win[4] = {0, 10, 0, 10};
    std::memcpy(VIEWWIN, win, sizeof win);
    VIEWZNF[0] = -1;
    VIEWZNF[1] = 1;
    SHOWLN = SHOWSF = 0;
    CLIPON = 0;
    add_node(1, 1, -3);
    add_node(9, 9, 5);
    add_node(20, 5, 50);  // outside the window
    int hidden = add_node(5, 5, 80);
    NODEID[hidden] = hidden * 100 + 10;  // status 10: not counted
  }
  void expect_centre(float x, float y, float z) {
    EXPECT_NEAR(VIEWCTR[0], x, 1e-4f);
    EXPECT_NEAR(VIEWCTR[1], y, 1e-4f);
    EXPECT_NEAR(VIEWCTR[2], z, 1e-4f);
    EXPECT_EQ(std::memcmp(VIEWCTR, VIEWCTR2, sizeof VIEWCTR), 0);
  }
};

TEST_F(ViewCentre, DepthRangeOfTheVisibleNodes) {
  VIEWRECENTER();
  EXPECT_FLOAT_EQ(VIEWZNF[0], -5);
  EXPECT_FLOAT_EQ(VIEWZNF[1], 5);
  expect_centre(5, 5, 1);
  // The range only grows.
  VIEWZNF[0] = -100;
  VIEWZNF[1] = 100;
  compute_view_depth();
  EXPECT_FLOAT_EQ(VIEWZNF[1], 100);
  expect_centre(5, 5, 1);
  // The active window leaves out the node at z = 5.
  CLIPON = 1;
  const float box[6] = {0, 0, -10, 2, 2, 10};
  std::memcpy(CLIPBOX, box, sizeof box);
  VIEWRECENTER();
  expect_centre(5, 5, -3);
}

TEST_F(ViewCentre, NothingVisibleKeepsTheRangeAtDepthZero) {
  const float win[4] = {100, 110, 100, 120};
  std::memcpy(VIEWWIN, win, sizeof win);
  VIEWRECENTER();
  EXPECT_FLOAT_EQ(VIEWZNF[0], -1);
  EXPECT_FLOAT_EQ(VIEWZNF[1], 1);
  expect_centre(105, 110, 0);
}

TEST_F(ViewCentre, TurnedViewMapsTheCentreBack) {
  // Looking along -x: screen X = y, screen Y = z, depth = x.
  const float axes[3][3] = {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}};
  std::memcpy(VIEWAXES, axes, sizeof axes);
  const float win[4] = {0, 10, -10, 10};
  std::memcpy(VIEWWIN, win, sizeof win);
  VIEWRECENTER();
  // Visible: (1,1,-3) and (9,9,5); depths 1 and 9.
  EXPECT_FLOAT_EQ(VIEWZNF[1], 9);
  expect_centre(5, 5, 0);
}

TEST_F(ViewCentre, LinesAndSurfacesOfShownPartsCount) {
  NLPT = 2;
  NLINE = 1;
  LINEXYZ[1][0] = 2, LINEXYZ[1][1] = 2, LINEXYZ[1][2] = -20;
  LINEXYZ[2][0] = 3, LINEXYZ[2][1] = 3, LINEXYZ[2][2] = 0;
  LINEPK[1] = 2 * 1000 + 1;
  // A trimmed surface of part 2 with two loop entries (model loop first),
  // its model loop reaching z = 30 and its parameter loop z = 90.
  NSURF = 1;
  SURFREC[1][1] = 2;
  SURFREC[1][6] = 2;
  SURFREC[1][7] = 1;
  SURFREC[1][9] = 1;
  SLOOP.n = 2;
  SLOOP.v[1] = 1;
  SLOOP.v[2] = 2;
  SLPXYZ.n = 2;
  const float p1[3] = {4, 4, 30}, p2[3] = {0.5f, 0.5f, 90};
  std::memcpy(SLPXYZ.v[1], p1, sizeof p1);
  std::memcpy(SLPXYZ.v[2], p2, sizeof p2);

  VIEWRECENTER();
  EXPECT_FLOAT_EQ(VIEWZNF[1], 5);  // neither shown
  SHOWLN = 1;
  VIEWRECENTER();
  EXPECT_FLOAT_EQ(VIEWZNF[1], 20);
  SHOWSF = 1;
  VIEWRECENTER();
  EXPECT_FLOAT_EQ(VIEWZNF[1], 30);
  expect_centre(5, 5, 5);
  PARTON[2] = 0;
  VIEWZNF[1] = 0;
  VIEWRECENTER();
  EXPECT_FLOAT_EQ(VIEWZNF[1], 20);
}

TEST(NameStubs, PrintTheirNameOnlyOnTheStandardOutput) {
  clear_kernel_msg_log();
  int a = 3;
  float b = 2.0f;
  testing::internal::CaptureStdout();
  ZONE(a, b);
  DRAWMENU1();
  LNIOWIN(a);
  READBF25();
  READPAM();
  READRAD();
  READFCR();
  READNIKIN();
  DRAWIFA();
  INITAREA201();
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out,
            " @@@@ ZONE\n @@@@ DRAWMENU1\n @@@@ LNIOWIN\n @@@@ READBF25\n @@@@ READPAM\n"
            " @@@@ READRAD\n @@@@ READFCR\n @@@@ READNIKIN\n @@@@ DRAWIFA\n");
  EXPECT_TRUE(kernel_msg_log().empty());
  EXPECT_EQ(SCREENAREA[0].id, 201);
  EXPECT_EQ(SCREENAREA[1].id, 202);
}

}  // namespace

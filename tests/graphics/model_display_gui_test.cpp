// The model display in the real view: a model of shells, a hexahedron, a
// beam, a rigid body and a mass, and one hidden part, is rebuilt, fitted
// and painted; the pixels at the projected centroids show the part colours
// and nothing of the hidden part. The node status codes the rebuild and the
// fit leave behind are checked alongside.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/gl.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "app/graphics_view.h"
#include "app/graphics_view_widget.h"
#include "app/main_window.h"
#include "app/messages.h"
#include "app/resources.h"
#include "app/startup.h"
#include "app/window_state.h"
#include "edit/display_switches.h"
#include "graphics/graphics.h"
#include "graphics/model_display.h"
#include "graphics/standard_views.h"
#include "graphics/standins_display.h"
#include "graphics/structures.h"
#include "model/set_records.h"
#include "display_frame_fixture.h"
#include "model_display_fixture.h"
#include "support/kvtest.h"

namespace {

using dispfix::hex;
using dispfix::packed;

struct Pixels {
  int w = 0, h = 0;
  int* px = nullptr;
  ~Pixels() { std::free(px); }
  void read() {
    std::free(px);
    px = read_view_pixels_rgb(&w, &h);
  }
  // Colour at the view pixel of model point p (y counted from the top).
  int at(const float* p, int dx = 0, int dy = 0) const {
    float u = 0, v = 0, x = 0, y = 0;
    project_to_view(p, u, v);
    view_to_pixel(u, v, x, y);
    ViewRaster raster{0, 0, w, h, 3, 24, nullptr};
    return view_raster_pixel(raster, px, int(std::lround(x)) + dx, h - int(std::lround(y)) - dy);
  }
  // True when the colour appears in the 5 x 5 pixels around the point.
  bool near(const float* p, int colour) const {
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx)
        if (at(p, dx, dy) == colour) return true;
    return false;
  }
};

}  // namespace

TEST(ModelDisplayGui, PartsInTheirColoursAndTheHiddenPartNowhere) {
  ASSERT_TRUE(dispfix::show_black_frame());
  const int shell = dispfix::add_part(1), solid = dispfix::add_part(6), beam = dispfix::add_part(11),
            rigid = dispfix::add_part(4), mass = dispfix::add_part(13),
            hidden = dispfix::add_part(5, false);
  // A shell square at the left, a hexahedron in the middle, a beam, a rigid
  // body and a mass on the right, the hidden shell above them all.
  const int s[4] = {dispfix::node(0, 0, 0), dispfix::node(40, 0, 0), dispfix::node(40, 40, 0),
                    dispfix::node(0, 40, 0)};
  dispfix::elem(4, shell, {s[0], s[1], s[2], s[3]});
  int h[8];
  const float hc[8][3] = {{60, 0, 0}, {100, 0, 0}, {100, 40, 0}, {60, 40, 0},
                          {60, 0, 20}, {100, 0, 20}, {100, 40, 20}, {60, 40, 20}};
  for (int k = 0; k < 8; ++k) h[k] = dispfix::node(hc[k][0], hc[k][1], hc[k][2]);
  dispfix::elem(5, solid, {h[0], h[1], h[2], h[3], h[4], h[5], h[6], h[7]});
  const int b0 = dispfix::node(120, 10, 0), b1 = dispfix::node(160, 10, 0), orient = dispfix::node(120, 30, 0);
  const int be = dispfix::elem(1, beam, {b0, b1});
  ELEMREC[be][5] = orient;
  const int r0 = dispfix::node(120, 50, 0), r1 = dispfix::node(160, 50, 0), r2 = dispfix::node(160, 70, 0);
  dispfix::elem(2, rigid, {r0, r1, r2});
  const int m0 = dispfix::node(140, 90, 0);
  dispfix::elem(9, mass, {m0});
  const int x[4] = {dispfix::node(0, 60, 0), dispfix::node(100, 60, 0), dispfix::node(100, 100, 0),
                    dispfix::node(0, 100, 0)};
  dispfix::elem(4, hidden, {x[0], x[1], x[2], x[3]});
  const int free_node = dispfix::node(50, 50, 0);

  DISPOPT[3] = 1;  // colour by part
  DISPOPT[4] = 1;  // filled, edges in colour 15
  DISPOPT[2] = 0;
  SHRINK = 0;
  PLNORM = -1;
  DECKKIND = 2;
  const int zup = 3, no = 0;
  SETSTDVIEWS(zup, no);
  dispfix::top_view(0, 1, 0, 1, graphics_view->w(), graphics_view->h());
  NOREPAINT = -1;
  REDRAWMODEL();

  // Node status of the rebuild: used 1, rigid connection 2 (deck kind 2),
  // hidden only 10, free 0.
  for (int n : s) EXPECT_EQ(dispfix::status(n), 1);
  for (int n : h) EXPECT_EQ(dispfix::status(n), 1);
  EXPECT_EQ(dispfix::status(b0), 1);
  EXPECT_EQ(dispfix::status(orient), 1) << "the orientation node of a drawn beam";
  for (int n : {r0, r1, r2}) EXPECT_EQ(dispfix::status(n), 2);
  EXPECT_EQ(dispfix::status(m0), 1);
  for (int n : x) EXPECT_EQ(dispfix::status(n), 10);
  EXPECT_EQ(dispfix::status(free_node), 0);

  // The fit walks the used nodes again: independent rigid node 1, beam
  // orientation node 3.
  FITMODELVIEW();
  EXPECT_EQ(dispfix::status(r0), 1);
  EXPECT_EQ(dispfix::status(r1), 2);
  EXPECT_EQ(dispfix::status(orient), 3);
  EXPECT_EQ(dispfix::status(x[0]), 10);
  EXPECT_NEAR((VIEWWIN[2] + VIEWWIN[3]) / 2, 45.0f, 1e-3) << "the hidden part (up to y 100) is not fitted";
  REDRAWMODEL();
  kvtest::settle();

  Pixels px;
  px.read();
  ASSERT_NE(px.px, nullptr);
  const float shell_c[3] = {20, 20, 0}, solid_c[3] = {80, 20, 20}, beam_c[3] = {140, 10, 0},
              rigid_c[3] = {150, 60, 0}, mass_c[3] = {140, 90, 0}, hidden_c[3] = {50, 80, 0};
  EXPECT_EQ(px.at(shell_c), packed(1)) << hex(px.at(shell_c));
  EXPECT_EQ(px.at(solid_c), packed(6)) << hex(px.at(solid_c));
  EXPECT_TRUE(px.near(beam_c, packed(11))) << hex(px.at(beam_c));
  // A rigid link is drawn as two lines 4 pixels to either side; look a
  // quarter of the way along the link from node 1 to node 3.
  const float link_q[3] = {130, 55, 0};
  bool rigid_seen = false;
  for (int d = -6; d <= 6 && !rigid_seen; ++d)
    for (int e = -6; e <= 6 && !rigid_seen; ++e) rigid_seen = px.at(link_q, d, e) == packed(4);
  EXPECT_TRUE(rigid_seen);
  (void)rigid_c;
  EXPECT_EQ(px.at(mass_c), packed(13)) << hex(px.at(mass_c));
  EXPECT_EQ(px.at(hidden_c), 0) << "the hidden part is not drawn: " << hex(px.at(hidden_c));
  // The edges of the filled shell in colour 15.
  const float edge[3] = {40, 20, 0};
  EXPECT_TRUE(px.near(edge, packed(15)));

  // Hiding the shell part re-posts the structures without a rebuild.
  PARTON[shell] = 0;
  const int draw = 1;
  REDRAWPART(shell, draw);
  kvtest::settle();
  px.read();
  EXPECT_EQ(px.at(shell_c), 0) << hex(px.at(shell_c));
  EXPECT_EQ(px.at(solid_c), packed(6));
}

namespace {

// Marks the view's back buffer (which every repaint draws afresh) with
// one colour, without showing it.
void mark_back_buffer(float r, float g, float b) {
  graphics_view->make_current();
  gfx_check_gl_context();
  glDrawBuffer(GL_BACK);
  glClearColor(r, g, b, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glFinish();
}

// The packed colour of the view's back buffer at the view pixel of model
// point p, as it stands (no repaint).
int back_at(const float* p) {
  graphics_view->make_current();
  gfx_check_gl_context();
  float u = 0, v = 0, x = 0, y = 0;
  project_to_view(p, u, v);
  view_to_pixel(u, v, x, y);
  unsigned char rgb[3] = {0, 0, 0};
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // Rows counted from the bottom, as Pixels::at reads them.
  glReadPixels(int(std::lround(x)), int(std::lround(y)) - 1, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
  return rgb[0] + 256 * rgb[1] + 65536 * rgb[2];
}

}  // namespace

TEST(ModelDisplayGui, RebuildAfterAPartDeletionWaitsForTheNextRepaint) {
  ASSERT_TRUE(dispfix::show_black_frame());
  const int left = dispfix::add_part(1), right = dispfix::add_part(6);
  dispfix::elem(4, left, {dispfix::node(0, 0, 0), dispfix::node(40, 0, 0), dispfix::node(40, 40, 0),
                          dispfix::node(0, 40, 0)});
  const int gone = dispfix::elem(4, right, {dispfix::node(60, 0, 0), dispfix::node(100, 0, 0),
                                            dispfix::node(100, 40, 0), dispfix::node(60, 40, 0)});
  dispfix::filled_top_view(-10, 110, -40, 80);
  INTFMODE = 0;
  REDRAWMODEL();
  kvtest::settle();
  const float left_c[3] = {20, 20, 0}, right_c[3] = {80, 20, 0};
  const int magenta = 255 + 65536 * 255;

  // The right part's element is deleted; the rebuild changes the
  // structures and leaves the window as it is until the next repaint.
  mark_back_buffer(1, 0, 1);
  ASSERT_EQ(back_at(right_c), magenta);
  ELEMREC[gone][0] = 0;
  REBUILDDISPLAY();
  EXPECT_EQ(NOREPAINT, -1) << "repaints allowed again afterwards";
  // Read at once, before any event is handled; no repaint may be asked
  // for either.
  EXPECT_EQ(back_at(right_c), magenta) << "not repainted by the rebuild";
  EXPECT_EQ(graphics_view->damage(), 0) << "and no repaint asked for";
  Pixels px;
  px.read();
  ASSERT_NE(px.px, nullptr);
  EXPECT_EQ(px.at(right_c), 0) << hex(px.at(right_c));
  EXPECT_EQ(px.at(left_c), packed(1));

  // In the contact-interface display only the interface structures go.
  NINTF = 1;
  for (int k = 0; k <= NINTF; ++k) {
    glOpenStructure(10000 + k);
    glSetStructureSpace(1);
    set_colour(13);
    const float quad[12] = {60, 50, 0, 100, 50, 0, 100, 70, 0, 60, 70, 0};
    set_polygon_mode(2);
    draw_ngon(4, quad);
    end_primitive();
    glCloseStructure();
    glPostStructure(1, 10000 + k);
  }
  const float intf_c[3] = {80, 60, 0};
  px.read();
  ASSERT_EQ(px.at(intf_c), packed(13));
  INTFMODE = 1;
  ELEMREC[1][0] = 0;  // a change the rebuild in this mode does not take up
  REBUILDDISPLAY();
  INTFMODE = 0;
  EXPECT_EQ(find_structure(10000), nullptr);
  EXPECT_EQ(find_structure(10001), nullptr);
  px.read();
  EXPECT_EQ(px.at(intf_c), 0) << hex(px.at(intf_c));
  EXPECT_EQ(px.at(left_c), packed(1)) << "the part structures are kept";
  NINTF = 0;
}

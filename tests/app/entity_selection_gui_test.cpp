// The selection loops driven through their dialogs under Xvfb: clicks in
// the graphics view (left picks, middle is OK, right is Cancel), the close
// box, the dialogs' buttons, the reject and undo histories and the
// single-pick mode. The view shows the plane z = 0 over x 0..100.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Slider.H>
#include <FL/Fl_Window.H>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/utilities/dialog_placement.h"
#include "app/button_list.h"
#include "app/dialog_builder.h"
#include "app/entity_selection.h"
#include "base/picks.h"
#include "app/graphics_view.h"
#include "app/graphics_view_widget.h"
#include "app/main_window.h"
#include "app/messages.h"
#include "app/questions.h"
#include "app/resources.h"
#include "app/startup.h"
#include "graphics/graphics.h"
#include "graphics/overlays.h"
#include "graphics/view_state.h"
#include "model/part_line_selection.h"
#include "model/picking.h"
#include "model/selection.h"
#include "model/store.h"
#include "support/kvtest.h"
#include "support/value_answers.h"
#include "support/view_clicks.h"
#include "geometry/pool_surface.h"
#include "geometry/surface_selection.h"
#include "geometry/surface_show.h"
#include "base/messages.h"

namespace {

using Action = std::function<void()>;

// Runs the actions one after the other from the event loop of the dialog
// that the test opens next, the first once a dialog is shown.
void script(std::vector<Action> actions) {
  std::vector<kvtest::Step> steps(actions.begin(), actions.end());
  if (!steps.empty())
    steps.front().ready = [] {
      for (Fl_Window* w = Fl::first_window(); w; w = Fl::next_window(w))
        if (w != MAINWIN && w->shown()) return true;
      return false;
    };
  kvtest::script(std::move(steps));
}

using kvtest::shown_window;

Fl_Widget* find_labelled(Fl_Group* g, const char* label) {
  if (!g) return nullptr;
  for (int i = 0; i < g->children(); ++i) {
    Fl_Widget* c = g->child(i);
    if (c->label() && std::strcmp(c->label(), label) == 0) return c;
    if (Fl_Group* sub = c->as_group())
      if (Fl_Widget* f = find_labelled(sub, label)) return f;
  }
  return nullptr;
}

// Presses the button labelled `label` of the dialog titled `title`.
void press(const char* title, const char* label) {
  Fl_Widget* w = find_labelled(shown_window(title), label);
  ASSERT_NE(w, nullptr) << label << " of " << title;
  if (auto* b = dynamic_cast<Fl_Button*>(w))
    if (b->type() == FL_TOGGLE_BUTTON) b->value(!b->value());
  w->do_callback();
}

// Presses the icon with that tooltip.
void press_icon_tip(const char* title, const char* tip, Fl_Group* g = nullptr) {
  if (!g) g = shown_window(title);
  ASSERT_NE(g, nullptr);
  for (int i = 0; i < g->children(); ++i) {
    Fl_Widget* c = g->child(i);
    if (c->tooltip() && std::strcmp(c->tooltip(), tip) == 0) {
      static_cast<Fl_Button*>(c)->value(1);
      c->do_callback();
      return;
    }
    if (Fl_Group* sub = c->as_group()) press_icon_tip(title, tip, sub);
  }
}

class SelectionDialogs : public testing::Test {
 protected:
  void SetUp() override {
    open_msg_catalogue();
    init_dialog_placement();
    kvtest::show_main_window();
    ASSERT_EQ(FIRSTDRAWDONE, 1);
    set_model_workspace_values();
    NNODE = NELEM = NLINE = NLPT = NSURF = 0;
    NPART = 2;
    for (int p = 1; p <= 2; ++p) {
      PARTON[p] = 1;
      PARTID[p] = p;
      std::memcpy(PARTNAME[p], p == 1 ? "LEFT    " : "RIGHT   ", 8);
    }
    SHOWNOD = SHOWEL = SHOWLN = SHOWSF = 1;
    IDRAW = -1;
    view();
    // Nodes at (10, 10), (30, 10), (50, 10), (70, 70).
    const float xy[4][2] = {{10, 10}, {30, 10}, {50, 10}, {70, 70}};
    for (auto& p : xy) {
      ++NNODE;
      NODXYZ[NNODE][0] = p[0];
      NODXYZ[NNODE][1] = p[1];
      NODXYZ[NNODE][2] = 0;
      NODEID[NNODE] = NNODE * 100;
    }
    MAXNID = NNODE;
  }
  void TearDown() override { reset_selection_ui(); }

  // The view window: x 0..100 across the view, y in proportion.
  static void view() {
    kvtest::set_view_window_0_100();
  }
  // A click of `button` in the view at the model point (x, y); a drag
  // moves 40 pixels before the release.
  static void click(int button, float x, float y, bool drag = false) {
    view();
    const float w = float(WINPIXW[0]), h = float(WINPIXW[1]);
    const int px = int(x / 100.0f * w + 0.5f);
    const int py = int(h - y / VIEWWIN[3] * h + 0.5f);
    kvtest::click_view(button, px, py, drag ? 40 : 0);
  }
  static Action left(float x, float y) { return [x, y] { click(FL_LEFT_MOUSE, x, y); }; }
  static Action middle() { return [] { click(FL_MIDDLE_MOUSE, 50, 50); }; }
  static Action right() { return [] { click(FL_RIGHT_MOUSE, 50, 50); }; }

  static std::vector<int> nodes(std::vector<Action> actions) {
    script(std::move(actions));
    std::vector<int> list(NODE_SLOTS + 1);
    int count = -1;
    SELNODES(count, list.data());
    list.resize(std::size_t(count > 0 ? count : 0));
    return list;
  }
};

using V = std::vector<int>;

TEST_F(SelectionDialogs, NodesEndWithTheMiddleButtonTheRightButtonOrTheCloseBox) {
  EXPECT_EQ(nodes({left(30, 11), left(71, 69), middle()}), (V{2, 4}));
  EXPECT_EQ(shown_window("Select Nodes"), nullptr) << "OK closes the dialog";

  EXPECT_EQ(nodes({left(30, 11), right()}), V{});
  EXPECT_EQ(shown_window("Select Nodes"), nullptr);

  EXPECT_EQ(nodes({left(50, 9), [] { Fl::handle(FL_CLOSE, shown_window("Select Nodes")); }}), V{});
  EXPECT_EQ(shown_window("Select Nodes"), nullptr);

  // The OK and Cancel buttons do the same.
  EXPECT_EQ(nodes({left(10, 10), [] { press("Select Nodes", "OK"); }}), (V{1}));
  EXPECT_EQ(nodes({left(10, 10), [] { press("Select Nodes", "Cancel"); }}), V{});
}

TEST_F(SelectionDialogs, NodeRejectAndUndoHistoriesThroughTheDialog) {
  auto undo = [] { press("Select Nodes", "Undo"); };
  auto reject = [] { press("Select Nodes", "Reject"); };
  // Pick 1, 2, 3; undo (3 goes); reject 1; undo the reject (1 comes back
  // at the end); reject off; pick 3 again.
  EXPECT_EQ(nodes({left(10, 10), left(30, 10), left(50, 10), undo, reject, left(10, 10), undo,
                   reject, left(50, 10), middle()}),
            (V{2, 1, 3}));
  // The same node twice: message 100494, counted once.
  EXPECT_EQ(nodes({left(10, 10), left(10, 10), middle()}), (V{1}));
  EXPECT_EQ(SELMSG, 100494);
}

TEST_F(SelectionDialogs, ADragIsNoPickAndNearPlaneEndsTheRunAtOnce) {
  EXPECT_EQ(nodes({[] { click(FL_LEFT_MOUSE, 10, 10, true); }, middle()}), V{});

  script({[] { press_icon_tip("Select Nodes", "Near Plane"); }});
  int node = 0, mode = 1;
  select_node_dlg(node, mode);
  EXPECT_EQ(mode, 9);
  ASSERT_NE(shown_window("Select Nodes"), nullptr) << "the loop's next call finds it open";
  script({[] { press_icon_tip("Select Nodes", "Pick Node"); }, right()});
  mode = 1;
  select_node_dlg(node, mode);
  EXPECT_EQ(mode, -1);
  EXPECT_EQ(shown_window("Select Nodes"), nullptr);
}

TEST_F(SelectionDialogs, SinglePickModeReturnsAfterTheFirstNode) {
  IDRAW = 2;
  EXPECT_EQ(nodes({left(50, 12)}), (V{3}));
  EXPECT_EQ(shown_window("Select Nodes"), nullptr) << "open mode 2 closes after the pick";
  IDRAW = -1;
}

TEST_F(SelectionDialogs, LinesPickChainUndoAndSinglePick) {
  auto add_line = [](int part, std::vector<float> xy) {
    for (std::size_t k = 0; k < xy.size() / 2; ++k) {
      ++NLPT;
      LINEXYZ[NLPT][0] = xy[2 * k];
      LINEXYZ[NLPT][1] = xy[2 * k + 1];
      LINEXYZ[NLPT][2] = 0;
    }
    ++NLINE;
    LINEPK[NLINE] = NLPT * 1000 + part;
    LINEID[NLINE] = NLINE;
  };
  add_line(1, {10, 30, 40, 30});
  add_line(1, {40, 30, 40, 50});  // continues line 1
  add_line(2, {60, 30, 90, 30});
  auto lines = [](std::vector<Action> actions) {
    script(std::move(actions));
    std::vector<int> list(LINE_SLOTS + 1);
    int count = -1;
    SELLINESDB(count, list.data());
    list.resize(std::size_t(count > 0 ? count : 0));
    return list;
  };
  EXPECT_EQ(lines({left(75, 31), left(20, 29), middle()}), (V{3, 1}));
  EXPECT_EQ(lines({left(75, 31), [] { press("Select Lines", "Undo"); }, right()}), V{});
  EXPECT_EQ(lines({[] { press_icon_tip("Select Lines", "Chain Line"); }, left(20, 29), middle()}),
            (V{1, 2}));
  // Back to single lines for the next tests; the mode is remembered.
  EXPECT_EQ(lines({[] { press_icon_tip("Select Lines", "Pick Line"); }, left(75, 29),
                   [] { Fl::handle(FL_CLOSE, shown_window("Select Lines")); }}),
            V{});
  IDRAW = 2;
  EXPECT_EQ(lines({left(40, 45)}), (V{2}));
  IDRAW = -1;
  EXPECT_EQ(shown_window("Select Lines"), nullptr);
}

TEST_F(SelectionDialogs, SurfaceDialogRefusesAndEndsLikeTheOthers) {
  int surface = 0, mode = 1;
  select_surfs_dlg(surface, mode);
  EXPECT_EQ(mode, -1);
  EXPECT_EQ(SELMSG, 100161);
  EXPECT_EQ(shown_window("Select Surfaces"), nullptr);

  NSURF = 1;
  SHOWSF = 0;
  mode = 1;
  select_surfs_dlg(surface, mode);
  EXPECT_EQ(SELMSG, 100160);
  SHOWSF = 1;
  struct Case {
    Action act;
    int state;
    bool stays_open;
  };
  const Case cases[] = {
      {[] { press("Select Surfaces", "Displayed"); }, 6, true},
      {[] { press("Select Surfaces", "Undo"); }, -2, true},
      {[] { press("Select Surfaces", "By Part"); }, 5, false},
      {[] { press_icon_tip("Select Surfaces", "Drag Circle"); }, 0, true},
      {[] { click(FL_LEFT_MOUSE, 50, 50); }, 8, true},  // the circle mode's code
      {middle(), 1, false},
  };
  for (const Case& c : cases) {
    if (c.state == 0) {  // a mode change alone ends no run
      script({c.act, [] { press("Select Surfaces", "Cancel"); }});
      mode = 1;
      select_surfs_dlg(surface, mode);
      EXPECT_EQ(mode, -1);
      continue;
    }
    script({c.act});
    mode = 1;
    select_surfs_dlg(surface, mode);
    EXPECT_EQ(mode, c.state);
    EXPECT_EQ(shown_window("Select Surfaces") != nullptr, c.stays_open) << c.state;
  }
}

// Surfaces 1 and 2 share the edge x = 40 (part 1); surface 3 lies apart
// (part 2). The loop runs the real surface dialog.
class SurfaceDialogs : public SelectionDialogs {
 protected:
  void SetUp() override {
    SelectionDialogs::SetUp();
    surf_fixture::reset_store();
    const float x[3][2] = {{10, 40}, {40, 70}, {75, 95}};
    for (int k = 0; k < 3; ++k) {
      pool_surface::Spec s = pool_surface::bilinear();
      s.cps = {{x[k][0], 10, 0}, {x[k][1], 10, 0}, {x[k][0], 40, 0}, {x[k][1], 40, 0}};
      s.loops = {{{x[k][0], 10, 0}, {x[k][1], 10, 0}, {x[k][1], 40, 0}, {x[k][0], 40, 0}, {x[k][0], 10, 0}}};
      s.part = k < 2 ? 1 : 2;
      pool_surface::put(s);
    }
    NPART = 2;
    PARTON[1] = PARTON[2] = 1;
    SHOWSF = 1;
  }
  void TearDown() override {
    reset_selection_ui();
    kvtest::clear_value_answers();
    SelectionDialogs::TearDown();
  }
  std::vector<int> surfaces(std::vector<Action> actions) {
    script(std::move(actions));
    int count = -1, list[8] = {};
    const int multiple = 1;
    SELECTSURFS(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, count, list, multiple);
    return std::vector<int>(list, list + std::max(count, 0));
  }
};

TEST_F(SurfaceDialogs, WindowOnASharedEdgeTakesOnlyTheSurfaceInside) {
  // The window's edge runs along the shared edge: its points count as
  // inside, the neighbour's far edge does not.
  SELUI.window = [](float& xmin, float& xmax, float& ymin, float& ymax, int& status) {
    xmin = 10, xmax = 40, ymin = 10, ymax = 40, status = 1;
  };
  using V = std::vector<int>;
  EXPECT_EQ(surfaces({[] { press_icon_tip("Select Surfaces", "Drag Window"); }, left(25, 25), middle()}),
            V{1});
  EXPECT_EQ(SELMSG, 102573);
  // A circle about (25, 25) through (47, 25) holds surface 1 only (its
  // corners lie 21.3 away; the neighbour's far corners do not).
  SELUI.rubber_line = [](const int&, int& x0, int& y0, int& x1, int& y1) {
    float px = 0, py = 0;
    view_to_pixel(25.0f, 25.0f, px, py);
    x0 = int(px), y0 = int(WINPIXW[1] - py);
    view_to_pixel(47.0f, 25.0f, px, py);
    x1 = int(px), y1 = int(WINPIXW[1] - py);
  };
  EXPECT_EQ(surfaces({[] { press_icon_tip("Select Surfaces", "Drag Circle"); }, left(25, 25), middle()}),
            V{1});
  EXPECT_EQ(SELMSG, 102574);
  // Cancel after it: nothing.
  EXPECT_EQ(surfaces({[] { press_icon_tip("Select Surfaces", "Drag Window"); }, left(25, 25),
                      [] { press("Select Surfaces", "Cancel"); }}),
            V{});
}

TEST_F(SurfaceDialogs, RejectAndUndo) {
  using V = std::vector<int>;
  // All displayed, then reject mode and a range of surface 2 alone: 1 and 3
  // stay, in their order.
  script_value_answers({{1, {2, 0, 1}, {}}});
  EXPECT_EQ(surfaces({[] { press("Select Surfaces", "Displayed"); },
                      [] { press("Select Surfaces", "Reject"); },
                      [] { press("Select Surfaces", "By Range"); }, middle()}),
            (V{1, 3}));
  EXPECT_EQ(SELMSG, 102563);
  // Undo in add mode takes the last group back; in reject mode it restores
  // the last removal group.
  script_value_answers({{1, {3, 0, 1}, {}}, {1, {1, 3, 1}, {}}});
  EXPECT_EQ(surfaces({[] { press("Select Surfaces", "Displayed"); },
                      [] { press("Select Surfaces", "Reject"); },
                      [] { press("Select Surfaces", "By Range"); },
                      [] { press("Select Surfaces", "Undo"); }, middle()}),
            (V{1, 2, 3}));
  EXPECT_EQ(surfaces({[] { press("Select Surfaces", "Displayed"); },
                      [] { press("Select Surfaces", "Undo"); }, middle()}),
            V{});
  // Displayed in reject mode is refused.
  EXPECT_EQ(surfaces({[] { press("Select Surfaces", "Reject"); },
                      [] { press("Select Surfaces", "Displayed"); }, middle()}),
            V{});
  EXPECT_EQ(SELMSG, 102576);
}

// Single clicks in the view through the surface dialog: on the edge that
// surfaces 1 and 2 share, in the hole of a holed patch, on the patch
// beside the hole, and on a closed cylinder seen from its side (its
// boundary, split at the seam, encloses nothing on the screen).
TEST_F(SurfaceDialogs, ClicksOnASharedEdgeInAHoleAndOnAClosedCylinder) {
  pool_surface::Spec holed = pool_surface::bilinear();
  holed.cps = {{10, 50, 0}, {40, 50, 0}, {10, 90, 0}, {40, 90, 0}};
  const std::vector<pool_surface::Pt> outer = {{10, 50, 0}, {40, 50, 0}, {40, 90, 0}, {10, 90, 0}, {10, 50, 0}};
  const std::vector<pool_surface::Pt> hole = {{20, 60, 0}, {20, 80, 0}, {30, 80, 0}, {30, 60, 0}, {20, 60, 0}};
  auto to_uv = [](std::vector<pool_surface::Pt> l) {
    for (auto& p : l) p = {(p[0] - 10) / 30, (p[1] - 50) / 40, 0};
    return l;
  };
  holed.loops = {outer, hole, to_uv(outer), to_uv(hole)};
  holed.loop_flag = 1;
  const int with_hole = pool_surface::put(holed);

  // A rational quadratic circle of radius 5 about the line x = 80, z = 0,
  // swept along y from 50 to 90: closed in u.
  pool_surface::Spec cyl;
  cyl.nu = 8, cyl.pu = 2, cyl.nv = 1, cyl.pv = 1, cyl.form = 12;
  cyl.ku = {0, 0, 0, 0.25f, 0.25f, 0.5f, 0.5f, 0.75f, 0.75f, 1, 1, 1};
  cyl.kv = {0, 0, 1, 1};
  const float circle[9][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}};
  const float r2 = std::sqrt(0.5f);
  for (float y : {50.0f, 90.0f})
    for (int i = 0; i < 9; ++i) {
      cyl.cps.push_back({80 + 5 * circle[i][0], y, 5 * circle[i][1]});
      cyl.w.push_back(i % 2 ? r2 : 1);
    }
  std::vector<pool_surface::Pt> model, uv;
  const int k = 16;
  auto at = [&](float u, float v) {
    const float a = 2 * float(M_PI) * u;
    model.push_back({80 + 5 * std::cos(a), 50 + 40 * v, 5 * std::sin(a)});
    uv.push_back({u, v, 0});
  };
  for (int i = 0; i < k; ++i) at(float(i) / k, 0);
  for (int i = 0; i < k; ++i) at(1, float(i) / k);
  for (int i = 0; i < k; ++i) at(1 - float(i) / k, 1);
  for (int i = 0; i <= k; ++i) at(0, 1 - float(i) / k);
  cyl.loops = {model, uv};
  cyl.loop_flag = 1;
  cyl.part = 2;
  const int cylinder = pool_surface::put(cyl);

  const std::vector<int> edge = surfaces({left(40, 25), middle()});
  EXPECT_TRUE(edge == V{1} || edge == V{2}) << "one of the two surfaces on the shared edge";
  EXPECT_EQ(surfaces({left(25, 70), middle()}), V{}) << "a click in the hole";
  EXPECT_EQ(surfaces({left(15, 70), left(25, 70), left(82, 70), middle()}), (V{with_hole, cylinder}));
  EXPECT_EQ(surfaces({left(92, 70), middle()}), V{}) << "beside the cylinder";
}

// The show-surface command on the real "Surface Number" dialog: a click
// on surface 1 reports its part and NURBS data; a typed 3 is shown and the
// field proposes 2; a click beside every surface is refused; OK ends.
std::vector<std::pair<int, std::string>> g_show_msgs;
std::string g_field;

Fl_Input* show_field() {
  Fl_Window* w = shown_window("Surface Number");
  if (!w) return nullptr;
  for (int i = 0; i < w->children(); ++i)
    if (auto* in = dynamic_cast<Fl_Input*>(w->child(i))) return in;
  return nullptr;
}

TEST_F(SurfaceDialogs, ShowSurfacePicksTypesAndSteps) {
  const MessageService installed = MSGSVC;
  MSGSVC.print_msg = [](int n, const char* t) { g_show_msgs.emplace_back(n, t ? t : ""); };
  g_show_msgs.clear();
  script({left(25, 25),
          [] {
            Fl_Input* in = show_field();
            ASSERT_NE(in, nullptr);
            in->value("3");
            press("Surface Number", "Show");
          },
          [] {
            Fl_Input* in = show_field();
            g_field = in ? in->value() : "";
          },
          left(50, 60), [] { press("Surface Number", "OK"); }});
  SHOWSURFS(LINEPK, LINEXYZ, NODEID, NODXYZ);
  MSGSVC = installed;
  EXPECT_EQ(g_field, "2");
  EXPECT_EQ(ICHKOPEN, 0);
  EXPECT_EQ(shown_window("Surface Number"), nullptr);
  std::vector<int> numbers;
  for (const auto& m : g_show_msgs)
    if (m.first != 119001 && m.first != 102557) numbers.push_back(m.first);
  // The miss: the pick's own report, then the command's.
  EXPECT_EQ(numbers, (std::vector<int>{102473, 104252, 104253, 104254, 102551, 102551}));
  ASSERT_FALSE(g_show_msgs.empty());
  for (const auto& m : g_show_msgs) {
    if (m.first == 102473) {
      EXPECT_EQ(m.second, "     1,LEFT    ");
    }
  }
}

TEST_F(SurfaceDialogs, RangeOfNumbers) {
  using V = std::vector<int>;
  // FROM 0, TO 0 is refused; FROM 2, TO 0 takes surface 2 alone; FROM 1,
  // TO 9, INC 2 takes 1 and 3.
  script_value_answers({{1, {0, 0, 1}, {}}, {1, {2, 0, 1}, {}}});
  EXPECT_EQ(surfaces({[] { press("Select Surfaces", "By Range"); },
                      [] { EXPECT_EQ(SELMSG, 101385); },
                      [] { press("Select Surfaces", "By Range"); }, middle()}),
            V{2});
  script_value_answers({{1, {1, 9, 2}, {}}});
  EXPECT_EQ(surfaces({[] { press("Select Surfaces", "By Range"); }, middle()}), (V{1, 3}));
  EXPECT_EQ(SELMSG, 102572);
}

class ElementDialogs : public SelectionDialogs {
 protected:
  void SetUp() override {
    SelectionDialogs::SetUp();
    // Shells 1..3 of part 1 and shell 4 of part 2, over the four nodes.
    for (int e = 1; e <= 4; ++e) {
      std::memset(ELEMREC[e], 0, sizeof ELEMREC[e]);
      ELEMREC[e][0] = 100 + e;
      ELEMREC[e][2] = 1;
      ELEMREC[e][3] = 2;
      ELEMREC[e][4] = e == 4 ? 4 : 3;
      SETELCODE(ELCODE[e], ELT_SHELL, e == 4 ? 2 : 1, 3, 0, 0, 0);
    }
    NELEM = 4;
  }
  static std::vector<int> elems(std::vector<Action> actions, int preset = -1) {
    script(std::move(actions));
    std::vector<int> list(ELEM_SLOTS + 1);
    int count = 0;
    if (preset >= 0) {
      for (int i = 0; i < preset; ++i) list[std::size_t(i)] = i + 1;
      count = preset;
      edit_elem_selection_dlg(count, list.data());
      if (count < 0) return {-1};
    } else {
      select_elems_dlg(count, list.data());
    }
    list.resize(std::size_t(count > 0 ? count : 0));
    return list;
  }
  static Action button(const char* label) {
    return [label] { press("Select Elements", label); };
  }
};

TEST_F(ElementDialogs, AllDisplayedRejectUndoAndTheEnds) {
  EXPECT_EQ(elems({middle()}), V{}) << "OK with nothing chosen";
  EXPECT_EQ(elems({button("All"), middle()}), (V{1, 2, 3, 4}));
  EXPECT_EQ(elems({button("All"), right()}), V{});
  PARTON[2] = 0;
  EXPECT_EQ(elems({button("Displayed"), middle()}), (V{1, 2, 3}));
  PARTON[2] = 1;
  // Rejecting the displayed part 1, then undoing the reject.
  PARTON[2] = 0;
  EXPECT_EQ(elems({button("All"), button("Reject"), button("Displayed"), middle()}), (V{4}));
  EXPECT_EQ(elems({button("All"), button("Reject"), button("Displayed"), button("Undo"), middle()}),
            (V{1, 2, 3, 4}));
  PARTON[2] = 1;
  EXPECT_EQ(elems({button("All"), button("Undo"), middle()}), V{});
  EXPECT_EQ(elems({button("Undo"), middle()}), V{});
  EXPECT_EQ(SELMSG, 100252);
  EXPECT_EQ(elems({[] { Fl::handle(FL_CLOSE, shown_window("Select Elements")); }}), V{});
}

TEST_F(ElementDialogs, EditingAPresetSelectionOfEveryElement) {
  // The whole model as the preset is accepted and comes back on OK.
  EXPECT_EQ(elems({middle()}, 4), (V{1, 2, 3, 4}));
  EXPECT_EQ(elems({button("Undo"), middle()}, 4), V{}) << "the preset is one step";
  EXPECT_EQ(elems({right()}, 2), (V{-1})) << "Cancel gives count -1";
}

TEST_F(ElementDialogs, PartSetAndSinglePartDialogs) {
  NPARTSEL = 0;
  auto row = [](int r) {
    return [r] {
      for (Fl_Window* w = Fl::first_window(); w; w = Fl::next_window(w))
        for (int i = 0; i < w->children(); ++i)
          if (auto* l = dynamic_cast<ButtonList*>(w->child(i))) {
            click_button_list_item(l, r);
            return;
          }
    };
  };
  script({row(1), row(0), middle()});
  int part = 0;
  SELPARTS(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, part, 1);
  EXPECT_EQ(NPARTSEL, 2);
  EXPECT_EQ(PARTSELORD[1], 2);
  EXPECT_EQ(PARTSELORD[2], 1);
  EXPECT_EQ(part, 1);
  EXPECT_EQ(shown_window("Select Parts"), nullptr);

  // Editing the set and closing the dialog leaves it as it was.
  script({[] { press("Select Parts", "Reject"); }, row(0),
          [] { Fl::handle(FL_CLOSE, shown_window("Select Parts")); }});
  SELPARTS(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, part, 2);
  EXPECT_EQ(NPARTSEL, 2);
  EXPECT_EQ(PARTSELFLAG[1], 1);

  // The single-part dialog ends with a row click.
  script({row(1)});
  select_part_dlg(part);
  EXPECT_EQ(part, 2);
  script({right()});
  select_part_dlg(part);
  EXPECT_EQ(part, 0);
  EXPECT_EQ(shown_window("Select Part"), nullptr);
}

TEST_F(ElementDialogs, PartSetByElementPickDisplayedAndAllParts) {
  NPARTSEL = 0;
  auto run = [](std::vector<Action> actions, int mode = 1) {
    script(std::move(actions));
    int part = 0;
    SELPARTS(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, part, mode);
    return V(PARTSELORD + 1, PARTSELORD + 1 + NPARTSEL);
  };
  // The element icon, then a click near the centre of part 2's triangle.
  EXPECT_EQ(run({[] { press_icon_tip("Select Parts", "Element"); }, left(37, 30), middle()}), (V{2}));
  // The line icon, then a click on a line of part 1 across the view.
  const float line[2][3] = {{5, 60, 0}, {95, 60, 0}};
  std::memcpy(LINEXYZ[1], line, sizeof line);
  NLPT = 2;
  NLINE = 1;
  LINEPK[1] = 2 * 1000 + 1;
  EXPECT_EQ(run({[] { press_icon_tip("Select Parts", "Line"); }, left(50, 60), middle()}), (V{1}));
  NLINE = NLPT = 0;

  // All parts asks first; the question's text and both answers.
  std::string asked;
  auto answer = [&asked](const char* id) {
    return [&asked, id] {
      DialogLayout* layout = open_question_layout();
      ASSERT_NE(layout, nullptr) << "no question on the screen";
      if (Fl_Widget* text = find_layout_control(layout, "ID_LABEL1")) asked = text->label();
      Fl_Widget* button = find_layout_control(layout, id);
      ASSERT_NE(button, nullptr);
      button->do_callback();
    };
  };
  auto all = [] { press("Select Parts", "All"); };
  EXPECT_EQ(run({all, answer("ID_NO"), middle()}), V{});
  char text[1024];
  get_msg_text(104162, text);
  EXPECT_EQ(asked, text);
  EXPECT_EQ(run({all, answer("ID_YES"), middle()}), (V{1, 2}));

  // Rejecting all parts of the set asks the other question.
  asked.clear();
  EXPECT_EQ(run({[] { press("Select Parts", "Reject"); }, all, answer("ID_YES"), middle()}, 2), V{});
  get_msg_text(104163, text);
  EXPECT_EQ(asked, text);

  // Displayed: the shown parts only.
  PARTON[1] = 0;
  EXPECT_EQ(run({[] { press("Select Parts", "Displayed"); }, middle()}), (V{2}));
  PARTON[1] = 1;
}

// A strip of four quads across y 10..30: elements 1 and 2 flat in z = 0
// over x 10..50, elements 3 and 4 folded up by 40 degrees about the line
// x = 50, each 20 long. Seen along z, the folded ones are foreshortened.
class FoldedStrip : public ElementDialogs {
 protected:
  static constexpr float FOLD = 40.0f;
  void SetUp() override {
    ElementDialogs::SetUp();
    const float c = std::cos(FOLD * float(M_PI) / 180.0f), s = std::sin(FOLD * float(M_PI) / 180.0f);
    const float xs[5] = {10, 30, 50, 50 + 20 * c, 50 + 40 * c}, zs[5] = {0, 0, 0, 20 * s, 40 * s};
    NNODE = 0;
    for (float y : {10.0f, 30.0f})
      for (int k = 0; k < 5; ++k) {
        ++NNODE;
        NODXYZ[NNODE][0] = xs[k];
        NODXYZ[NNODE][1] = y;
        NODXYZ[NNODE][2] = zs[k];
        NODEID[NNODE] = NNODE;
      }
    MAXNID = NNODE;
    for (int e = 1; e <= 4; ++e) {
      std::memset(ELEMREC[e], 0, sizeof ELEMREC[e]);
      ELEMREC[e][0] = 100 + e;
      const int quad[4] = {e, e + 1, e + 6, e + 5};
      for (int k = 0; k < 4; ++k) ELEMREC[e][2 + k] = quad[k];
      SETELCODE(ELCODE[e], ELT_SHELL, 1, 4, 0, 0, 0);
      centre[e] = (xs[e - 1] + xs[e]) / 2;
    }
    NELEM = 4;
  }
  static float centre[5];  // x of each element's projected centroid (y 20)

  static Fl_Slider* slider() {
    Fl_Window* w = shown_window("Select Elements");
    return w ? dynamic_cast<Fl_Slider*>(find_tip(w, "Spread angle")) : nullptr;
  }
  static Fl_Widget* find_tip(Fl_Group* g, const char* tip) {
    for (int i = 0; i < g->children(); ++i) {
      Fl_Widget* c = g->child(i);
      if (c->tooltip() && std::strcmp(c->tooltip(), tip) == 0) return c;
      if (Fl_Group* sub = c->as_group())
        if (Fl_Widget* f = find_tip(sub, tip)) return f;
    }
    return nullptr;
  }
  static Action mode(const char* tip) {
    return [tip] { press_icon_tip("Select Elements", tip); };
  }
  static Action angle(int degrees) {
    return [degrees] {
      Fl_Slider* s = slider();
      ASSERT_NE(s, nullptr);
      s->value(degrees);
      s->do_callback();
    };
  }
  static Action on(int e) { return left(centre[e], 20); }
};
float FoldedStrip::centre[5];

TEST_F(FoldedStrip, SpreadCrossesTheFoldOnlyWhenTheSliderReachesItsAngle) {
  struct Case {
    int seed, degrees;
    V expected;
  };
  const Case cases[] = {
      {1, 0, {1, 2}},         // flat neighbours have equal normals
      {1, 39, {1, 2}},        // just below the fold
      {1, 40, {1, 2, 3, 4}},  // the fold angle itself is within
      {1, 90, {1, 2, 3, 4}},
      {4, 30, {3, 4}},  // from the folded side
      {3, 41, {1, 2, 3, 4}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(elems({mode("Spread"), angle(c.degrees), on(c.seed), middle()}), c.expected)
        << "from " << c.seed << " within " << c.degrees;
  // A second spread adds to the first; a reject spread takes it away again.
  EXPECT_EQ(elems({mode("Spread"), angle(10), on(4), on(1), button("Reject"), on(2), middle()}),
                  (V{3, 4}));
}

TEST_F(FoldedStrip, OnlySpreadActivatesTheSliderWhoseLabelFollowsTheKnob) {
  bool active_in[8] = {};
  const char* modes[] = {"Element", "Surface", "Drag Window", "Free Region", "Spread",
                         "Multi-Point Region", "Circular Region"};
  std::vector<Action> acts;
  for (int i = 0; i < 7; ++i) {
    acts.push_back(mode(modes[i]));
    acts.push_back([i, &active_in] { active_in[i] = slider() && slider()->active(); });
  }
  struct Shown {
    std::string text;
    int x;
  };
  std::vector<Shown> shown;
  acts.push_back(mode("Spread"));
  for (int degrees : {0, 1, 37, 90}) {
    acts.push_back(angle(degrees));
    acts.push_back([degrees, &shown] {
      Fl_Widget* label = find_labelled(shown_window("Select Elements"),
                                       std::to_string(degrees).c_str());
      shown.push_back(label ? Shown{label->label(), label->x()} : Shown{"", -1});
    });
  }
  // Choosing by part or range switches the slider off even in Spread.
  bool active_by_part = true;
  acts.push_back([] { press("Select Elements", "By Part Or Range"); });
  acts.push_back([&] { active_by_part = slider() && slider()->active(); });
  acts.push_back(right());
  elems(std::move(acts));

  for (int i = 0; i < 7; ++i) EXPECT_EQ(active_in[i], i == 4) << modes[i];
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[0].x, 8);
  EXPECT_EQ(shown[1].x, 9);
  EXPECT_EQ(shown[2].x, 78);
  EXPECT_EQ(shown[3].x, 179);
  EXPECT_EQ(shown[3].text, "90");
  EXPECT_FALSE(active_by_part);
}

TEST_F(FoldedStrip, AClickOnAProjectedCentrePicksThatElement) {
  for (int e = 1; e <= 4; ++e) EXPECT_EQ(elems({mode("Element"), on(e), middle()}), (V{e}));
  // The same element twice: the bell and message 100249, counted once.
  SELMSG = 0;
  EXPECT_EQ(elems({mode("Element"), on(3), on(1), on(3), middle()}), (V{1, 3}));
  EXPECT_EQ(SELMSG, 100249);
  EXPECT_EQ(elems({mode("Element"), on(3), on(1), button("Reject"), on(3), middle()}), (V{1}));
  EXPECT_EQ(elems({mode("Element"), left(5, 20), middle()}), V{}) << "beside the strip";
}

TEST_F(FoldedStrip, FilledHighlightingRebuildsTheHighlightAfterRejectAndUndo) {
  // Opened twice before the reject; a rebuild ends it and opens it once.
  struct Seen {
    int after_reject, after_undo;
  };
  auto run = [&](int fill) {
    HILITEFILL = fill;
    Seen seen{};
    auto twice = [] {
      begin_highlight();
      begin_highlight();
    };
    V got = elems({mode("Element"), on(1), on(2), twice, button("Reject"), on(1),
                   [&] { seen.after_reject = HLCOUNT; }, button("Reject"), twice,
                   button("Undo"), [&] { seen.after_undo = HLCOUNT; }, middle()});
    EXPECT_EQ(got, V{}) << "the undo took element 2's step back";
    HILITEFILL = 0;
    return seen;
  };
  const Seen filled = run(1), plain = run(0);
  EXPECT_EQ(filled.after_reject, 1);
  EXPECT_EQ(filled.after_undo, 1);
  EXPECT_GE(plain.after_reject, 2);
  EXPECT_GE(plain.after_undo, 2);
}

}  // namespace

TEST_F(SelectionDialogs, TrimLinesWindowReportsClicksButtonsAndKinds) {
  const char* title = "Define Trim Lines";
  int action = 0, kind = 0, flag = 0;
  auto run = [&](std::vector<Action> steps) {
    script(std::move(steps));
    action = 0;
    return define_trim_lines_dlg(action, kind, flag);
  };
  // A click in the view: its view-plane position in PICKXY.
  EXPECT_EQ(run({left(25, 40)}), 1);
  EXPECT_EQ(action, 1);
  EXPECT_NEAR(PICKXY[0], 25.0f, 1.0f);
  EXPECT_NEAR(PICKXY[1], 40.0f, 1.0f);
  EXPECT_EQ(kind, 1);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(shown_window(title), nullptr) << "hidden between calls";
  // Finish, and finish with the open-curve option; the first option off.
  run({[=] { press(title, "Finish"); }});
  EXPECT_EQ(action, 3);
  run({[=] { press(title, "Open curve"); }, [=] { press(title, "Keep curves"); }, [=] { press(title, "Finish"); }});
  EXPECT_EQ(action, 4);
  EXPECT_EQ(flag, 2);
  // Another kind ends the wait with 5; the buttons follow the kind.
  auto choose = [=](int item) {
    return [=] {
      Fl_Group* g = shown_window(title);
      for (int i = 0; g && i < g->children(); ++i)
        if (auto* ch = dynamic_cast<Fl_Choice*>(g->child(i))) {
          ch->value(item);
          ch->do_callback();
        }
    };
  };
  run({choose(0), choose(2)});
  EXPECT_EQ(action, 5);
  EXPECT_EQ(kind, 3);
  script({[=] {
    EXPECT_FALSE(find_labelled(shown_window(title), "Take Back")->active());
    EXPECT_FALSE(find_labelled(shown_window(title), "Finish")->active());
    EXPECT_TRUE(find_labelled(shown_window(title), "Type Point")->active());
    press(title, "Type Point");
  }});
  action = 0;
  define_trim_lines_dlg(action, kind, flag);
  EXPECT_EQ(action, 7);
  // Done and Cancel close the window; the next call builds it anew.
  run({[=] { press(title, "Done"); }});
  EXPECT_EQ(action, -1);
  run({[=] { press(title, "Cancel"); }});
  EXPECT_EQ(action, -2);
  EXPECT_EQ(kind, 1) << "a new window starts with Line";
}

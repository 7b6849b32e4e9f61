// The curve editor dialog on the toolkit: its window from the template, the
// tool buttons, canvas edits by pointer events mirrored in the point table,
// the table's Apply, the forming-limit strain conversions, the clipboard,
// the operation and formula pages, and Import through the file chooser.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Tabs.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "analysis/curves/load_curve_store.h"
#include "autosetup/curves/curve_clipboard.h"
#include "autosetup/curves/curve_dialog.h"
#include "autosetup/curves/curve_editor.h"
#include "autosetup/curves/curve_formula.h"
#include "autosetup/curves/curve_input.h"
#include "autosetup/curves/curve_operation.h"
#include "autosetup/curves/curve_values.h"
#include "base/messages.h"
#include "base/questions.h"
#include "base/setup_windows.h"
#include "support/canvas_events.h"
#include "support/kvtest.h"

namespace {

using Pts = std::vector<CePoint2d>;

std::vector<std::string> g_boxes;
int g_answer = MB_OK;
std::string g_chosen;

int record_box(const char* text, const char*, int, int) {
  g_boxes.emplace_back(text);
  return g_answer;
}

int choose_path(const char*, char* result, char*, const char*, int) {
  if (g_chosen.empty()) return -1;
  std::snprintf(result, 1024, "%s", g_chosen.c_str());
  return 1;
}

Fl_Widget* W(void* w) { return static_cast<Fl_Widget*>(w); }

struct Editor : ::testing::Test {
  CgCrvDlg* dlg = nullptr;
  std::vector<unsigned char> image;

  void SetUp() override {
    g_boxes.clear();
    g_answer = MB_OK;
    SETUPWNDSVC.question_box = record_box;
    clip_clear();
    true_strain_mode = 0;
  }
  void TearDown() override {
    close();
    reset_setup_window_service();
    reset_question_service();
    clip_clear();
    true_strain_mode = 0;
  }

  void open(int kind, const Pts& pts) {
    close();
    dlg = new CgCrvDlg;
    CsDtCrv curve(kind);
    for (const CePoint2d& p : pts) append_point2d(curve.points(), p);
    set_curve_in_dlg(*dlg, curve);
    ASSERT_EQ(create_wnd_from_template(*dlg, 0, 0), 1);
    SETUPWNDSVC.show_dialog(dlg->widget, 0);
    update_wnd_controls(*dlg);
    dlg->on_idle();
    kvtest::settle();
  }
  void close() {
    if (!dlg) return;
    destroy_wnd_widget(*dlg);
    delete dlg;
    dlg = nullptr;
  }

  void* ctrl(CgWnd& w, const char* id) {
    void* c = find_ctrl(w, id);
    EXPECT_NE(c, nullptr) << id;
    return c;
  }
  // A button pressed as the toolkit presses it: through its callback.
  void press(CgWnd& w, const char* id) {
    if (void* b = ctrl(w, id)) {
      ASSERT_TRUE(W(b)->active()) << id << " is inactive";
      W(b)->do_callback();
    }
  }
  void press(const char* id) { press(*dlg, id); }
  bool active(CgWnd& w, const char* id) { return W(ctrl(w, id))->active(); }
  void type(CgWnd& w, const char* id, const char* text) {
    auto* in = dynamic_cast<Fl_Input*>(W(ctrl(w, id)));
    ASSERT_NE(in, nullptr) << id;
    in->value(text);
  }
  std::string text(CgWnd& w, const char* id) {
    auto* in = dynamic_cast<Fl_Input*>(W(ctrl(w, id)));
    return in && in->value() ? in->value() : "";
  }

  CgCrvDrw& canvas() { return *dlg->canvas; }
  Pts points() {
    Pts out;
    for (CePtrNode* n = canvas().points.head(); n; n = n->next) out.push_back(*static_cast<CePoint2d*>(n->data));
    return out;
  }
  // The table's rows as read from its cells.
  std::vector<std::vector<std::string>> rows() {
    std::vector<std::vector<std::string>> out;
    CgPntLst& l = *dlg->input->list;
    char t[1024];
    for (int r = 0; r < l.get_row_count(); ++r) {
      std::vector<std::string> row;
      for (int c = 0; c < 3; ++c) {
        l.get_cell_text(r, c, t);
        row.emplace_back(t);
      }
      out.push_back(row);
    }
    return out;
  }
  // Table and canvas hold the same points, to the digits the table shows
  // (an inserted row shows three decimals, other rows six or eight digits).
  void expect_table_is_canvas(const char* step = "") {
    const Pts pts = points();
    const auto table = rows();
    ASSERT_EQ(table.size(), pts.size());
    for (size_t i = 0; i < pts.size(); ++i) {
      EXPECT_EQ(table[i][0], std::to_string(i + 1));
      EXPECT_NEAR(std::atof(table[i][1].c_str()), pts[i].x, 6e-4 + 1e-5 * std::fabs(pts[i].x)) << step << " row " << i;
      EXPECT_NEAR(std::atof(table[i][2].c_str()), pts[i].y, 6e-4 + 1e-5 * std::fabs(pts[i].y)) << step << " row " << i;
    }
  }

  // One toolkit event at the pixel of data point (x, y) to the canvas.
  void mouse(int event, double x, double y, int state) { kvtest::canvas_event(canvas(), event, x, y, state); }
  void click(double x, double y) {
    mouse(FL_MOVE, x, y, 0);
    mouse(FL_PUSH, x, y, FL_BUTTON1);
    mouse(FL_RELEASE, x, y, 0);
  }
  void drag(double x0, double y0, double x1, double y1) {
    mouse(FL_MOVE, x0, y0, 0);
    mouse(FL_PUSH, x0, y0, FL_BUTTON1);
    mouse(FL_DRAG, x1, y1, FL_BUTTON1);
    mouse(FL_RELEASE, x1, y1, 0);
  }

  void capture() {
    Fl_Window* win = W(dlg->widget)->as_window();
    for (int attempt = 0; attempt < 50; ++attempt) {
      win->redraw();
      kvtest::settle();
      Fl::flush();
      win->make_current();
      image.assign(size_t(win->w()) * win->h() * 3, 0);
      fl_read_image(image.data(), 0, 0, win->w(), win->h());
      if (win->shown()) return;
      Fl::wait(0.05);
    }
  }
  int count_pixels(bool (*is)(const unsigned char*), int x0, int y0, int x1, int y1) {
    Fl_Window* win = W(dlg->widget)->as_window();
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += is(&image[(size_t(y) * win->w() + x) * 3]);
    return n;
  }
};

bool dark_yellow(const unsigned char* p) { return p[0] > 90 && p[1] > 90 && p[2] < 60 && std::abs(p[0] - p[1]) < 40; }
bool blue(const unsigned char* p) { return p[2] > 200 && p[0] < 80 && p[1] < 80; }

}  // namespace

// The caption by kind; a curve of a kind has no Add button and Insert
// stands in its place; Export needs two points, Undo a recorded edit.
TEST_F(Editor, WindowFollowsTheKind) {
  const struct {
    int kind;
    const char* caption;
  } KINDS[] = {{CURVE_GENERAL, "Load Curve/General"},
               {CURVE_TIME, "Load Curve/Time"},
               {CURVE_FLC, "Load Curve/FLC"},
               {CURVE_SSC, "Load Curve/SSC"},
               {CURVE_TEMPERATURE, "Load Curve/Temperature"}};
  for (const auto& k : KINDS) {
    SCOPED_TRACE(k.caption);
    open(k.kind, {{1, 1}});
    EXPECT_STREQ(W(dlg->widget)->label(), k.caption);
    Fl_Widget* add = W(ctrl(*dlg, "ID_ADD"));
    Fl_Widget* insert = W(ctrl(*dlg, "ID_INSERT"));
    EXPECT_EQ(add->visible() != 0, k.kind == CURVE_GENERAL);
    if (k.kind != CURVE_GENERAL) {
      EXPECT_EQ(insert->y(), add->y()) << "Insert moved up to Add's place";
    }
    EXPECT_FALSE(active(*dlg, "ID_EXPORT")) << "one point";
    EXPECT_FALSE(active(*dlg, "ID_UNDO"));
    auto* tabs = dynamic_cast<Fl_Tabs*>(W(dlg->tabs->widget));
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->children(), 4);
    EXPECT_STREQ(tabs->child(0)->label(), "Input");
    EXPECT_STREQ(tabs->child(3)->label(), "Clipboard");
  }
  EXPECT_STREQ(crv_dlg_caption(9), "EDIT_2D_CURVE");
}

// A larger window keeps the button rows at their distances from the bottom
// of the left column and gives the growth to the canvas; while another
// modal window runs, the dialog's controls are inactive and afterwards
// exactly those that were active come back.
TEST_F(Editor, ResizeAndDeactivation) {
  open(CURVE_GENERAL, {{0, 0}});
  auto* win = W(dlg->widget)->as_window();
  Fl_Widget* ok = W(ctrl(*dlg, "ID_OK"));
  Fl_Widget* left = W(ctrl(*dlg, "ID_GRP_LEFT"));
  const int below = left->y() + left->h() - (ok->y() + ok->h());
  const int canvas_w = W(canvas().widget)->w();
  win->resize(win->x(), win->y(), win->w() + 200, win->h() + 150);
  dlg->on_idle();
  EXPECT_EQ(left->y() + left->h() - (ok->y() + ok->h()), below);
  EXPECT_EQ(ok->h(), W(ctrl(*dlg, "ID_IMPORT"))->h());
  EXPECT_EQ(W(canvas().widget)->w(), canvas_w + 200);
  EXPECT_EQ(dlg->min_width, 900);

  EXPECT_FALSE(active(*dlg, "ID_UNDO"));
  win->deactivate();
  EXPECT_FALSE(left->active());
  EXPECT_FALSE(W(ctrl(*dlg, "ID_FIT"))->active());
  win->activate();
  EXPECT_TRUE(left->active());
  EXPECT_TRUE(ok->active_r());
  EXPECT_TRUE(W(ctrl(*dlg, "ID_FIT"))->active());
  EXPECT_FALSE(active(*dlg, "ID_UNDO")) << "inactive before, inactive after";
}

// Mode buttons toggle; the canvas follows the dialog's mode.
TEST_F(Editor, ModeButtonsToggle) {
  open(CURVE_GENERAL, {{0, 0}, {1, 1}});
  press("ID_MOVE");
  EXPECT_EQ(dlg->edit_mode, EDIT_MOVE);
  EXPECT_EQ(W(ctrl(*dlg, "ID_MOVE"))->box(), FL_DOWN_BOX);
  press("ID_MOVE");
  EXPECT_EQ(dlg->edit_mode, EDIT_NONE);
  EXPECT_EQ(canvas().view.mode, EDIT_NONE);
  EXPECT_EQ(W(ctrl(*dlg, "ID_MOVE"))->box(), FL_UP_BOX);
  press("ID_MOVE");
  press("ID_PAN");
  EXPECT_EQ(dlg->edit_mode, EDIT_PAN);
  EXPECT_EQ(canvas().view.mode, EDIT_PAN);
  press("ID_BTN_SHOWALL");
  EXPECT_EQ(canvas().view.show_all, 1);
  press("ID_BTN_CURSORLINE");
  EXPECT_EQ(canvas().view.long_cursor, 0);
  EXPECT_TRUE(active(*dlg, "ID_EXPORT"));
}

// Add, insert, move and a window delete by pointer events: after each the
// table shows the canvas's points; as many undos give the original list,
// and the table follows every undo.
TEST_F(Editor, CanvasEditsAndUndosKeepTheTableInStep) {
  const Pts original = {{0, 0}, {4, 4}, {8, 2}};
  open(CURVE_GENERAL, original);
  expect_table_is_canvas();
  canvas().view.xmin = 0, canvas().view.xmax = 10, canvas().view.ymin = 0, canvas().view.ymax = 10;

  press("ID_ADD");
  click(9, 6);
  ASSERT_EQ(points().size(), 4u);
  expect_table_is_canvas();
  EXPECT_TRUE(active(*dlg, "ID_UNDO"));

  press("ID_INSERT");
  click(2, 2.2);
  ASSERT_EQ(points().size(), 5u);
  EXPECT_NEAR(points()[1].x, 2, 0.1);
  expect_table_is_canvas();

  press("ID_MOVE");
  drag(4, 4, 5, 7);
  EXPECT_NEAR(points()[2].x, 5, 0.1);
  EXPECT_NEAR(points()[2].y, 7, 0.1);
  expect_table_is_canvas();

  press("ID_DELETE");
  drag(1, 1, 6, 8);  // the window holds the inserted and the moved point
  ASSERT_EQ(points().size(), 3u);
  expect_table_is_canvas();

  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(active(*dlg, "ID_UNDO")) << "undo " << i;
    press("ID_UNDO");
    expect_table_is_canvas(("undo " + std::to_string(i)).c_str());
  }
  const Pts back = points();
  ASSERT_EQ(back.size(), original.size());
  for (size_t i = 0; i < back.size(); ++i) {
    EXPECT_DOUBLE_EQ(back[i].x, original[i].x);
    EXPECT_DOUBLE_EQ(back[i].y, original[i].y);
  }
  EXPECT_FALSE(active(*dlg, "ID_UNDO"));
}

// An ordered curve keeps x in order under the pointer: a point added left
// of the last one is refused, a moved point stops at its neighbours.
TEST_F(Editor, OrderedCurvesStayOrdered) {
  open(CURVE_TIME, {{0, 0}, {4, 4}, {8, 2}});
  canvas().view.xmin = 0, canvas().view.xmax = 10, canvas().view.ymin = 0, canvas().view.ymax = 10;
  press("ID_MOVE");
  drag(4, 4, 9, 5);
  const Pts p = points();
  for (size_t i = 1; i < p.size(); ++i) EXPECT_LE(p[i - 1].x, p[i].x);
  expect_table_is_canvas();
}

// The table: loading shows %g texts with 8 digits; typed rows reach the
// canvas with Apply; refusals keep Apply inactive; Delete and Clear act on
// the canvas at once.
TEST_F(Editor, TableLoadApplyAndRefusals) {
  open(CURVE_GENERAL, {{0, 0}, {1, 2.5}});
  CgCrvIpt& page = *dlg->input;
  EXPECT_EQ(rows(), (std::vector<std::vector<std::string>>{{"1", "0.0", "0.0"}, {"2", "1.0", "2.5"}}));
  EXPECT_EQ(page.list->get_current_row(), 1);
  EXPECT_FALSE(active(page, "ID_BTN_EDIT_APPLY"));

  // An added row is empty and refused until both cells hold a number.
  press(page, "ID_BTN_EDIT_ADD");
  EXPECT_EQ(page.list->get_row_count(), 3);
  EXPECT_FALSE(active(page, "ID_BTN_EDIT_APPLY"));
  EXPECT_EQ(W(page.list->cell_widget(2, 0))->color(), 88u) << "marked red";
  page.list->set_cell_text(2, 1, "3");
  page.list->set_cell_text(2, 2, "4.5");
  W(page.list->cell_widget(2, 2))->do_callback();
  EXPECT_TRUE(active(page, "ID_BTN_EDIT_APPLY"));
  press(page, "ID_BTN_EDIT_APPLY");
  EXPECT_EQ(points().size(), 3u);
  expect_table_is_canvas();
  EXPECT_FALSE(active(page, "ID_BTN_EDIT_APPLY"));

  // Typing a value and typing it back leaves nothing to apply.
  page.list->set_cell_text(0, 2, "7");
  W(page.list->cell_widget(0, 2))->do_callback();
  EXPECT_TRUE(active(page, "ID_BTN_EDIT_APPLY"));
  page.list->set_cell_text(0, 2, "0.0");
  W(page.list->cell_widget(0, 2))->do_callback();
  EXPECT_FALSE(active(page, "ID_BTN_EDIT_APPLY"));

  // Delete of a loaded row removes the canvas point at once.
  page.list->set_current_row(0);
  press(page, "ID_BTN_EDIT_DELETE");
  EXPECT_EQ(points().size(), 2u);
  expect_table_is_canvas();

  // Clear asks; Cancel keeps everything, OK empties table and canvas.
  g_answer = MB_CANCEL;
  press(page, "ID_BTN_EDIT_CLEAR");
  EXPECT_EQ(g_boxes.back(), "Clear data ?");
  EXPECT_EQ(points().size(), 2u);
  g_answer = MB_OK;
  press(page, "ID_BTN_EDIT_CLEAR");
  EXPECT_TRUE(points().empty());
  EXPECT_EQ(page.list->get_row_count(), 0);
  EXPECT_FALSE(active(page, "ID_BTN_EDIT_CLEAR"));
  EXPECT_FALSE(active(page, "ID_BTN_EDIT_DELETE"));
}

// The table's limits: Add stops at 1,500 rows, Insert only above 1,600.
TEST_F(Editor, TableRowLimits) {
  Pts many;
  for (int i = 0; i < 1500; ++i) many.push_back({double(i), 1});
  open(CURVE_GENERAL, many);
  CgCrvIpt& page = *dlg->input;
  ASSERT_EQ(page.list->get_row_count(), 1500);
  press(page, "ID_BTN_EDIT_ADD");
  EXPECT_EQ(g_boxes.back(), "Too many points.");
  EXPECT_EQ(page.list->get_row_count(), 1500);
  page.list->set_current_row(0);
  press(page, "ID_BTN_EDIT_INSERT");
  EXPECT_EQ(page.list->get_row_count(), 1501);
  EXPECT_EQ(page.new_rows, std::vector<int>{0});
}

TEST_F(Editor, TableRefusesDisorderAndNegativeStress) {
  const struct {
    int kind;
    const char* x1;
    const char* y1;
    const char* x2;
    bool accepted;
  } CASES[] = {{CURVE_GENERAL, "3", "1", "1", true}, {CURVE_TIME, "3", "1", "1", false},
               {CURVE_TIME, "3", "1", "3", true},    {CURVE_SSC, "-0.1", "200", "1", false},
               {CURVE_SSC, "0.1", "200", "1", true}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(std::to_string(c.kind) + " " + c.x1 + " " + c.x2);
    open(c.kind, {});
    CgCrvIpt& page = *dlg->input;
    press(page, "ID_BTN_EDIT_ADD");
    press(page, "ID_BTN_EDIT_ADD");
    page.list->set_cell_text(0, 1, c.x1);
    page.list->set_cell_text(0, 2, c.y1);
    page.list->set_cell_text(1, 1, c.x2);
    page.list->set_cell_text(1, 2, "300");
    W(page.list->cell_widget(1, 2))->do_callback();
    EXPECT_EQ(active(page, "ID_BTN_EDIT_APPLY"), c.accepted);
  }
}

// Forming-limit curves show engineering percent and come back as
// fractions; in true-strain mode through e^v - 1.
TEST_F(Editor, FormingLimitStrainsInAndOut) {
  const struct {
    Pts in;
    Pts shown;
  } CASES[] = {{{{-0.2, 0.4}, {0, 0.3}, {0.3, 0.45}}, {{-20, 40}, {0, 30}, {30, 45}}},
               {{{-20, 40}, {0, 30}}, {{-20, 40}, {0, 30}}}};
  for (const auto& c : CASES) {
    open(CURVE_FLC, c.in);
    const Pts shown = points();
    ASSERT_EQ(shown.size(), c.shown.size());
    for (size_t i = 0; i < shown.size(); ++i) {
      EXPECT_NEAR(shown[i].x, c.shown[i].x, 1e-12);
      EXPECT_NEAR(shown[i].y, c.shown[i].y, 1e-12);
    }
    CsDtCrv out;
    get_curve_from_dlg(*dlg, out);
    EXPECT_EQ(out.kind(), CURVE_FLC);
    for (int i = 0; i < out.points().count; ++i) {
      EXPECT_NEAR(out.points().data[i].x, c.shown[i].x / 100, 1e-12);
      EXPECT_NEAR(out.points().data[i].y, c.shown[i].y / 100, 1e-12);
    }
  }
  open(CURVE_FLC, {{0.001, 0.002}});
  true_strain_mode = 1;
  *static_cast<CePoint2d*>(canvas().points.head()->data) = {0.1, 0.2};
  CsDtCrv out;
  get_curve_from_dlg(*dlg, out);
  EXPECT_DOUBLE_EQ(out.points().data[0].x, std::exp(0.1) - 1);
  EXPECT_DOUBLE_EQ(out.points().data[0].y, std::exp(0.2) - 1);
}

// The clipboard: a backup keeps its kind, restores only into its kind,
// asks before it replaces two points or more, and a shown stored curve is
// drawn behind the edited one and counts in the fit.
TEST_F(Editor, ClipboardBackupRestoreAndShownCurve) {
  open(CURVE_TIME, {{0, 0}, {10, 100}});
  CgCrvLib& lib = *dlg->clipboard;
  EXPECT_FALSE(active(lib, "ID_BTN_RESTORE"));
  press(lib, "ID_BTN_BACKUP");
  char t[64];
  lib.get_cell_text(0, 1, t);
  EXPECT_STREQ(t, "TIME");
  EXPECT_EQ(clip_curve_count(), 1);

  open(CURVE_TEMPERATURE, {{0, 20}});
  CgCrvLib& lib2 = *dlg->clipboard;
  EXPECT_EQ(lib2.get_current_row(), 0) << "the row selected last time";
  press(lib2, "ID_BTN_RESTORE");
  EXPECT_EQ(g_boxes.back(), "No matching curve.");
  EXPECT_EQ(points().size(), 1u);
  press(lib2, "ID_BTN_BACKUP");

  open(CURVE_TIME, {{0, 0}, {1, 1}, {2, 2}});
  CgCrvLib& lib3 = *dlg->clipboard;
  lib3.set_current_row(0);
  g_answer = MB_CANCEL;
  press(lib3, "ID_BTN_RESTORE");
  EXPECT_EQ(g_boxes.back(), "The current curve data will be lost. Continue ?");
  EXPECT_EQ(points().size(), 3u);
  g_answer = MB_OK;
  press(lib3, "ID_BTN_RESTORE");
  EXPECT_EQ(points().size(), 2u);
  expect_table_is_canvas();
  EXPECT_FALSE(active(*dlg, "ID_UNDO"));

  // Shown behind a small curve: the fit takes in the stored one, and its
  // dark yellow line is on the canvas.
  open(CURVE_TIME, {{0, 50}, {5, 60}});
  CgCrvLib& lib4 = *dlg->clipboard;
  lib4.set_current_row(0);
  auto* check = W(lib4.cell_widget(0, 3));
  SETUPWNDSVC.set_widget_value(check, 1);
  check->do_callback();
  EXPECT_EQ(clip_shown(0), 1);
  press("ID_FIT");
  EXPECT_GE(canvas().view.xmax, 10);
  EXPECT_GE(canvas().view.ymax, 100);
  canvas().view.cursor_visible = 0;
  capture();
  const CurveViewState& v = canvas().view;
  EXPECT_GT(count_pixels(dark_yellow, v.left + 2, v.top + 2, v.right - 2, v.bottom - 2), 50);
  EXPECT_GT(count_pixels(blue, v.left + 2, v.top + 2, v.right - 2, v.bottom - 2), 3);

  // Deleting the last of the rows selects the new last row.
  lib4.set_current_row(1);
  press(lib4, "ID_BTN_DELETE");
  EXPECT_EQ(clip_curve_count(), 1);
  EXPECT_EQ(lib4.get_current_row(), 0);
  press(lib4, "ID_BTN_CLEAR");
  EXPECT_EQ(clip_curve_count(), 0);
  EXPECT_FALSE(active(lib4, "ID_BTN_DELETE"));
}

// The operation page: scale with a negative factor, its refusals, and the
// strain switch of forming-limit curves.
TEST_F(Editor, OperationPage) {
  open(CURVE_GENERAL, {{1, 1}, {2, 3}});
  CgCrvOpr& op = *dlg->operation;
  auto* choice = dynamic_cast<Fl_Choice*>(W(ctrl(op, "ID_CHOICE1")));
  ASSERT_EQ(choice->size() - 1, 4);
  choice->value(1);
  choice->do_callback();
  type(op, "ID_INP_FUNC_SCALE_X", "-2");
  type(op, "ID_INP_FUNC_SCALE_Y", "3");
  press(op, "ID_BTN_FUNC_APP2");
  EXPECT_EQ(points()[1].x, 4);
  EXPECT_EQ(points()[1].y, 9);
  EXPECT_EQ(text(op, "ID_INP_FUNC_SCALE_X"), "2");
  expect_table_is_canvas();
  type(op, "ID_INP_FUNC_SCALE_X", "0");
  press(op, "ID_BTN_FUNC_APP2");
  EXPECT_EQ(g_boxes.back(), "Zero scale is not allowed.");

  open(CURVE_GENERAL, {{1, 1}});
  choice = dynamic_cast<Fl_Choice*>(W(ctrl(*dlg->operation, "ID_CHOICE1")));
  choice->value(1);
  choice->do_callback();
  press(*dlg->operation, "ID_BTN_FUNC_APP2");
  EXPECT_EQ(g_boxes.back(), "Too small value of data.");

  // Time curves: no exchange, negation of y only; FLC: translate and scale.
  open(CURVE_TIME, {{1, 1}, {2, 3}});
  choice = dynamic_cast<Fl_Choice*>(W(ctrl(*dlg->operation, "ID_CHOICE1")));
  EXPECT_EQ(choice->size() - 1, 3);
  open(CURVE_FLC, {{0.1, 0.1}, {0.2, 0.3}});
  CgCrvOpr& flc = *dlg->operation;
  choice = dynamic_cast<Fl_Choice*>(W(ctrl(flc, "ID_CHOICE1")));
  EXPECT_EQ(choice->size() - 1, 2);
  EXPECT_TRUE(W(ctrl(flc, "ID_GRP_STRAIN_TYPE"))->visible());
  EXPECT_DOUBLE_EQ(points()[0].x, 10);
  W(ctrl(flc, "ID_RADIO_TRUE_STRAIN"))->do_callback();
  EXPECT_EQ(true_strain_mode, 1);
  EXPECT_NEAR(points()[0].x, std::log(1.1), 1e-15);
  EXPECT_NEAR(points()[0].x, 0.0953102, 1e-7);
  expect_table_is_canvas();
  type(flc, "ID_INP_FUNC_TRANS_X", "2");
  type(flc, "ID_INP_FUNC_TRANS_Y", "0");
  press(flc, "ID_BTN_FUNC_APP1");
  EXPECT_EQ(g_boxes.back(), "Curve data exceeds the boundary.");
  W(ctrl(flc, "ID_RADIO_ENGINEERING"))->do_callback();
  EXPECT_EQ(true_strain_mode, 0);
  EXPECT_NEAR(points()[0].x, 10, 1e-12);

  // A minor strain of -100 % has no true strain: refused, nothing changed.
  open(CURVE_FLC, {{-120, 40}, {0, 30}});
  W(ctrl(*dlg->operation, "ID_RADIO_TRUE_STRAIN"))->do_callback();
  EXPECT_EQ(g_boxes.back(), "Curve data exceeds the boundary.");
  EXPECT_EQ(true_strain_mode, 0);
  EXPECT_EQ(points()[0].x, -120);
  EXPECT_EQ(SETUPWNDSVC.widget_value(ctrl(*dlg->operation, "ID_RADIO_ENGINEERING")), 1);
}

// The formula page: point counts of the sampled functions, the refusal of
// a logarithm-like start at 0, and Keeler's curve in both strain modes.
TEST_F(Editor, FormulaPage) {
  const struct {
    int entry;
    size_t points;
    double last_x;
  } CASES[] = {{0, 11, 1}, {3, 63, 6.283185307179586}, {6, 20, 10}};
  for (const auto& c : CASES) {
    open(CURVE_GENERAL, {{0, 0}, {1, 1}});
    CgCrvDef& f = *dlg->formula;
    auto* choice = dynamic_cast<Fl_Choice*>(W(ctrl(f, "ID_CHOICE1")));
    choice->value(c.entry);
    choice->do_callback();
    press(f, "ID_BTN_APPLY");
    ASSERT_EQ(points().size(), c.points) << c.entry;
    // The end is read back from its "%g" text.
    EXPECT_NEAR(points().back().x, c.last_x, 5e-6);
    expect_table_is_canvas();
  }
  CgCrvDef& f = *dlg->formula;
  auto* choice = dynamic_cast<Fl_Choice*>(W(ctrl(f, "ID_CHOICE1")));
  choice->value(5);
  choice->do_callback();
  press(f, "ID_BTN_APPLY");
  EXPECT_EQ(g_boxes.back(), "Invalid parameters.");
  EXPECT_EQ(W(ctrl(f, "ID_BOX_START"))->color(), 88u);

  open(CURVE_FLC, {{0.1, 0.3}});
  set_crv_dlg_keeler(*dlg, 0, 0);
  EXPECT_EQ(dlg->formula->block[FORMULA_KEELER][0], 0.21);
  EXPECT_EQ(dlg->formula->block[FORMULA_KEELER][1], 0.75);
  update_wnd_controls(*dlg->formula);
  press(*dlg->formula, "ID_BTN_KEELERAPPLY");
  const Pts pts = points();
  ASSERT_EQ(pts.size(), 31u);
  const double fld0 = keeler_fld0(0.21, 0.75);
  EXPECT_NEAR(fld0, 33.90039309704989, 1e-12);
  EXPECT_NEAR(pts[15].x, 0, 1e-4);
  EXPECT_NEAR(pts[15].y, fld0, 1e-9);
  EXPECT_NEAR(canvas().view.flc_reference.y, fld0, 1e-12);

  // In true-strain mode the generated curve is converted, and FLD0 is held
  // as a true strain like the curve it marks.
  open(CURVE_FLC, {{0.1, 0.3}});
  W(ctrl(*dlg->operation, "ID_RADIO_TRUE_STRAIN"))->do_callback();
  press(*dlg->formula, "ID_BTN_KEELERAPPLY");
  const Pts t = points();
  ASSERT_EQ(t.size(), 31u);
  EXPECT_NEAR(t[15].y, std::log(fld0 / 100 + 1), 1e-9);
  EXPECT_NEAR(canvas().view.flc_reference.y, std::log(fld0 / 100 + 1), 1e-9);
  expect_table_is_canvas();
}

// Sampling and parameter corrections, read back from the refreshed inputs.
TEST_F(Editor, FormulaSamplingAndCorrections) {
  const struct {
    int kind;
    int entry;
    const char *interval, *start, *end;
    const char* input;
    const char* typed;
    size_t points;
    const char* interval_after;
    const char* input_after;
  } CASES[] = {
      {CURVE_GENERAL, 0, "1", "0", "1", "ID_INP_A", "1", 2, "1", "1"},
      {CURVE_GENERAL, 0, "0.0001", "0", "1", "ID_INP_A", "1", 1001, "0.001", "1"},
      {CURVE_SSC, 0, "0.02", "0", "1", "ID_INP_POW_N", "-0.3", 51, "0.02", "0.3"},
      {CURVE_SSC, 0, "0.02", "0", "1", "ID_INP_POW_N", "0", 51, "0.02", "0.01"},
      {CURVE_SSC, 3, "0.02", "0", "1", "ID_INP_VOC_R8", "-5", 51, "0.02", "5"},
      {CURVE_FLC, 0, "2", "0", "30", "ID_INP_N", "0.21", 16, "2", "0.21"},
      {CURVE_FLC, 0, "2", "-30", "0", "ID_INP_N", "0.21", 16, "2", "0.21"},
      {CURVE_FLC, 0, "2", "-29", "30", "ID_INP_N", "0.21", 30, "2", "0.21"},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(std::string(c.input) + " " + c.typed + " " + c.interval + " " + c.start);
    open(c.kind, {});
    CgCrvDef& f = *dlg->formula;
    auto* choice = dynamic_cast<Fl_Choice*>(W(ctrl(f, "ID_CHOICE1")));
    choice->value(c.entry);
    choice->do_callback();
    type(f, "ID_INP_CRT_INTERVAL", c.interval);
    type(f, "ID_INP_CRT_XSTART", c.start);
    type(f, "ID_INP_CRT_XEND", c.end);
    type(f, c.input, c.typed);
    f.apply_formula();
    EXPECT_EQ(points().size(), c.points);
    EXPECT_EQ(text(f, "ID_INP_CRT_INTERVAL"), c.interval_after);
    EXPECT_EQ(text(f, c.input), c.input_after);
  }
  EXPECT_TRUE(g_boxes.empty());
  open(CURVE_TIME, {});
  type(*dlg->formula, "ID_INP_CRT_XSTART", "-1");
  dlg->formula->apply_formula();
  EXPECT_EQ(g_boxes.back(), "Invalid parameters.");
  EXPECT_TRUE(points().empty());
}

// Import through the file chooser: too many points are refused with the
// message and an empty curve; a good file replaces the curve and the table.
TEST_F(Editor, ImportThroughTheChooser) {
  struct QuestionsGuard {
    ~QuestionsGuard() { reset_question_service(); }
  } guard;
  QUESTIONSVC.choose_file_dialog = choose_path;
  open(CURVE_GENERAL, {{0, 0}, {1, 1}});
  std::string many;
  for (int k = 0; k < 1501; ++k) many += std::to_string(k) + " 1\n";
  g_chosen = kvtest::work_dir() + "/many.csv";
  kvtest::write_file(g_chosen, many);
  press("ID_IMPORT");
  EXPECT_EQ(g_boxes.back(), "Too many points.");
  EXPECT_TRUE(points().empty());
  g_chosen = kvtest::work_dir() + "/good.cur";
  kvtest::write_file(g_chosen, "    1\n    2 'Unnamed' 'GENERAL_CURVE'\n 0.0 1.0\n 2.0 3.0\n");
  press("ID_IMPORT");
  ASSERT_EQ(points().size(), 2u);
  expect_table_is_canvas();
  g_chosen = kvtest::work_dir() + "/out";
  press("ID_EXPORT");
  EXPECT_STREQ(dlg->export_path.c_str(), (g_chosen + ".cur").c_str());
  EXPECT_EQ(kvtest::read_file(g_chosen + ".cur"),
            "    1\n    2 'Unnamed' 'GENERAL_CURVE'\n   0.00000E+00   1.00000E+00\n   2.00000E+00   3.00000E+00\n");
  // A failed export is reported.
  g_chosen = kvtest::work_dir() + "/no/such/folder/out.csv";
  press("ID_EXPORT");
  EXPECT_EQ(g_boxes.back(), "The curve could not be written to " + g_chosen + ".");
}

TEST(CurveEditorText, TrimNumberZeros) {
  const struct {
    const char* in;
    const char* out;
  } CASES[] = {{"1.500000", "1.5"}, {"2.000", "2.0"}, {"10.000", "10.0"}, {"100", "100"}, {"0.0", "0.0"}};
  for (const auto& c : CASES) {
    char t[32];
    std::strcpy(t, c.in);
    trim_number_zeros(t);
    EXPECT_STREQ(t, c.out);
  }
}

namespace {

Fl_Widget* find_labelled(Fl_Group* g, const char* label) {
  for (int i = 0; i < g->children(); ++i) {
    Fl_Widget* c = g->child(i);
    if (c->label() && std::strcmp(c->label(), label) == 0 && dynamic_cast<Fl_Button*>(c)) return c;
    if (Fl_Group* sub = c->as_group())
      if (Fl_Widget* w = find_labelled(sub, label)) return w;
  }
  return nullptr;
}

// Presses the button labelled `label` of the shown window `title`.
void press_when_shown(const char* title, const char* label) {
  kvtest::when([title] { return kvtest::shown_window(title) != nullptr; },
               [title, label] {
                 Fl_Widget* b = find_labelled(kvtest::shown_window(title), label);
                 ASSERT_NE(b, nullptr) << label;
                 b->do_callback();
               });
}

}  // namespace

// The plain entry other parts of the program use: OK writes at most the
// maximum back (forming limits as the fractions they came in as), Cancel
// answers -1 and leaves the points alone.
TEST(CurveEditorEntry, OkWritesBackAndCancelKeepsThePoints) {
  static std::vector<int> said;
  said.clear();
  MSGSVC.print_msg = [](int number, const char*) { said.push_back(number); };
  double xy[3][2] = {{-0.2, 0.4}, {0, 0.3}, {0.3, 0.45}};
  press_when_shown("Load Curve/FLC", "OK");
  EXPECT_EQ(edit_points_with_curve_editor(xy, 3, 2, CURVE_FLC), 2);
  EXPECT_EQ(said, std::vector<int>{100449}) << "the points beyond the maximum are not dropped silently";
  reset_message_service();
  EXPECT_NEAR(xy[0][0], -0.2, 1e-15);
  EXPECT_NEAR(xy[1][1], 0.3, 1e-15);
  EXPECT_EQ(xy[2][1], 0.45) << "beyond the maximum nothing is written";

  double t[2][2] = {{0, 1}, {2, 3}};
  press_when_shown("Load Curve/Time", "Cancel");
  EXPECT_EQ(edit_points_with_curve_editor(t, 2, 2, CURVE_TIME), -1);
  EXPECT_EQ(t[1][0], 2);
  EXPECT_EQ(kvtest::shown_window("Load Curve/Time"), nullptr) << "the window is gone";
}

// A material's forming-limit field without a curve: the real editor opens
// on an empty FLC curve, Keeler's curve is generated on its Formula page,
// and OK stores it as a new curve of 31 points in engineering fractions.
TEST(CurveEditorEntry, MaterialFieldGetsAKeelerCurve) {
  CURVEEDITDRIVER = nullptr;
  int number = 0;
  kvtest::script({{[] { return kvtest::shown_window("Load Curve/FLC") != nullptr; },
                   [] {
                     Fl_Window* w = kvtest::shown_window("Load Curve/FLC");
                     // The Apply beside the thickness of Keeler's group.
                     Fl_Widget* apply = nullptr;
                     std::vector<Fl_Group*> todo{w};
                     while (!todo.empty() && !apply) {
                       Fl_Group* g = todo.back();
                       todo.pop_back();
                       bool keeler = false;
                       for (int i = 0; i < g->children(); ++i)
                         keeler |= g->child(i)->label() && std::strcmp(g->child(i)->label(), "t (mm)") == 0;
                       for (int i = 0; i < g->children(); ++i) {
                         Fl_Widget* c = g->child(i);
                         if (keeler && c->label() && std::strcmp(c->label(), "Apply") == 0) apply = c;
                         if (Fl_Group* sub = c->as_group()) todo.push_back(sub);
                       }
                     }
                     ASSERT_NE(apply, nullptr);
                     apply->do_callback();
                   }},
                  [] { find_labelled(kvtest::shown_window("Load Curve/FLC"), "OK")->do_callback(); }});
  edit_material_curve(number, 1);
  ASSERT_GT(number, 0);
  const int p = find_load_curve(number);
  ASSERT_GT(p, 0);
  EXPECT_EQ(LCURVES.npt[p], 31);
  EXPECT_NEAR(LCURVES.xy[p][0][0], -0.30, 1e-6);
  EXPECT_NEAR(LCURVES.xy[p][15][1], keeler_fld0(0.21, 0.75) / 100, 1e-6);
}

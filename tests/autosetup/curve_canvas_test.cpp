// The curve canvas driven by pointer events (point edits and their undo)
// and its view: the tick-step rule, fit, zoom and the read-out texts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "autosetup/curves/curve_canvas.h"
#include "autosetup/curves/curve_data.h"
#include "base/setup_windows.h"

namespace {

// Records the command messages the canvas sends to its dialog.
struct Recorder : public CgWnd {
  std::vector<std::pair<std::string, std::int64_t>> got;
  const CgMsgMap* get_message_map() const override { return &map; }
  static std::int64_t on_any(CgWnd& w, std::int64_t a, const char* id) {
    static_cast<Recorder&>(w).got.emplace_back(id, a);
    return 0;
  }
  static std::int64_t update(CgWnd& w, std::int64_t a) { return on_any(w, a, "IDC_INPUT_UPDATE_"); }
  static std::int64_t undo(CgWnd& w, std::int64_t a) { return on_any(w, a, "IDC_UNDO_OPER_"); }
  static std::int64_t state(CgWnd& w, std::int64_t a) { return on_any(w, a, "IDC_UPDATE_STATE_"); }
  static const CgMsgMapEntry entries[];
  static const CgMsgMap map;
};
const CgMsgMapEntry Recorder::entries[] = {cg_on_cmd("IDC_INPUT_UPDATE_", Recorder::update),
                                           cg_on_cmd("IDC_UNDO_OPER_", Recorder::undo),
                                           cg_on_cmd("IDC_UPDATE_STATE_", Recorder::state), cg_end()};
const CgMsgMap Recorder::map{&CgWnd::message_map, Recorder::entries};

using Pts = std::vector<CePoint2d>;

// A 500 x 400 canvas showing [0, 10] x [0, 10]: data (x, y) lies at pixel
// (50 + 40 x, 350 - 30 y).
struct Canvas {
  Recorder dialog;
  CgCrvDrw c{&dialog};
  Canvas(const Pts& pts, int kind) {
    c.view.w = 500;
    c.view.h = 400;
    compute_plot_rect(c.view);
    c.view.xmax = c.view.ymax = 10;
    c.view.kind = kind;
    for (const CePoint2d& p : pts) c.points.add_tail(new CePoint2d(p));
  }
  static int px(double x) { return int(50 + 40 * x); }
  static int py(double y) { return int(350 - 30 * y); }
  void send(int type, double x, double y, int button = 0, int buttons = 0) {
    CurveEvent e;
    e.type = type;
    e.px = px(x);
    e.py = py(y);
    e.button = button;
    e.buttons = buttons;
    handle_curve_view(c, e);
  }
  void click(int mode, double x, double y) {
    c.view.mode = mode;
    send(CV_MOVE, x, y);
    send(CV_PUSH, x, y, 1, 1);
    send(CV_RELEASE, x, y, 1, 0);
  }
  void drag(int mode, double x0, double y0, double x1, double y1) {
    c.view.mode = mode;
    send(CV_MOVE, x0, y0);
    send(CV_PUSH, x0, y0, 1, 1);
    send(CV_DRAG, x1, y1, 0, 1);
    send(CV_RELEASE, x1, y1, 1, 0);
  }
  Pts list() const {
    Pts out;
    for (CePtrNode* n = c.points.head(); n; n = n->next) out.push_back(*static_cast<CePoint2d*>(n->data));
    return out;
  }
};

std::string show(const Pts& pts) {
  std::string s;
  char buf[64];
  for (const CePoint2d& p : pts) {
    std::snprintf(buf, sizeof buf, "(%g,%g)", p.x, p.y);
    s += buf;
  }
  return s;
}

bool ordered(const Pts& pts) {
  for (size_t i = 1; i < pts.size(); ++i)
    if (pts[i].x < pts[i - 1].x) return false;
  return true;
}

}  // namespace

// Add, insert, move and a window delete on an ordered (time) curve, each
// pushing its undo steps; as many undos give the original list back.
TEST(CurveCanvas, EditsThenAsManyUndosGiveTheOriginalList) {
  const Pts original = {{1, 1}, {3, 2}, {5, 3}, {7, 4}};
  Canvas k(original, CURVE_TIME);
  struct Step {
    const char* what;
    int mode;
    double x0, y0, x1, y1;  // click at (x0, y0), or drag to (x1, y1)
    bool is_drag;
    const char* list_after;
    int undo_steps;
    std::int64_t update_arg;
  };
  const Step steps[] = {
      {"add after the last point", EDIT_ADD, 9, 5, 0, 0, false, "(1,1)(3,2)(5,3)(7,4)(9,5)", 1, 0},
      {"insert between 3 and 5", EDIT_INSERT, 4, 2.5, 0, 0, false, "(1,1)(3,2)(4,2.5)(5,3)(7,4)(9,5)", 2, 2},
      {"move 5 to 6", EDIT_MOVE, 5, 3, 6, 2, true, "(1,1)(3,2)(4,2.5)(6,2)(7,4)(9,5)", 3, 3},
      {"move 6 past its neighbour 7", EDIT_MOVE, 6, 2, 8.5, 2, true, "(1,1)(3,2)(4,2.5)(7,2)(7,4)(9,5)", 4, 3},
      {"window delete of the first two", EDIT_DELETE, 0.5, 0.5, 3.5, 2.25, true, "(4,2.5)(7,2)(7,4)(9,5)", 6, -1},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    k.dialog.got.clear();
    if (s.is_drag)
      k.drag(s.mode, s.x0, s.y0, s.x1, s.y1);
    else
      k.click(s.mode, s.x0, s.y0);
    EXPECT_EQ(show(k.list()), s.list_after);
    EXPECT_TRUE(ordered(k.list()));
    EXPECT_EQ(k.c.undo.count(), s.undo_steps);
    ASSERT_FALSE(k.dialog.got.empty());
    EXPECT_EQ(k.dialog.got.back(), std::make_pair(std::string("IDC_INPUT_UPDATE_"), s.update_arg));
  }
  k.dialog.got.clear();
  for (int i = 0; i < 6; ++i) undo_curve_edit(k.c);
  EXPECT_EQ(show(k.list()), show(original));
  EXPECT_EQ(k.c.undo.count(), 0);
  EXPECT_EQ(k.dialog.got.size(), 6u);
  undo_curve_edit(k.c);  // nothing left to undo
  EXPECT_EQ(show(k.list()), show(original));
}

// Clicks that must not add a point, and those that must.
TEST(CurveCanvas, AddKeepsOrderedCurvesOrderedAndNeverMakesTheFirstPoint) {
  struct Case {
    const char* what;
    Pts start;
    int kind;
    double x, y;
    size_t count_after;
  } cases[] = {
      {"empty curve", {}, CURVE_GENERAL, 3, 3, 0},
      {"general curve, left of the last point", {{5, 5}}, CURVE_GENERAL, 1, 1, 2},
      {"time curve, left of the last point", {{5, 5}}, CURVE_TIME, 1, 1, 1},
      {"FLC, left of the last point", {{5, 5}}, CURVE_FLC, 4.75, 1, 1},
      {"temperature curve, at the last x", {{5, 5}}, CURVE_TEMPERATURE, 5, 1, 2},
      {"SSC above 0", {{1, 1}}, CURVE_SSC, 5, 2, 2},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.what);
    Canvas k(t.start, t.kind);
    k.click(EDIT_ADD, t.x, t.y);
    EXPECT_EQ(k.list().size(), t.count_after);
    EXPECT_EQ(size_t(k.c.undo.count()), t.count_after - t.start.size());
  }
}

TEST(CurveCanvas, MouseEditsStopAboveSixteenHundredPointsWithAMessage) {
  static std::vector<std::string> boxes;
  boxes.clear();
  SETUPWNDSVC.message_box = [](const char* text) { boxes.push_back(text); };
  Pts pts;
  for (int i = 0; i < 1600; ++i) pts.push_back({i * 0.001, 1});
  Canvas k(pts, CURVE_GENERAL);
  k.click(EDIT_ADD, 5, 5);
  EXPECT_EQ(k.c.points.count(), 1601);
  EXPECT_TRUE(boxes.empty());
  k.click(EDIT_ADD, 6, 6);
  k.click(EDIT_INSERT, 0.5, 1);
  EXPECT_EQ(k.c.points.count(), 1601);
  EXPECT_EQ(k.c.undo.count(), 1);
  EXPECT_EQ(boxes, (std::vector<std::string>{"Too many points.", "Too many points."}));
  reset_setup_window_service();
}

TEST(CurveCanvas, InsertFindsItsSegmentByKind) {
  {
    Canvas k({{2, 2}, {4, 4}}, CURVE_GENERAL);
    k.click(EDIT_INSERT, 1, 1);  // left of the first point: no segment
    EXPECT_EQ(show(k.list()), "(2,2)(4,4)");
  }
  {
    // An ordered curve inserts at index 0; the drag holds x at or left of
    // the first point.
    Canvas k({{2, 2}, {4, 4}}, CURVE_TIME);
    k.drag(EDIT_INSERT, 1, 1, 3, 1);
    EXPECT_EQ(show(k.list()), "(2,1)(2,2)(4,4)");
    EXPECT_EQ(k.dialog.got.back().second, 0);
  }
  {
    // Two points sharing one x: only that x finds their segment.
    Canvas k({{2, 0}, {2, 5}, {6, 5}}, CURVE_GENERAL);
    CePoint2d a, b;
    int index = -1;
    EXPECT_TRUE(find_insert_segment(k.c, {2, 2}, a, b, index));
    EXPECT_EQ(index, 1);
    EXPECT_TRUE(find_insert_segment(k.c, {2.5, 2}, a, b, index));
    EXPECT_EQ(index, 2);
  }
  EXPECT_DOUBLE_EQ(point_segment_dist2({0, 1}, {-1, 0}, {1, 0}), 1);
  EXPECT_DOUBLE_EQ(point_segment_dist2({3, 4}, {-1, 0}, {0, 0}), 25);
}

TEST(CurveCanvas, MoveIsFreeOnAGeneralCurveAndAMiddleClickCancelsTheMode) {
  Canvas k({{1, 1}, {3, 3}, {5, 1}}, CURVE_GENERAL);
  k.drag(EDIT_MOVE, 3, 3, 8, 2);
  EXPECT_EQ(show(k.list()), "(1,1)(8,2)(5,1)");
  undo_curve_edit(k.c);
  EXPECT_EQ(show(k.list()), "(1,1)(3,3)(5,1)");
  k.dialog.got.clear();
  k.c.view.mode = EDIT_MOVE;
  k.send(CV_PUSH, 4, 4, 2, 2);
  k.send(CV_RELEASE, 4, 4, 2, 0);
  EXPECT_EQ(k.c.view.mode, EDIT_NONE);
  EXPECT_EQ(k.dialog.got, (std::vector<std::pair<std::string, std::int64_t>>{{"IDC_UPDATE_STATE_", -1}}));
}

TEST(CurveCanvas, UndoStepsThatNoLongerFitAreDropped) {
  Canvas k({{1, 1}, {2, 2}}, CURVE_GENERAL);
  CePoint2d p{9, 9};
  push_curve_undo(k.c, 2, &p, 5);
  push_curve_undo(k.c, 1, &p, 7);
  push_curve_undo(k.c, -1, &p, 0);  // ignored
  EXPECT_EQ(k.c.undo.count(), 2);
  undo_curve_edit(k.c);
  undo_curve_edit(k.c);
  EXPECT_EQ(show(k.list()), "(1,1)(2,2)");
  push_curve_undo(k.c, 3, &p, 10);  // a delete past the end appends
  undo_curve_edit(k.c);
  EXPECT_EQ(show(k.list()), "(1,1)(2,2)(9,9)");
}

TEST(CurveCanvas, PointerOnTheRightEdgeAndReadOuts) {
  Canvas k({{1, 1}}, CURVE_GENERAL);
  CurveEvent e;
  e.type = CV_MOVE;
  e.px = k.c.view.right;
  e.py = 200;
  handle_curve_view(k.c, e);
  EXPECT_EQ(k.c.view.pointer_pixel.x, k.c.view.right + 1);
  char text[64];
  format_point_readout(2, {1e-13, 3.5}, text, sizeof text);
  EXPECT_STREQ(text, "No.2 (0.0, 3.5)");
  format_point_readout(1, {150000.5, 2}, text, sizeof text);
  EXPECT_STREQ(text, "No.1 (1.5e+5, 2)");
  format_point_readout(3, {-2.5e-12, 0}, text, sizeof text);
  EXPECT_STREQ(text, "No.3 (-2.5e-12, 0.0)");
}

// The tick-step rule as one table (origin, label interval, step).
TEST(CurveView, ChooseAxisStep) {
  struct Case {
    double min, max;
    bool ok;
    double origin;
    int n;
    double step;
  } cases[] = {
      {0, 1, true, 0, 10, 0.02},
      {0, 2.5, true, 0, 8, 0.05},
      {-3.7, 12, true, -10, 8, 0.5},
      {0, 1e10, true, 0, 10, 5e8},
      {0, 25000, true, 0, 10, 500},
      {0, 50000, true, 0, 8, 1000},
      {0, 250000, true, 0, 8, 5000},
      {0, 2500, true, 0, 8, 50},
      {0, 100, true, 0, 10, 2},
      {0, 45, true, 0, 10, 1},
      {0, 6, true, 0, 10, 0.2},
      {0, 0.02, true, 0, 8, 0.0005},
      {0, 2e-9, true, 0, 10, 1e-10},
      {123, 150, true, 120, 8, 0.5},
      {0, 1.5e10, false, 0, 10, 0},
      {0, 5e-13, false, 0, 10, 0},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(testing::Message() << t.min << " .. " << t.max);
    double origin = 0, step = 0;
    int n = 0;
    EXPECT_EQ(choose_axis_step(t.min, t.max, origin, n, step), t.ok);
    EXPECT_EQ(n, t.n);
    if (!t.ok) continue;
    EXPECT_DOUBLE_EQ(origin, t.origin);
    EXPECT_NEAR(step, t.step, t.step * 1e-12);
  }
}

TEST(CurveView, FitGivesWholeTicks) {
  struct Case {
    const char* what;
    Pts pts;
    int kind;
    double xmin, xmax, ymin, ymax, xstep, ystep;
  } cases[] = {
      {"(0, 0) to (10, 100)", {{0, 0}, {5, 40}, {10, 100}}, CURVE_GENERAL, 0, 10, 0, 100, 0.2, 2},
      {"single point (3, 4)", {{3, 4}}, CURVE_GENERAL, 0, 6, 0, 8, 0.2, 0.2},
      {"single point (0, 0)", {{0, 0}}, CURVE_GENERAL, -0.5, 0.5, -0.5, 0.5, 0.02, 0.02},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.what);
    Canvas k(t.pts, t.kind);
    fit_view_to_points(k.c.view, k.c.points);
    const CurveViewState& v = k.c.view;
    EXPECT_NEAR(v.xmin, t.xmin, 1e-9);
    EXPECT_NEAR(v.xmax, t.xmax, 1e-9);
    EXPECT_NEAR(v.ymin, t.ymin, 1e-9);
    EXPECT_NEAR(v.ymax, t.ymax, 1e-9);
    EXPECT_NEAR(v.xstep, t.xstep, 1e-12);
    EXPECT_NEAR(v.ystep, t.ystep, 1e-12);
    EXPECT_EQ(v.xref_step, v.xstep);
  }
  Canvas flc({{-20, 40}, {0, 30}, {30, 45}}, CURVE_FLC);
  fit_view_to_points(flc.c.view, flc.c.points);
  EXPECT_NEAR(flc.c.view.xmin, -flc.c.view.xmax, 1e-9);
  EXPECT_GE(flc.c.view.xmax, 30);
  EXPECT_LE(flc.c.view.ymin, 0);
}

TEST(CurveView, ZoomLimits) {
  Canvas k({}, CURVE_GENERAL);
  CurveViewState& v = k.c.view;
  v.xmax = v.ymax = 1;
  v.press_data = {0.2, 0.2};
  v.pointer_data = {0.2 + 1e-13, 0.5};
  zoom_view_to_rect(v);
  EXPECT_EQ(v.xmax, 1);
  v.pointer_data = {0.2 + 2e-6, 0.2 + 2e-6};  // step would be below 1e-6
  zoom_view_to_rect(v);
  EXPECT_EQ(v.xmax, 1);
  v.pointer_data = {0.6, 0.4};
  zoom_view_to_rect(v);
  EXPECT_DOUBLE_EQ(v.xmin, 0.2);
  EXPECT_DOUBLE_EQ(v.xmax, 0.6);
  EXPECT_DOUBLE_EQ(v.ymax, 0.6);
  EXPECT_DOUBLE_EQ(v.xref_step, 0.01);

  // Wheel zoom-in stops before the step falls below 1/25 of the reference
  // step; zoom-out stops at 100 times.
  for (int i = 0; i < 200; ++i) zoom_view_by_wheel(v, -1);
  EXPECT_GT(v.xstep * 26, v.xref_step);
  EXPECT_GT(v.xmax - v.xmin, 0);
  double width = v.xmax - v.xmin;
  zoom_view_by_wheel(v, -1);
  EXPECT_EQ(v.xmax - v.xmin, width);
  for (int i = 0; i < 2000; ++i) zoom_view_by_wheel(v, 1);
  EXPECT_LE(v.xstep, v.xref_step * 101);
  EXPECT_GT(v.xstep, v.xref_step * 10);
}

TEST(CurveView, StrainSwitchRescalesWithoutRefit) {
  CurveViewState v;
  v.kind = CURVE_FLC;
  true_strain_mode = 0;
  reset_view_for_kind(v, CURVE_FLC);
  EXPECT_EQ(v.xmin, -50);
  EXPECT_EQ(v.ymax, 100);
  EXPECT_EQ(v.xstep, 2);
  true_strain_mode = 1;
  rescale_view_for_strain(v);
  EXPECT_DOUBLE_EQ(v.xmin, -0.5);
  EXPECT_DOUBLE_EQ(v.ymax, 1);
  EXPECT_DOUBLE_EQ(v.xstep, 0.02);
  true_strain_mode = 0;
  rescale_view_for_strain(v);
  EXPECT_DOUBLE_EQ(v.xmin, -50);
}

TEST(CurveView, AxisLabelsAndBorderPoints) {
  char text[32];
  const std::pair<double, const char*> labels[] = {
      {1e5, "1e+5"}, {2.5e-12, "0.0"}, {2.5e-8, "2.5e-8"}, {0.35, "0.35"}, {-1234567, "-1.2346e+6"}};
  for (const auto& [value, want] : labels) {
    format_axis_label(value, text, sizeof text);
    EXPECT_STREQ(text, want);
  }
  CurveViewState v;
  EXPECT_TRUE(point_shown_in_view(v, {1, 0.5}));
  EXPECT_TRUE(point_shown_in_view(v, {0.5, 0.5}));
  EXPECT_FALSE(point_shown_in_view(v, {1.01, 0.5}));
  EXPECT_TRUE(point_on_view_border(v, {0, 0}));
}

namespace {

// A painter that keeps the texts drawn and counts the lines per colour.
struct Recording {
  int color = 0;
  std::vector<std::string> texts;
  int lines[6] = {};
  static Recording& of(void* c) { return *static_cast<Recording*>(c); }
  CurvePainter painter() {
    return {this,
            [](void* c, int col) { of(c).color = col; },
            [](void*, int) {},
            [](void* c, int, int, int, int) { ++of(c).lines[of(c).color]; },
            [](void*) {},
            [](void*, int, int) {},
            [](void*) {},
            [](void*, int, int, int, int) {},
            [](void*, int, int, int, int) {},
            [](void*, int, int, int) {},
            [](void* c, const char* t, int, int) { of(c).texts.push_back(t); },
            [](void*, const char* t) { return int(std::strlen(t)) * 6; },
            [](void*, int, int, int) {},
            12};
  }
};

}  // namespace

// Ticks of (0, 0) to (10, 100) fitted: 51 x ticks of 0.2 labelled every 2,
// 51 y ticks of 2 labelled every 20; panned 200 steps and more away from
// the origin no x tick is drawn until a fit recomputes it.
TEST(CurveView, TickWalkLabelsAndItsBound) {
  Canvas k({{0, 0}, {10, 100}}, CURVE_GENERAL);
  fit_view_to_points(k.c.view, k.c.points);
  Recording r;
  draw_axes_and_grid(k.c, r.painter());
  EXPECT_EQ(r.texts, (std::vector<std::string>{"0.0", "2", "4", "6", "8", "10", "0.0", "20", "40", "60", "80", "100"}));
  EXPECT_EQ(r.lines[CV_RED], 2 + 51 + 51) << "two axis lines and the ticks";
  EXPECT_EQ(r.lines[CV_GRAY], 10 + 10) << "grid at the long ticks but the axes";

  for (CePtrNode* n = k.c.points.head(); n; n = n->next) static_cast<CePoint2d*>(n->data)->x += 50;
  k.c.view.xmin = 50;  // panned: the origin stays at 0
  k.c.view.xmax = 60;
  r = Recording{};
  draw_axes_and_grid(k.c, r.painter());
  EXPECT_EQ(r.texts.size(), 6u) << "y labels only";
  fit_view_to_points(k.c.view, k.c.points);
  r = Recording{};
  draw_axes_and_grid(k.c, r.painter());
  EXPECT_EQ(r.texts.front(), "50");
}

// The dialog's messages before the widget exists.
TEST(CurveCanvas, MessagesWithoutAWidget) {
  Canvas k({{1, 1}, {2, 2}}, CURVE_FLC);
  double fld0 = 30;
  EXPECT_EQ(dispatch_wnd_cmd(&k.c, "IDC_INPUT_APPLY_", 0), -1);
  EXPECT_EQ(dispatch_wnd_cmd(&k.c, "IDC_INPUT_DELETE_", 0), -1);
  EXPECT_EQ(dispatch_wnd_cmd(&k.c, "IDC_INPUT_CLEAR_", 0), -1);
  EXPECT_EQ(dispatch_wnd_cmd(&k.c, "IDC_DEF_APPLY_", reinterpret_cast<std::int64_t>(&fld0)), -1);
  EXPECT_EQ(dispatch_wnd_cmd(&k.c, "IDC_CNV_STRAIN_", 0), -1);
  EXPECT_EQ(dispatch_wnd_cmd(&k.c, "IDC_EDIT_OPER_", EDIT_MOVE), 0);
  EXPECT_EQ(dispatch_wnd_cmd(&k.c, "IDC_OPERATION_", 3), 0);
  EXPECT_EQ(k.c.view.mode, EDIT_NONE);
  EXPECT_EQ(k.c.view.xmax, 10) << "no view change without a widget";
  EXPECT_EQ(k.c.view.flc_reference.y, 0);
  EXPECT_EQ(get_canvas_kind(k.c), 0);
}

// The drawing page of the curve editor: owns the edited curve (an ordered
// list of points) and its undo list, and lets the user add, insert, move
// and delete points with the mouse, pan and zoom. The toolkit widget is a
// plain drawing widget made through SETUPWNDSVC; it hands its events to
// handle_curve_view and its drawing to draw_curve_view.
#pragma once

#include <cstdint>

#include "autosetup/curves/curve_view.h"
#include "autosetup/framework/cg_window.h"

// Edit modes of the canvas.
enum EditMode {
  EDIT_NONE = -1,
  EDIT_ADD = 0,
  EDIT_INSERT = 1,
  EDIT_MOVE = 2,
  EDIT_DELETE = 3,
  EDIT_PAN = 7,
  EDIT_WINDOW_ZOOM = 8,
  EDIT_DRAG_ZOOM = 9
};

// One point edit: 0 appended, 1 inserted, 2 moved, 3 deleted.
struct TableUndoStep {
  int kind = 0;
  int index = 0;
  CePoint2d point;
};

// Mouse edits stop once the curve holds more points than this.
constexpr int CANVAS_EDIT_MAX_POINTS = 1600;

class CgCrvDrw : public CgWnd {
 public:
  explicit CgCrvDrw(CgWnd* parent = nullptr);
  ~CgCrvDrw() override;
  const CeClassRecord* get_runtime_class() const override;
  static CeClassRecord class_record;
  const CgMsgMap* get_message_map() const override;
  void create_widget(int x, int y, int w, int h) override;  // create_canvas_widget
  int on_init() override;                                   // init_canvas
  void on_update_controls() override;                       // redraws

  CePtrList points{10};  // owned CePoint2d pointers, in curve order
  CePtrList undo{10};    // owned TableUndoStep pointers, newest first
  CurveViewState view;   // the widget's view and edit state

  static const CgMsgMap message_map;
};

// Kinds of canvas events, as the widget hands them over.
enum CurveEventType { CV_PUSH, CV_RELEASE, CV_ENTER, CV_MOVE, CV_DRAG, CV_SHORTCUT, CV_WHEEL, CV_LEAVE };
// System cursors the canvas asks for.
enum CurveCursor { CV_CURSOR_DEFAULT, CV_CURSOR_NONE, CV_CURSOR_MOVE, CV_CURSOR_CROSS };

struct CurveEvent {
  int type = CV_MOVE;
  int px = 0, py = 0;  // pointer, window-relative pixels
  int button = 0;      // for push and release: 1 left, 2 middle, 3 right
  int buttons = 0;     // held buttons: 1 left, 2 middle, 4 right
  int ctrl = 0;
  int double_click = 0;
  int wheel = 0;
  // Out: the system cursor to show (-1 unchanged) and whether the toolkit
  // should forget the click count.
  int cursor = -1;
  int reset_clicks = 0;
};

// Frees the points of a list of owned CePoint2d pointers and empties it.
void free_curve_points(CePtrList& list);
CePtrList& get_canvas_points(CgCrvDrw& canvas);
CePtrList& get_canvas_undo(CgCrvDrw& canvas);
int get_canvas_kind(const CgCrvDrw& canvas);
void set_canvas_kind(CgCrvDrw& canvas, int kind);
void fit_view(CgCrvDrw& canvas);
void clear_curve_undo(CgCrvDrw& canvas);
void undo_curve_edit(CgCrvDrw& canvas);
void relayout_canvas(CgCrvDrw& canvas, CurveEvent* event);
void push_curve_undo(CgCrvDrw& canvas, int kind, const CePoint2d* point, int index);

// The widget's event handler: 1 when the pointer was in the plot.
int handle_curve_view(CgCrvDrw& canvas, CurveEvent& event);

// Squared distance of p from the segment a-b.
double point_segment_dist2(const CePoint2d& p, const CePoint2d& a, const CePoint2d& b);
// The segment of the curve an insert at pos goes into.
bool find_insert_segment(const CgCrvDrw& canvas, const CePoint2d& pos, CePoint2d& start, CePoint2d& end,
                         int& index);
// The point nearest to the pointer in pixels (the earlier on a tie).
bool find_nearest_point(const CgCrvDrw& canvas, int& index, CePoint2d& point, double& dist2);

// The point read-out "No.%d (x, y)" of the highlighted point.
void format_point_readout(int number, const CePoint2d& p, char* out, int size);
// Colours of the canvas drawing; the widget maps them to toolkit colours.
enum CurveColor { CV_WHITE, CV_BLACK, CV_RED, CV_BLUE, CV_GRAY, CV_DARK_YELLOW };
// Title pictures of stress-strain curves.
enum CurvePicture { CV_PICTURE_SIGMA, CV_PICTURE_EPSILON };

// The toolkit's drawing calls, in window-relative pixels.
struct CurvePainter {
  void* context;
  void (*color)(void*, int);
  void (*line_style)(void*, int dashed);
  void (*line)(void*, int, int, int, int);
  void (*begin_line)(void*);
  void (*vertex)(void*, int, int);
  void (*end_line)(void*);
  void (*rect)(void*, int, int, int, int);  // outline, x y w h
  void (*rectf)(void*, int, int, int, int);
  void (*circle)(void*, int, int, int);     // centre and radius
  void (*text)(void*, const char*, int, int);  // baseline start
  int (*text_width)(void*, const char*);
  void (*picture)(void*, int, int, int);   // CurvePicture at its top-left
  int font_height;
};

// The whole widget: axes, grid, the curve and the edit feedback.
void draw_curve_view(CgCrvDrw& canvas, const CurvePainter& painter);
// Axes, ticks, labels and grid; keeps the tick origins and last labelled
// ticks in the view.
void draw_axes_and_grid(CgCrvDrw& canvas, const CurvePainter& painter);
// The list's points joined in order and clipped to the view window.
void draw_clipped_curve(const CurveViewState& view, const CePtrList& points, int color, const CurvePainter& painter);

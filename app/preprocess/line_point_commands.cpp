// The command handlers of the LINE/POINT page.
#include "app/command_table.h"
#include "app/preprocess/icon_page.h"
#include "app/preprocess/transform_page.h"
#include "app/preprocess/line_point_page.h"
#include "app/preprocess/standins_line_point.h"
#include "base/menus.h"
#include "base/messages.h"
#include "edit/edit_kernel.h"
#include "edit/kernel_neighbours.h"
#include "edit/preprocess.h"
#include "geometry/line_bridge.h"
#include "graphics/overlays.h"
#include "model/store.h"
#include "model/undo.h"

namespace {

constexpr int MASK_LINES = 0x1;
constexpr int MASK_LINES_PARTS = 0x5;
constexpr int MASK_LINES_SURFS = 0x405;
constexpr int MASK_LINES_LCS = 0x801;
constexpr int MASK_ALL = 0xffff;

// The standard frame.
void run_framed(int help, int mask, const char* caption, void (*action)()) {
  run_page_command(help, mask, caption, action, LINE_POINT_PAGE_HELP);
}

// The frame with the menus locked around the routine.
template <void (*Action)()>
void locked() {
  lock_menus(0);
  Action();
  lock_menus(1);
}

void respace_lines() {
  reset_check_marks();
  run_respace_line_form();
}
void transform_lines() { open_transform_page(1); }

}  // namespace

void line_point_create() { run_framed(0x30101, MASK_LINES, "LINE/POINT:CREATE", LPCREATE); }
void line_point_arc() { run_framed(0x30102, MASK_LINES, "LINE/POINT:ARC", LPARC); }
void line_point_spline() { run_framed(0x30103, MASK_LINES, "LINE/POINT:SPLINE", LPSPLINE); }
void line_point_shortest_distance() {
  run_framed(0x30104, MASK_LINES, "LINE/POINT:SHORTEST DISTANCE", run_curve_length_dialog);
}
void line_point_fe_boundary() { fe_boundary_line(); }
void line_point_s_line() { run_framed(0x30106, MASK_LINES_SURFS, "LINE/POINT:Create S-line", LPSLINE); }

void line_point_section_cut() {
  HELPCTX = 0x30107;
  lock_menus(0);
  push_undo(MASK_LINES_PARTS, "LINE/POINT:SECTION CUT");
  SECTIONCUT();
  end_command();
  lock_menus(1);
  HELPCTX = LINE_POINT_PAGE_HELP;
}

void line_point_section_thru_line() {
  run_framed(0x30108, MASK_LINES, "LINE/POINT:SECTION THRU LINE", LPSECTLN);
}
void line_point_bridge() { run_framed(0x30109, MASK_LINES, "LINE/POINT:BRIDGE", bridge_lines_cmd); }
void line_point_delete() { run_framed(0x3010a, MASK_ALL, "LINE/POINT:DELETE", LPDELETE); }
void line_point_modify() { run_framed(0x3010b, MASK_LINES, "LINE/POINT:MODIFY", run_line_edit_dialog); }
void line_point_split() { run_framed(0x3010c, MASK_LINES, "LINE/POINT:SPLIT LINE", LPSPLITLN); }

void line_point_combine() {
  if (NLINE <= 0) {
    ring_bell();
    print_msg(100412, "");
    return;
  }
  run_framed(0x3010d, MASK_LINES, "LINE/POINT:COMBINE LINE", locked<open_combine_line_dialog>);
}

void line_point_extend() { run_framed(0x3010e, MASK_LINES, "LINE/POINT:EXTEND LINE", LPEXTENDLN); }
void line_point_edit_line() {
  run_framed(0x3010f, MASK_LINES_SURFS, "LINE/POINT:Edit Line", locked<edit_line_cmd>);
}

void line_point_respace() {
  run_framed(0x30110, MASK_LINES, "LINE/POINT:RE-SPACE LINE", locked<respace_lines>);
}

void line_point_reverse() {
  run_framed(0x30111, MASK_LINES, "LINE/POINT:REVERSE LINE DIRECTION", LPREVERSELN);
}

void line_point_transformation() {
  run_framed(0x30112, MASK_LINES_LCS, "LINE/POINT:TRANSFORMATION", locked<transform_lines>);
  print_msg(100226, "");
}

void line_point_offset() { run_framed(0x30113, MASK_LINES, "LINE/POINT:OFFSET", run_line_offset); }
void line_point_project() { run_framed(0x30114, MASK_LINES, "LINE/POINT:PROJECT", LPPROJECT); }

void line_point_show_line() {
  HELPCTX = 0x30115;
  UTSHOWLN();
  HELPCTX = LINE_POINT_PAGE_HELP;
}

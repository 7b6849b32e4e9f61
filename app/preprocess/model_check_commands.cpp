// The command handlers of the MODEL CHECK page: the checks and the mesh
// repair group.
#include "app/command_table.h"
#include "app/preprocess/icon_page.h"
#include "app/preprocess/model_check_page.h"
#include "base/menus.h"
#include "dieface/inner_fill.h"
#include "dieface/morphing.h"
#include "edit/edit_kernel.h"
#include "graphics/overlays.h"
#include "graphics/scene.h"
#include "model/store.h"
#include "model/undo.h"

namespace {

constexpr int MASK_LINES_PARTS = 0x5;
constexpr int MASK_NODES_ELEMS = 0xa;
constexpr int MASK_NODES_PARTS_ELEMS = 0xe;
constexpr int MASK_INNER_FILL = 0x40b;

// A check: the previous check's markers go before the kernel runs.
void run_check(int mask, const char* caption, void (*kernel)()) {
  HELPCTX = MODEL_CHECK_HELP;
  lock_menus(0);
  push_undo(mask, caption);
  reset_check_marks();
  redraw_graphics();
  kernel();
  end_command();
  lock_menus(1);
  HELPCTX = MODEL_CHECK_PAGE_HELP;
}

// A repair in the standard frame.
void run_repair(int help, int mask, const char* caption, void (*kernel)()) {
  run_page_command(help, mask, caption, kernel, MODEL_CHECK_PAGE_HELP);
}

// A repair that shows the free boundary afterwards.
void run_repair_showing_bdy(int help, int mask, const char* caption, void (*kernel)()) {
  HELPCTX = help;
  push_undo(mask, caption);
  kernel();
  reset_check_marks();
  MCBOUNDARY();
  end_command();
  HELPCTX = MODEL_CHECK_PAGE_HELP;
}

}  // namespace

void model_check_auto_plate_normal() {
  HELPCTX = MODEL_CHECK_HELP;
  lock_menus(0);
  push_undo(MASK_NODES_ELEMS, "MODEL CHECK:AUTO PLATE NORMAL");
  MCAUTONORM();
  end_command();
  lock_menus(1);
  HELPCTX = MODEL_CHECK_PAGE_HELP;
}

void model_check_boundary_display() { run_check(MASK_NODES_ELEMS, "MODEL CHECK:BOUNDARY DISPLAY", MCBOUNDARY); }
void model_check_aspect_ratio() { run_check(MASK_NODES_ELEMS, "MODEL CHECK:ASPECT RATIO", MCASPECT); }
void model_check_interior_angle() {
  run_check(MASK_NODES_PARTS_ELEMS, "MODEL CHECK:INTERIOR ANGLE", MCINTANGLE);
}
void model_check_overlap() { run_check(MASK_NODES_PARTS_ELEMS, "MODEL CHECK:OVERLAP ELEMENT", MCOVERLAP); }

void model_check_plate_normal_display() {
  HELPCTX = MODEL_CHECK_HELP;
  lock_menus(0);
  reset_check_marks();
  redraw_graphics();
  MCPLATENORM();
  lock_menus(1);
  HELPCTX = MODEL_CHECK_PAGE_HELP;
}

void model_check_element_size() { run_check(MASK_NODES_PARTS_ELEMS, "MODEL CHECK:ELEMENT SIZE", MCELSIZE); }
void model_check_taper() { run_check(MASK_NODES_PARTS_ELEMS, "MODEL CHECK:TAPER", MCTAPER); }
void model_check_warpage() { run_check(MASK_NODES_PARTS_ELEMS, "MODEL CHECK:WARPAGE", MCWARPAGE); }
void model_check_feature_line() { run_check(MASK_NODES_PARTS_ELEMS, "MODEL CHECK:FEATURE LINE", MCFEATLINE); }
void model_check_die_lock() { run_check(MASK_NODES_PARTS_ELEMS, "MODEL CHECK:DIE LOCK", MCDIELOCK); }
void model_check_time_step() { run_check(MASK_NODES_PARTS_ELEMS, "MODEL CHECK:TIME STEP", MCTIMESTEP); }

void model_check_section_cut() {
  HELPCTX = MODEL_CHECK_HELP;
  lock_menus(0);
  push_undo(MASK_LINES_PARTS, "MODEL CHECK:SECTION CUT");
  SECTIONCUT();
  end_command();
  lock_menus(1);
  HELPCTX = MODEL_CHECK_PAGE_HELP;
}

void model_check_mesh_deviation() {
  HELPCTX = MODEL_CHECK_HELP;
  lock_menus(0);
  check_mesh_deviation();
  lock_menus(1);
  HELPCTX = MODEL_CHECK_PAGE_HELP;
}

void mesh_repair_create_shell() {
  run_repair(0x30308, MASK_NODES_ELEMS, "MESH REPAIR:CREATE SHELL", SHELLCREATE);
}
void mesh_repair_modify_element() {
  run_repair(0x30311, MASK_NODES_ELEMS, "MESH REPAIR:MODIFY ELEMENT", ELMODIFY);
}
void mesh_repair_delete_element() {
  run_repair(0x30309, MASK_NODES_ELEMS, "MESH REPAIR:DELETE ELEMENT", ELDELETE);
}
void mesh_repair_split_element() {
  run_repair(0x3030d, MASK_NODES_ELEMS, "MESH REPAIR:SPLIT ELEMENT", ELSPLIT);
}

void mesh_repair_move_node() {
  HELPCTX = 0x30405;
  push_undo(MASK_NODES_ELEMS, "MESH REPAIR:MOVE NODE");
  lock_menus(0);
  NDMOVE();
  lock_menus(1);
  end_command();
  HELPCTX = MODEL_CHECK_PAGE_HELP;
}

void mesh_repair_coincide_nodes() {
  run_repair_showing_bdy(0x30409, MASK_NODES_ELEMS, "MESH REPAIR:COINCIDE NODES", NDCOINCIDE);
}
void mesh_repair_nodes_between() {
  run_repair(0x30402, MASK_NODES_ELEMS, "MESH REPAIR:NODES BETWEEN PTS/NDS", NDBETWEEN);
}
void mesh_repair_project_nodes() {
  run_repair(0x30407, MASK_NODES_ELEMS, "MESH REPAIR:PROJECT NODES", NDPROJECT);
}
void mesh_repair_gap_repair() {
  run_repair_showing_bdy(0x30312, MASK_NODES_ELEMS, "MESH REPAIR:GAP REPAIR", GAPREPAIR);
}
void mesh_repair_auto_repair() {
  run_repair(0x30312, MASK_NODES_PARTS_ELEMS, "ELEMENT:AUTO REPAIR", AUTOREPAIR);
}
void mesh_repair_inner_fill() {
  run_repair_showing_bdy(0x40101, MASK_INNER_FILL, "MESH REPAIR:INNER FILL", inner_fill_part);
}

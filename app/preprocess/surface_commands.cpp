// The command handlers of the SURFACE page.
#include "analysis/tool_setup.h"
#include "app/command_table.h"
#include "app/preprocess/icon_page.h"
#include "app/preprocess/surface_page.h"
#include "app/preprocess/transform_page.h"
#include "base/menus.h"
#include "dieface/dieface_tools.h"
#include "edit/edit_kernel.h"
#include "edit/preprocess.h"
#include "edit/standins_model_edit.h"
#include "geometry/surf_project.h"
#include "geometry/surface_show.h"
#include "mesh/standins_surface_mesh.h"
#include "mesh/surf_skin.h"
#include "mesh/surf_untrim.h"
#include "model/undo.h"

namespace {

// Undo masks: lines, parts and surfaces; with elements; with local
// coordinate systems.
constexpr int MASK_SURF = 0x405;
constexpr int MASK_SURF_ELEMS = 0x40D;
constexpr int MASK_SURF_LCS = 0xC05;

// The command frame of every handler with a caption.
void run_framed(int help, int mask, const char* caption, void (*action)()) {
  run_page_command(help, mask, caption, action, SURFACE_PAGE_HELP);
}

}  // namespace

void surface_create_2l() {
  run_framed(0x30201, MASK_SURF, "SURFACE:CREATE 2L", [] {
    ensure_surf_display(1);
    SF2LINE();
  });
}

void surface_create_3l() {
  run_framed(0x30202, MASK_SURF, "SURFACE:CREATE 3L", [] {
    ensure_surf_display(1);
    SF3LINE();
  });
}

void surface_create_4l() {
  run_framed(0x30203, MASK_SURF, "SURFACE:CREATE 4L", [] {
    ensure_surf_display(1);
    SF4LINE();
  });
}

void surface_revolution() { run_framed(0x30204, MASK_SURF, "SURFACE:REVOLUTION", SFREVOLVE); }
void surface_sweep() { run_framed(0x30205, MASK_SURF, "SURFACE:SWEEP", SFSWEEP); }
void surface_skin() { run_framed(0x30206, MASK_SURF, "SURFACE:SKIN SURFACE", SFSKIN); }

void surface_generate_medial() {
  run_framed(0x30207, MASK_SURF, "SURFACE:GENERATE MEDIAL SURFACE", generate_medial_surface);
}

void surface_separate() {
  // Other pages call it too: their help code comes back, not the page's.
  const int before = HELPCTX;
  run_framed(0x30208, MASK_SURF, "SURFACE:SEPARATE SURFACE", separate_surface_set);
  HELPCTX = before;
}

void surface_intersection() { run_framed(0x3020A, MASK_SURF, "SURFACE:SURFACE INTERSECT", SFINTERSECT); }
void surface_delete() { run_framed(0x3020C, MASK_SURF_ELEMS, "SURFACE:DELETE", SFDELETE); }
void surface_trim() { run_framed(0x3020D, MASK_SURF, "SURFACE:TRIM SURFACE", SFTRIM); }
void surface_untrim() { run_framed(0x3020E, MASK_SURF, "SURFACE:UNTRIM SURFACE", SFUNTRIM); }

void surface_extend() {
  run_framed(0x3020F, MASK_SURF, "SURFACE:EXTEND SURFACE", [] {
    lock_menus_f(0);
    run_surface_extend();
    lock_menus_f(1);
  });
}

void surface_transform() {
  run_framed(0x30210, MASK_SURF_LCS, "SURFACE:TRANSFORMATION", [] {
    lock_menus(0);
    open_transform_page(3);
    lock_menus(1);
  });
}

void surface_respace_uv() { run_framed(0x30211, MASK_SURF, "SURFACE:Respace U-V Line", SFRESPACEUV); }
void surface_reverse_normal() { run_framed(0x30212, MASK_SURF, "SURFACE:REVERSE NORMAL", SFREVNORM); }
void surface_remove_hole() { run_framed(0x30213, MASK_SURF_ELEMS, "SURFACE:REMOVE HOLE", SFREMHOLE); }

void surface_check_duplicate() {
  run_framed(0x30215, MASK_SURF, "SURFACE:CHECK DUPLICATE SURFACE", CHKDUPSURF);
}

void surface_show() {
  // A query: no undo level.
  HELPCTX = 0x30217;
  SHOWSURFCMD();
  HELPCTX = SURFACE_PAGE_HELP;
}

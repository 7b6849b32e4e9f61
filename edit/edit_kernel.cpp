#include "edit/edit_kernel.h"

#include <vector>

#include "dieface/addendum_base.h"
#include "graphics/overlays.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"

#include "edit/standins_frame.h"
#include "geometry/element_identification.h"
#include "geometry/measuring.h"
#include "base/menus.h"
#include "base/busy.h"
#include "base/view.h"
#include "edit/kernel_messages.h"
#include "edit/kernel_neighbours.h"
#include "edit/node_compaction.h"
#include "geometry/delete_lines_surfs.h"
#include "geometry/line_arcs.h"
#include "geometry/line_commands.h"
#include "geometry/line_fillet.h"
#include "geometry/line_spline.h"
#include "geometry/line_surfaces.h"
#include "geometry/revolve_surface.h"
#include "geometry/surf_intersect.h"
#include "geometry/surf_sect_lines.h"
#include "geometry/surface_copy.h"
#include "geometry/surface_scale.h"
#include "geometry/sweep_surface.h"
#include "geometry/surface_respace.h"
#include "mesh/node_move_pick.h"
#include "model/compaction.h"
#include "model/set_records.h"
#include "model/store.h"

namespace {

constexpr int MSG_READY = 100226;

// What a command needs in the model.
enum Need { NEED_NONE, NEED_NODES, NEED_ELEMS, NEED_LINES, NEED_SURFS };

// Frame variants.
enum Frame : unsigned {
  STD = 0,
  NO_LOCK = 1u << 0,     // the kernel or the handler locks
  LAMP = 1u << 1,        // busy and ready lamp instead of the lock
  CURSOR = 1u << 2,      // cross cursor while the kernel runs
  NO_CLOSE = 1u << 3,    // no closing message
  LOCK_M1 = 1u << 4,     // lock with -1
  WORK = 1u << 5,        // both work buffers around the kernel
  EDGE_RESET = 1u << 6,  // free-edge flag := -1 before the kernel
};

// Step 1 of the frame: true when the model holds what the command needs.
bool model_has(Need need) {
  int count = 1, msg = 0;
  switch (need) {
    case NEED_NONE:
      return true;
    case NEED_NODES:
      count = NNODE, msg = 100484;
      break;
    case NEED_ELEMS:
      count = NELEM, msg = 100247;
      break;
    case NEED_LINES:
      count = NLINE, msg = 100412;
      break;
    case NEED_SURFS:
      count = NSURF, msg = 100161;
      break;
  }
  if (count > 0) return true;
  kernel_bell();
  kernel_msg(msg);
  return false;
}

template <typename Kernel>
void run_frame(Need need, unsigned frame, Kernel kernel) {
  if (!model_has(need)) return;
  const bool lock = !(frame & NO_LOCK) && !(frame & LAMP);
  if (lock) lock_menus_f(frame & LOCK_M1 ? -1 : 0);
  if (frame & LAMP) set_busy_lamp();
  if (frame & CURSOR) set_cross_cursor();
  if (frame & WORK) ALLOCWORK();
  if (frame & EDGE_RESET) FREEEDGE.flag = -1;
  kernel();
  if (frame & WORK) FREEWORK();
  if (frame & CURSOR) set_default_cursor();
  if (frame & LAMP) set_ready_lamp();
  if (lock) lock_menus_f(1);
  if (!(frame & NO_CLOSE)) kernel_msg(MSG_READY);
}

void run_std(Need need, unsigned frame, const char* kernel) {
  run_frame(need, frame, [kernel] { kernel_not_available(kernel); });
}

// The menu of a menu-loop command: words 2 and 3 of the pick state are 0
// while it waits.
int ask_menu(int menu, int preset) {
  if (!menu_available(menu)) return -1;  // a menu file without it ends the loop
  int answer = preset;
  IPICKST[1] = IPICKST[2] = 0;
  draw_menu_f(menu, answer);
  IPICKST[1] = IPICKST[2] = 1;
  return answer;
}

// The node-deletion entries; `renumber` adds the consecutive IDs.
void node_deletion(bool renumber) {
  if (!model_has(NEED_NODES)) return;
  lock_menus_f(0);
  const bool work = NLOADSET > 0 || VELFLAG == 1 || NTEMPSET > 0;
  if (work) ALLOCWORK();
  PURGENODES(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC);
  if (work) FREEWORK();
  if (NDABORT != 1) {
    if (renumber) SEQNODEIDS(NODEID, NODXYZ);
    FLAGUSEDNODE(NODEID, ELEMREC);
  }
  lock_menus_f(1);
  kernel_msg(MSG_READY);
}

void line_mesh(const char* first, const char* alternative) {
  run_frame(NEED_NONE, STD, [=] { kernel_not_available(MESH2DTYPE == 2 ? alternative : first); });
}

}  // namespace

// ---------------------------------------------------------------------------
// NODE page.

void NDALIGN() { run_std(NEED_NODES, STD, "NDALIGNRUN"); }

void NDCREATE() {
  lock_menus_f(0);
  for (;;) {
    const int answer = ask_menu(1000940, 1);
    if (answer == -1) break;
    switch (answer) {
      case 1:
        kernel_not_available("NDBYCOORD");
        break;
      case 2:
        kernel_not_available("NDONLINE");
        break;
      case 3:
        kernel_not_available("NDONSURF");
        break;
      case 4:
        kernel_not_available("NODEVIAEXT");
        break;
      default:
        break;
    }
  }
  lock_menus_f(1);
  kernel_msg(MSG_READY);
}

void NDPROJECT() { run_std(NEED_NODES, STD, "PROJNODES"); }
void NDBETWEEN() { run_std(NEED_NONE, STD, "NODESBETWEEN"); }
void NDCOINCIDE() { run_std(NEED_NODES, STD, "COINCNODES"); }
void NDMOVE() {
  run_frame(NEED_NODES, NO_LOCK, [] { NODEMOVEPICK(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC); });
}
void NDDELUNREF() { node_deletion(false); }
void NDCOMPACT() { node_deletion(true); }
void NDCHKDUP() { run_std(NEED_NODES, STD, "CHKDUPIDS"); }
void NDPARTCONN() { run_std(NEED_NODES, STD, "PARTSOFNODE"); }
void NDCHGNUM() { run_std(NEED_NODES, CURSOR, "CHGNODENUM"); }
void NDRENUMBER() { run_std(NEED_NODES, STD, "RENUMNODES"); }
void UTFINDND() { run_std(NEED_NODES, STD, "FINDNODEID"); }
void UTIDENTPT() { run_std(NEED_NONE, CURSOR, "IDENTPOINTS"); }
void NDCOPY() { run_std(NEED_NODES, STD, "COPYNODES"); }
void NDTRANSF() { run_std(NEED_NODES, NO_LOCK, "NODETRANSF"); }
void NDSCALE() { run_std(NEED_NODES, STD, "SCALENODES"); }

// ---------------------------------------------------------------------------
// ELEMENT page.

void ELCREATE() { run_std(NEED_NONE, STD, "CREATEELEM"); }
void ELMODIFY() { run_std(NEED_ELEMS, CURSOR, "MODIFYELEM"); }

void ELSPLIT() {
  run_frame(NEED_ELEMS, LOCK_M1, [] {
    int status = 0;
    ALLOCWORK6M(status);
    if (status > 0) kernel_not_available("SPLITELEMS");
    FREEWORK6M();
  });
}

void ELDELETE() { run_std(NEED_ELEMS, STD, "DELELEMS"); }
void ELRENUMBER() { run_std(NEED_ELEMS, WORK, "RENUMELEMS"); }
void ELCHGNUM() { run_std(NEED_ELEMS, STD, "CHGELEMNUM"); }
void ELREVERSE() { run_std(NEED_ELEMS, STD, "REVELEMSEL"); }
void ELCOARSE() { run_std(NEED_ELEMS, STD, "MERGESHELLS"); }

void ELDRAGMESH() {
  if (!model_has(NEED_ELEMS)) return;
  lock_menus_f(0);
  kernel_msg(101796);
  PROGMODE = 4;
  kernel_not_available("DRAGMESH");
  PROGMODE = 0;
  kernel_msg(MSG_READY);
  lock_menus_f(1);
}

void ELLINEMESH() { run_std(NEED_LINES, STD, "LINEMESH"); }
void EL2LPTMESH() { run_std(NEED_LINES, STD, "LNPTMESH2"); }
void EL2LNMESH() { line_mesh("MESH2L", "MESH2LALT"); }
void EL3LNMESH() { line_mesh("MESH3L", "MESH3LALT"); }
void EL4LNMESH() { line_mesh("MESH4L", "MESH4LALT"); }
void UTFINDEL() { run_std(NEED_ELEMS, STD, "FINDELEM"); }
void UTIDENTEL() {
  run_frame(NEED_ELEMS, CURSOR, [] { IDENTELEM(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC); });
}
void UTELAREA() { run_std(NEED_ELEMS, STD, "ELAREAWORK"); }

// ---------------------------------------------------------------------------
// LINE/POINT page.

void LPCREATE() {
  run_frame(NEED_NONE, NO_CLOSE, [] {
    const int flag = 0;
    CREATELINE(flag);
  });
}

void LPARC() {
  lock_menus_f(0);
  for (;;) {
    const int answer = ask_menu(40008, 0);
    if (answer <= 0) break;
    if (answer == 1)
      ARCBYRADIUS();
    else if (answer == 2)
      FILLETARC();
    else
      ARC3PT();
  }
  lock_menus_f(1);
  kernel_msg(MSG_READY);
}

void LPSPLINE() {
  run_frame(NEED_NONE, NO_CLOSE, [] {
    const int flag = 0;
    SPLINELINE(flag);
  });
}
void LPSPLITLN() { run_frame(NEED_LINES, STD, SPLITLINES); }
void LPEXTENDLN() {
  run_frame(NEED_LINES, STD, [] { EXTENDLINE(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC); });
}
void LPREVERSELN() {
  run_frame(NEED_LINES, NO_CLOSE, [] { REVERSELINE(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC); });
}
void LPSECTLN() { run_frame(NEED_LINES, STD, SECTTHRULINES); }
void LPDELETE() {
  run_frame(NEED_LINES, STD, [] { DELETELINES(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, LINEID); });
}
void LPSLINE() { run_frame(NEED_SURFS, STD, SURFSECTLINES); }
void SECTIONCUT() { run_std(NEED_NONE, STD, "SECTCUT"); }
void LPOFFSET(const int& mode) {
  run_frame(NEED_LINES, NO_LOCK | NO_CLOSE, [&] {
    (void)mode;  // handed on to the offset kernel with 0
    kernel_not_available("LNOFFSET");
  });
}
void LPSCALE() { run_std(NEED_LINES, NO_CLOSE, "LNSCALE"); }
void UTSHOWLN() {
  run_frame(NEED_LINES, STD, [] { SHOWLINES(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC); });
}
void UTLNLENGTH() {
  run_frame(NEED_LINES, STD, [] { LINELENGTH(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC); });
}

void UTLNANGLE() {
  lock_menus_f(0);
  kernel_not_available("ANGLE2LINES");
  kernel_msg(MSG_READY);
  lock_menus_f(1);
}

void UTRAD3PT() {
  run_frame(NEED_NONE, STD, [] { RADTHRU3PT(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC); });
}

void UTPTDIST() {
  for (;;) {
    const int answer = ask_menu(1000950, 1);
    if (answer == -1 || answer == -3) break;
    if (answer == 1)
      DISTPTPT(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC);
    else if (answer == 2)
      DISTPTLINE(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC);
    else if (answer == 3)
      DISTPTSURF(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC);
  }
  kernel_msg(MSG_READY);
}

// ---------------------------------------------------------------------------
// SURFACE page.

void SF2LINE() { run_frame(NEED_NONE, NO_CLOSE, [] { TWOLINESURF(); }); }
void SF3LINE() { run_frame(NEED_NONE, NO_CLOSE, [] { THREELINESURF(LINEPK, LINEXYZ); }); }
void SF4LINE() { run_frame(NEED_NONE, NO_CLOSE, [] { FOURLINESURF(LINEPK, LINEXYZ); }); }
void SFSWEEP() {
  run_frame(NEED_LINES, NO_CLOSE, [] { SWEEPSURF(LINEXYZ, NODXYZ, LINEPK, NODEID, ELEMREC); });
}
void SFREVOLVE() {
  run_frame(NEED_LINES, NO_CLOSE, [] { REVOLVESURF(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC); });
}
void SFREVNORM() { run_std(NEED_SURFS, NO_CLOSE, "SURFREVNORM"); }
void SFRESPACEUV() {
  run_frame(NEED_SURFS, STD, [] {
    int surface = 0;
    const int mode = 0;
    RESPACESURFUV(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, surface, mode);
  });
}
void SFDELETE() {
  run_frame(NEED_SURFS, NO_CLOSE, [] { DELETESURFS(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC); });
}
void SFSCALE() {
  run_frame(NEED_SURFS, STD, [] { SCALESURFS(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC); });
}
void SFINTERSECT() { run_frame(NEED_SURFS, STD, [] { SURFINTCMD(LINEPK, LINEXYZ); }); }
void SFCOPY(int& kind, float& v1, float& v2, float& v3, int& copies, int& part_option, int& move_option,
            int& two_point, int& frame_option, int& action) {
  run_frame(NEED_SURFS, STD, [&] {
    COPYSURFS(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, kind, v1, v2, v3, copies, part_option, move_option,
              two_point, frame_option, action);
  });
}
void SFXFORM() { run_std(NEED_SURFS, STD, "SURFXFORM"); }
void SFMESHSEL() { run_std(NEED_SURFS, STD, "SURFMESHSEL"); }

// ---------------------------------------------------------------------------
// MODEL CHECK page.

void MCELSIZE() { run_std(NEED_ELEMS, STD, "CHKELSIZE"); }
void MCDIELOCK() { run_std(NEED_ELEMS, STD, "CHKDIELOCK"); }
void MCFEATLINE() { run_std(NEED_ELEMS, STD, "CHKFEATLINE"); }
void MCWARPAGE() { run_std(NEED_ELEMS, EDGE_RESET, "CHKWARPAGE"); }
void MCTAPER() { run_std(NEED_ELEMS, STD, "CHKTAPER"); }
void MCPLATENORM() { run_std(NEED_ELEMS, LAMP, "CHKPLATENORM"); }
void MCOVERLAP() { run_std(NEED_ELEMS, LAMP | EDGE_RESET, "CHKOVERLAP"); }
void MCINTANGLE() { run_std(NEED_ELEMS, EDGE_RESET, "CHKINTANGLE"); }
void MCASPECT() { run_std(NEED_ELEMS, EDGE_RESET, "CHKASPECT"); }
void MCAUTONORM() { run_std(NEED_ELEMS, EDGE_RESET | WORK, "AUTOPLATENORM"); }

void MCTIMESTEP() {
  int status = 0;
  const int blank = 1;
  CHKTOOLPART(blank, status);
  if (status == -1) return;
  lock_menus_f(0);
  kernel_not_available("CHKTIMESTEP");
  lock_menus_f(1);
  kernel_msg(MSG_READY);
}

void MCELEMOPT() { run_std(NEED_ELEMS, STD, "CHKELEMOPTS"); }

void MCBOUNDARY() {
  run_frame(NEED_ELEMS, STD, [] {
    begin_check_marks();
    set_colour(15);
    for (const std::vector<FreeSide>& loop : shell_free_side_loops()) {
      std::vector<float> pts;
      for (const FreeSide& s : loop) pts.insert(pts.end(), NODXYZ[s.from], NODXYZ[s.from] + 3);
      if (!loop.empty()) pts.insert(pts.end(), NODXYZ[loop.back().to], NODXYZ[loop.back().to] + 3);
      if (pts.size() >= 6) polyline(int(pts.size() / 3), pts.data());
    }
    close_struct();
    redraw_graphics();
  });
}

void SHELLCREATE() { run_std(NEED_NONE, STD, "SHELLCREATEWORK"); }
void GAPREPAIR() { run_std(NEED_ELEMS, STD, "GAPREPAIR"); }
void AUTOREPAIR() { run_std(NEED_ELEMS, STD, "AUTOREPAIR"); }

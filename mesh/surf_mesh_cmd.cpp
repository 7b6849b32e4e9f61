// The ELEMENT:SURFACE MESH command routine and the per-part tool-mesh
// values.
#include "mesh/surf_mesh_cmd.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "base/busy.h"
#include "base/menus.h"
#include "base/messages.h"
#include "base/questions.h"
#include "edit/display_switches.h"
#include "geometry/surface_draw.h"
#include "geometry/surface_selection.h"
#include "graphics/model_display.h"
#include "graphics/overlays.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "mesh/surf_mesh_drivers.h"
#include "mesh/surf_mesh_switches.h"
#include "model/kernel_params.h"
#include "model/store.h"

namespace {

constexpr int MSG_NO_SURFACES = 100161;
constexpr int MSG_NO_CURRENT_PART = 100413;
constexpr int MSG_READY = 100226;
constexpr int MSG_SELECTED = 102578;
constexpr int MSG_NONE_SELECTED = 103142;

// Calls the driver of the mesh type on the action.
void run_driver(int type, float* values, float& gap, int& part_choice, int& action) {
  switch (type) {
    case MT_PART: PARTMESHDRV(action, part_choice); break;
    case MT_FREEFORM:
      FREEFORMMESHDRV(NSELSURF, values[0], values[1], values[2], values[3], gap, part_choice, action);
      break;
    case MT_ONESIZE:
      BDYMESHDRV(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, NSELSURF, values[0], values[1], values[2], values[3],
                 part_choice, action);
      break;
    case MT_TRIANGLE:
      TRIMESHDRV(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, NSELSURF, values[0], gap, part_choice, action);
      break;
    default: action = SM_SELECT; break;
  }
}

// Every surface of a shown part into SELSURF, drawn highlighted.
void take_shown_surfaces() {
  for (int s = 1; s <= NSURF && NSELSURF < SELSURF_CAP; ++s) {
    const int part = SURFREC[s][1];
    if (part <= 0 || part > NPART || PARTON[part] <= 0) continue;
    if (std::find(SELSURF, SELSURF + NSELSURF, s) != SELSURF + NSELSURF) continue;
    SELSURF[NSELSURF++] = s;
    int n = -s;  // negative: the highlight colour
    const int zero = 0, mode = 2;
    DRAWSURF(n, zero, zero, zero, mode);
  }
}

void select_surfaces() {
  NSELSURF = 0;
  reset_highlight();
  redraw_graphics();
  IHILITE = 1;
  const int kept = IDRAW;
  IDRAW = 1;
  const int multiple = 1;
  SELECTSURFS(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, NSELSURF, SELSURF, multiple);
  IDRAW = kept;
  redraw_graphics();
  NSELDLG = NSELSURF;
}

}  // namespace

float mesh_angle_cos(float angle_deg) {
  return float(std::cos((std::max(angle_deg, 5.0f) - 0.1) * std::numbers::pi / 180.0));
}

void PPCOSFILL() {
  for (int p = 1; p <= NPART && p <= PART_SLOTS; ++p) PPCOSANG[p] = mesh_angle_cos(PPANGLE[p]);
}

void SURFPARTPRM(const int& surface, float& max_size, float& min_size, float& chord, float& cosang) {
  const int p = surface >= 1 && surface <= NSURF ? SURFREC[surface][1] : 0;
  if (p < 1 || p > PART_SLOTS) {
    max_size = TMAXSIZE, min_size = TMINSIZE, chord = TCHORD, cosang = mesh_angle_cos(TANGLE);
    return;
  }
  max_size = PPMAXSZ[p], min_size = PPMINSZ[p], chord = PPCHORD[p], cosang = PPCOSANG[p];
}

void EDGEPARTPRM(const int& a, const int& b, float& max_size, float& min_size, float& chord, float& cosang) {
  float v[2][4];
  SURFPARTPRM(a, v[0][0], v[0][1], v[0][2], v[0][3]);
  SURFPARTPRM(b, v[1][0], v[1][1], v[1][2], v[1][3]);
  max_size = std::min(v[0][0], v[1][0]);
  min_size = std::min(v[0][1], v[1][1]);
  chord = std::min(v[0][2], v[1][2]);
  cosang = std::min(v[0][3], v[1][3]);
}

void READUSERDEFAULTS() {
  ELEMTYPE2D = KPARAM.mesh_tri;
  AUTOSFMESH = KPARAM.auto_surf_mesh;
  AUTOPLNORM = KPARAM.auto_plate_normal;
  TMAXSIZE = KPARAM.tool_max_size;
  TMINSIZE = KPARAM.tool_min_size;
  TCHORD = KPARAM.tool_chordal;
  TANGLE = KPARAM.tool_angle;
  IGNHOLE = KPARAM.ignore_hole_size;
  FIXSIZE = KPARAM.fixed_mesh_size;
  GAPTOL = KPARAM.surf_gap_tol;
}

void SURFMESHDRV() {
  if (NSURF <= 0) {
    ring_bell();
    print_msg(MSG_NO_SURFACES, "");
    print_msg(MSG_READY, "");
    return;
  }
  if (CURPART < 1 || CURPART > NPART) {
    ring_bell();
    print_msg(MSG_NO_CURRENT_PART, "");
    print_msg(MSG_READY, "");
    return;
  }
  lock_menus_f(0);
  const float kept_size = CURMSIZE;
  const float kept_shrink = SHRINK;
  begin_highlight();
  IHILITE = 1;
  int action = SM_IDLE, type = MT_FREEFORM, part_choice = 1;
  float gap = 2.5f;
  NSELSURF = NSELDLG = 0;

  if (AUTOSFMESH == 1) {
    take_shown_surfaces();
    redraw_graphics();
    char count[16];
    std::snprintf(count, sizeof count, "%6d", NSELSURF);
    print_msg(MSG_SELECTED, count);
    if (NSELSURF == 0) {
      ring_bell();
      print_msg(MSG_NONE_SELECTED, "");
    } else {
      action = SM_MESH;
      const float fixed_gap = 2.5f;
      FREEFORMMESHDRV(NSELSURF, TMAXSIZE, TMINSIZE, TCHORD, TANGLE, fixed_gap, part_choice, action);
    }
  } else {
    float values[4] = {TMAXSIZE, TMINSIZE, TCHORD, TANGLE};
    int pending = 0;  // mesh type of a mesh on screen, 0 when none
    for (;;) {
      SURFMESHDLG(values[0], values[1], values[2], values[3], gap, part_choice, action, type);
      if (action == SM_EXIT_TOOL || action == SM_EXIT) {
        // A mesh still on screen is accepted, so that the old elements of
        // remeshed surfaces never stay beside the new ones.
        if (pending != 0) {
          int accept = SM_ACCEPT;
          run_driver(pending, values, gap, part_choice, accept);
        }
        if (action == SM_EXIT_TOOL) {
          TMAXSIZE = values[0], TMINSIZE = values[1], TANGLE = values[3];
          if (type != MT_PART) TCHORD = values[2];
        }
        break;
      }
      if (action == SM_SELECT) {
        select_surfaces();
        if (NSELSURF == 0) {
          ring_bell();
          print_msg(MSG_NONE_SELECTED, "");
          action = SM_IDLE;
        }
        continue;
      }
      const int driver = (action == SM_ACCEPT || action == SM_REJECT) && pending != 0 ? pending : type;
      run_driver(driver, values, gap, part_choice, action);
      pending = action == SM_MESH ? driver : 0;
    }
  }

  end_highlight();
  redraw_graphics();
  CURMSIZE = kept_size;
  SHRINK = kept_shrink;
  IHILITE = 0;
  NOELDRAW = 0;
  set_ready_lamp();
  lock_menus_f(1);
  REDRAWMODEL();
  print_msg(MSG_READY, "");
}

// The one-size tool mesh driver: every selected surface is meshed from its
// own boundary mesh, one after the other; the mesh waits on screen for the
// accept or reject turn.
#include <cstring>
#include <vector>

#include "base/busy.h"
#include "base/messages.h"
#include "base/progress.h"
#include "edit/kernel_neighbours.h"
#include "geometry/loop_dir.h"
#include "geometry/nurbs_eval.h"
#include "geometry/surf_shape.h"
#include "geometry/bdy_drivers.h"
#include "graphics/model_display.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "mesh/mesh_finish.h"
#include "mesh/mesh_turns.h"
#include "mesh/surf_mesh_cmd.h"
#include "mesh/surf_mesh_drivers.h"
#include "mesh/surf_mesh_switches.h"
#include "model/part_ops.h"
#include "model/store.h"

namespace {

constexpr int BDY_CAP = 8000;  // boundary points of one surface

void say(const char* text) {
  const int length = int(std::strlen(text));
  print_text_f(text, length);
}

}  // namespace

void BDYMESHDRV(int*, float (*)[3], int*, float (*)[3], int (*)[ELEMREC_WORDS], const int& nsel, const float& max_size,
                const float& min_size, const float& chord, const float& angle, const int& part_choice, int& action) {
  if (settle_or_refuse_turn(nsel, false, action)) return;
  NOELDRAW = 1;
  IABORT = 0;
  if (PERPARTPRM != 1) {
    if (refuse_tool_values(max_size, min_size, chord, angle, action)) return;
  }
  const float cosang = mesh_angle_cos(angle);
  turn_part_choice = part_choice;
  ask_show_current_part(part_choice);
  begin_mesh_turn();
  if (nsel > 1) PROGRESSSTEP(nsel, nsel, 0, 0);
  print_msg(102933, "");

  int meshed_count = 0, asked = 0, remesh = 0;
  std::vector<int> nodes(BDY_CAP + 2), ends(1024);
  std::vector<float> u(BDY_CAP + 2), v(BDY_CAP + 2);
  for (int k = 0; k < nsel; ++k) {
    if (nsel > 1) PROGRESSSTEP(nsel, k + 1, 0, 0);
    if (IABORT == 1) {
      IABORT = 0;
      if (kernel_ask_yes_no(104122, "") == 1) break;  // what is meshed so far waits for acceptance
    }
    const int s = SELSURF[k];
    if (!surf_meshable(s)) continue;
    int changed = 0;
    const int no_redraw = 0;
    FIXLOOPDIR(s, changed, no_redraw);
    LOADCURSURF(s);
    int planar = 0;
    check_surf_planar(s, planar);
    SFPLANAR[s] = planar;
    float mx = max_size, mn = min_size, ch = chord, ca = cosang;
    if (PERPARTPRM == 1) SURFPARTPRM(s, mx, mn, ch, ca);
    float box[6];
    model_loop_box(s, box);
    int nl = 0, error = 0;
    mesh_one_surf_boundary(s, box, ends.data(), u.data(), v.data(), nodes.data(), nl, mx, mn, ch, ca, BDY_CAP, error);
    if (error != 0 || nl < 1) {
      say("BOUNDARY MESH FAILED!");
      continue;
    }
    if (!take_remeshed_surf(s, asked, remesh)) continue;
    const int part = part_choice == 1 ? SURFREC[s][1] : CURPART;
    add_mesh_part(part);
    PARTR3[part] = 4;
    int elem_status = 0, node_status = 0;
    const int made = mesh_surf_in_loops(s, part, nodes, u, v, ends, nl, BDY_CAP, mx, mn, ch, ca, elem_status,
                                        node_status);
    IDRAW = -1;
    if (made > 0) ++meshed_count;
    if (node_status == 2) {
      say("NODES NUM EXCEEDS LIMIT, ELEM SIZE IS TOO SMALL.");
      break;
    }
    if (elem_status == 1) break;
  }
  if (meshed_count == 0) {
    close_progress();
    return fail_turn(action, 0);
  }
  COMPACTNEWNODES(NODEID, NODXYZ, ELEMREC, SAVNELEM[1] + 1, SAVNELEM[0] + 1);
  IDRAW = -1;
  REDRAWMODEL();
  redraw_graphics();
  set_ready_lamp();
  close_progress();
  action = 3;
}

// The free-form tool mesh driver: the mesh turn meshes the selected
// surfaces together (neighbours share their boundary nodes) and leaves the
// new mesh on screen; the accept turn makes it final, the reject turn takes
// the model back to what it was before the mesh turn.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/busy.h"
#include "base/messages.h"
#include "base/progress.h"
#include "dieface/dfe_mesh_mode.h"
#include "edit/kernel_neighbours.h"
#include "edit/new_mesh_repair.h"
#include "geometry/bdy_drivers.h"
#include "geometry/line_surface.h"
#include "geometry/loop_dir.h"
#include "geometry/nurbs_eval.h"
#include "geometry/surf_shape.h"
#include "geometry/surface_draw.h"
#include "graphics/model_display.h"
#include "graphics/overlays.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "mesh/afront_bdy_clean.h"
#include "mesh/loop_prep.h"
#include "mesh/mesh_turns.h"
#include "mesh/mesh_finish.h"
#include "mesh/pave_driver_records.h"
#include "mesh/afront_mesher.h"
#include "mesh/section_mesher.h"
#include "mesh/standins_surface_mesh.h"
#include "mesh/surf_mesh_cmd.h"
#include "mesh/surf_mesh_drivers.h"
#include "mesh/surf_mesh_switches.h"
#include "model/part_ops.h"
#include "model/undo.h"
#include "model/store.h"

namespace {

constexpr int MAXSFPTS = 16000;
constexpr int BDY_PT_CAP = 500000;
constexpr int BDY_CHAIN_CAP = 100000;

}  // namespace

void FREEFORMMESHDRV(const int& nsel, const float& max_size, const float& min_size, const float& chord,
                     const float& angle, const float& gap, const int& part_choice, int& action) {
  if (settle_or_refuse_turn(nsel, true, action)) return;
  NOELDRAW = 1;
  IABORT = 0;
  const bool holes = IGNHOLE > 0.001f;
  if (refuse_tool_values(max_size, min_size, chord, angle, action) || refuse_mesh_value(gap, 102926, action))
    return;
  const float cosang = mesh_angle_cos(angle);
  turn_part_choice = part_choice;

  if (selection_fails_check(nsel)) {
    action = 1;  // no mesh waits for acceptance
    return;
  }
  int copied = 0;
  if (holes) {
    int done = 0;
    snapshot_surf_section(0, done);
    copied = 1;
    std::vector<int> flags(size_t(NSURF) + 1, 0);
    for (int i = 0; i < nsel; ++i) flags[size_t(SELSURF[i])] = 1;
    int removed = 0;
    REMOVESMALLHOLES(flags.data(), IGNHOLE, removed);
  }
  if (PERPARTPRM == 1) PPCOSFILL();
  ask_show_current_part(part_choice);
  begin_mesh_turn();
  if (REMESHOLD == 1) {
    std::vector<char> selected(size_t(NSURF) + 1, 0);
    for (int i = 0; i < nsel; ++i) selected[size_t(SELSURF[i])] = 1;
    for (int e = 1; e <= NELEM; ++e) {
      const int s = ELEMREC[e][1];
      if (ELEMREC[e][0] < 1 || s < 1 || s > NSURF || !selected[size_t(s)] || !elem_type_has_surf(ELTYPE(ELCODE[e])))
        continue;
      delete_keeping(e, turn_deleted_elems);
    }
    REDRAWMODEL();
    redraw_graphics();
  }
  print_msg(102928, "");

  std::vector<int> surfs;
  std::vector<ModelBox> boxes;
  ModelBox all;
  const int count0 = collect_surf_boxes(nsel, surfs, boxes, all);
  int status = 0;
  ALLOCWORKW(status, status, status);
  if (BDYCHECKMODE == 1) close_highlight();
  CURTMPRM[0] = max_size, CURTMPRM[1] = min_size, CURTMPRM[2] = chord, CURTMPRM[3] = cosang;
  std::vector<int> counts(BDY_CHAIN_CAP, 0), nodes(BDY_PT_CAP, 0), ends(size_t(std::max(count0, 1)), -1);
  std::vector<float> bu(BDY_PT_CAP, 0), bv(BDY_PT_CAP, 0);
  int count = count0, stop = 0, error = count0 > 0 ? 0 : 1;
  const int progress = get_dfe_mesh_mode() != 2 ? 1 : 0;
  if (count0 > 0)
    mesh_surf_boundaries(counts.data(), BDY_CHAIN_CAP, bu.data(), bv.data(), nodes.data(), BDY_PT_CAP, surfs.data(),
                         boxes.data(), count, all, ends.data(), max_size, min_size, chord, cosang, gap, 0, 0, 0,
                         progress, stop, error);
  if (BDYCHECKMODE == 1) open_highlight();
  if (error != 0 || count < 1) {
    print_msg(error == 3 ? 102932 : error == -1 ? 102931 : 102930, "");
    FREEWORKW(status, status, status);
    return fail_turn(action, copied);
  }
  if (stop == 1) {
    FREEWORKW(status, status, status);
    fail_turn(action, copied);
    action = 6;
    return;
  }
  print_msg(102933, "");

  int meshed_count = 0, asked = 0, remesh = 0;
  std::vector<int> lnodes(MAXSFPTS + 2), lends(1024);
  std::vector<float> lu(MAXSFPTS + 2), lv(MAXSFPTS + 2);
  for (int k = 0; k < count; ++k) {
    if (count >= 2 && progress) PROGRESSSTEP(count, k + 1, 0, 0);
    if (IABORT == 1) {
      IABORT = 0;
      if (kernel_ask_yes_no(104122, "") == 1) {
        FREEWORKW(status, status, status);
        int done = 0;
        if (copied) snapshot_surf_section(1, done);
        return reject_turn(action);
      }
    }
    const int s = surfs[size_t(k)];
    SFELEM0[k + 1] = NELEM;
    if (!surf_meshable(s)) continue;
    LOADCURSURF(s);
    float mx = max_size, mn = min_size, ch = chord, ca = cosang;
    if (PERPARTPRM == 1) SURFPARTPRM(s, mx, mn, ch, ca);
    if (!take_remeshed_surf(s, asked, remesh)) continue;
    int nl = 0;
    if (gather_surf_loops(s, k, ends, counts, nodes, bu, bv, MAXSFPTS, mx, mn, lnodes, lu, lv, lends, nl) < 0) continue;
    if (nl < 1) continue;
    const int part = part_choice == 1 ? SURFREC[s][1] : CURPART;
    add_mesh_part(part);
    PARTR3[part] = 4;
    int elem_status = 0, node_status = 0;
    const int before = NELEM;
    if (mesh_surf_in_loops(s, part, lnodes, lu, lv, lends, nl, MAXSFPTS, mx, mn, ch, ca, elem_status, node_status) < 0)
      continue;
    IDRAW = -1;
    if (NELEM > before) ++meshed_count;
    if (elem_status == 1 || node_status == 2) break;
  }
  if (meshed_count == 0) {
    close_progress();
    FREEWORKW(status, status, status);
    return fail_turn(action, copied);
  }
  int done = 0;
  if (copied) snapshot_surf_section(1, done);
  // Only this turn's nodes that no new element uses are removed.
  COMPACTNEWNODES(NODEID, NODXYZ, ELEMREC, SAVNELEM[1] + 1, SAVNELEM[0] + 1);
  close_progress();
  if (AUTOSFMESH != 1) {
    FREEWORKW(status, status, status);
    orient_new_elems(SAVNELEM[0] + 1);
    REDRAWMODEL();
    redraw_graphics();
    set_ready_lamp();
    action = 3;
    return;
  }
  FREEWORKW(status, status, status);
  accept_turn(action, true);
}

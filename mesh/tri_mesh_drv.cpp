// The triangle mesh driver: one common boundary mesh of the selected
// surfaces with one triangle size, each surface filled by the 3-D
// advancing-front mesher (pure triangles of the domain triangulation where
// it fails), the new mesh cleaned as a whole; the mesh waits on screen for
// the accept or reject turn.
#include <algorithm>
#include <cmath>
#include <vector>

#include "base/busy.h"
#include "base/messages.h"
#include "base/progress.h"
#include "edit/display_switches.h"
#include "edit/kernel_neighbours.h"
#include "geometry/nurbs_eval.h"
#include "geometry/surface_draw.h"
#include "geometry/bdy_drivers.h"
#include "graphics/model_display.h"
#include "graphics/overlays.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "mesh/front3d_services.h"
#include "mesh/mesh_cleanup.h"
#include "mesh/mesh_finish.h"
#include "mesh/mesh_turns.h"
#include "mesh/pave_driver_records.h"
#include "mesh/afront_mesher.h"
#include "mesh/section_mesher.h"
#include "mesh/standins_surface_mesh.h"
#include "mesh/surf_mesh_drivers.h"
#include "mesh/surf_mesh_switches.h"
#include "model/part_ops.h"
#include "model/store.h"

namespace {

constexpr int MAXTRIPTS = 2000;

// Cleans, filters and meshes surface s with the 3-D front mesher, and with
// pure triangles of the domain triangulation where that fails; the new
// elements get s in word 2. -1 when the loops could not be cleaned.
int mesh_tri_surf(int s, int part, std::vector<int>& nodes, std::vector<float>& u, std::vector<float>& v,
                  std::vector<int>& ends, int nl, float size, int& elem_status, int& node_status) {
  elem_status = node_status = 0;
  std::vector<float> dist;
  std::vector<int> dends;
  if (!clean_and_filter_loops(s, nodes, u, v, ends, nl, MAXTRIPTS, dist, dends)) return -1;
  const int before = NELEM;
  int fail = 0;
  mesh_surf_via_3d_front(s, part, nodes.data(), nl, ends.data(), u.data(), v.data(), dist.data(), dends.data(),
                         size, elem_status, node_status, fail);
  if (fail == 1) {
    const int kept = ELEMTYPE2D;
    ELEMTYPE2D = 1;  // pure triangles
    const float chord = 0.15f, cos30 = float(std::cos(0.5235988));
    mesh_surfs_via_dom_trian(s, part, nodes.data(), nl, ends.data(), u.data(), v.data(), dist.data(),
                             dends.data(), chord, cos30, size, size, elem_status, node_status, fail);
    ELEMTYPE2D = kept;
  }
  for (int e = before + 1; e <= NELEM; ++e) ELEMREC[e][1] = s;
  return NELEM - before;
}

}  // namespace

void TRIMESHDRV(int*, float (*)[3], int*, float (*)[3], int (*)[ELEMREC_WORDS], const int& nsel, const float& tri_size,
                const float& gap_tol, const int& part_choice, int& action) {
  if (action == 4) {
    accept_turn(action, false);
    NOELDRAW = 0;
    return;
  }
  if (action == 5) {
    reject_turn(action);
    NOELDRAW = 0;
    return;
  }
  if (nsel < 1) {
    ring_bell();
    print_msg(103142, "");
    action = 1;  // nothing meshed: no mesh waits for acceptance
    return;
  }
  if (selection_fails_check(nsel)) {
    action = 1;  // no mesh waits for acceptance
    return;
  }
  const float kept_shrink = SHRINK;
  NOELDRAW = 1;
  IABORT = 0;
  auto end_turn = [&] {
    SHRINK = kept_shrink;
    NOELDRAW = 0;
  };
  if (tri_size < -0.5f || gap_tol < -0.5f) {
    ring_bell();
    print_msg(tri_size < -0.5f ? 102921 : 102926, "");
    action = 1;
    return end_turn();
  }
  const float size = tri_size < 1e-5f ? 15.0f : tri_size;
  const float gap = gap_tol < 1e-5f ? 2.5f : gap_tol;
  turn_part_choice = part_choice;
  if (part_choice == 2) {
    if (CURPART < 1 || CURPART > NPART) {
      print_msg(101080, "");
      ring_bell();
      action = 1;
      return end_turn();
    }
    if (PARTON[CURPART] <= 0) {
      ring_bell();
      if (kernel_ask_yes_no(104257, "") == 1) {
        PARTON[CURPART] = 1;
        int mode = 1;
        SHOWPART(CURPART, mode);
        REDRAWMODEL();
      } else {
        print_msg(100288, "");
      }
    }
  }
  begin_mesh_turn();
  print_msg(102928, "");
  std::vector<int> surfs;
  std::vector<ModelBox> boxes;
  ModelBox all;
  const int count0 = collect_surf_boxes(nsel, surfs, boxes, all);
  int status = 0;
  ALLOCWORKW(status, status, status);
  if (BDYCHECKMODE == 1) close_highlight();
  std::vector<int> counts(MAX_BDY_CHAINS, 0), nodes(REGION_NODE_CAP, 0), ends(size_t(std::max(count0, 1)), -1);
  std::vector<float> bu(REGION_NODE_CAP, 0), bv(REGION_NODE_CAP, 0);
  int count = count0, stop = 0, error = count0 > 0 ? 0 : 1;
  const int one = 1;
  if (count0 > 0)
    mesh_surf_bdy_regions(counts.data(), bu.data(), bv.data(), nodes.data(), surfs.data(), boxes.data(), count, all,
                          ends.data(), one, size, gap, stop, error);
  if (BDYCHECKMODE == 1) open_highlight();
  FREEWORKW(status, status, status);
  if (error != 0 || count < 1) {
    print_msg(error == 3 ? 103180 : 102930, "");
    fail_turn(action, 0);
    return end_turn();
  }
  if (stop == 1) {
    fail_turn(action, 0);
    action = 6;
    return end_turn();
  }
  print_msg(102933, "");
  int meshed_count = 0, asked = 0, remesh = 0;
  std::vector<int> lnodes(MAXTRIPTS + 2), lends(1024);
  std::vector<float> lu(MAXTRIPTS + 2), lv(MAXTRIPTS + 2);
  for (int k = 0; k < count; ++k) {
    if (count >= 2) PROGRESSSTEP(count, k + 1, 0, 0);
    if (IABORT == 1) {
      IABORT = 0;
      if (kernel_ask_yes_no(104122, "") == 1) {
        close_progress();
        reject_turn(action);
        return end_turn();
      }
    }
    const int s = surfs[size_t(k)];
    SFELEM0[k + 1] = NELEM;
    if (!surf_meshable(s)) continue;
    LOADCURSURF(s);
    if (!take_remeshed_surf(s, asked, remesh)) continue;
    int nl = 0;
    if (gather_surf_loops(s, k, ends, counts, nodes, bu, bv, MAXTRIPTS, size, size, lnodes, lu, lv, lends, nl) < 0)
      continue;
    if (nl < 1) continue;
    const int part = part_choice == 1 ? SURFREC[s][1] : CURPART;
    add_mesh_part(part);
    PARTR3[part] = 4;
    int elem_status = 0, node_status = 0;
    const int made = mesh_tri_surf(s, part, lnodes, lu, lv, lends, nl, size, elem_status, node_status);
    IDRAW = -1;
    if (made > 0) ++meshed_count;
    if (elem_status == 1 || node_status == 2) break;
  }
  if (meshed_count == 0) {
    close_progress();
    fail_turn(action, 0);
    return end_turn();
  }
  if (nsel >= 2) {
    print_msg(103186, "");
    int cleaned = 0;
    const int first = SAVNELEM[0] + 1;
    clean_mesh_for_whole_model(first, NELEM, size, cleaned);
    if (cleaned > 0) {
      // No unaccepted elements stay behind a failed clean-up.
      close_progress();
      fail_turn(action, 0);
      return end_turn();
    }
  }
  COMPACTNEWNODES(NODEID, NODXYZ, ELEMREC, SAVNELEM[1] + 1, SAVNELEM[0] + 1);
  IDRAW = -1;
  set_ready_lamp();
  close_progress();
  REDRAWMODEL();
  redraw_graphics();
  action = 3;
  end_turn();
}

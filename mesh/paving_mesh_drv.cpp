// The paving mesh driver and its entries. A mesh turn places the boundary
// nodes of all selected surfaces first (shared along common edges, or in a
// silent run the nodes already on the surface's boundary), then paves each
// surface from its boundary front and smooths the new nodes; the mesh stays
// on screen until the accept or reject turn.
#include "mesh/paving_mesh_drv.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/busy.h"
#include "base/messages.h"
#include "base/progress.h"
#include "edit/kernel_neighbours.h"
#include "geometry/nurbs_eval.h"
#include "graphics/model_display.h"
#include "graphics/overlays.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "graphics/view_state.h"
#include "mesh/binder_mesh.h"
#include "geometry/sort_box_frame.h"
#include "mesh/common_edge_nodes.h"
#include "mesh/conn_points.h"
#include "mesh/mesh_finish.h"
#include "mesh/mesh_turns.h"
#include "mesh/new_elem_repair.h"
#include "mesh/pave_driver_records.h"
#include "mesh/paver_work.h"
#include "mesh/paving/node_services.h"
#include "mesh/paving/paving_driver.h"
#include "mesh/paving/smoothing.h"
#include "mesh/quality_criteria.h"
#include "mesh/remesh_entries.h"
#include "mesh/surf_bdy_pts.h"
#include "mesh/surf_mesh_switches.h"
#include "mesh/surf_side_bdy.h"
#include "model/part_ops.h"
#include "model/store.h"

namespace {

// State carried from the mesh turn to the accept turn.
int side_count_flag = 0;
std::vector<int> meshed_surfs;  // the surfaces that got elements

void refuse(int message, int& action) {
  ring_bell();
  print_msg(message, "");
  action = 1;
}

// Step 3: the value checks; false (action 1) after the first failure.
bool sizes_acceptable(int n, const float& size1, const float& size2, const float& size3, int& action) {
  if (CURMSIZE <= 1e-5f && n > 1 && ADAPTSIZE == 0) return refuse(101091, action), false;
  if (ADAPTSIZE != 1) return true;
  if (size1 < -0.5f) return refuse(102921, action), false;
  sizemax = size1 < 1e-5f ? 40.0f : size1;
  if (size2 < -0.5f) return refuse(103148, action), false;
  if (sizemax < size2) return refuse(103149, action), false;
  smin = size2 < 1e-5f ? 2.0f : size2;
  if (size3 < -0.5f) return refuse(103150, action), false;
  CHORDTOL = size3 < 1e-5f ? 0.05f : size3;
  return true;
}

// Step 7: the working sizes of the adaptive mode a little inside the
// limits, unless that would turn them round.
void tighten_adaptive_sizes() {
  if (ADAPTSIZE != 1) return;
  const float big = 0.9f * sizemax, small = 1.1f * smin;
  if (big >= small) {
    sizemax = big, smin = small;
  } else if (big >= smin) {
    sizemax = big;
  }
}

// The silent run's boundary: the points of every loop of the first
// selected surface (its holes too), each taking the existing node nearest
// to it within a third of the mean spacing. error -1 without points, 3
// when a point finds no node.
void silent_boundary(int& error) {
  error = 0;
  static float pts[SURFBDY_PT_CAP][3], u[SURFBDY_PT_CAP], v[SURFBDY_PT_CAP];
  static int ends[SURFBDY_LOOP_CAP];
  int nloops = 0, starts[4], untrimmed = 0;
  SURFBDYPTS(SELSURF[0], pts, u, v, ends, nloops, starts, untrimmed);
  const int p = nloops > 0 ? ends[0] : 0;
  if (p < 2) {
    error = -1;
    CURMSIZE = 10;
    return;
  }
  float w = mean_spacing(pts, p);
  // Each point of every loop (the outer one, then the holes, each closed)
  // must lie on a node: a gap would leave the front open.
  int count = 0;
  for (int k = 0; k < nloops; ++k) {
    const int a = k == 0 ? 0 : ends[k - 1], n = ends[k] - a;
    if (n < 2) {
      error = 3;
      return;
    }
    std::vector<int> match(static_cast<size_t>(n), 0);
    const int found = match_bdy_nodes(pts + a, n - 1, SELBOX, w / 2, w / 3, true, match.data());
    if (found < n - 1) {
      error = 3;
      return;
    }
    const int first = count + 1;
    for (int i = 0; i < n - 1; ++i) {
      ++count;
      BNODE[count] = match[size_t(i)], BNODEU[count] = u[a + i], BNODEV[count] = v[a + i];
    }
    ++count;
    BNODE[count] = BNODE[first], BNODEU[count] = BNODEU[first], BNODEV[count] = BNODEV[first];
    IWORK[k + 1] = count;
  }
  SFLOOPCNT[1] = 0, SFLOOPCNT[2] = nloops;
  if (w <= 0) w = 10;
  CURMSIZE = w, smin = 0.2f * w, sizemax = 1.5f * w;
  QLIMIT[6] = 0.1f * w, QLIMIT[7] = 1.95f * w;
}

// The front of selection position k from the boundary lists: its first
// loop always, any other loop of five entries or more. false (message
// 102935 with the surface number) when the surface has more entries than
// the paver takes.
bool fill_front(int k, int s, int* nbdy, float* u, float* v, int* loopend, int& nloops) {
  nloops = 0;
  NBDYCNT = 0;
  int count = 0;
  for (int j = SFLOOPCNT[k] + 1; j <= SFLOOPCNT[k + 1]; ++j) {
    const int first = j == 1 ? 1 : IWORK[j - 1] + 1, last = IWORK[j];
    const int entries = last - first + 1;
    if (j > SFLOOPCNT[k] + 1 && entries < 5) continue;
    if (count + entries > PAVE_BDY_CAP || nloops + 1 > PAVE_LOOP_CAP) {
      char text[8];
      std::snprintf(text, sizeof text, "%6d", s);
      print_msg(102935, text);
      return false;
    }
    for (int i = first; i <= last; ++i) {
      ++count;
      nbdy[count] = BNODE[i], u[count] = BNODEU[i], v[count] = BNODEV[i];
      ++NBDYCNT;
      BDYNODES[NBDYCNT] = BNODE[i], BDYU[NBDYCNT] = BNODEU[i], BDYV[NBDYCNT] = BNODEV[i], BDYELS[NBDYCNT][0] = 0;
      NDMARK[BNODE[i]] = 1;
    }
    loopend[++nloops] = count;
  }
  BDYINDEXRESET();
  return nloops > 0;
}

// The picked nodes in ascending x, or with all_nodes every node in use
// inside the selection box grown by a tenth of the size (at least 1); the
// picked points in ascending x.
void order_picks(bool all_nodes) {
  if (all_nodes) {
    const float t = CURMSIZE > 1 ? CURMSIZE / 10 : 1;
    NPICKNODE = 0;
    for (int node = 1; node <= NNODE && NPICKNODE < PICKNODE_CAP; ++node) {
      const int code = NODEID[node] % 100;
      const float* p = NODXYZ[node];
      if (code < 1 || code > 9) continue;
      bool inside = true;
      for (int c = 0; c < 3; ++c) inside = inside && p[c] >= SELBOX[2 * c] - t && p[c] <= SELBOX[2 * c + 1] + t;
      if (inside) PICKNODES[NPICKNODE++] = node;
    }
  }
  if (NPICKNODE > 1) {
    std::vector<float> keys(static_cast<size_t>(NPICKNODE));
    for (int k = 0; k < NPICKNODE; ++k) keys[size_t(k)] = NODXYZ[PICKNODES[k]][0];
    HEAPSORTR1(NPICKNODE, keys.data(), PICKNODES);
  }
  if (NPICKPT > 1) SORTPICKPTS(NPICKPT, PICKPTXYZ, PICKPTU, PICKPTV, PICKPTFLAG);
}

void accept(int& n, const int& part_choice, int& action, bool silent) {
  // Only the surfaces that got elements are marked meshed.
  NSELSURF = 0;
  for (int s : meshed_surfs)
    if (NSELSURF < SELSURF_CAP) SELSURF[NSELSURF++] = s;
  turn_part_choice = part_choice;
  if (silent) {
    // No lamps, messages or part rebuilds: the caller redraws.
    const int keep = AUTOPLNORM;
    AUTOPLNORM = 0;
    const int parts = NMESHPART;
    NMESHPART = 0;
    accept_turn(action, false);
    AUTOPLNORM = keep, NMESHPART = parts;
    if (keep == 1) ORIENTSTROKE(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, SAVNELEM[0]);
  } else {
    accept_turn(action, false);
  }
  if (n == 1 && side_count_flag == 1) CURMSIZE = 0;
  open_highlight();
  if (n == 1) redraw_graphics();
  side_count_flag = 0;
  meshed_surfs.clear();
  n = 0;
  action = 4;
}

}  // namespace

void PAVEMESHDRV(int* linepk, float (*linexyz)[3], int* nodeid, float (*nodxyz)[3], int (*elemrec)[ELEMREC_WORDS],
                 int& n, const float& size1, const float& size2, const float& size3, const int& part_choice,
                 int& action) {
  (void)linepk, (void)linexyz;
  bool entry = false;
  if (action > 10) action -= 10, entry = true;
  const bool silent = USECONPTS == 2;
  if (action == 4) return accept(n, part_choice, action, silent);
  if (action == 5) {
    reject_turn(action);
    side_count_flag = 0;
    meshed_surfs.clear();
    return;
  }
  if (n < 1) {
    ring_bell();
    print_msg(103142, "");
    return;
  }
  const int nsel = std::min(n, SELSURF_CAP);
  CURMSIZE = size1;
  NOELDRAW = 1;
  PAVEDEBUG = 0;
  side_count_flag = 0;
  PAVESPLIT = ELEMTYPE2D;
  nfillet = nequilateral = 0;
  IABORT = 0;
  const int node0 = NNODE + 1, elem0 = NELEM + 1;
  if (!sizes_acceptable(nsel, size1, size2, size3, action)) return;
  ask_show_current_part(part_choice);
  if (ADAPTSIZE != 1) {
    if (CURMSIZE > 1e-5f)
      sizemax = 1.5f * CURMSIZE, smin = 0.2f * CURMSIZE;
    else
      sizemax = 30, smin = 4;
  }
  fill_quality_criteria();
  if (entry) {
    derive_quality_limits();
  } else {
    int answer = 0;
    QUALCRITPAGE(QLIMIT, QCRIT, answer);
    if (answer == 0) {
      action = 1;
      return;
    }
  }
  std::fill(IMPRSTATS, IMPRSTATS + 25, 0.0f);
  tighten_adaptive_sizes();
  begin_mesh_turn();
  if (!silent) print_msg(102963, "");
  meshed_surfs.clear();
  turn_part_choice = part_choice;

  // The boxes of the usable surfaces, the selection sorted by xmin.
  std::vector<int> surfs;
  std::vector<ModelBox> boxes;
  ModelBox all;
  const int count = collect_surf_boxes(nsel, surfs, boxes, all);
  for (int k = 0; k < count; ++k) SELSURF[k] = surfs[size_t(k)];
  std::copy(all.v, all.v + 6, SELBOX);
  NSELSURF = count;
  if (count < 1) {
    if (!silent) set_ready_lamp();
    action = 1;
    return;
  }

  // The nodes and surface points the user names for the boundary.
  NPICKNODE = NPICKPT = 0;
  if (USECONPTS == 1) {
    set_ready_lamp();
    int all_nodes = 0, cancel = 0;
    PICKCONNPTS(count, all_nodes, cancel);
    set_busy_lamp();
    order_picks(all_nodes == 1);
  }

  int sizemode = 0;
  bool boundary_done = false;
  if (count == 1 && CURMSIZE <= 1e-5f && ADAPTSIZE == 0 && !silent) {
    int sides = 0, status = 0, counts[7] = {};
    SIDEBDYNODES(SELSURF[0], sides, counts, status);
    if (status >= 2 || sides < 0) {
      fail_turn(action, 0);
      return;
    }
    if (sides == 0) {
      fail_turn(action, 0);
      CURMSIZE = size1;
      refuse(101091, action);
      return;
    }
    if (CURMSIZE > sizemax) sizemax = 1.5f * CURMSIZE, QCRIT[7] = QLIMIT[7] = sizemax;
    if (CURMSIZE < smin) smin = 0.2f * CURMSIZE, QCRIT[6] = QLIMIT[6] = smin;
    SFLOOPCNT[1] = 0, SFLOOPCNT[2] = 1;
    side_count_flag = 1;
    sizemode = 2;
    boundary_done = true;
  }
  if (!boundary_done) {
    if (!silent) print_msg(103154, "");
    if (count > 1) set_progress_text("FINDING COMMON EDGE NODES...");
    int error = 0;
    if (silent) {
      silent_boundary(error);
    } else if (ADAPTSIZE == 1) {
      CURMSIZE = 0.5f * sizemax;
      place_common_edge_nodes_adaptive(count, sizemax, smin, CHORDTOL, error);
      sizemode = 3;
    } else {
      place_common_edge_nodes(count, CURMSIZE, error);
    }
    if (error != 0) {
      if (error == 10) print_msg(103156, "");
      if (error == 3) print_msg(102932, "");
      close_progress();
      // Nothing waits for acceptance: the boundary nodes go again.
      COMPACTNEWNODES(nodeid, nodxyz, elemrec, node0, elem0);
      if (!silent) set_ready_lamp();
      action = 1;
      return;
    }
    if (count > 1) {
      PROGRESSSTEP(count, 1, 0, 0);
      if (IABORT == 1) {
        COMPACTNEWNODES(nodeid, nodxyz, elemrec, node0, elem0);
        action = 1;
        close_progress();
        IABORT = 0;
        set_ready_lamp();
        return;
      }
    }
  }

  NBNO1 = NNODE;
  int onesurf = count == 1 ? 1 : 0;
  if (!silent) print_msg(102933, "");
  if (count > 1) set_progress_text("Creating mesh...");
  int asked = 0, remesh = 0;
  static int nbdy[PAVE_FRONT_CAP + 1], loopend[PAVE_LOOP_CAP + 1];
  static float u[PAVE_FRONT_CAP + 1], v[PAVE_FRONT_CAP + 1];
  bool stopped = false;
  for (int k = 1; k <= count && !stopped; ++k) {
    if (count > 1) PROGRESSSTEP(count, k - 1, 0, 0);
    if (IABORT == 1) {
      IABORT = 0;
      if (kernel_ask_yes_no(104171, "") == 1) break;
    }
    const int s = SELSURF[k - 1];
    SFELEM0[k] = NELEM;
    nfillet = nequilateral = 0;
    if (!surf_meshable(s)) continue;
    LOADCURSURF(s);
    if (!take_remeshed_surf(s, asked, remesh)) continue;
    NUMN0 = NNODE;
    int nloops = 0;
    if (!fill_front(k, s, nbdy, u, v, loopend, nloops)) continue;
    const float sizes[4] = {CURMSIZE, CURMSIZE, CURMSIZE, CURMSIZE};
    const int part = part_choice == 1 ? SURFREC[s][1] : CURPART;
    if (part < 1 || part > NPART) continue;
    add_mesh_part(part);
    PARTR3[part] = 4;
    if (count > 1) IDRAW = 1;
    int status = 0;
    const int maxeid = MAXEID, maxnid = MAXNID;
    PAVEREGION(s, nbdy, loopend, nloops, u, v, sizes, 1, part, onesurf, sizemode, status);
    if (count > 1) IDRAW = -1;
    for (int node = NUMN0 + 1; node <= NNODE; ++node) NDMARK[node] = 0;
    if (status == 0) {
      const int regular = 0, e0 = SFELEM0[k] + 1, from = NUMN0 + 1;
      const bool smooth = nfillet == 0 && nequilateral == 0;
      if (smooth) SMOOTHNODERANGE(s, from, e0, regular);
      if (USECONPTS == 1 && NPICKPT > 0) SNAPPICKPTS(s, from, CURMSIZE);
      if (smooth) SMOOTHNODERANGE(s, from, e0, regular);
      if (ADAPTSIZE == 1 && NELEM >= e0) split_repair_new_elems(s, e0, NELEM, smooth ? 0 : 1);
    }
    for (int i = 1; i <= NBDYCNT; ++i) NDMARK[BDYNODES[i]] = 0;
    if (status == 2) stopped = true;
    if (silent && status != 0) {
      // Nobody looks at a silent run's mesh before it is accepted: a region
      // whose paving stopped (a front left open, elements laid over each
      // other) is taken back instead of being accepted part-made.
      NELEM = SFELEM0[k], NNODE = NUMN0, MAXEID = maxeid, MAXNID = maxnid;
      continue;
    }
    bool made = false;
    for (int e = SFELEM0[k] + 1; e <= NELEM; ++e) {
      if (ELNNODE(ELCODE[e]) == 0) continue;
      elemrec[e][1] = s;
      made = true;
    }
    if (made) meshed_surfs.push_back(s);
  }
  if (meshed_surfs.empty()) {
    if (!silent) set_ready_lamp();
    close_progress();
    // A turn that made nothing leaves nothing behind.
    fail_turn(action, 0);
    return;
  }
  if (count > 1) {
    PROGRESSSTEP(count, count, 0, 0);
    if (IABORT == 1) IABORT = 0;
  }
  if (!silent) {
    print_msg(103162, "");
    if (count > 1) set_progress_text("Mproving mesh quality...");
  }
  std::fill(IMPRSTATS, IMPRSTATS + 25, 0.0f);
  if (!silent) improve_new_elems(elem0, NELEM);
  COMPACTNEWNODES(nodeid, nodxyz, elemrec, node0, elem0);
  if (!entry) {
    REDRAWMODEL();
    redraw_graphics();
  }
  if (!silent) set_ready_lamp();
  close_progress();
  if (!entry) show_mesh_quality_summary(QSTATS);
  action = 3;
}

namespace {

// The two turns of an entry: a mesh turn of the selection into each
// surface's own part and, only when a mesh was made, its acceptance (so a
// surface without a mesh is never marked meshed).
void mesh_and_accept(int& n, float size1, float size2, float size3) {
  const int part_choice = 1;
  int action = 13;
  PAVEMESHDRV(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, n, size1, size2, size3, part_choice, action);
  if (action != 3) return;
  action = 14;
  PAVEMESHDRV(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, n, size1, size2, size3, part_choice, action);
}

}  // namespace

void DFESURFMESH(const int& s) {
  open_highlight();
  IHILITE = 1;
  SELSURF[0] = s;
  int n = 1;
  const int keep = USECONPTS;
  USECONPTS = 2;
  mesh_and_accept(n, 10, 10, 0.15f);
  USECONPTS = keep;
  close_highlight();
  IHILITE = 0;
}

namespace {

// The part "C_BINDER", from the last part down; 0 when none.
int binder_part() {
  char name[PARTNAME_LEN];
  std::memset(name, ' ', sizeof name);
  std::memcpy(name, "C_BINDER", 8);
  for (int p = NPART; p >= 1; --p)
    if (std::memcmp(PARTNAME[p], name, 8) == 0) return p;
  return 0;
}

void mesh_binder(float size) {
  const int part = binder_part();
  if (part == 0) {
    ring_bell();
    print_msg(102760, "");
    return;
  }
  int n = 0;
  for (int s = NSURF; s >= 1 && n < SELSURF_CAP; --s)
    if (SURFREC[s][1] == part) SELSURF[n++] = s;
  if (n == 0) {
    ring_bell();
    print_msg(102761, "");
    return;
  }
  set_busy_lamp();
  open_highlight();
  IHILITE = 1;
  mesh_and_accept(n, size, size, 0.15f);
  close_highlight();
  redraw_graphics();
  IHILITE = 0;
  set_ready_lamp();
}

}  // namespace

float binder_auto_size(const float* box, float margin) {
  const float dx = box[1] - box[0], dy = box[3] - box[2];
  const float m = margin > 0 ? margin : std::min(dx / 2, dy / 2);
  return std::max(std::sqrt(std::fabs((dx + 2 * m) * (dy + 2 * m)) / 6000.0f), 4.0f);
}

void BINDERMESH(const float& size) { mesh_binder(size); }

void mesh_binder_surf(const int& surf, const float& size1, const float& size2) {
  if (surf < 1 || surf > NSURF) {
    ring_bell();
    print_msg(100161, "");
    return;
  }
  SELSURF[0] = surf;
  int n = 1;
  mesh_and_accept(n, size1, size2, 0.15f);
}

void BINDERMESHAUTO() { mesh_binder(binder_auto_size(VIEWWIN, VIEWMARGIN)); }

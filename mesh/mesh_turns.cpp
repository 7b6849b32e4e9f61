// The turns the surface mesh drivers share: the saved counts, the old
// elements a remesh deletes, accept, reject and the end of a turn that
// made no mesh, and the meshing of one surface inside its boundary loops.
#include "mesh/mesh_turns.h"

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
#include "mesh/loop_filter.h"
#include "mesh/loop_prep.h"
#include "mesh/mesh_finish.h"
#include "mesh/pave_driver_records.h"
#include "mesh/afront_mesher.h"
#include "mesh/section_mesher.h"
#include "mesh/standins_surface_mesh.h"
#include "mesh/surf_data_check.h"
#include "mesh/surf_mesh_cmd.h"
#include "mesh/surf_mesh_drivers.h"
#include "mesh/surf_mesh_switches.h"
#include "model/part_ops.h"
#include "model/undo.h"
#include "model/store.h"

// Old elements of the selected surfaces that a remesh deleted in the mesh
// turn, kept so that a reject puts them back.
std::vector<KeptElem> turn_deleted_elems;
int turn_part_choice = 1;

bool surf_is_meshed(int s) { return std::abs(SURFREC[s][9]) > 9; }
int surf_meshed_mark(int s) { return SURFREC[s][9] > 0 ? 10 : -10; }

bool surf_meshable(int s) {
  return s >= 1 && s <= NSURF && SURFREC[s][1] >= 1 && SURFREC[s][1] <= NPART && PARTON[SURFREC[s][1]] > 0 &&
         SURFREC[s][2] == 1;
}

bool refuse_mesh_value(float value, int message, int& action) {
  if (value >= 1e-5f) return false;
  ring_bell();
  print_msg(message, "");
  action = 1;
  return true;
}

// The box of the surface's model-space loops (the first entry only when it
// is untrimmed or has one entry).
void model_loop_box(int s, float* box) {
  const int n = SURFREC[s][6];
  const int count = SURFREC[s][9] < 1 || n <= 1 ? 1 : (n % 2 == 1 ? (n + 1) / 2 : n / 2);
  std::vector<float> pts(3);  // point 0 unused
  for (int e = 0; e < count && n >= 1; ++e) {
    int f = 0, l = 0;
    if (!sloop_range(SURFREC[s][7] + e, f, l)) continue;
    for (int k = f; k <= l; ++k) pts.insert(pts.end(), SLPXYZ.v[k], SLPXYZ.v[k] + 3);
  }
  const int np = int(pts.size() / 3) - 1;
  PTSBBOX(reinterpret_cast<const float(*)[3]>(pts.data()), np, box);
}

// Everything appended since the saved counts goes, the deleted old
// elements come back.
void take_back(int nelem, int nnode, int maxeid, int maxnid, std::vector<KeptElem>& kept) {
  NELEM = nelem, NNODE = nnode, MAXEID = maxeid, MAXNID = maxnid;
  for (const KeptElem& k : kept) {
    std::memcpy(ELEMREC[k.index], k.rec, sizeof k.rec);
    std::memcpy(ELCODE[k.index], k.code, sizeof k.code);
  }
  kept.clear();
}

void take_back_turn() { take_back(SAVNELEM[0], SAVNELEM[1], SAVNELEM[2], SAVNELEM[3], turn_deleted_elems); }

void add_mesh_part(int p) {
  if (std::find(MESHPART, MESHPART + NMESHPART, p) == MESHPART + NMESHPART && NMESHPART < PART_SLOTS)
    MESHPART[NMESHPART++] = p;
}

void delete_keeping(int e, std::vector<KeptElem>& kept) {
  KeptElem k{e, {}, {}};
  std::memcpy(k.rec, ELEMREC[e], sizeof k.rec);
  std::memcpy(k.code, ELCODE[e], sizeof k.code);
  kept.push_back(k);
  ELEMREC[e][0] = 0, ELEMREC[e][1] = 0;
  std::memset(ELCODE[e], 0, ELCODE_BYTES);
}

void orient_new_elems(int first) {
  int status = 0;
  ALLOCWORKW(status, status, status);
  if (NELEM >= first) {
    int part = 0;
    ORIENTNEWELEMS(first, part, first, NELEM);
  }
  FREEWORKW(status, status, status);
}

void accept_turn(int& action, bool orient) {
  if (orient) orient_new_elems(SAVNELEM[0] + 1);
  close_highlight();
  IHILITE = 0;
  IDRAW = 1;
  // Old shells of the remeshed surfaces go.
  if (NREMESHSF > 0) {
    std::vector<char> remeshed(size_t(NSURF) + 1, 0);
    for (int i = 0; i < NREMESHSF; ++i)
      if (REMESHSF[i] >= 1 && REMESHSF[i] <= NSURF) remeshed[size_t(REMESHSF[i])] = 1;
    for (int e = 1; e <= SAVNELEM[0]; ++e) {
      const int s = ELEMREC[e][1];
      if (ELEMREC[e][0] < 1 || s < 1 || s > NSURF || !remeshed[size_t(s)] || ELTYPE(ELCODE[e]) != 4) continue;
      const int nn = ELNNODE(ELCODE[e]);
      if (nn != 3 && nn != 4) continue;
      ELEMREC[e][0] = 0, ELEMREC[e][1] = 0;
      std::memset(ELCODE[e], 0, ELCODE_BYTES);
    }
  }
  turn_deleted_elems.clear();
  for (int i = 0; i < NSELSURF; ++i) {
    const int s = SELSURF[i];
    if (s >= 1 && s <= NSURF) SURFREC[s][9] = surf_meshed_mark(s);
  }
  set_busy_lamp();
  if (AUTOPLNORM == 1) {
    print_msg(102936, "");
    if (!orient) ORIENTSTROKE(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, SAVNELEM[0]);
  }
  for (int i = 0; i < NMESHPART; ++i) REDRAWPART(MESHPART[i], 2);
  set_ready_lamp();
  IDRAW = -1;
  if (turn_part_choice != 1 && CURPART >= 1 && CURPART <= NPART && PARTR3[CURPART] <= 0) PARTR3[CURPART] = 4;
  NSELSURF = 0;
  open_highlight();
  IHILITE = 1;
  redraw_graphics();
  action = 4;
}

void reject_turn(int& action) {
  take_back_turn();
  for (int i = 0; i < NREMESHSF; ++i) {
    const int s = REMESHSF[i];
    if (s >= 1 && s <= NSURF) SURFREC[s][9] = SURFREC[s][9] > 0 ? 10 : -10;
  }
  close_highlight();
  IHILITE = 0;
  IDRAW = -1;
  REDRAWMODEL();
  open_highlight();
  IHILITE = 1;
  redraw_graphics();
  CURMSIZE = 0;
  action = 5;
}

// The end of a mesh turn that made no mesh: the model as before it.
void fail_turn(int& action, int copied) {
  set_ready_lamp();
  int done = 0;
  if (copied) snapshot_surf_section(1, done);
  take_back_turn();
  for (int i = 0; i < NREMESHSF; ++i) {
    const int s = REMESHSF[i];
    if (s >= 1 && s <= NSURF) SURFREC[s][9] = SURFREC[s][9] > 0 ? 10 : -10;
  }
  NREMESHSF = 0;
  action = 1;
}


bool settle_or_refuse_turn(int nsel, bool orient, int& action) {
  if (action == 4) {
    accept_turn(action, orient);
    return true;
  }
  if (action == 5) {
    reject_turn(action);
    return true;
  }
  if (nsel >= 1) return false;
  ring_bell();
  print_msg(101662, "");
  action = 1;  // nothing meshed: no mesh waits for acceptance
  return true;
}

bool clean_and_filter_loops(int s, std::vector<int>& nodes, std::vector<float>& u, std::vector<float>& v,
                            std::vector<int>& ends, int nl, int cap, std::vector<float>& dist,
                            std::vector<int>& dends) {
  int err = 0;
  del_boundary_errors(s, nl, ends.data(), nodes.data(), cap, u.data(), v.data(), err);
  if (err != 0) return false;
  FILTERLOOPS(SFPLANAR[s], nodes.data(), ends.data(), nl, u.data(), v.data(), dist, dends);
  return true;
}

int mesh_surf_in_loops(int s, int part, std::vector<int>& nodes, std::vector<float>& u, std::vector<float>& v,
                       std::vector<int>& ends, int nl, int cap, float mx, float mn, float ch, float ca,
                       int& elem_status, int& node_status) {
  elem_status = node_status = 0;
  std::vector<float> dist;
  std::vector<int> dends;
  if (!clean_and_filter_loops(s, nodes, u, v, ends, nl, cap, dist, dends)) return -1;
  const int before = NELEM;
  int fail = 0;
  if (SFPLANAR[s] == 1) {
    mesh_planar_surf(s, part, nodes.data(), nl, ends.data(), u.data(), v.data(), mx, mn, elem_status, node_status);
  } else {
    mesh_free_form_surf(s, part, nodes.data(), nl, ends.data(), u.data(), v.data(), dist.data(), dends.data(), ch,
                        ca, mx, mn, elem_status, node_status, fail);
    if (fail == 1)
      mesh_surfs_via_dom_trian(s, part, nodes.data(), nl, ends.data(), u.data(), v.data(), dist.data(),
                               dends.data(), ch, ca, mx, mn, elem_status, node_status, fail);
  }
  for (int e = before + 1; e <= NELEM; ++e) ELEMREC[e][1] = s;
  return NELEM - before;
}

int collect_surf_boxes(int nsel, std::vector<int>& surfs, std::vector<ModelBox>& boxes, ModelBox& all,
                       bool shown_only) {
  all = ModelBox{{1e30f, -1e30f, 1e30f, -1e30f, 1e30f, -1e30f}};
  for (int i = 0; i < nsel; ++i) {
    const int s = SELSURF[i];
    if (shown_only ? !surf_meshable(s) : (s < 1 || s > NSURF || SURFREC[s][2] != 1)) continue;
    LOADCURSURF(s);
    int planar = 0;
    check_surf_planar(s, planar);
    SFPLANAR[s] = planar;
    int changed = 0;
    const int no_redraw = 0;
    FIXLOOPDIR(s, changed, no_redraw);
    const int pos = int(surfs.size()) + 1;
    if (pos > SFBOX_CAP) break;
    model_loop_box(s, SFBOX[pos]);
    surfs.push_back(s);
  }
  const int count0 = int(surfs.size());
  std::vector<int> tags(size_t(count0) + 1);
  for (int i = 0; i < count0; ++i) tags[size_t(i) + 1] = surfs[size_t(i)];
  SORTBOXES(SFBOX, tags.data(), count0, 1);
  for (int i = 0; i < count0; ++i) {
    surfs[size_t(i)] = tags[size_t(i) + 1];
    ModelBox b;
    std::copy(SFBOX[i + 1], SFBOX[i + 1] + 6, b.v);
    boxes.push_back(b);
    for (int k = 0; k < 3; ++k)
      all.v[2 * k] = std::min(all.v[2 * k], b.v[2 * k]), all.v[2 * k + 1] = std::max(all.v[2 * k + 1], b.v[2 * k + 1]);
  }
  return count0;
}

int gather_surf_loops(int s, int k, const std::vector<int>& ends, const std::vector<int>& counts,
                      const std::vector<int>& nodes, const std::vector<float>& bu, const std::vector<float>& bv,
                      int cap, float mx, float mn, std::vector<int>& lnodes, std::vector<float>& lu,
                      std::vector<float>& lv, std::vector<int>& lends, int& nl, bool report) {
  const int c0 = k == 0 ? 0 : ends[size_t(k - 1)] + 1, c1 = ends[size_t(k)];
  int np = 0;
  nl = 0;
  if (int(lnodes.size()) < cap + 2) lnodes.resize(size_t(cap) + 2), lu.resize(size_t(cap) + 2), lv.resize(size_t(cap) + 2);
  for (int c = c0; c <= c1; ++c) {
    const int from = c == 0 ? 0 : counts[size_t(c - 1)], to = counts[size_t(c)];
    const int n = to - from;
    if (n < 1 || (nl > 0 && n <= 3)) continue;
    if (np + n + 1 > cap || nl + 1 >= int(lends.size())) {
      if (!report) return -1;
      std::printf("nod %d\n", np + n);
      char text[16];
      std::snprintf(text, sizeof text, "%d", s);
      print_msg(102935, text);
      return -1;
    }
    const int start = np;
    for (int i = from; i < to; ++i) lnodes[size_t(np)] = nodes[size_t(i)], lu[size_t(np)] = bu[size_t(i)], lv[size_t(np)] = bv[size_t(i)], ++np;
    if (lnodes[size_t(np - 1)] == lnodes[size_t(start)] && np - start > 1) --np;  // prepared open, closed below
    int last = np;  // 1-based end of the loop
    int corner = 0;
    float longest = -100.0f, perimeter = 0.0f;
    const int spikes = 1;
    PREPLOOP(lnodes.data() - 1, start + 1, last, lu.data() - 1, lv.data() - 1, corner, NODXYZ, mx, mn, SURFREC[s][9], s,
             spikes, longest, perimeter);
    np = last;
    lnodes[size_t(np)] = lnodes[size_t(start)], lu[size_t(np)] = lu[size_t(start)], lv[size_t(np)] = lv[size_t(start)], ++np;
    lends[size_t(nl++)] = np;
  }
  return np;
}

void ask_show_current_part(int part_choice) {
  if (part_choice != 2 || CURPART < 1 || CURPART > NPART || PARTON[CURPART] > 0) return;
  ring_bell();
  if (kernel_ask_yes_no(104257, "") == 1) {
    PARTON[CURPART] = 1;
    int mode = 1;
    SHOWPART(CURPART, mode);
    redraw_graphics();
  } else {
    print_msg(100288, "");
  }
}

void begin_mesh_turn() {
  set_busy_lamp();
  SAVNELEM[0] = NELEM, SAVNELEM[1] = NNODE, SAVNELEM[2] = MAXEID, SAVNELEM[3] = MAXNID;
  NREMESHSF = NMESHPART = 0;
  turn_deleted_elems.clear();
}

bool take_remeshed_surf(int s, int& asked, int& remesh) {
  if (!surf_is_meshed(s)) return true;
  if (!asked) {
    asked = 1;
    print_msg(102934, "");
    set_ready_lamp();
    remesh = kernel_ask_yes_no(104167, "") == 1;
    set_busy_lamp();
  }
  if (!remesh) return false;
  if (NREMESHSF < SELSURF_CAP) REMESHSF[NREMESHSF++] = s;
  SURFREC[s][9] = SURFREC[s][9] > 0 ? 1 : 0;
  return true;
}

bool selection_fails_check(int nsel) {
  std::vector<int> faults(size_t(nsel), 0);
  int failed = 0;
  check_surf_list(SELSURF, nsel, faults.data(), failed);
  if (!failed) return false;
  reset_highlight();
  for (int i = 0; i < nsel; ++i)
    if (faults[size_t(i)]) {
      int n = -SELSURF[i];
      const int zero = 0, mode = 2;
      DRAWSURF(n, zero, zero, zero, mode);
    }
  redraw_graphics();
  return true;
}

bool refuse_tool_values(float max_size, float min_size, float chord, float angle, int& action) {
  if (refuse_mesh_value(max_size, 102921, action) || refuse_mesh_value(min_size, 102923, action)) return true;
  if (min_size > max_size) {
    ring_bell();
    print_msg(102924, "");
    action = 1;
    return true;
  }
  return refuse_mesh_value(chord, 102953, action) || refuse_mesh_value(angle, 102927, action);
}

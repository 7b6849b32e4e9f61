// The part mesh driver: the selected surfaces meshed with one fixed element
// size (FIXSIZE), quads first and triangles where the quad paver fails,
// neighbouring surfaces sharing the boundary nodes of their common edges.
// The mesh turn leaves the new mesh on screen with its quality summary; the
// accept turn makes it final and the reject turn takes the model back to
// what it was before the mesh turn. In per-part mode every part is meshed
// and accepted by itself.
#include "mesh/part_mesh_drv.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/busy.h"
#include "base/messages.h"
#include "base/progress.h"
#include "base/questions.h"
#include "edit/display_switches.h"
#include "edit/kernel_neighbours.h"
#include "edit/new_mesh_repair.h"
#include "geometry/bdy_drivers.h"
#include "geometry/bdy_single.h"
#include "geometry/element_queries.h"
#include "geometry/line_surface.h"
#include "geometry/loop_dir.h"
#include "geometry/nurbs_eval.h"
#include "geometry/surf_shape.h"
#include "geometry/surface_draw.h"
#include "graphics/model_display.h"
#include "graphics/node_draw.h"
#include "graphics/overlays.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "mesh/afront_mesher.h"
#include "mesh/loop_filter.h"
#include "mesh/loop_prep.h"
#include "mesh/mesh_cleanup.h"
#include "mesh/mesh_finish.h"
#include "mesh/mesh_turns.h"
#include "mesh/quadpaver/paver_entry.h"
#include "mesh/afront_mesher.h"
#include "mesh/section_mesher.h"
#include "mesh/standins_surface_mesh.h"
#include "mesh/surf_mesh_drivers.h"
#include "mesh/surf_mesh_switches.h"
#include "model/part_ops.h"
#include "model/store.h"
#include "model/undo.h"

float PMQLIM1 = 15.0f, PMQLIM2 = 0.5f, PMASPECT = 8.0f, PMTANGMAX = 150.0f, PMTANGMIN = 15.0f;
float PMQANGMAX = 150.0f, PMQANGMIN = 30.0f, PMMAXSIZE = 25.0f, PMMINSIZE = 5.0f;
int PMDUPCHECK = 1, PMPERPART = 0, PMCOMPACT = 1;
float PMQCRIT[18];
int PMQSTATS[20];
int PMRUN[7];
std::vector<int> PMREMESH;
std::vector<int> PMPARTS;

namespace {

// The boundary mesh holds at most this many points; its chain list starts
// at 7000 entries and doubles while the boundary mesher asks for more.
constexpr int BDY_POINT_CAP = 1000000;
constexpr int FIRST_CHAIN_CAP = 7000;
constexpr int PART_LIST_CAP = 1000;
constexpr float CHORD = 0.15f;
constexpr float COS35 = 0.8191520f;

// Old elements of the selected surfaces that REMESHOLD deleted in the mesh
// turn: a reject puts them back.
std::vector<KeptElem> g_deleted;
// The part choice of the waiting mesh turn.
int g_part_choice = 1;

void add_part(int p) {
  if (p >= 1 && p <= NPART && int(PMPARTS.size()) < PART_LIST_CAP &&
      std::find(PMPARTS.begin(), PMPARTS.end(), p) == PMPARTS.end())
    PMPARTS.push_back(p);
}

void fill_criteria() {
  const float c[18] = {PMQANGMIN, PMQANGMAX, PMMINSIZE, PMMAXSIZE, GAPTOL, 0.0f,      1.0f,    FIXSIZE, IGNHOLE,
                       2.0f,      1.0f,      2.0f,      1.0f,      PMTANGMIN, PMTANGMAX, PMQLIM1, PMQLIM2, PMASPECT};
  std::copy(c, c + 18, PMQCRIT);
}

// Refuses a setting at most the limit: the message and action 1.
bool refuse_setting(bool bad, int message, int& action) {
  if (!bad) return false;
  print_msg(message, "");
  action = 1;
  return true;
}

// The part's name for a message (eight characters).
void part_name(int p, char* out) {
  std::memset(out, 0, 9);
  if (p >= 1 && p <= NPART) std::memcpy(out, PARTNAME[p], PARTNAME_LEN);
}

bool old_shell_of(int e) {
  if (ELEMREC[e][0] < 1 || ELTYPE(ELCODE[e]) != ELT_SHELL) return false;
  const int nn = ELNNODE(ELCODE[e]);
  return nn >= 1 && nn <= 4;
}

// The loops of sorted surface k from the boundary mesher's chains: the
// first chain always, another one only with more than three points; each
// closed on its first point. Cumulative 0-based ends; the loop count.
int take_surf_loops(int k, const std::vector<int>& ends, const std::vector<int>& counts, const std::vector<int>& nodes,
                    const std::vector<float>& bu, const std::vector<float>& bv, std::vector<int>& ln,
                    std::vector<float>& lu, std::vector<float>& lv, std::vector<int>& lends) {
  ln.clear(), lu.clear(), lv.clear(), lends.clear();
  const int c0 = k == 0 ? 0 : ends[size_t(k - 1)] + 1, c1 = ends[size_t(k)];
  for (int c = c0; c <= c1; ++c) {
    const int from = c == 0 ? 0 : counts[size_t(c - 1)], to = counts[size_t(c)];
    const int n = to - from;
    if (n < 1 || (c > c0 && n <= 3)) continue;
    for (int i = from; i < to; ++i) ln.push_back(nodes[size_t(i)]), lu.push_back(bu[size_t(i)]), lv.push_back(bv[size_t(i)]);
    const size_t start = ln.size() - size_t(n);
    if (n == 1 || ln.back() != ln[start]) ln.push_back(ln[start]), lu.push_back(lu[start]), lv.push_back(lv[start]);
    else lu.back() = lu[start], lv.back() = lv[start];
    lends.push_back(int(ln.size()));
  }
  return int(lends.size());
}

// Quads of the quad paver, else triangles of the planar or the free-form
// mesher (the domain triangulation where that fails).
void mesh_one_surf(int s, int part, std::vector<int>& ln, std::vector<float>& lu, std::vector<float>& lv,
                   std::vector<int>& lends, int nl, int& elem_status, int& node_status) {
  elem_status = node_status = 0;
  int failed = 0;
  create_quad_(s, part, ln.data(), nl, lends.data(), lu.data(), lv.data(), FIXSIZE, failed);
  if (failed == 0) return;
  std::vector<float> dist;
  std::vector<int> dends;
  FILTERLOOPS(SFPLANAR[s], ln.data(), lends.data(), nl, lu.data(), lv.data(), dist, dends);
  if (SFPLANAR[s] == 1) {
    mesh_planar_surf(s, part, ln.data(), nl, lends.data(), lu.data(), lv.data(), FIXSIZE, FIXSIZE, elem_status,
                     node_status);
    return;
  }
  int fail = 0;
  mesh_free_form_surf(s, part, ln.data(), nl, lends.data(), lu.data(), lv.data(), dist.data(), dends.data(), CHORD,
                      COS35, FIXSIZE, FIXSIZE, elem_status, node_status, fail);
  if (fail == 1)
    mesh_surfs_via_dom_trian(s, part, ln.data(), nl, lends.data(), lu.data(), lv.data(), dist.data(), dends.data(),
                             CHORD, COS35, FIXSIZE, FIXSIZE, elem_status, node_status, fail);
}

// Back to the counts of the pass start: the pass's nodes and elements are
// gone, the old elements deleted for it come back.
void take_back_pass() { take_back(PMRUN[1], PMRUN[0], PMRUN[2], PMRUN[3], g_deleted); }

void reject(int& action) {
  take_back_pass();
  for (int s : PMREMESH)
    if (s >= 1 && s <= NSURF) SURFREC[s][9] = SURFREC[s][9] > 0 ? 10 : -10;
  PMREMESH.clear();
  PMRUN[4] = 0;
  close_highlight();
  IHILITE = 0;
  set_main_cursor(0);
  REDRAWMODEL();
  open_highlight();
  IHILITE = 1;
  redraw_graphics();
  action = 5;
}

// The accept steps that per-part mode runs at once: old shells of the
// remeshed surfaces deleted, the temporary marks cleared, the selection
// marked meshed and the pass's new nodes shown.
void accept_pass() {
  if (!PMREMESH.empty() && PMRUN[1] > 0) {
    std::vector<char> listed(size_t(NSURF) + 1, 0);
    for (int s : PMREMESH)
      if (s >= 1 && s <= NSURF) listed[size_t(s)] = 1;
    for (int e = 1; e <= PMRUN[1]; ++e) {
      const int s = ELEMREC[e][1];
      if (s >= 1 && s <= NSURF && listed[size_t(s)] && old_shell_of(e)) ELEMREC[e][0] = 0, ELEMREC[e][1] = 0,
                                                                          std::memset(ELCODE[e], 0, ELCODE_BYTES);
    }
  }
  g_deleted.clear();
  for (int e = PMRUN[5] + 1; e <= NELEM; ++e) ELEMREC[e][9] = 0;
  for (int i = 0; i < NSELSURF; ++i) {
    const int s = SELSURF[i];
    if (s >= 1 && s <= NSURF) SURFREC[s][9] = SURFREC[s][9] > 0 ? 10 : -10;
  }
  if (SHRINK != 0) {
    open_struct(2000);
    for (int n = PMRUN[0] + 1; n <= NNODE; ++n) DRAWSYMBOL(NODXYZ[n], '.', 15);
    close_struct();
  }
  PMREMESH.clear();
  PMRUN[4] = 0;
}

void accept(int& action, int part_choice) {
  orient_new_elems(PMRUN[1] + 1);
  end_highlight();
  IHILITE = 0;
  IDRAW = 1;
  accept_pass();
  IDRAW = -1;
  if (part_choice != 1 && CURPART >= 1 && CURPART <= NPART && PARTR3[CURPART] <= 0) PARTR3[CURPART] = 4;
  // Only this turn's nodes that no element uses go: free nodes of the model
  // and nodes of sets, loads or constraints stay.
  COMPACTNEWNODES(NODEID, NODXYZ, ELEMREC, PMRUN[6] + 1, PMRUN[5] + 1);
  for (int p : PMPARTS) REDRAWPART(p, 2);
  REDRAWMODEL();
  redraw_graphics();
  set_main_cursor(0);
  begin_highlight();
  IHILITE = 1;
  action = 4;
}

// The work arrays of one mesh turn.
struct TurnArrays {
  std::vector<int> counts = std::vector<int>(FIRST_CHAIN_CAP, 0);
  std::vector<int> nodes = std::vector<int>(BDY_POINT_CAP, 0);
  std::vector<float> bu = std::vector<float>(BDY_POINT_CAP, 0), bv = std::vector<float>(BDY_POINT_CAP, 0);
  std::vector<int> ln, lends;
  std::vector<float> lu, lv;
  std::vector<int> bdy_nodes;  // boundary nodes of the meshed surfaces, fixed in the improvement
};

// Steps of the mesh turn that end it.
struct Turn {
  int& action;
  int part_choice;
  float kept_shrink;
  int run_count;
  int copied = 0;
  bool asked = false, remesh = false;
  void restore_section() {
    int done = 0;
    if (copied) snapshot_surf_section(1, done);
    copied = 0;
  }
};

}  // namespace

void PARTMESHDRV(int& action, const int& part_choice) {
  if (action == 4) return accept(action, g_part_choice);
  if (action == 5) return reject(action);
  IABORT = 0;
  if (CURPART < 1 || CURPART > NPART) {
    print_msg(101080, "");
    ring_bell();
    return;
  }
  Turn t{action, part_choice, SHRINK, 0};
  NOELDRAW = 1;
  if (NSURF == 0) {
    ring_bell();
    print_msg(100161, "");
    action = 1;
    NOELDRAW = 0;
    return;
  }
  std::fill(PMQSTATS, PMQSTATS + 20, 0);
  auto leave = [&] {
    NOELDRAW = 0;
    SHRINK = t.kept_shrink;
  };
  if (NSELSURF < 1) {
    print_msg(101662, "");
    action = 1;
    return leave();
  }
  if (selection_fails_check(NSELSURF)) {
    action = 1;
    return leave();
  }
  const std::vector<int> run_list(SELSURF, SELSURF + NSELSURF);
  t.run_count = NSELSURF;
  if (refuse_setting(FIXSIZE <= 0.001f, 101091, action) || refuse_setting(GAPTOL <= 0.001f, 103596, action) ||
      refuse_setting(IGNHOLE < 0.0f, 103597, action))
    return leave();
  g_part_choice = part_choice;
  const bool holes = IGNHOLE > 0.01f;
  if (PMMINSIZE <= 0.0f) PMMINSIZE = 0.3f * FIXSIZE;
  if (PMMINSIZE > 0.5f * FIXSIZE) {
    ring_bell();
    print_msg(102957, "");
    PMMINSIZE = 0.25f * FIXSIZE;
  }
  fill_criteria();
  ask_show_current_part(part_choice);
  set_main_cursor(1);
  int done = 0;
  snapshot_surf_section(0, done);
  t.copied = 1;
  if (holes) {
    std::vector<int> flags(size_t(NSURF) + 1, 0);
    for (int s : run_list)
      if (s >= 1 && s <= NSURF) flags[size_t(s)] = 1;
    int removed = 0;
    REMOVESMALLHOLES(flags.data(), IGNHOLE, removed);
  }

  // One pass over all surfaces, or one per part.
  std::vector<int> passes{0};
  if (PMPERPART == 1) {
    passes.clear();
    for (int s : run_list)
      if (s >= 1 && s <= NSURF && SURFREC[s][2] == 1 && SURFREC[s][1] >= 1 && SURFREC[s][1] <= NPART &&
          PARTON[SURFREC[s][1]] > 0 && int(passes.size()) < PART_LIST_CAP &&
          std::find(passes.begin(), passes.end(), SURFREC[s][1]) == passes.end())
        passes.push_back(SURFREC[s][1]);
  }
  PMRUN[5] = NELEM, PMRUN[6] = NNODE;
  PMREMESH.clear();
  g_deleted.clear();
  TurnArrays a;
  int failed_parts = 0;
  bool waiting = false;
  for (const int p : passes) {
    PMRUN[0] = NNODE, PMRUN[1] = NELEM, PMRUN[2] = MAXEID, PMRUN[3] = MAXNID, PMRUN[4] = 0;
    PMPARTS.clear();
    NSELSURF = 0;
    for (int s : run_list)
      if (surf_meshable(s) && (p == 0 || SURFREC[s][1] == p)) SELSURF[NSELSURF++] = s;
    if (NSELSURF == 0) continue;
    char name[9];
    part_name(p, name);
    if (PMDUPCHECK == 1 && NSELSURF >= 2) {
      print_msg(p ? 102959 : 102958, p ? name : "");
      std::vector<int> list(SELSURF, SELSURF + NSELSURF);
      std::vector<int> gends(size_t(NSELSURF), 0);
      int ngroups = 0, status = 0;
      float seconds = 0;
      group_coincident_surfs(list.data(), NSELSURF, gends.data(), ngroups, 0.001f, 1.0f, status, seconds);
      if (status == 1) {
        std::vector<char> drop(size_t(NSURF) + 1, 0);
        for (int g = 0, from = 0; g < ngroups; from = gends[size_t(g)] + 1, ++g)
          for (int i = from; i < gends[size_t(g)]; ++i) drop[size_t(list[size_t(i)])] = 1;
        int kept = 0;
        for (int i = 0; i < NSELSURF; ++i)
          if (!drop[size_t(SELSURF[i])]) SELSURF[kept++] = SELSURF[i];
        NSELSURF = kept;
      }
    }
    print_msg(p ? 102967 : 102963, p ? name : "");
    if (REMESHOLD == 1 && NELEM > 0) {
      std::vector<char> selected(size_t(NSURF) + 1, 0);
      for (int i = 0; i < NSELSURF; ++i) selected[size_t(SELSURF[i])] = 1;
      for (int e = 1; e <= PMRUN[1]; ++e) {
        const int s = ELEMREC[e][1];
        if (ELEMREC[e][0] >= 1 && s >= 1 && s <= NSURF && selected[size_t(s)] && elem_type_has_surf(ELTYPE(ELCODE[e])))
          delete_keeping(e, g_deleted);
      }
      REDRAWMODEL();
      redraw_graphics();
    }
    // Boxes of the surfaces' model-space loops, sorted by their smallest x.
    std::vector<int> surfs;
    std::vector<ModelBox> boxes;
    ModelBox all;
    const int nsel = NSELSURF;
    const int count0 = collect_surf_boxes(nsel, surfs, boxes, all);
    int st = 0;
    ALLOCWORKW(st, st, st);
    const int check = PMPERPART == 1 ? 0 : (BDYCHECKMODE == 1 ? 1 : 0);
    if (check == 1) end_highlight();
    std::vector<int> ends(size_t(std::max(count0, 1)), -1);
    int count = count0, stop = 0, error = 0;
    for (int chk = check;; chk = 0) {
      count = count0;
      ends.assign(size_t(std::max(count0, 1)), -1);
      std::vector<int> sorted = surfs;
      std::vector<ModelBox> sboxes = boxes;
      if (count0 > 0)
        remesh_region_boundaries(a.counts.data(), int(a.counts.size()), a.bu.data(), a.bv.data(), a.nodes.data(),
                                 BDY_POINT_CAP, sorted.data(), sboxes.data(), count, all, ends.data(), 0, FIXSIZE,
                                 GAPTOL, stop, error, chk);
      else
        error = 1;
      surfs = sorted;
      if (error != 3) break;
      // The chain list was too small: the nodes of this try go, the list
      // doubles and the boundaries are meshed again.
      NNODE = PMRUN[0], MAXNID = PMRUN[3];
      a.counts.assign(a.counts.size() * 2, 0);
    }
    if (check == 1) begin_highlight();
    FREEWORKW(st, st, st);
    if (error == 4) {  // more boundary points than the lists hold
      take_back_pass();
      t.restore_section();
      set_main_cursor(0);
      return leave();
    }
    if (error != 0 || count < 1) {
      take_back_pass();
      if (p) {
        print_msg(102974, name);
        ++failed_parts;
        continue;
      }
      print_msg(102930, "");
      set_ready_lamp();
      action = 1;
      break;
    }
    if (stop == 1) {
      take_back_pass();
      if (p) {
        ++failed_parts;
        continue;
      }
      set_ready_lamp();
      action = 6;
      break;
    }
    print_msg(102933, "");
    if (count >= 2) {
      reset_progress();
      set_progress_text("Creating mesh on selected surfaces...");
    }
    NSELSURF = 0;
    for (int s : surfs) SELSURF[NSELSURF++] = s;
    int meshed = 0;
    bool aborted = false;
    const int first_elem = NELEM + 1;
    a.bdy_nodes.clear();
    for (int k = 0; k < count; ++k) {
      if (count >= 2) PROGRESSSTEP(count, k + 1, 0, 0);
      if (IABORT == 1) {
        const int yes = kernel_ask_yes_no(104122, "");
        IABORT = 0;
        if (yes == 1) {
          print_msg(102978, "");
          aborted = true;
          break;
        }
      }
      const int s = surfs[size_t(k)];
      LOADCURSURF(s);
      if (surf_is_meshed(s)) {
        if (!t.asked) {
          t.asked = true;
          print_msg(102934, "");
          t.remesh = kernel_ask_yes_no(104167, "") == 1;
          set_busy_lamp();
        }
        if (!t.remesh) continue;
        PMREMESH.push_back(s);
        PMRUN[4] = int(PMREMESH.size());
        SURFREC[s][9] = SURFREC[s][9] > 0 ? 1 : 0;
        for (int e = 1; e <= PMRUN[1]; ++e)
          if (ELEMREC[e][1] == s && old_shell_of(e)) add_part(ELPART(ELCODE[e]));
      }
      const int nl = take_surf_loops(k, ends, a.counts, a.nodes, a.bu, a.bv, a.ln, a.lu, a.lv, a.lends);
      if (nl < 1) continue;
      const int part = part_choice == 1 ? SURFREC[s][1] : CURPART;
      add_part(part);
      PARTR3[part] = 4;
      int loops = nl, bad = 0;
      filter_region_loop_spikes(loops, a.lends.data(), a.ln.data(), a.lu.data(), a.lv.data(), bad);
      if (bad) continue;
      const int before = NELEM;
      int elem_status = 0, node_status = 0;
      mesh_one_surf(s, part, a.ln, a.lu, a.lv, a.lends, loops, elem_status, node_status);
      for (int l = 0, from = 0; l < loops; from = a.lends[size_t(l)], ++l)
        if (a.lends[size_t(l)] - from >= 3)
          a.bdy_nodes.insert(a.bdy_nodes.end(), a.ln.begin() + from, a.ln.begin() + a.lends[size_t(l)] - 1);
      if (count >= 2) IDRAW = -1;
      set_label(2);
      for (int e = before + 1; e <= NELEM; ++e) ELEMREC[e][1] = s, ELEMREC[e][9] = 1;
      if (NELEM > before) ++meshed;
      if (elem_status == 1 || node_status == 2) break;
    }
    if (count >= 2) {
      PROGRESSSTEP(count, count, 0, 0);
      close_progress();
    }
    if (aborted) {
      t.restore_section();
      reject(action);
      set_main_cursor(0);
      return leave();
    }
    // A pass that made nothing leaves nothing behind: in per-part mode the
    // next part follows, otherwise the turn ends with action 1.
    if (meshed == 0) {
      take_back_pass();
      if (p) continue;
      if (t.asked) set_ready_lamp();
      action = 1;
      break;
    }
    if (NELEM - first_elem + 1 > 2) {
      int fixed = int(a.bdy_nodes.size());
      int target = part_choice == 1 ? 0 : CURPART;
      build_improve_data(first_elem, a.bdy_nodes.data(), fixed, target);
      run_improve_passes(FIXSIZE / 5.0f);
      free_improve_data();
    }
    IDRAW = 1;
    if (!p) {
      if (PMCOMPACT == 1) COMPACTNEWNODES(NODEID, NODXYZ, ELEMREC, PMRUN[6] + 1, PMRUN[5] + 1);
      for (int e = PMRUN[1] + 1; e <= NELEM; ++e)
        if (ELEMREC[e][0] > 0) DRAWELEMDB(e);
    }
    COMPACTNEWNODES(NODEID, NODXYZ, ELEMREC, PMRUN[6] + 1, PMRUN[5] + 1);
    t.restore_section();
    IDRAW = -1;
    redraw_graphics();
    if (!p) {
      int status = 0;
      check_mesh_quality(PMRUN[1] + 1, NELEM, PMQCRIT, FIXSIZE, PMQSTATS, status);
      if (status == 0) show_mesh_quality_summary(PMQSTATS);
      if (t.asked) set_ready_lamp();
      waiting = true;
      break;  // the mesh waits for acceptance (action 3)
    }
    // Per-part mode: the part is accepted at once.
    end_highlight();
    IDRAW = 1;
    accept_pass();
    set_busy_lamp();
    for (int q : PMPARTS) REDRAWPART(q, 2);
    IDRAW = -1;
    redraw_graphics();
    if (part_choice != 1 && PARTR3[CURPART] <= 0) PARTR3[CURPART] = 4;
    begin_highlight();
    const int left = int(passes.end() - std::find(passes.begin(), passes.end(), p)) - 1;
    if (left > 0) {
      char text[16];
      std::snprintf(text, sizeof text, "%8d", left);
      print_msg(102980, text);
    }
  }
  t.restore_section();
  if (waiting) {
    action = 3;
    return leave();
  }
  begin_check_marks();
  redraw_graphics();
  close_struct();
  leave();
  if (PMPERPART == 1 && action == 3) {
    action = 1;
    char text[16];
    std::snprintf(text, sizeof text, "%5d", int(passes.size()) - failed_parts);
    print_msg(102986, text);
  }
  if (action == 3) action = 1;  // nothing waits for acceptance
  REDRAWMODEL();
  redraw_graphics();
  set_main_cursor(0);
}

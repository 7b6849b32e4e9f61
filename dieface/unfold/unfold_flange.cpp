#include "dieface/unfold/unfold_flange.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/busy.h"
#include "base/menus.h"
#include "base/messages.h"
#include "base/questions.h"
#include "dieface/dieface_tools.h"
#include "dieface/unfold/unfold_free_edge.h"
#include "dieface/unfold/unfold_targets.h"
#include "edit/element_filters.h"
#include "graphics/overlays.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "model/scratch_files.h"
#include "model/store.h"
#include "model/undo.h"

namespace {

constexpr int MSG_UNFOLD_TEXT = 101415;
constexpr int MSG_UNFOLD_ENDED = 101427;
constexpr int MSG_GAP_IS = 101428;
constexpr int MSG_FINDING_BASE = 101429;
constexpr int MSG_CURRENT_GAP = 101432;
constexpr int MSG_INPUT_GAP = 101433;
constexpr int MSG_UNFOLDING = 101443;
constexpr int MSG_UNFOLD_DONE = 101444;
constexpr int MSG_TOO_FEW_SURFACES = 103705;
constexpr int MSG_NOT_CONNECTED = 103708;
constexpr int MSG_INPUT_ANGLE = 103912;
constexpr int MSG_ANGLE_ZERO = 103711;
constexpr int MSG_ACCEPT_LINE = 104006;
constexpr int MSG_FLANGE_GROUPS = 104778;
constexpr int MENU_ACCEPT_LINE = 40022;
constexpr float COS_CORNER = -0.9063078f;

void text_msg(const char* text) { print_msg(MSG_UNFOLD_TEXT, text); }

std::string fmt(float v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%f", double(v));
  return buf;
}

// One float from the value dialog: true on OK.
bool ask_float(const char* title, const char* label, float& value) {
  char labels[25];
  std::snprintf(labels, sizeof labels, "%-24s", label);
  int ints[1] = {0};
  float floats[1] = {value};
  char texts[24] = {};
  const int types[1] = {1};
  int result = 0;
  const int title_len = int(std::strlen(title)), label_len = 24, text_len = 24, one = 1;
  ask_values_f(title, title_len, labels, label_len, one, ints, floats, texts, text_len, types, result);
  if (result != 1) return false;
  value = floats[0];
  return true;
}

// The picked surfaces (empty when none).
std::vector<int> pick_surfaces(const char* prompt) {
  text_msg(prompt);
  std::vector<int> list(std::size_t(NSURF) + 16, 0);
  int n = 0;
  SELSURFSM(n, list.data());
  list.resize(std::size_t(std::max(0, std::min(n, NSURF))));
  return list;
}

bool contains(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

void free_set(std::vector<LoopSurface*>& set) {
  for (LoopSurface*& s : set) free_loop_surface(s);
  set.clear();
}

// A record with its corners marked, starting at a corner, and its box.
LoopSurface* prepared_surface(int n) {
  LoopSurface* s = build_loop_surface(n, 0);
  if (!s) return nullptr;
  find_loop_corners(s, COS_CORNER, 0.1f);
  if (!s->loops.empty()) rotate_loop_to_corner(s->loops[0]);
  calc_surface_box(s);
  return s;
}

void draw_pts(const std::vector<UnfoldPt>& p) {
  if (p.size() < 2) return;
  std::vector<float> xyz;
  for (const UnfoldPt& q : p) xyz.insert(xyz.end(), q.begin(), q.end());
  polyline(int(p.size()), xyz.data());
}

// The unfold line (wide, with its ends marked) and the two outlines.
void show_unfold_line(const UnfoldLine& line) {
  begin_check_marks();
  set_colour(15);
  set_line_width(4);
  draw_pts(line.pts);
  if (!line.pts.empty()) {
    draw_marker(line.pts.front().data());
    draw_marker(line.pts.back().data());
  }
  set_line_width(1);
  draw_pts(line.base_contour.pts);
  draw_pts(line.flange_contour.pts);
  close_struct();
  redraw_graphics();
}

enum class Determined { ok, retry, end };

}  // namespace

void unfold_flange_command() {
  if (NSURF < 2) {
    print_msg(MSG_TOO_FEW_SURFACES, "");
    return;
  }
  const int saved_nlpt = NLPT, saved_nline = NLINE;
  auto restore_lines = [&] { NLPT = saved_nlpt, NLINE = saved_nline; };
  UnfoldFlangeState st;
  st.mesh_file = open_temp_file();
  if (!st.mesh_file) {
    text_msg("ABORT FUNCTION DUE TO A FILE OPERATION FAIL, CHECK YOUR DISK SPACE OR WRITING PRIVILEGE!");
    return;
  }
  auto free_cycle = [&] {
    free_set(st.flange_set);
    st.line = UnfoldLine();
    st.edge = FreeEdge();
    st.mesh_index = SurfMeshIndex();
    st.targets.clear();
    st.target_lengths.clear();
    st.side = -1;
    if (st.backup) close_temp_file(st.backup);
    st.backup = nullptr;
  };
  // Ends the command: everything freed, the lines drawn meanwhile gone.
  auto finish = [&](bool ended_msg) {
    if (ended_msg) print_msg(MSG_UNFOLD_ENDED, "");
    free_cycle();
    restore_lines();
    if (st.mesh_file) close_temp_file(st.mesh_file);
    st.mesh_file = nullptr;
    set_ready_lamp();
    redraw_graphics();
  };

  for (;;) {
    // One flange.
    std::rewind(st.mesh_file);
    free_cycle();
    st.flange = pick_surfaces("SELECT FLANGE SURFACES TO BE UNFOLDED");
    if (st.flange.empty()) return finish(true);
    {
      std::vector<LoopSurface*> picked;
      for (int s : st.flange)
        if (LoopSurface* r = prepared_surface(s)) picked.push_back(r);
      const int groups = count_surf_groups(picked, 2.5f);
      free_set(picked);
      if (groups > 1) {
        print_msg(MSG_FLANGE_GROUPS, "");
        return finish(true);
      }
    }
    st.gap = 2.5f;
    float bent_angle = 0;
    int simple_topology = 0;
    int base_picked = 0;
    std::vector<int> picked_base;
    print_msg(MSG_GAP_IS, fmt(st.gap).c_str());
    print_msg(MSG_FINDING_BASE, "");

    // Determination of base and unfold line, until accepted.
    bool accepted = false;
    while (!accepted) {
      free_cycle();
      restore_lines();
      std::vector<int> visible;
      for (int s : st.flange)
        if (LoopSurface* r = prepared_surface(s)) st.flange_set.push_back(r), visible.push_back(s);
      if (visible.empty()) {
        text_msg("SELECTED FLANGE SURFACES ARE NOT DISPLAYED!");
        return finish(true);
      }
      if (visible.size() < st.flange.size()) text_msg("INVISIBLE FLANGE SURFACES ARE FILTERED!");
      st.flange = visible;
      BoundingBox flange_box;
      for (const LoopSurface* r : st.flange_set)
        for (int c = 0; c < 3; ++c)
          flange_box.v[c] = std::min(flange_box.v[c], r->box.v[c]),
          flange_box.v[c + 3] = std::max(flange_box.v[c + 3], r->box.v[c + 3]);

      // Candidates: surfaces whose box comes within the gap of a flange
      // surface's box.
      std::vector<LoopSurface*> candidates;
      for (int s = 1; s <= NSURF; ++s) {
        if (base_picked && !contains(st.flange, s) && !contains(picked_base, s)) continue;
        LoopSurface* r = prepared_surface(s);
        if (!r) continue;
        bool near = false;
        for (const LoopSurface* f : st.flange_set) near = near || intersect_boxes(f->box, r->box, st.gap);
        if (near)
          candidates.push_back(r);
        else
          free_loop_surface(r);
      }
      bool found = false;
      if (candidates.size() <= st.flange_set.size()) {
        text_msg(base_picked ? "SELECTED BASE SURFACES ARE NOT CONNECTED WITH FLANGE SURFACES"
                             : "NO OTHER SURFACES EXCEPT FLANGE SURFACES");
      } else {
        for (int pass = 0; pass < 2 && !found; ++pass) {
          st.line = UnfoldLine();
          if (base_picked) st.line.base = picked_base;
          // The second pass takes the edges with a tolerance of the gap
          // alone, the first with a tenth of it.
          const float tol = simple_topology || pass == 1 ? st.gap : 0.1f * st.gap;
          found = find_unfold_line(candidates, st.flange, tol, base_picked, st.line) == 1;
          if (!found) simple_topology = 1;
        }
      }
      free_set(candidates);
      if (!found) {
        text_msg("FAIL TO DETERMINATE THE BASE SURFACES.");
        print_msg(MSG_CURRENT_GAP, fmt(st.gap).c_str());
        print_msg(MSG_INPUT_GAP, "");
        float gap = st.gap;
        if (!ask_float("Input Gap", "SURFAE GAP", gap)) return finish(true);
        if (gap > 0) st.gap = gap;
        continue;
      }
      simple_topology = 0;
      BoundingBox base_box;
      for (int s : st.line.base)
        if (LoopSurface* r = prepared_surface(s)) {
          for (int c = 0; c < 3; ++c)
            base_box.v[c] = std::min(base_box.v[c], r->box.v[c]),
            base_box.v[c + 3] = std::max(base_box.v[c + 3], r->box.v[c + 3]);
          free_loop_surface(r);
        }
      if (!intersect_boxes(flange_box, base_box, st.gap) || st.line.pts.size() < 2) {
        print_msg(MSG_NOT_CONNECTED, "");
        return finish(false);
      }

      show_unfold_line(st.line);
      print_msg(MSG_ACCEPT_LINE, "");
      int item = -100;
      draw_menu_f(MENU_ACCEPT_LINE, item);
      reset_check_marks();
      redraw_graphics();
      if (item == -1 || item == -3) return finish(true);
      if (item == -2) item = 1;
      if (item == 2) {
        simple_topology = 1;
      } else if (item == 3) {
        print_msg(MSG_CURRENT_GAP, fmt(st.gap).c_str());
        print_msg(MSG_INPUT_GAP, "");
        float gap = st.gap;
        if (!ask_float("Input Gap", "TOLERANCE", gap)) return finish(true);
        if (gap > 0) st.gap = gap;
      } else if (item == 4) {
        base_picked = 1;
        std::vector<int> base = pick_surfaces("SELECT BASE SURFACES FOR UNFOLD LINE");
        if (base.empty()) return finish(true);
        std::vector<int> shown;
        for (int s : base)
          if (SURFREC[s][1] >= 1 && SURFREC[s][1] <= PART_SLOTS && PARTON[SURFREC[s][1]] != 0) shown.push_back(s);
        if (shown.empty()) {
          text_msg("ALL SELECTED BASE SURFACES ARE NOT DISPLAYED!");
          return finish(true);
        }
        if (shown.size() < base.size()) text_msg("SOME INVISIBLE BASE SURFACES OR ERROR SURFAECS ARE FILTERED!");
        picked_base.clear();
        for (int s : shown)
          if (!contains(st.flange, s)) picked_base.push_back(s);
        if (picked_base.empty()) {
          text_msg("ALL SELECTED BASE SURFACES ARE SAME AS FLANGE SURFACES!");
          return finish(true);
        }
        if (picked_base.size() < shown.size())
          text_msg("SOME SELECTED BASE SURFACES ARE SAME AS FLANGE SURFACES AND FILTERED!");
      } else {
        accepted = true;
      }
    }

    // Bent angle, then the free edge and its lengths.
    print_msg(MSG_INPUT_ANGLE, "");
    print_msg(MSG_ANGLE_ZERO, "");
    if (!ask_float("Input Bent Angle", "Bent Angle", bent_angle)) return finish(true);
    print_msg(MSG_UNFOLDING, "");
    set_busy_lamp();
    if (!measure_free_edge(st)) return finish(false);
    // Without a single measured point there is nothing to lay out.
    if (place_unfold_targets(st, bent_angle) == 0) {
      text_msg("FAIL TO UNFOLD, ABORT THE FUNCTION");
      return finish(false);
    }
    restore_lines();
    redraw_graphics();

    int again = 0;
    unfold_flange(st, bent_angle, again);
    set_ready_lamp();
    free_cycle();
    restore_lines();
    redraw_graphics();
    if (!again) {
      print_msg(MSG_UNFOLD_DONE, "");
      close_temp_file(st.mesh_file);
      st.mesh_file = nullptr;
      return;
    }
  }
}

void dfe_unfold_flange_cmd() {
  if (check_idle() < 0) return;
  push_undo(1035, "UNFOLD FLANGE");
  unfold_flange_command();
  end_command();
}

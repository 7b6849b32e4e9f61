// The fill types of the inner boundary fill dialog: the inner loops the
// user leaves chosen, one picked hole (with islands and reference lines),
// an opening closed by a model line, and the polygon fill.
#include <algorithm>
#include <cmath>
#include <vector>

#include "base/messages.h"
#include "dieface/free_edge_loops.h"
#include "dieface/inner_fill.h"
#include "dieface/loop_picks.h"
#include "dieface/surface_fit_fill.h"
#include "edit/kernel_neighbours.h"
#include "geometry/line_surface.h"
#include "graphics/model_display.h"
#include "graphics/overlays.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "graphics/selection_lists.h"
#include "graphics/session_replay.h"
#include "graphics/view_state.h"
#include "model/lines.h"
#include "model/store.h"

namespace {

constexpr int MSG_NO_INNER_LOOP = 100996;
constexpr int MSG_PICK_ENDED_HINT = 102515;
constexpr int MSG_PICK_KEPT_LOOPS = 104261;
constexpr int MSG_NONE_LEFT = 104271;
constexpr int MSG_PICK_HOLE = 103815;
constexpr int MSG_NO_HOLE_PICKED = 104272;
constexpr int MSG_PICK_REF_LINES = 104265;
constexpr int MSG_END_WITH_MIDDLE = 104035;
constexpr int Q_FEW_EDGES = 104269;
constexpr int MSG_NO_ELEMENTS = 102040;
constexpr int MSG_NO_LINES = 102058;
constexpr int MSG_PICK_LOOP_TO_CLOSE = 104266;
constexpr int MSG_SELECT_CLOSING_LINE = 100990;
constexpr int MSG_LINE_MISSES_LOOP = 102380;
constexpr int Q_THIS_PART = 104093;
constexpr int MSG_NO_PART_CHOSEN = 103619;
constexpr int COLOUR_LOOPS = 15;
constexpr int COLOUR_PART = 3;

// The reference points of the picked model lines. A line of two points
// gives, when it is at least 0.05 long, the points at a quarter, half and
// three quarters (with its ends too when `ends`); a longer line gives its
// points, without its ends unless `ends`.
std::vector<double> reference_pts(bool ends) {
  print_msg(MSG_PICK_REF_LINES, "");
  if (!ends) print_msg(MSG_END_WITH_MIDDLE, "");
  std::vector<double> out;
  for (int line : pick_lines()) {
    std::vector<double> p;
    get_line_pt_list(p, line);
    const size_t n = p.size() / 3;
    if (n == 2) {
      const double len = std::hypot(p[3] - p[0], p[4] - p[1], p[5] - p[2]);
      if (len < 0.05 && !ends) continue;
      if (ends) out.insert(out.end(), p.begin(), p.begin() + 3);
      if (len >= 0.05)
        for (double t : {0.25, 0.5, 0.75})
          for (int d = 0; d < 3; ++d) out.push_back(p[size_t(d)] + t * (p[size_t(3 + d)] - p[size_t(d)]));
      if (ends) out.insert(out.end(), p.begin() + 3, p.end());
    } else if (n > 2) {
      const size_t skip = ends ? 0 : 3;
      out.insert(out.end(), p.begin() + long(skip), p.end() - long(skip));
    }
  }
  return out;
}

// Question 104269 for a small hole whose surface is to be kept: any
// answer but yes keeps no surface.
int confirm_small_surface(int create_surf) {
  if (create_surf == 1 && kernel_ask_yes_no(Q_FEW_EDGES, "") != 1) return -1;
  return create_surf;
}

// The edges of the loop from `a` forward to `b`, both included.
std::vector<ChainSeg*> loop_stretch(const SegLoop* loop, const ChainSeg* a, const ChainSeg* b) {
  const std::vector<ChainSeg*> edges = loop_edge_list(loop);
  std::vector<ChainSeg*> out;
  const auto ia = std::find(edges.begin(), edges.end(), a);
  if (ia == edges.end()) return out;
  const size_t n = edges.size(), start = size_t(ia - edges.begin());
  for (size_t k = 0; k < n; ++k) {
    out.push_back(edges[(start + k) % n]);
    if (out.back() == b) break;
  }
  return out;
}

void highlight_edges(const std::vector<ChainSeg*>& edges) {
  begin_highlight();
  reset_highlight();
  set_colour(COLOUR_PART);
  draw_edges_polyline(edges, false);
  close_highlight();
  redraw_graphics();
}

// An open copy of the edges (their nodes, points and elements).
SegLoop* copy_edges(const std::vector<ChainSeg*>& edges) {
  auto* loop = new SegLoop{nullptr, nullptr, nullptr, nullptr};
  for (const ChainSeg* e : edges) {
    auto* s = new ChainSeg(*e);
    s->next = nullptr;
    append_loop_edge(loop, s);
  }
  return loop;
}

// The shells of the shown parts and the part's loops for a fill that
// chooses among them; null (message `few`) with fewer than two loops.
SegLoop* loops_to_choose(int part, int few, std::vector<int>& elems) {
  if (part < 1 || part > NPART) return nullptr;
  elems = collect_active_shell_elems();
  if (elems.empty()) return nullptr;
  SegLoop* ring = part_loops(part);
  if (loop_count(ring) < 2) {
    ring_bell();
    print_msg(few, "");
    free_seg_loop_chains(ring);
    return nullptr;
  }
  highlight_bdy_loops(ring_loops(ring), COLOUR_LOOPS);
  return ring;
}

bool shown_lines_exist() {
  for (int l = 1; l <= NLINE; ++l) {
    const int p = get_line_part(l);
    if (p >= 1 && p <= NPART && PARTON[p] > 0) return true;
  }
  return false;
}

}  // namespace

int auto_fill_holes(int part, int create_surf, int keep_tan) {
  std::vector<int> elems;
  SegLoop* ring = loops_to_choose(part, MSG_NO_INNER_LOOP, elems);
  if (!ring) return -1;
  print_msg(MSG_PICK_KEPT_LOOPS, "");
  print_msg(MSG_PICK_ENDED_HINT, "");
  bool cancelled = false;
  while (loop_count(ring) >= 2) {
    SegLoop* picked = nullptr;
    const int r = pick_bdy_loop(ring, 2, nullptr, &picked);
    if (r == -3) cancelled = true;
    if (r < 0) break;
    if (!picked) continue;
    // The picked loop leaves the ring: it is not filled.
    for (SegLoop* l = ring; l; l = l->next)
      if (l->next == picked) {
        l->next = picked->next;
        break;
      }
    picked->next = nullptr;
    free_seg_loop_chains(picked);
    highlight_bdy_loops(ring_loops(ring), COLOUR_LOOPS);
  }
  end_highlight();
  redraw_graphics();
  int result = -1;
  if (!cancelled && loop_count(ring) < 2) {
    ring_bell();
    print_msg(MSG_NONE_LEFT, "");
  } else if (!cancelled) {
    result = fill_ring_loops(ring, elems, part, create_surf, keep_tan);
  }
  free_seg_loop_chains(ring);
  return result;
}

int fill_picked_hole(int part, int use_ref, int create_surf, int keep_tan) {
  std::vector<int> elems;
  SegLoop* ring = loops_to_choose(part, MSG_NONE_LEFT, elems);
  if (!ring) return -1;
  print_msg(MSG_PICK_HOLE, "");
  SegLoop* loop = nullptr;
  const int r = pick_bdy_loop(ring, 2, nullptr, &loop);
  end_highlight();
  redraw_graphics();
  if (r <= 0 || !loop) {
    ring_bell();
    print_msg(MSG_NO_HOLE_PICKED, "");
    free_seg_loop_chains(ring);
    return -1;
  }
  int seed = 0;
  for (const ChainSeg* s : loop_edge_list(loop))
    if (s->elem > 0) {
      seed = s->elem;
      break;
    }
  if (seed == 0) {
    ring_bell();
    free_seg_loop_chains(ring);
    return -1;
  }
  std::vector<double> refs;
  if (use_ref == 1) refs = reference_pts(false);
  if (count_seg_loop_edges(loop) <= 5) create_surf = confirm_small_surface(create_surf);
  const int elem0 = NELEM, node0 = NNODE;
  fill_bdy_loop(loop, ring, elems, &refs, part, create_surf, use_ref, keep_tan, 2);
  free_seg_loop_chains(ring);
  const int result = finish_fill(elem0, node0, seed);
  REDRAWPART(part, 2);
  redraw_graphics();
  return result;
}

int confirm_loop_part(const SegLoop* loop, ChainSeg** first, ChainSeg** second) {
  if (!loop || !first || !second || !*first || !*second) return -1;
  const std::vector<ChainSeg*> edges = loop_edge_list(loop);
  if (edges.empty() || edges.back()->node2 != edges.front()->node1) return 1;
  for (int round = 0; round < 2; ++round) {
    highlight_edges(loop_stretch(loop, *first, *second));
    const int answer = kernel_ask_yes_no(Q_THIS_PART, "");
    end_highlight();
    redraw_graphics();
    if (answer == 1) return 1;
    std::swap(*first, *second);
  }
  *first = *second = nullptr;
  print_msg(MSG_NO_PART_CHOSEN, "");
  return -1;
}

int pick_fill_curve_nodes(std::vector<int>* nodes, int* flag, double spacing, int* index) {
  if (flag) *flag = 0;
  if (index) *index = 0;
  if (!nodes) return 0;
  nodes->clear();
  print_msg(MSG_SELECT_CLOSING_LINE, "");
  std::vector<int> list(size_t(std::max(NLINE, 0)) + 1000, 0);
  int count = 0;
  select_lines(list.data(), count);
  if (count < 1 || list[0] < 1) return 0;
  if (flag) *flag = 1;
  std::vector<double> pts;
  get_line_pt_list(pts, list[0]);
  resample_ptlist(pts, spacing);
  *nodes = make_nodes_at_pts(pts);
  // The node nearest to the last pick in the view.
  float px = float(PICKPIX[0]), py = float(PICKPIX[1]), vx = 0, vy = 0;
  pixel_to_view(px, py, vx, vy);
  double best = -1;
  for (size_t k = 0; k < nodes->size(); ++k) {
    float u, v;
    project_to_view(NODXYZ[(*nodes)[k]], u, v);
    const double d = double(u - vx) * (u - vx) + double(v - vy) * (v - vy);
    if (best < 0 || d < best) {
      best = d;
      if (index) *index = int(k);
    }
  }
  return int(nodes->size());
}

SegLoop* join_curve_to_loop(const SegLoop* part, const std::vector<int>& path) {
  const std::vector<ChainSeg*> edges = loop_edge_list(part);
  if (path.size() <= 2 || edges.size() < 1 || edges.back()->node2 == edges.front()->node1) return nullptr;
  const auto ia = std::find(path.begin(), path.end(), edges.front()->node1);
  const auto ib = std::find(path.begin(), path.end(), edges.back()->node1);
  if (ia == path.end() || ib == path.end() || ia == ib) return nullptr;
  // The path from the last edge's start node to the first edge's.
  std::vector<int> run;
  if (ib < ia)
    run.assign(ib, ia + 1);
  else
    run.assign(std::make_reverse_iterator(ib + 1), std::make_reverse_iterator(ia));
  ChainSeg* chain = make_chain_from_nodes(run);
  if (!chain) return nullptr;
  SegLoop* loop = copy_edges(std::vector<ChainSeg*>(edges.begin(), edges.end() - 1));
  for (ChainSeg* s = chain; s;) {
    ChainSeg* next = s->next;
    append_loop_edge(loop, s);
    s = next;
  }
  return loop;
}

int curve_fill(int part, int use_ref, int create_surf, int keep_tan) {
  if (part < 1 || part > NPART) return -1;
  const std::vector<int> elems = collect_active_shell_elems();
  if (elems.empty()) {
    print_msg(MSG_NO_ELEMENTS, "");
    return -1;
  }
  if (!shown_lines_exist()) {
    ring_bell();
    print_msg(MSG_NO_LINES, "");
    return -1;
  }
  SegLoop* ring = part_loops(part);
  highlight_bdy_loops(ring_loops(ring), COLOUR_LOOPS);
  print_msg(MSG_PICK_LOOP_TO_CLOSE, "");
  SegLoop* loop = nullptr;
  ChainSeg* clicked = nullptr;
  const int r = pick_bdy_loop(ring, 3, &clicked, &loop);
  if (r <= 0 || !loop || !clicked) {
    end_highlight();
    redraw_graphics();
    free_seg_loop_chains(ring);
    return -1;
  }
  highlight_bdy_loops({loop}, COLOUR_LOOPS);
  mark_check_point(loop->first->p0);
  double longest, mean, shortest;
  calc_chain_edge_lens(loop, longest, mean, shortest);
  const int elem0 = NELEM, node0 = NNODE;
  std::vector<int> curve;
  int flag = 0, index = 0;
  const int made = pick_fill_curve_nodes(&curve, &flag, 0.8 * mean, &index);
  end_highlight();
  redraw_graphics();
  auto give_up = [&] {
    drop_unused_new_nodes(node0, elem0);
    free_seg_loop_chains(ring);
    return -1;
  };
  if (made < 1) return give_up();

  // The curve's ends on the loop: forward and backward from the index,
  // the first curve node within 0.05 of a loop edge's start.
  auto end_on_loop = [&](int step) -> ChainSeg* {
    for (int k = index; k >= 0 && k < int(curve.size()); k += step) {
      const double p[3] = {NODXYZ[curve[size_t(k)]][0], NODXYZ[curve[size_t(k)]][1], NODXYZ[curve[size_t(k)]][2]};
      double dist = 0;
      const ChainSeg* e = find_chain_pt_near(loop, p, &dist);
      if (e && dist <= 0.05) {
        curve[size_t(k)] = e->node1;
        return const_cast<ChainSeg*>(e);
      }
    }
    return nullptr;
  };
  ChainSeg* ea = end_on_loop(1);
  ChainSeg* eb = end_on_loop(-1);
  if ((!ea && !eb) || ea == eb) {
    ring_bell();
    print_msg(MSG_LINE_MISSES_LOOP, "");
    return give_up();
  }
  if (!ea || !eb) return give_up();
  // The stretch from A to B (B's edge replaced by the curve) must hold
  // the edge the user clicked.
  if (clicked == ea || clicked == eb) {
    if (confirm_loop_part(loop, &ea, &eb) != 1) return give_up();
  } else {
    const std::vector<ChainSeg*> kept = loop_stretch(loop, ea, eb);
    if (std::find(kept.begin(), kept.end(), clicked) == kept.end()) std::swap(ea, eb);
  }
  const std::vector<ChainSeg*> stretch = loop_stretch(loop, ea, eb);
  int seed = 0;
  for (const ChainSeg* s : loop_stretch(loop, clicked, clicked->prev ? clicked->prev : loop->last))
    if (s->elem > 0) {
      seed = s->elem;
      break;
    }
  SegLoop* part_copy = copy_edges(stretch);
  SegLoop* closed = join_curve_to_loop(part_copy, curve);
  free_seg_loop_chains(part_copy);
  if (!closed) return give_up();
  std::vector<double> refs;
  if (use_ref == 1) refs = reference_pts(true);
  if (count_seg_loop_edges(closed) < 6 || int(stretch.size()) <= 4) create_surf = confirm_small_surface(create_surf);
  fill_bdy_loop(closed, ring, elems, &refs, part, create_surf, use_ref, keep_tan, 3);
  free_seg_loop_chains(closed);
  free_seg_loop_chains(ring);
  const int result = finish_fill(elem0, node0, seed);
  REDRAWPART(part, 2);
  redraw_graphics();
  return result;
}

int poly_fill_part(int part, int create_surf) {
  if (part < 1 || part > NPART) return -1;
  const int surf0 = NSURF, keep_part = CURPART;
  CURPART = part;
  const int result = fill_picked_polygon(nullptr, part);
  CURPART = keep_part;
  if (create_surf != 1 && NSURF > surf0) {
    for (int s = surf0 + 1; s <= NSURF; ++s) SURFREC[s][1] = 0;
    COMPACTSURFS();
  }
  return result;
}

// Hole repair by a four-sided patch surface meshed onto the hole's nodes.
#include "dieface/hole_patch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <new>
#include <set>
#include <utility>

#include "base/busy.h"
#include "base/messages.h"
#include "dieface/dieface_data.h"
#include "dieface/free_edge_loops.h"
#include "dieface/loop_picks.h"
#include "dieface/morphing.h"
#include "dieface/nurbs/curve_knots.h"
#include "dieface/nurbs/network_surfaces.h"
#include "dieface/nurbs_records.h"
#include "dieface/seg_chain.h"
#include "geometry/bspline_curve.h"
#include "geometry/geometry_base.h"
#include "geometry/point_utils.h"
#include "geometry/surf_rebuild.h"
#include "graphics/overlays.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "graphics/view_state.h"
#include "mesh/remesh_entries.h"
#include "model/nodes_elements.h"
#include "model/store.h"

namespace {

constexpr int MSG_TURN_PATCH = 104239;
constexpr int MSG_SIZE_PATCH = 104240;
constexpr int MSG_BUILD_PATCH = 104241;
constexpr int MSG_PICK_HOLE = 104242;
constexpr int PATCH_COLOUR = 15;

float dotf(const float* a, const float* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

void to_local(const PatchFrame& f, const float* p, float* l) {
  l[0] = p[0], l[1] = p[1], l[2] = p[2];
  global_to_local_pt(l, f.x, f.y, f.z, f.o);
}
void to_global(const PatchFrame& f, float lx, float ly, float lz, float* p) {
  p[0] = lx, p[1] = ly, p[2] = lz;
  local_to_global_pt(p, f.x, f.y, f.z, f.o);
}

bool is_listed_shell(int e, const std::set<int>& parts) {
  if (get_elem_id(e) < 1 || get_elem_type(e) != ELT_SHELL) return false;
  if (!parts.count(get_elem_part(e))) return false;
  int n = 0, nodes[8] = {};
  get_elem_nodes(e, n, nodes);
  return n == 3 || n == 4;
}

// The boundary loops of the elements, each edge against its element's
// side (as the free-edge loops of the shown mesh), the longest first.
SegLoop* build_elem_bdy_loops(const std::vector<int>& elems) {
  SegLoop* head = build_elem_free_edge_loops(elems);
  put_longest_loop_first(head);
  return head;
}

// Detaches the loop's edges (the loop keeps none).
ChainSeg* take_loop_chain(SegLoop* loop) {
  ChainSeg* first = loop->first;
  loop->first = loop->last = nullptr;
  return first;
}

// The point at coordinate s of a polyline whose points' coordinates c run
// upwards: interpolated in the bracketing segment, or the end segment
// extended to it.
std::array<float, 3> point_at(const std::vector<std::array<float, 3>>& pts, const std::vector<float>& c, float s) {
  size_t i = 1;
  while (i + 1 < pts.size() && c[i] < s) ++i;
  const float span = c[i] - c[i - 1];
  const float t = std::fabs(span) > 1e-12f ? (s - c[i - 1]) / span : 0.0f;
  std::array<float, 3> p{};
  for (int k = 0; k < 3; ++k) p[size_t(k)] = pts[i - 1][size_t(k)] + t * (pts[i][size_t(k)] - pts[i - 1][size_t(k)]);
  return p;
}


double polygon_area_uv(const std::vector<float>& uv) {
  double a = 0;
  const size_t n = uv.size() / 2;
  for (size_t i = 0; i < n; ++i) {
    const size_t j = (i + 1) % n;
    a += double(uv[2 * i]) * uv[2 * j + 1] - double(uv[2 * j]) * uv[2 * i + 1];
  }
  return 0.5 * a;
}

// Stores the surface in the part, its copy trimmed by the hole's nodes,
// and meshes the copy onto those nodes (sizes from 0.3 t to 2 t). The new
// surface, or -1 (the model as before, but for surfaces marked deleted).
int store_and_mesh_patch(const NurbsSurface* surf, const std::vector<const ChainSeg*>& edges, int part,
                         double margin) {
  const size_t n = edges.size();
  std::vector<double> x(n), y(n), z(n), u(n), v(n);
  for (size_t i = 0; i < n; ++i) {
    const float* p = NODXYZ[edges[i]->node1];
    x[i] = p[0], y[i] = p[1], z[i] = p[2];
  }
  if (project_pts_to_surf_uv(surf, x.data(), y.data(), z.data(), int(n), u.data(), v.data()) < 0) return -1;
  std::vector<int> nodes(n);
  std::vector<float> uv;
  for (size_t i = 0; i < n; ++i) nodes[i] = edges[i]->node1, uv.push_back(float(u[i])), uv.push_back(float(v[i]));
  if (polygon_area_uv(uv) < 0) {
    // The trimming loop runs counter-clockwise in (u, v).
    std::reverse(nodes.begin(), nodes.end());
    for (size_t i = 0; i < n / 2; ++i) {
      std::swap(uv[2 * i], uv[2 * (n - 1 - i)]);
      std::swap(uv[2 * i + 1], uv[2 * (n - 1 - i) + 1]);
    }
  }
  LoopPts xyz_loop, uv_loop;
  for (size_t k = 0; k <= n; ++k) {
    const size_t i = k % n;
    const float* p = NODXYZ[nodes[i]];
    xyz_loop.push_back({p[0], p[1], p[2]});
    uv_loop.push_back({uv[2 * i], uv[2 * i + 1], 0.0f});
  }
  const int keep_part = new_surf_part, keep_cur = CURPART;
  new_surf_part = CURPART = part;
  const int base = add_nurbs_surf_to_model(surf);
  CURPART = keep_cur;
  new_surf_part = keep_part;
  if (base < 1) return -1;
  int status = 0;
  const int s = append_surf_copy(base, {xyz_loop, uv_loop}, SURFREC[base][8], 1, status);
  SURFREC[base][1] = 0;  // the untrimmed surface goes at the next compaction
  if (s < 1) return -1;
  const int elem0 = NELEM, node0 = NNODE, maxeid = MAXEID, maxnid = MAXNID;
  const float largest = float(2.0 * margin), smallest = float(0.3 * margin);
  CURPART = part;
  SURFMESHONLOOP(s, nodes.data(), uv.data(), int(n), part, largest, smallest);
  CURPART = keep_cur;
  if (NELEM > elem0 && elems_close_loop(edges, elem0 + 1)) return s;
  // A mesh that leaves the hole open is no repair: it goes again.
  NELEM = elem0, NNODE = node0, MAXEID = maxeid, MAXNID = maxnid;
  SURFREC[s][1] = 0;
  return -1;
}

}  // namespace

int find_part_shell_elems(const int* parts, int n, std::vector<int>* out) {
  if (!out) return 0;
  out->clear();
  if (!parts || n < 1) return 0;
  const std::set<int> listed(parts, parts + n);
  for (int e = 1; e <= NELEM; ++e)
    if (is_listed_shell(e, listed)) out->push_back(e);
  return int(out->size());
}

ChainSeg* pick_hole_chain(const int* parts, int count) {
  std::vector<int> elems;
  if (find_part_shell_elems(parts, count, &elems) < 1) return nullptr;
  SegLoop* ring = build_elem_bdy_loops(elems);
  if (!ring || !ring->next) {
    free_seg_loop_chains(ring);
    return nullptr;
  }
  SegLoop* chosen = nullptr;
  if (!ring->next->next) {
    chosen = ring->next;
  } else {
    std::vector<const SegLoop*> holes;
    for (const SegLoop* l = ring->next; l; l = l->next) holes.push_back(l);
    highlight_bdy_loops(holes, PATCH_COLOUR);
    print_msg(MSG_PICK_HOLE, "");
    ChainSeg* edge = nullptr;
    if (pick_bdy_loop(ring, 2, &edge, &chosen) < 1) chosen = nullptr;
    end_highlight();
    redraw_graphics();
  }
  ChainSeg* chain = chosen ? take_loop_chain(chosen) : nullptr;
  free_seg_loop_chains(ring);
  return chain;
}

int calc_pts_box_mid(const float* pts, int n, float* mid) {
  if (!pts || !mid || n < 1) return -1;
  for (int k = 0; k < 3; ++k) {
    float lo = pts[k], hi = pts[k];
    for (int i = 1; i < n; ++i) lo = std::min(lo, pts[3 * i + k]), hi = std::max(hi, pts[3 * i + k]);
    mid[k] = 0.5f * (lo + hi);
  }
  return 1;
}

double calc_hole_margin(const ChainSeg* chain) {
  if (!chain) return 10.0;
  double sum = 0;
  int n = 0;
  for (const ChainSeg* s = chain; s; s = s->next == chain ? nullptr : s->next) {
    const double d[3] = {double(s->p1[0]) - s->p0[0], double(s->p1[1]) - s->p0[1], double(s->p1[2]) - s->p0[2]};
    sum += std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    ++n;
  }
  return 0.8 * sum / n;
}

int draw_patch_preview(const float* local, int n, const PatchFrame& f, const PatchRect& r) {
  float c[3];
  if (calc_pts_box_mid(local, n, c) < 0 || n < 3) return -1;
  float handles[4][3];
  to_global(f, c[0] - r.w, c[1], c[2], handles[0]);
  to_global(f, c[0] + r.u, c[1], c[2], handles[1]);
  to_global(f, c[0], c[1] - r.q, c[2], handles[2]);
  to_global(f, c[0], c[1] + r.v, c[2], handles[3]);
  begin_highlight();
  reset_highlight();
  set_colour(PATCH_COLOUR);
  set_marker_colour(PATCH_COLOUR);
  set_line_width(2.0f);
  for (int k = 0; k < 4; k += 2) {
    const float seg[6] = {handles[k][0],     handles[k][1],     handles[k][2],
                          handles[k + 1][0], handles[k + 1][1], handles[k + 1][2]};
    polyline(2, seg);
  }
  for (const float* h : handles) draw_marker(h);
  set_line_width(1.0f);
  float rect[15];
  const float corners[5][2] = {{-r.w, -r.q}, {r.u, -r.q}, {r.u, r.v}, {-r.w, r.v}, {-r.w, -r.q}};
  for (int k = 0; k < 5; ++k) to_global(f, corners[k][0], corners[k][1], 0.0f, rect + 3 * k);
  polyline(5, rect);
  close_highlight();
  redraw_graphics();
  return 1;
}

int cut_elems_to_ptlist(const std::vector<int>& elems, const float* origin, const float* normal,
                        const float* along, std::vector<float>* pts) {
  if (!origin || !normal || !along || !pts) return -1;
  std::vector<std::pair<float, std::array<float, 3>>> found;
  for (int e : elems) {
    int n = 0, nodes[8] = {};
    get_elem_nodes(e, n, nodes);
    for (int k = 0; k < n; ++k) {
      const float* a = NODXYZ[nodes[k]];
      const float* b = NODXYZ[nodes[(k + 1) % n]];
      const float da[3] = {a[0] - origin[0], a[1] - origin[1], a[2] - origin[2]};
      const float db[3] = {b[0] - origin[0], b[1] - origin[1], b[2] - origin[2]};
      const float sa = dotf(da, normal), sb = dotf(db, normal);
      if ((sa > 0) == (sb > 0) || sa == sb) continue;
      const float t = sa / (sa - sb);
      std::array<float, 3> p{a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]), a[2] + t * (b[2] - a[2])};
      const float dp[3] = {p[0] - origin[0], p[1] - origin[1], p[2] - origin[2]};
      found.push_back({dotf(dp, along), p});
    }
  }
  // The crossings come element by element: ordered along the plane they
  // make the section's polyline.
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  int kept = 0;
  const std::array<float, 3>* last = nullptr;
  for (const auto& [s, p] : found) {
    if (last) {
      const float d[3] = {p[0] - (*last)[0], p[1] - (*last)[1], p[2] - (*last)[2]};
      if (dotf(d, d) < 0.05f * 0.05f) continue;
    }
    pts->insert(pts->end(), p.begin(), p.end());
    last = &p;
    ++kept;
  }
  return kept > 0 ? 1 : -1;
}

int build_patch_side_curves(const PatchFrame& f, const PatchRect& r, const int* parts, int count,
                            std::vector<float> sides[4]) {
  if (!sides) return -1;
  for (int k = 0; k < 4; ++k) sides[k].clear();
  std::vector<int> elems;
  if (find_part_shell_elems(parts, count, &elems) < 1) return -1;
  // Per side: the axis across its plane and the plane's place on it, the
  // direction the side runs and its two ends along that direction.
  const float mx[3] = {-f.x[0], -f.x[1], -f.x[2]};
  struct SideDef {
    const float* normal;
    float at;
    const float* along;
    float from, to;
  };
  const SideDef defs[4] = {{f.x, r.u, f.y, -r.q, r.v},
                           {f.y, r.v, mx, -r.u, r.w},
                           {f.x, -r.w, f.y, -r.q, r.v},
                           {f.y, -r.q, mx, -r.u, r.w}};
  for (int k = 0; k < 4; ++k) {
    const SideDef& d = defs[k];
    float origin[3];
    for (int i = 0; i < 3; ++i) origin[i] = f.o[i] + d.at * d.normal[i];
    std::vector<float> cut;
    if (cut_elems_to_ptlist(elems, origin, d.normal, d.along, &cut) < 0 || cut.size() < 6) {
      for (int i = 0; i < 4; ++i) sides[i].clear();
      return -1;
    }
    std::vector<std::array<float, 3>> pts;
    std::vector<float> c;
    for (size_t i = 0; i < cut.size(); i += 3) {
      pts.push_back({cut[i], cut[i + 1], cut[i + 2]});
      const float dp[3] = {cut[i] - f.o[0], cut[i + 1] - f.o[1], cut[i + 2] - f.o[2]};
      c.push_back(dotf(dp, d.along));
    }
    // Cut at the two sides it meets, or extended to them along its end
    // segments.
    const std::array<float, 3> a = point_at(pts, c, d.from), b = point_at(pts, c, d.to);
    std::vector<float>& out = sides[k];
    out.insert(out.end(), a.begin(), a.end());
    for (size_t i = 0; i < pts.size(); ++i)
      if (c[i] > d.from && c[i] < d.to) out.insert(out.end(), pts[i].begin(), pts[i].end());
    out.insert(out.end(), b.begin(), b.end());
  }
  // The corners: both meeting ends move to their midpoint.
  auto join = [&](std::vector<float>& s1, bool last1, std::vector<float>& s2, bool last2) {
    float* p = s1.data() + (last1 ? s1.size() - 3 : 0);
    float* q = s2.data() + (last2 ? s2.size() - 3 : 0);
    for (int i = 0; i < 3; ++i) p[i] = q[i] = 0.5f * (p[i] + q[i]);
  };
  join(sides[0], true, sides[1], false);
  join(sides[1], true, sides[2], true);
  join(sides[2], false, sides[3], true);
  join(sides[3], false, sides[0], false);
  return 4;
}

int thin_ptlist(std::vector<float>* pts, int spans, float tol) {
  if (!pts || pts->size() < 6 || spans < 1) return -1;
  const size_t n = pts->size() / 3;
  const size_t step = n / size_t(spans) + 1;
  std::vector<float> out(pts->begin(), pts->begin() + 3);
  auto near_last = [&](size_t i) {
    float d2 = 0;
    for (size_t k = 0; k < 3; ++k) {
      const float d = (*pts)[3 * i + k] - out[out.size() - 3 + k];
      d2 += d * d;
    }
    return d2 < tol * tol;
  };
  for (size_t i = step; i + 1 < n; i += step)
    if (!near_last(i)) out.insert(out.end(), pts->begin() + long(3 * i), pts->begin() + long(3 * i + 3));
  if (near_last(n - 1) && out.size() > 3) out.resize(out.size() - 3);
  out.insert(out.end(), pts->end() - 3, pts->end());
  *pts = std::move(out);
  return 1;
}

NurbsSurface* build_patch_surface(std::vector<float> sides[4], int n) {
  if (!sides || n != 4) return nullptr;
  NurbsCurve curves[4];
  for (NurbsCurve& c : curves) init_bspl_curve(&c);
  auto free_curves = [&] {
    for (NurbsCurve& c : curves) free_bspl_curve(&c);
  };
  for (int k = 0; k < 4; ++k) {
    const size_t m = sides[k].size() / 3;
    std::vector<double> x(m), y(m), z(m);
    for (size_t i = 0; i < m; ++i) x[i] = sides[k][3 * i], y[i] = sides[k][3 * i + 1], z[i] = sides[k][3 * i + 2];
    if (m < 2 || interpolate_cubic_bspl_curve(&curves[k], x.data(), y.data(), z.data(), int(m)) != 1) {
      free_curves();
      return nullptr;
    }
  }
  auto* surf = new (std::nothrow) NurbsSurface;
  if (!surf) {
    free_curves();
    return nullptr;
  }
  init_nurbs_surf(surf);
  // The two families of the network: the bottom and top sides run along u
  // (both to +x), the left and right sides along v (both up); the ends of
  // each side meet the first and last curve of the other family.
  reverse_curve(&curves[3]);
  reverse_curve(&curves[1]);
  DynArray along_u, along_v;
  init_dyn_array(&along_u, 0);
  init_dyn_array(&along_v, 0);
  append_dyn_array_ptr(&along_u, &curves[3]);
  append_dyn_array_ptr(&along_u, &curves[1]);
  append_dyn_array_ptr(&along_v, &curves[2]);
  append_dyn_array_ptr(&along_v, &curves[0]);
  const int status = get_dyn_array_count(&along_u) == 2 && get_dyn_array_count(&along_v) == 2
                         ? build_gordon_surf(&along_u, &along_v, surf)
                         : -1;
  clear_dyn_array(&along_u);
  clear_dyn_array(&along_v);
  free_curves();
  if (status != 0) {
    free_nurbs_surf(surf);
    delete surf;
    return nullptr;
  }
  return surf;
}

int repair_hole_with_patch(const int* parts, int count, int part) {
  if (!parts || count <= 0 || part <= 0 || part > NPART) return -1;
  ChainSeg* chain = pick_hole_chain(parts, count);
  if (!chain) return -1;
  std::vector<const ChainSeg*> edges;
  for (const ChainSeg* s = chain; s; s = s->next == chain ? nullptr : s->next) edges.push_back(s);
  const int n = int(edges.size());
  std::vector<float> global;
  for (const ChainSeg* s : edges) global.insert(global.end(), NODXYZ[s->node1], NODXYZ[s->node1] + 3);

  // The view frame about the middle of the hole's box in it.
  PatchFrame f{};
  for (int k = 0; k < 3; ++k) f.x[k] = VIEWAXES[0][k], f.y[k] = VIEWAXES[1][k], f.z[k] = VIEWAXES[2][k];
  std::vector<float> local(global.size());
  for (int i = 0; i < n; ++i) to_local(f, &global[size_t(3 * i)], &local[size_t(3 * i)]);
  float mid[3];
  calc_pts_box_mid(local.data(), n, mid);
  to_global(f, mid[0], mid[1], mid[2], f.o);
  for (int i = 0; i < n; ++i) to_local(f, &global[size_t(3 * i)], &local[size_t(3 * i)]);

  const double t = calc_hole_margin(chain);
  float lo[2] = {local[0], local[1]}, hi[2] = {local[0], local[1]};
  for (int i = 1; i < n; ++i)
    for (int k = 0; k < 2; ++k)
      lo[k] = std::min(lo[k], local[size_t(3 * i + k)]), hi[k] = std::max(hi[k], local[size_t(3 * i + k)]);
  PatchRect r{float(hi[0] + t), float(hi[1] + t), float(t - lo[0]), float(t - lo[1])};

  // The user turns and sizes the rectangle.
  draw_patch_preview(local.data(), n, f, r);
  print_msg(MSG_TURN_PATCH, "");
  int step = drag_rotate_box_frame(local.data(), n, float(t), f.x, f.y, f.z, f.o, r.u, r.v, r.w, r.q);
  if (step >= 0) {
    print_msg(MSG_SIZE_PATCH, "");
    step = drag_box_edges(local.data(), n, f.x, f.y, f.z, f.o, r.u, r.v, r.w, r.q);
  }
  end_highlight();
  redraw_graphics();
  if (step < 0) {
    free_seg_chain(chain);
    return -1;
  }

  std::vector<float> sides[4];
  NurbsSurface* surf = nullptr;
  if (build_patch_side_curves(f, r, parts, count, sides) == 4) {
    for (std::vector<float>& s : sides) thin_ptlist(&s, 10, 0.1f);
    surf = build_patch_surface(sides, 4);
  }
  int result = -1;
  if (surf) {
    print_msg(MSG_BUILD_PATCH, "");
    set_busy_lamp();
    set_main_cursor(1);
    result = store_and_mesh_patch(surf, edges, part, t) > 0 ? 1 : -1;
    set_ready_lamp();
    set_main_cursor(0);
    free_nurbs_surf(surf);
    delete surf;
  }
  free_seg_chain(chain);
  return result;
}

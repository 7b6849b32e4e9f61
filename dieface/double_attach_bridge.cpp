// Double attach: the key curves, the bridge surface through the curve
// network, its mesh (mirrored for the symmetric types), removal and the
// stored double attach of the die-face data.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/busy.h"
#include "base/messages.h"
#include "dieface/dfe_part_sets.h"
#include "dieface/double_attach.h"
#include "dieface/inner_fill.h"
#include "dieface/nurbs/network_surfaces.h"
#include "dieface/nurbs_records.h"
#include "dieface/nurbs_surface_eval.h"
#include "dieface/sym_def.h"
#include "edit/node_compaction.h"
#include "geometry/bspline_curve.h"
#include "geometry/geometry_base.h"
#include "geometry/sym_copies.h"
#include "graphics/model_display.h"
#include "graphics/overlays.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "mesh/front3d/surf_list_entries.h"
#include "mesh/remesh_entries.h"
#include "model/nodes_elements.h"
#include "model/parts.h"
#include "model/store.h"
#include "model/surfaces.h"

namespace {

double su(const NurbsSurface* s, double p) { return s->u_start + p * (s->u_end - s->u_start); }
double sv(const NurbsSurface* s, double p) { return s->v_start + p * (s->v_end - s->v_start); }

double dist3(const double* a, const double* b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

KeyCurve* new_key_curve(const std::vector<float>& pts, float param, int id, int dir) {
  auto* k = static_cast<KeyCurve*>(std::calloc(1, sizeof(KeyCurve)));
  if (!k) return nullptr;
  k->count = int(pts.size() / 3);
  k->points = static_cast<float*>(std::malloc(sizeof(float) * std::max<std::size_t>(3, pts.size())));
  if (!k->points) {
    std::free(k);
    return nullptr;
  }
  if (!pts.empty()) std::memcpy(k->points, pts.data(), sizeof(float) * pts.size());
  k->param = param;
  k->id = id;
  k->dir = dir;
  return k;
}

void free_key_curve(KeyCurve* k) {
  if (!k) return;
  std::free(k->points);
  std::free(k);
}

// A cubic through the points (x, y, z per point), after subdividing long
// segments; null when it cannot be made.
NurbsCurve* curve_through(std::vector<double> pts) {
  resample_polyline_avg(pts);
  const int n = int(pts.size() / 3);
  if (n < 2) return nullptr;
  std::vector<double> x(static_cast<std::size_t>(n)), y(static_cast<std::size_t>(n)), z(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) x[std::size_t(i)] = pts[3 * std::size_t(i)], y[std::size_t(i)] = pts[3 * std::size_t(i) + 1],
                                z[std::size_t(i)] = pts[3 * std::size_t(i) + 2];
  auto* c = static_cast<NurbsCurve*>(std::calloc(1, sizeof(NurbsCurve)));
  if (!c) return nullptr;
  init_bspl_curve(c);
  if (interpolate_cubic_bspl_curve(c, x.data(), y.data(), z.data(), n) < 0) {
    free_bspl_curve(c);
    std::free(c);
    return nullptr;
  }
  return c;
}

std::vector<double> key_points(const DoubleAttachEngine& e, const KeyCurve* k, bool mirrored) {
  std::vector<double> out;
  for (int i = 0; i < k->count; ++i) {
    float p[3] = {k->points[3 * i], k->points[3 * i + 1], k->points[3 * i + 2]};
    if (mirrored) mirror_pt_sym_line(e, p);
    out.insert(out.end(), {double(p[0]), double(p[1]), double(p[2])});
  }
  return out;
}

struct KeySort {
  float param;
  int pos;
  int mirror;
};

int compare_key_param(const KeySort& a, const KeySort& b) { return a.param > b.param ? 1 : a.param < b.param ? -1 : 0; }

void free_family(DynArray* f) {
  const int n = get_dyn_array_count(f);
  for (int i = 0; i < n; ++i) {
    auto* c = static_cast<NurbsCurve*>(get_dyn_array_ptr(f, i));
    free_bspl_curve(c);
    std::free(c);
  }
  clear_dyn_array(f);
}

bool live_shell(int el) { return el >= 1 && el <= NELEM && ELEMREC[el][0] >= 1 && get_elem_type(el) == ELT_SHELL; }

// The sampled edge of the surface (u increasing for v fixed), x, y, z per
// point.
std::vector<double> surface_edge(const NurbsSurface* s, double v) {
  IsoCurveSample sample;
  std::vector<double> out;
  if (!sample_iso_curve(s, sv(s, v), 0, sample)) return out;
  for (int i = 0; i < sample.count; ++i) out.insert(out.end(), sample.xyz[i], sample.xyz[i] + 3);
  return out;
}

}  // namespace

// ---------------------------------------------------------------------------
// Key curves.

void free_key_curves(DoubleAttachEngine& e) {
  for (KeyCurve* k : e.key_curves) free_key_curve(k);
  e.key_curves.clear();
}

int sample_iso_curve(const NurbsSurface* s, double fixed, int u_fixed, IsoCurveSample& out) {
  if (!s || !s->ctrl_x || !s->knots_u || !s->knots_v || s->num_u < 1 || s->num_v < 1) return 0;
  out.fixed = fixed;
  out.v_fixed = u_fixed ? 0 : 1;
  const int n = std::max(2, std::min(3 * (u_fixed ? s->num_v : s->num_u), 100));
  out.count = 0;
  for (int i = 0; i < n; ++i) {
    const double t = u_fixed ? s->v_start + i * (s->v_end - s->v_start) / (n - 1)
                             : s->u_start + i * (s->u_end - s->u_start) / (n - 1);
    double xyz[3];
    if (eval_nurbs_surf_pt(s, u_fixed ? fixed : t, u_fixed ? t : fixed, xyz) != 0) continue;
    out.t[out.count] = t;
    std::memcpy(out.xyz[out.count], xyz, sizeof xyz);
    ++out.count;
  }
  return out.count > 0 ? 1 : 0;
}

void add_key_curve_rec(DoubleAttachEngine& e, const IsoCurveSample& sample, int id) {
  std::vector<float> pts;
  for (int i = 0; i < sample.count; ++i)
    for (int c = 0; c < 3; ++c) pts.push_back(float(sample.xyz[i][c]));
  const NurbsSurface* s = e.bridge_surface;
  float param = float(sample.fixed);
  if (s) {
    const double lo = sample.v_fixed ? s->v_start : s->u_start, hi = sample.v_fixed ? s->v_end : s->u_end;
    if (hi > lo) param = float((sample.fixed - lo) / (hi - lo));
  }
  if (KeyCurve* k = new_key_curve(pts, param, id, sample.v_fixed ? 0 : 1)) e.key_curves.push_back(k);
}

void build_bdy_key_curves(DoubleAttachEngine& e) {
  free_key_curves(e);
  const std::vector<int>& loop = e.bridge_loop;
  const int n = int(loop.size());
  auto pos_of = [&](int node) {
    const auto it = std::find(loop.begin(), loop.end(), node);
    return it == loop.end() ? n : int(it - loop.begin());
  };
  const int p1 = pos_of(e.key_nodes[1]), p2 = pos_of(e.key_nodes[2]);
  if (p1 >= n - 1 || p2 >= n - 1) return;
  const int m = pos_of(e.key_nodes[3]);
  if (m >= n - 1) return;
  auto xyz = [](int node, std::vector<float>& out) { out.insert(out.end(), NODXYZ[node], NODXYZ[node] + 3); };
  std::vector<float> end1, end0;
  for (int i = std::min(p1, p2); i <= std::max(p1, p2); ++i) xyz(loop[std::size_t(i)], end1);
  xyz(loop[0], end0);
  for (int i = n - 1; i >= m; --i) xyz(loop[std::size_t(i)], end0);
  KeyCurve* k0 = new_key_curve(end0, 0.0f, 0, 1);
  KeyCurve* k1 = new_key_curve(end1, 1.0f, 1, 1);
  if (!k0 || !k1) {
    free_key_curve(k0);
    free_key_curve(k1);
    return;
  }
  e.key_curves = {k0, k1};
}

int check_new_key_curve(const DoubleAttachEngine& e, int dir, float p) {
  for (const KeyCurve* k : e.key_curves) {
    if ((e.type == 1 || e.type == 2) && dir == 1 && std::fabs(k->param + p - 1.0f) < 0.001f) {
      print_msg(104788, "");
      return 0;
    }
    if (k->dir == dir && std::fabs(k->param - p) < 0.001f) {
      print_msg(104789, "");
      return 0;
    }
  }
  if (p < 0.01f || p > 0.99f) {
    print_msg(104789, "");
    return 0;
  }
  return 1;
}

int add_key_curve_at(DoubleAttachEngine& e, int id, int dir, float p) {
  if (!e.bridge_surface || !check_new_key_curve(e, dir, p)) {
    if (HLOPEN) end_highlight();
    redraw_graphics();
    return 0;
  }
  IsoCurveSample sample;
  const NurbsSurface* s = e.bridge_surface;
  if (!sample_iso_curve(s, dir == 1 ? su(s, p) : sv(s, p), dir == 1, sample)) return 0;
  add_key_curve_rec(e, sample, id);
  return 1;
}

int remove_key_curve(DoubleAttachEngine& e, int id) {
  for (std::size_t i = 0; i < e.key_curves.size(); ++i)
    if (e.key_curves[i]->id == id) {
      free_key_curve(e.key_curves[i]);
      e.key_curves.erase(e.key_curves.begin() + long(i));
      return 1;
    }
  return 0;
}

void highlight_key_curve(DoubleAttachEngine& e, int pos) {
  if (pos < 0 || pos >= int(e.key_curves.size())) {
    print_msg(104790, "");
    return;
  }
  const KeyCurve* k = e.key_curves[std::size_t(pos)];
  begin_highlight();
  set_colour(15);
  set_line_width(2.0f);
  if (k->count >= 2) polyline(k->count, k->points);
  for (int i = 1; i < k->count; ++i) draw_marker(k->points + 3 * i);
  set_line_width(1.0f);
  end_highlight();
}

int resample_key_curves(DoubleAttachEngine& e) {
  if (e.key_curves.size() <= 2 || !e.bridge_surface) return 1;
  std::vector<KeyCurve*> later(e.key_curves.begin() + 2, e.key_curves.end());
  e.key_curves.resize(2);
  for (KeyCurve* k : later) {
    IsoCurveSample sample;
    const NurbsSurface* s = e.bridge_surface;
    if (sample_iso_curve(s, k->dir == 1 ? su(s, k->param) : sv(s, k->param), k->dir == 1, sample))
      add_key_curve_rec(e, sample, k->id);
    free_key_curve(k);
  }
  return 1;
}

// ---------------------------------------------------------------------------
// Bridge surface and mesh.

void resample_polyline_avg(std::vector<double>& pts) {
  const std::size_t n = pts.size() / 3;
  if (n < 2) return;
  double total = 0.0;
  for (std::size_t i = 1; i < n; ++i) total += dist3(&pts[3 * (i - 1)], &pts[3 * i]);
  const double a = total / double(n);
  if (a <= 0.0) return;
  std::vector<double> out;
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const double* p = &pts[3 * i];
    const double* q = &pts[3 * (i + 1)];
    out.insert(out.end(), p, p + 3);
    const int k = int(dist3(p, q) / a);
    for (int j = 1; k > 1 && j < k; ++j)
      for (int c = 0; c < 3; ++c) out.push_back(p[c] + (q[c] - p[c]) * j / k);
  }
  out.insert(out.end(), &pts[3 * (n - 1)], &pts[3 * (n - 1)] + 3);
  pts.swap(out);
}

int build_bridge_surf(DoubleAttachEngine& e) {
  if (e.key_curves.size() < 2 || e.bdy_polyline[0].size() < 6 || e.bdy_polyline[1].size() < 6) return 0;
  const bool symmetric = e.type == 1 || e.type == 2;
  DynArray* fam1 = create_dyn_array(0);
  DynArray* fam2 = create_dyn_array(0);
  auto release = [&]() {
    free_family(fam1);
    free_family(fam2);
    std::free(fam1);
    std::free(fam2);
  };
  if (!fam1 || !fam2) {
    release();
    return 0;
  }
  std::vector<double> last;
  for (std::size_t i = e.bdy_polyline[1].size() / 3; i-- > 0;)
    last.insert(last.end(), &e.bdy_polyline[1][3 * i], &e.bdy_polyline[1][3 * i] + 3);
  std::vector<KeySort> along, across;
  for (std::size_t i = 2; i < e.key_curves.size(); ++i) {
    const KeyCurve* k = e.key_curves[i];
    if (k->dir == 0) {
      along.push_back({k->param, int(i), 0});
      if (symmetric && std::fabs(k->param - 0.5f) >= 0.001f) along.push_back({1.0f - k->param, int(i), 1});
    } else {
      across.push_back({k->param, int(i), 0});
    }
  }
  auto by_param = [](const KeySort& a, const KeySort& b) { return compare_key_param(a, b) < 0; };
  std::stable_sort(along.begin(), along.end(), by_param);
  std::stable_sort(across.begin(), across.end(), by_param);
  bool ok = true;
  auto add = [&](DynArray* f, const std::vector<double>& pts) {
    NurbsCurve* c = ok ? curve_through(pts) : nullptr;
    if (!c || append_dyn_array_ptr(f, c) < 0) {
      if (c) free_bspl_curve(c), std::free(c);
      ok = false;
    }
  };
  add(fam1, e.bdy_polyline[0]);
  for (const KeySort& k : along) add(fam1, key_points(e, e.key_curves[std::size_t(k.pos)], k.mirror == 1));
  add(fam1, last);
  add(fam2, key_points(e, e.key_curves[0], false));
  for (const KeySort& k : across) add(fam2, key_points(e, e.key_curves[std::size_t(k.pos)], false));
  add(fam2, key_points(e, e.key_curves[1], false));
  release_nurbs_surf_if_any(e.bridge_surface);
  e.bridge_surface = nullptr;
  auto* s = static_cast<NurbsSurface*>(std::calloc(1, sizeof(NurbsSurface)));
  if (s) init_nurbs_surf(s);
  const int status = ok && s ? build_gordon_surf(fam1, fam2, s) : -1;
  release();
  if (status < 0) {
    std::free(s);
    return 0;
  }
  e.bridge_surface = s;

  // The boundary of the bridge region: key node 0 -> 1 -> 2 -> 3 -> 0.
  std::vector<double> bdy;
  auto take = [&](const std::vector<double>& pts, bool drop_last) {
    bdy.insert(bdy.end(), pts.begin(), pts.end() - (drop_last && pts.size() >= 3 ? 3 : 0));
  };
  take(e.bdy_polyline[0], true);
  take(key_points(e, e.key_curves[1], false), true);
  take(e.bdy_polyline[1], true);
  std::vector<double> end0 = key_points(e, e.key_curves[0], false), end0r;
  for (std::size_t i = end0.size() / 3; i-- > 0;) end0r.insert(end0r.end(), &end0[3 * i], &end0[3 * i] + 3);
  take(end0r, false);
  const int n = int(bdy.size() / 3);
  std::vector<double> x(static_cast<std::size_t>(n)), y(static_cast<std::size_t>(n)), z(static_cast<std::size_t>(n)), u(static_cast<std::size_t>(n)), v(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i)
    x[std::size_t(i)] = bdy[3 * std::size_t(i)], y[std::size_t(i)] = bdy[3 * std::size_t(i) + 1],
    z[std::size_t(i)] = bdy[3 * std::size_t(i) + 2];
  if (n < 3 || project_pts_to_surf_uv(s, x.data(), y.data(), z.data(), n, u.data(), v.data()) != 0) return 0;

  std::vector<double> lx, ly, lz, lu, lv;
  auto push = [&](double px, double py, double pz, double pu, double pv) {
    lx.push_back(px), ly.push_back(py), lz.push_back(pz), lu.push_back(pu), lv.push_back(pv);
  };
  if (e.type == 3) {
    for (int i = 0; i < n; ++i)
      push(x[std::size_t(i)], y[std::size_t(i)], z[std::size_t(i)], u[std::size_t(i)], v[std::size_t(i)]);
  } else if (symmetric) {
    // Points on the middle line v = 0.5, about one element size apart.
    const double vm = sv(s, 0.5);
    int samples = 101;
    auto at = [&](int l, int count, double* p) { eval_nurbs_surf_pt(s, su(s, double(l) / (count - 1)), vm, p); };
    for (;; samples += 100) {
      double p0[3], p1[3];
      at(0, samples, p0);
      at(1, samples, p1);
      if (dist3(p0, p1) < 0.01 * e.avg_seg || samples > 100000) break;
    }
    std::vector<double> pu(static_cast<std::size_t>(samples)), pxyz(3 * static_cast<std::size_t>(samples));
    double total = 0.0;
    for (int l = 0; l < samples; ++l) {
      at(l, samples, &pxyz[3 * std::size_t(l)]);
      pu[std::size_t(l)] = su(s, double(l) / (samples - 1));
      if (l > 0) total += dist3(&pxyz[3 * std::size_t(l - 1)], &pxyz[3 * std::size_t(l)]);
    }
    const int steps = e.avg_seg > 0 ? int(total / e.avg_seg) : 0;
    const double w = steps > 0 ? total / steps : 1e30;
    std::vector<int> mid{0};
    double acc = 0.0;
    for (int l = 1; l < samples - 1; ++l) {
      acc += dist3(&pxyz[3 * std::size_t(l - 1)], &pxyz[3 * std::size_t(l)]);
      if (acc > w) mid.push_back(l), acc = 0.0;
    }
    mid.push_back(samples - 1);
    double end1[3], start1[3];
    eval_nurbs_surf_pt(s, su(s, 1.0), vm, end1);
    eval_nurbs_surf_pt(s, su(s, 0.0), vm, start1);
    bool copy = true;
    for (int i = 0; i < n; ++i) {
      const double p[3] = {x[std::size_t(i)], y[std::size_t(i)], z[std::size_t(i)]};
      if (copy) {
        if (dist3(p, end1) < 0.2 * e.avg_seg) {
          for (auto it = mid.rbegin(); it != mid.rend(); ++it) {
            const double* q = &pxyz[3 * std::size_t(*it)];
            push(q[0], q[1], q[2], pu[std::size_t(*it)], vm);
          }
          copy = false;
        } else {
          push(p[0], p[1], p[2], u[std::size_t(i)], v[std::size_t(i)]);
        }
      } else if (dist3(p, start1) < 0.1 * e.avg_seg) {
        copy = true;
      }
    }
  } else {
    return 0;
  }
  if (lx.empty()) return 0;
  if (lx.back() != lx.front() || ly.back() != ly.front() || lz.back() != lz.front())
    push(lx.front(), ly.front(), lz.front(), lu.front(), lv.front());

  // The trimmed copy stored in the model: the model-space loop and its
  // parameter loop.
  NurbsSurface stored = *s;
  stored.loops_x = stored.loops_y = stored.loops_z = stored.loops_u = stored.loops_v = nullptr;
  const int m = int(lx.size());
  if (append_nurbs_loop(stored.loops_x, lx.data(), m) < 0 || append_nurbs_loop(stored.loops_y, ly.data(), m) < 0 ||
      append_nurbs_loop(stored.loops_z, lz.data(), m) < 0 || append_nurbs_loop(stored.loops_u, lu.data(), m) < 0 ||
      append_nurbs_loop(stored.loops_v, lv.data(), m) < 0) {
    for (DynArray** l : {&stored.loops_x, &stored.loops_y, &stored.loops_z, &stored.loops_u, &stored.loops_v})
      release_loop_list(*l);
    return 0;
  }
  stored.num_loops = 2;
  stored.even_loop_lines = 1;
  stored.trim_state = 1;
  const int surf = add_db_surf(e.double_part, &stored);
  for (DynArray** l : {&stored.loops_x, &stored.loops_y, &stored.loops_z, &stored.loops_u, &stored.loops_v})
    release_loop_list(*l);
  return surf > 0 ? surf : 0;
}

int pair_mirror_nodes(DynArray* pairs, const float* point, const float* dir) {
  const int n = get_dyn_array_count(pairs);
  for (int i = 0; i < n; ++i) {
    auto* p = static_cast<NodePair*>(get_dyn_array_ptr(pairs, i));
    const float* xyz = NODXYZ[p->node];
    float m[3];
    if (!mirror_pt_about_line(xyz, m, point, dir)) return 0;
    if (std::fabs(m[0] - xyz[0]) < 0.01f && std::fabs(m[1] - xyz[1]) < 0.01f) {
      p->mirror = p->node;
      continue;
    }
    p->mirror = 0;
    for (int k = 1; k <= NNODE && !p->mirror; ++k)
      if (std::fabs(NODXYZ[k][0] - m[0]) < 0.01f && std::fabs(NODXYZ[k][1] - m[1]) < 0.01f &&
          std::fabs(NODXYZ[k][2] - m[2]) < 0.01f)
        p->mirror = k;
    if (!p->mirror) p->mirror = add_node(m);
    if (p->mirror < 1) return 0;
  }
  return 1;
}

// The mesher places its own nodes on the trim loop. Each of them that lies
// on a node of the bridge's boundary (the parts' facing boundaries, the
// bridge ends) is replaced by that node in the new
// elements, so that the bridge mesh is joined to both parts.
void attach_to_boundary_nodes(const DoubleAttachEngine& e, int first_elem, int first_node) {
  std::vector<int> candidates(e.bridge_loop.begin(), e.bridge_loop.end());
  for (const auto& chain : e.chains)
    for (const AttachPoint& p : chain) candidates.push_back(p.node);
  std::sort(candidates.begin(), candidates.end());
  candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
  const float tol = 0.01f;
  std::vector<int> map(std::size_t(NNODE) + 1, 0);
  for (int n = first_node + 1; n <= NNODE; ++n) {
    const float* p = NODXYZ[n];
    float best = tol;
    for (int c : candidates) {
      if (c < 1 || c > first_node) continue;
      const float* q = NODXYZ[c];
      const float d = std::max({std::fabs(p[0] - q[0]), std::fabs(p[1] - q[1]), std::fabs(p[2] - q[2])});
      if (d < best) best = d, map[std::size_t(n)] = c;
    }
  }
  for (int el = first_elem + 1; el <= NELEM; ++el) {
    int count = 0, nodes[8];
    if (get_elem_nodes(el, count, nodes) < 0) continue;
    for (int k = 0; k < count; ++k)
      if (nodes[k] > first_node && nodes[k] <= NNODE && map[std::size_t(nodes[k])]) nodes[k] = map[std::size_t(nodes[k])];
    set_elem_nodes(el, nodes);
  }
  // The mesher's nodes now replaced are used by nothing: close the gaps they
  // leave at the end of the node table (only the new elements use those nodes).
  std::vector<int> renum(std::size_t(NNODE) + 1, 0);
  for (int el = first_elem + 1; el <= NELEM; ++el) {
    int count = 0, nodes[8];
    if (get_elem_nodes(el, count, nodes) < 0) continue;
    for (int k = 0; k < count; ++k)
      if (nodes[k] > first_node && nodes[k] <= NNODE) renum[std::size_t(nodes[k])] = 1;
  }
  int last = first_node;
  for (int n = first_node + 1; n <= NNODE; ++n) {
    if (!renum[std::size_t(n)]) continue;
    renum[std::size_t(n)] = ++last;
    if (last != n) {
      std::memcpy(NODXYZ[last], NODXYZ[n], sizeof NODXYZ[last]);
      NODEID[last] = NODEID[n];
    }
  }
  if (last == NNODE) return;
  for (int el = first_elem + 1; el <= NELEM; ++el) {
    int count = 0, nodes[8];
    if (get_elem_nodes(el, count, nodes) < 0) continue;
    for (int k = 0; k < count; ++k)
      if (nodes[k] > first_node && nodes[k] <= NNODE) nodes[k] = renum[std::size_t(nodes[k])];
    set_elem_nodes(el, nodes);
  }
  NNODE = last;
}

int mesh_bridge(DoubleAttachEngine& e) {
  std::printf("%d\n", 3455);
  const int first = NELEM;
  const int nodes_before = NNODE;
  const int surf = build_bridge_surf(e);
  if (surf == 0) {
    print_msg(104785, "");
    return 0;
  }
  std::printf("%d\n", 3460);
  for (int el = 1; el <= NELEM; ++el)
    if (ELEMREC[el][1] == surf) ELEMREC[el][1] = -1;
  mesh_surf_list_with_defaults(&surf, 1, e.max_seg);
  std::printf("mesh generate %d\n", surf);
  if (NELEM == first) {
    set_current_part(e.double_part);
    SURFQUADREMESH(surf);
  }
  if (NELEM == first) {
    print_msg(104785, "");
    return 0;
  }
  for (int el = first + 1; el <= NELEM; ++el) ELEMREC[el][1] = surf;
  attach_to_boundary_nodes(e, first, nodes_before);
  if (e.type == 1 || e.type == 2) {
    std::printf("%d\n", 3465);
    float point[2] = {0, 0}, dir[2] = {0, 0};
    const bool line = attach_sym_line(e, point, dir) == 1;
    DynArray elems, records, pairs;
    init_dyn_array(&elems, 1);
    init_dyn_array(&records, 0);
    init_dyn_array(&pairs, 0);
    for (int el = first + 1; el <= NELEM; ++el)
      if (live_shell(el)) append_dyn_array_int(&elems, el);
    std::printf("%d\n", 3467);
    if (line && build_elem_records(&elems, &records, &pairs) && pair_mirror_nodes(&pairs, point, dir))
      create_mirrored_elems(&records);
    std::printf("%d\n", 3470);
    free_record_list(&records);
    free_record_list(&pairs);
    clear_dyn_array(&elems);
  }
  std::printf("%d\n", 3482);
  std::vector<int> shells;
  for (int el = 1; el <= NELEM; ++el)
    if (live_shell(el) && get_part_shown(get_elem_part(el)) == 1) shells.push_back(el);
  if (live_shell(e.seed_elem)) orient_elems_from_seed(shells, e.seed_elem);
  std::printf("%d\n", 3485);
  e.gen_surfaces = {surf};
  e.gen_elems.clear();
  for (int el = first + 1; el <= NELEM; ++el) e.gen_elems.push_back(el);
  e.generated = 1;
  std::printf("%d\n", 3488);
  if (e.key_curves.size() < 2) {
    std::printf("Error of bridge lines\n");
  } else {
    std::printf("%d\n", 3522);
    std::printf("%d\n", 3563);
  }
  return 1;
}

int generate_double_attach(DoubleAttachEngine& e) {
  e.double_part = get_or_add_part("DOUBLE");
  if (e.double_part < 1) return 0;
  set_current_part(e.double_part);
  e.preview = 0;
  begin_highlight();
  set_busy_lamp();
  set_main_cursor(1);
  print_msg(104568, "");
  compact_elems();
  const int ok = mesh_bridge(e);
  if (ok) std::printf("surface and mesh have been generated \n");
  set_main_cursor(0);
  set_ready_lamp();
  end_highlight();
  REDRAWPART(e.double_part, 2);
  reset_highlight();
  redraw_graphics();
  return ok;
}

// ---------------------------------------------------------------------------
// Removal and persistence.

void delete_double_attach_mesh(DoubleAttachEngine& e) {
  for (int s : e.gen_surfaces)
    if (s >= 1 && s <= NSURF) delete_db_surf(s, 0);
  std::printf("delete old mesh %d \n", int(e.gen_elems.size()));
  for (std::size_t i = 0; i < e.gen_elems.size(); ++i) {
    const int el = e.gen_elems[i];
    if (el < 1 || el > NELEM)
      std::printf("Error to delete element %d-th id == %d \n", int(i), el);
    else
      mark_elem_deleted(el);
  }
  std::printf(" \n");
  DELUNREFQUIET();
  e.gen_surfaces.clear();
  e.gen_elems.clear();
}

int remove_double_attach(DoubleAttachEngine& e) {
  e.preview = 0;
  delete_double_attach_mesh(e);
  const int part = find_part_index_by_name("DOUBLE");
  if (part >= 1) delete_part_data(part, 8);
  e.double_part = -1;
  e.generated = 0;
  set_current_part(1);
  if (HLOPEN) end_highlight();
  reset_highlight();
  redraw_graphics();
  return 1;
}

void discard_double_attach_part(DoubleAttachEngine& e) {
  if (e.preview == 1) {
    const int part = find_part_index_by_name("DOUBLE");
    if (part >= 1) delete_part_data(part, 8);
    set_current_part(1);
    e.generated = 0;
  }
  if (HLOPEN) end_highlight();
  reset_highlight();
  redraw_graphics();
}

int save_double_attach(DoubleAttachEngine& e) {
  if (e.double_part <= 0) return 0;
  std::vector<int> surf_ids, elem_ids;
  for (int s : e.gen_surfaces) {
    const int id = s >= 1 ? get_surf_id(s) : -1;
    surf_ids.push_back(id);
    std::printf("Save surface id = %d extid = %d \n", s, id);
  }
  std::printf("Save DFE element %d \n", int(e.gen_elems.size()));
  for (int el : e.gen_elems) {
    if (!mark_elem(el)) std::printf("Error to set --- %d\n", el);
    elem_ids.push_back(el >= 1 && el <= NELEM ? ELEMREC[el][0] : -1);
  }
  std::printf("\n");
  std::vector<float> dir1, dir0;
  for (std::size_t i = 2; i < e.key_curves.size(); ++i)
    (e.key_curves[i]->dir == 1 ? dir1 : dir0).push_back(e.key_curves[i]->param);
  return set_dfe_double_attach(e.type + 4, surf_ids, elem_ids, dir1, dir0);
}

int read_double_attach(DoubleAttachEngine& e) {
  int value = 0;
  std::vector<int> surf_ids, elem_ids;
  std::vector<float> dir1, dir0;
  get_dfe_double_attach(value, surf_ids, elem_ids, dir1, dir0);
  e.loaded = 0;
  if (value <= 4) return 0;
  if (surf_ids.empty()) {
    print_msg(104810, "");
    return 0;
  }
  e.gen_surfaces.clear();
  for (int id : surf_ids) {
    const int a = find_surf_by_id(id);
    e.gen_surfaces.push_back(a >= 1 ? a : -1);
    std::printf("Read surface id = %d extid = %d \n", a >= 1 ? a : -1, id);
  }
  e.gen_elems.clear();
  for (int el = 1; el <= NELEM; ++el)
    if (ELEMREC[el][0] >= 1 && ELEMREC[el][7] == 11111111) e.gen_elems.push_back(el);
  if (e.gen_elems.empty()) {
    print_msg(104810, "");
    e.gen_surfaces.clear();
    return 0;
  }
  std::printf("Read attach element %d \n", int(e.gen_elems.size()));
  e.type = value - 4;
  auto fail = [&]() {
    print_msg(104811, "");
    e.gen_surfaces.clear();
    e.gen_elems.clear();
    e.type = 0;
    return 0;
  };
  release_nurbs_surf_if_any(e.bridge_surface);
  e.bridge_surface = nullptr;
  auto* s = static_cast<NurbsSurface*>(std::calloc(1, sizeof(NurbsSurface)));
  if (!s) return fail();
  init_nurbs_surf(s);
  if (e.gen_surfaces.back() < 1 || load_db_surf_nurbs(s, e.gen_surfaces.back()) != 0) {
    std::free(s);
    return fail();
  }
  e.bridge_surface = s;
  free_key_curves(e);
  IsoCurveSample sample;
  int id = 0;
  for (double p : {0.0, 1.0}) {
    if (sample_iso_curve(s, su(s, p), 1, sample)) add_key_curve_rec(e, sample, id);
    ++id;
  }
  for (float p : dir1) {
    if (sample_iso_curve(s, su(s, p), 1, sample)) add_key_curve_rec(e, sample, id);
    ++id;
  }
  for (float p : dir0) {
    if (sample_iso_curve(s, sv(s, p), 0, sample)) add_key_curve_rec(e, sample, id);
    ++id;
  }
  e.bdy_polyline[0] = surface_edge(s, 0.0);
  const std::vector<double> far = surface_edge(s, 1.0);
  e.bdy_polyline[1].clear();
  for (std::size_t i = far.size() / 3; i-- > 0;) e.bdy_polyline[1].insert(e.bdy_polyline[1].end(), &far[3 * i], &far[3 * i] + 3);
  if (e.bdy_polyline[0].empty() || e.bdy_polyline[1].empty()) return 0;
  double longest = 0.0, sum = 0.0;
  std::size_t points = 0;
  for (const std::vector<double>& poly : e.bdy_polyline) {
    points += poly.size() / 3;
    for (std::size_t i = 3; i < poly.size(); i += 3) {
      const double d = dist3(&poly[i - 3], &poly[i]);
      sum += d, longest = std::max(longest, d);
    }
  }
  e.max_seg = float(longest);
  e.avg_seg = points ? float(sum / double(points)) : 0.0f;
  e.generated = 1;
  e.loaded = 1;
  return 1;
}



int select_attach_parts(DoubleAttachEngine&, std::vector<int>& elems, std::vector<int>& parts) {
  add_msg_line("Select Left/Right Parts");
  DynArray picked;
  init_dyn_array(&picked, 1);
  pick_parts_to_list(&picked);
  parts.clear();
  for (int i = 0; i < get_dyn_array_count(&picked); ++i) parts.push_back(get_dyn_array_int(&picked, i));
  clear_dyn_array(&picked);
  elems = shells_of_parts(parts);
  return parts.empty() ? 0 : 1;
}

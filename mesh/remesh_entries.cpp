// Remeshing a surface onto the nodes already on its boundary.
#include "mesh/remesh_entries.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <utility>
#include <vector>

#include "base/messages.h"
#include "edit/elem_flip.h"
#include "geometry/loop_dir.h"
#include "geometry/nurbs_eval.h"
#include "graphics/scene.h"
#include "mesh/afront_bdy_clean.h"
#include "mesh/afront_mesher.h"
#include "mesh/loop_filter.h"
#include "mesh/loop_prep.h"
#include "mesh/mesh_finish.h"
#include "mesh/mesh_turns.h"
#include "mesh/pave_driver_records.h"
#include "mesh/pavedclean/local_size_paving.h"
#include "mesh/quadpaver/paver_entry.h"
#include "mesh/surf_mesh_cmd.h"
#include "geometry/bdy_drivers.h"
#include "geometry/surf_shape.h"
#include "base/busy.h"
#include "mesh/surf_bdy_pts.h"
#include "mesh/surf_mesh_switches.h"
#include "model/store.h"

namespace {

constexpr int QRMAXPTS = 4000;
constexpr float ANGLE_COS = 0.8191520f;  // 35 degrees
constexpr float CHORD = 0.15f;

}  // namespace

void orient_to_neighbours(int first) {
  if (first > NELEM || first < 1) return;
  std::set<int> nodes;
  for (int e = first; e <= NELEM; ++e)
    for (int k = 0; k < ELNNODE(ELCODE[e]); ++k) nodes.insert(ELEMREC[e][2 + k]);
  std::set<std::pair<int, int>> old;
  for (int e = 1; e < first; ++e) {
    const int nn = ELNNODE(ELCODE[e]);
    if (ELEMREC[e][0] < 1 || ELTYPE(ELCODE[e]) != 4 || nn < 3) continue;
    for (int k = 0; k < nn; ++k) {
      const int a = ELEMREC[e][2 + k], b = ELEMREC[e][2 + (k + 1) % nn];
      if (nodes.count(a) && nodes.count(b)) old.insert({a, b});
    }
  }
  int same = 0, opposite = 0;
  for (int e = first; e <= NELEM; ++e) {
    const int nn = ELNNODE(ELCODE[e]);
    for (int k = 0; k < nn; ++k) {
      const int a = ELEMREC[e][2 + k], b = ELEMREC[e][2 + (k + 1) % nn];
      same += old.count({a, b}) ? 1 : 0;
      opposite += old.count({b, a}) ? 1 : 0;
    }
  }
  if (same <= opposite) return;
  for (int e = first; e <= NELEM; ++e) {
    const int nn = ELNNODE(ELCODE[e]);
    if (nn >= 3) FLIPELEM(ELEMREC, e, nn);
  }
}

void DISTSQ3(const float* p, const float* q, float& d) {
  const float dx = p[0] - q[0], dy = p[1] - q[1], dz = p[2] - q[2];
  d = dx * dx + dy * dy + dz * dz;
}

void DISTSQ2(const float& ua, const float& va, const float& ub, const float& vb, float& d) {
  d = (ua - ub) * (ua - ub) + (va - vb) * (va - vb);
}

void THINCHAIN(int* nodes, const int& first, int& last, float* u, float* v, const float (*nodxyz)[3], int& error) {
  error = 0;
  if (first >= last) {
    error = 1;
    return;
  }
  int m = first;
  for (int j = first + 1; j <= last; ++j) {
    float d3 = 0, d2 = 0;
    DISTSQ3(nodxyz[nodes[j]], nodxyz[nodes[m]], d3);
    DISTSQ2(u[j], v[j], u[m], v[m], d2);
    if (d3 < 0.0025f || d2 < 1.6e-7f) continue;
    ++m;
    nodes[m] = nodes[j], u[m] = u[j], v[m] = v[j];
  }
  last = m;
  float d3 = 0, d2 = 0;
  DISTSQ3(nodxyz[nodes[first]], nodxyz[nodes[last]], d3);
  DISTSQ2(u[first], v[first], u[last], v[last], d2);
  if (d3 < 0.0025f || d2 < 1.6e-7f) --last;
  if (last <= first) error = 1;
}

void THINCHAINS(int* nodes, int* ends, const int& nchain, float* u, float* v, const float (*nodxyz)[3], int& error) {
  error = 0;
  int start = 1;
  for (int c = 1; c <= nchain; ++c) {
    const int old_end = ends[c];
    int last = old_end - 1;
    THINCHAIN(nodes, start, last, u, v, nodxyz, error);
    if (error == 1) return;
    const int new_end = last + 1;
    nodes[new_end] = nodes[start], u[new_end] = u[start], v[new_end] = v[start];
    const int shift = old_end - new_end;
    if (shift > 0) {
      const int total = ends[nchain];
      for (int i = old_end + 1; i <= total; ++i) nodes[i - shift] = nodes[i], u[i - shift] = u[i], v[i - shift] = v[i];
      for (int k = c + 1; k <= nchain; ++k) ends[k] -= shift;
    }
    ends[c] = new_end;
    start = new_end + 1;
  }
}

float mean_spacing(const float (*pts)[3], int count) {
  if (count < 2) return 0;
  double sum = 0;
  for (int i = 1; i < count; ++i) {
    float d = 0;
    DISTSQ3(pts[i], pts[i - 1], d);
    sum += std::sqrt(double(d));
  }
  return float(sum / (count - 1));
}

int match_bdy_nodes(const float (*pts)[3], int count, const float* box, float grow, float reach, bool l1,
                    int* nodes) {
  std::vector<float> best(size_t(std::max(count, 0)), 0.0f);
  int found = 0;
  std::fill(nodes, nodes + count, 0);
  for (int n = 1; n <= NNODE; ++n) {
    if (NODEID[n] <= 0 || NODEID[n] % 100 > 3) continue;
    const float* x = NODXYZ[n];
    if (x[0] < box[0] - grow || x[0] > box[1] + grow || x[1] < box[2] - grow || x[1] > box[3] + grow ||
        x[2] < box[4] - grow || x[2] > box[5] + grow)
      continue;
    for (int i = 0; i < count; ++i) {
      const float dx = std::fabs(x[0] - pts[i][0]), dy = std::fabs(x[1] - pts[i][1]), dz = std::fabs(x[2] - pts[i][2]);
      if (dx >= reach || dy >= reach || dz >= reach) continue;
      const float d = l1 ? dx + dy + dz : std::sqrt(dx * dx + dy * dy + dz * dz);
      if (nodes[i] == 0) {
        ++found;
      } else if (d >= best[size_t(i)]) {
        continue;
      }
      nodes[i] = n, best[size_t(i)] = d;
    }
  }
  return found;
}

void SURFQUADREMESH(const int& s) {
  if (CURPART < 1 || CURPART > NPART) {
    print_msg(101080, "");
    ring_bell();
    return;
  }
  if (NSURF == 0) {
    ring_bell();
    print_msg(100161, "");
    return;
  }
  if (s < 1 || s > NSURF) {
    print_msg(103175, "");
    return;
  }
  const int node0 = NNODE + 1;
  float box[6] = {1e6f, -1e6f, 1e6f, -1e6f, 1e6f, -1e6f};
  if (SURFREC[s][2] == 1) {
    int changed = 0;
    const int no_redraw = 0;
    FIXLOOPDIR(s, changed, no_redraw);
    model_loop_box(s, box);
  }
  static float pts[SURFBDY_PT_CAP][3], bu[SURFBDY_PT_CAP], bv[SURFBDY_PT_CAP];
  static int ends[SURFBDY_LOOP_CAP];
  int nloops = 0, starts[4], untrimmed = 0;
  SURFBDYPTS(s, pts, bu, bv, ends, nloops, starts, untrimmed);
  const int n = nloops > 0 ? ends[nloops - 1] : 0;
  if (n < 3) {
    CURMSIZE = 0;
    ring_bell();
    print_msg(102769, "");
    return;
  }
  float size = mean_spacing(pts, n);
  CURMSIZE = size;
  std::vector<int> match(size_t(n), 0);
  const int found = match_bdy_nodes(pts, n, box, size / 2, size / 3, false, match.data());
  if (size <= 0) size = CURMSIZE = 10;
  const float maxsize = 1.5f * size, minsize = 0.5f * size;
  // Every boundary point must lie on a node: a gap would leave the new
  // mesh unattached, so the surface is left as it is.
  if (found < n) return;
  // One closed chain per loop, 1-based.
  std::vector<int> cn(QRMAXPTS + 2), ce(size_t(nloops) + 1);
  std::vector<float> cu(QRMAXPTS + 2), cv(QRMAXPTS + 2);
  int np = 0, nchain = 0;
  for (int l = 0; l < nloops; ++l) {
    const int from = l == 0 ? 0 : ends[l - 1], to = ends[l];
    if (to - from < 2) continue;
    const int first = np + 1;
    for (int i = from; i < to - 1; ++i) {
      if (np + 2 > QRMAXPTS) {
        char text[8];
        std::snprintf(text, sizeof text, "%6d", s);
        print_msg(102935, text);
        return;
      }
      ++np;
      cn[size_t(np)] = match[size_t(i)], cu[size_t(np)] = bu[i], cv[size_t(np)] = bv[i];
    }
    int last = np, corner = 0;
    float longest = -100, perimeter = 0;
    const int spikes = 1;
    PREPLOOP(cn.data(), first, last, cu.data(), cv.data(), corner, NODXYZ, maxsize, minsize, SURFREC[s][9], s, spikes,
             longest, perimeter);
    np = last + 1;
    cn[size_t(np)] = cn[size_t(first)], cu[size_t(np)] = cu[size_t(first)], cv[size_t(np)] = cv[size_t(first)];
    ce[size_t(++nchain)] = np;
  }
  if (nchain == 0) return;
  const int flag = SURFREC[s][9], elem0 = NELEM + 1;
  LOADCURSURF(s);
  // The cleaning and the meshers take 0-based lists with cumulative ends.
  std::vector<int> nodes(cn.begin() + 1, cn.begin() + 1 + np), lends(ce.begin() + 1, ce.begin() + 1 + nchain);
  std::vector<float> u(cu.begin() + 1, cu.begin() + 1 + np), v(cv.begin() + 1, cv.begin() + 1 + np);
  nodes.resize(QRMAXPTS + 2), u.resize(QRMAXPTS + 2), v.resize(QRMAXPTS + 2);
  int err = 0;
  del_boundary_errors(s, nchain, lends.data(), nodes.data(), QRMAXPTS, u.data(), v.data(), err);
  if (err != 0) return;
  np = lends[size_t(nchain - 1)];
  std::copy(nodes.begin(), nodes.begin() + np, cn.begin() + 1);
  std::copy(u.begin(), u.begin() + np, cu.begin() + 1);
  std::copy(v.begin(), v.begin() + np, cv.begin() + 1);
  std::copy(lends.begin(), lends.begin() + nchain, ce.begin() + 1);
  THINCHAINS(cn.data(), ce.data(), nchain, cu.data(), cv.data(), NODXYZ, err);
  if (err == 1) return;
  np = ce[size_t(nchain)];
  std::copy(cn.begin() + 1, cn.begin() + 1 + np, nodes.begin());
  std::copy(cu.begin() + 1, cu.begin() + 1 + np, u.begin());
  std::copy(cv.begin() + 1, cv.begin() + 1 + np, v.begin());
  std::copy(ce.begin() + 1, ce.begin() + 1 + nchain, lends.begin());
  int failed = 0;
  create_quad_2(s, CURPART, nodes.data(), nchain, lends.data(), u.data(), v.data(), size, maxsize, minsize, failed);
  if (failed == 1) {
    std::vector<float> dist;
    std::vector<int> dends;
    FILTERLOOPS(SFPLANAR[s], nodes.data(), lends.data(), nchain, u.data(), v.data(), dist, dends);
    int elem_status = 0, node_status = 0, fail = 0;
    mesh_free_form_surf(s, CURPART, nodes.data(), nchain, lends.data(), u.data(), v.data(), dist.data(),
                        dends.data(), CHORD, ANGLE_COS, maxsize, minsize, elem_status, node_status, fail);
    if (fail == 1)
      mesh_surfs_via_dom_trian(s, CURPART, nodes.data(), nchain, lends.data(), u.data(), v.data(), dist.data(),
                               dends.data(), CHORD, ANGLE_COS, maxsize, minsize, elem_status, node_status, fail);
  }
  if (NELEM < elem0) return;
  for (int e = elem0; e <= NELEM; ++e) ELEMREC[e][1] = s;
  // The fallback meshers do not follow the loop direction: the new mesh
  // turns to agree with the meshes it attaches to.
  orient_to_neighbours(elem0);
  COMPACTNEWNODES(NODEID, NODXYZ, ELEMREC, node0, elem0);
  SURFREC[s][9] = flag >= 1 ? 10 : -10;
  redraw_graphics();
}

namespace {

constexpr int BDY_PT_CAP = 150000;
constexpr int BDY_CHAIN_CAP = 7000;
constexpr int CORE_CAP = 8000;

struct Chains {
  std::vector<int> counts, nodes, ends;
  std::vector<float> u, v;
};

// Steps 3 to 9 of the remesh core for sorted surface k (index s) of the
// chains: the elements appended, or -1 when the chains could not be
// cleaned. elem_status 1 or node_status 2 when the store filled.
int remesh_core(int s, int k, const Chains& c, int part, float mx, float mn, float chord, float cosang,
                int& elem_status, int& node_status) {
  elem_status = node_status = 0;
  LOADCURSURF(s);
  std::vector<int> lnodes, lends(1024);
  std::vector<float> lu, lv;
  int nl = 0, cap = CORE_CAP;
  // The lists grow until the surface's chains fit.
  for (;;) {
    if (lends.size() < c.counts.size() + 2) lends.resize(c.counts.size() + 2);
    if (gather_surf_loops(s, k, c.ends, c.counts, c.nodes, c.u, c.v, cap, mx, mn, lnodes, lu, lv, lends, nl, false) >= 0)
      break;
    cap *= 2;
  }
  if (nl < 1) return 0;
  const int first = NELEM + 1;
  const int made = mesh_surf_in_loops(s, part, lnodes, lu, lv, lends, nl, cap, mx, mn, chord, cosang, elem_status,
                                      node_status);
  orient_to_neighbours(first);
  return made;
}

void mark_meshed(int s, int flag) { SURFREC[s][9] = flag >= 1 ? 10 : -10; }

// The boundary stage over surfs (sorted, boxes) into the chains, edges
// along the free boundary of the shown mesh taking its nodes: its status,
// stop 1 when it was stopped.
int place_chains(std::vector<int>& surfs, std::vector<ModelBox>& boxes, const ModelBox& all, float mx, float mn,
                 float cosang, float gap, int progress, Chains& c, int& stop) {
  c.counts.assign(BDY_CHAIN_CAP, 0), c.nodes.assign(BDY_PT_CAP, 0), c.ends.assign(surfs.size(), -1);
  c.u.assign(BDY_PT_CAP, 0), c.v.assign(BDY_PT_CAP, 0);
  int count = int(surfs.size()), error = 0, status = 0;
  stop = 0;
  ALLOCWORKW(status, status, status);
  mesh_surf_boundaries(c.counts.data(), BDY_CHAIN_CAP, c.u.data(), c.v.data(), c.nodes.data(), BDY_PT_CAP,
                       surfs.data(), boxes.data(), count, all, c.ends.data(), mx, mn, 15.0f, cosang, gap, 0, 1, 0,
                       progress, stop, error);
  FREEWORKW(status, status, status);
  surfs.resize(size_t(std::max(count, 0)));
  return error;
}

}  // namespace

void SURFREMESH(const int& s, const float& size1, const float& size2) {
  if (CURPART < 1 || CURPART > NPART) {
    ring_bell();
    print_msg(101080, "");
    return;
  }
  if (NSURF == 0) {
    ring_bell();
    print_msg(100161, "");
    return;
  }
  if (s < 1) {
    print_msg(103175, "");
    return;
  }
  const float mx = std::max(size1, size2), mn = size2;
  PERPARTPRM = 0;
  SELSURF[0] = s;
  std::vector<int> surfs;
  std::vector<ModelBox> boxes;
  ModelBox all;
  if (collect_surf_boxes(1, surfs, boxes, all) < 1) return;
  Chains c;
  int stop = 0;
  const int error = place_chains(surfs, boxes, all, mx, mn, ANGLE_COS, 0.25f, 1, c, stop);
  if (error != 0) {
    print_msg(error == 3 ? 102932 : error == -1 ? 102931 : 102930, "");
    set_ready_lamp();
    return;
  }
  if (stop == 1 || surfs.empty()) {
    set_ready_lamp();
    return;
  }
  const int flag = SURFREC[s][9];
  int elem_status = 0, node_status = 0;
  if (remesh_core(s, 0, c, CURPART, mx, mn, 15.0f, ANGLE_COS, elem_status, node_status) > 0) mark_meshed(s, flag);
  redraw_graphics();
}

void SURFSETREMESH(const int* list, const int& count, const int& part, const float& size1, const float& size2,
                   const float& gap) {
  if (count < 1) return;
  const float mx = std::max(size1, size2), mn = size2;
  const int n = std::min(count, SELSURF_CAP);
  std::copy(list, list + n, SELSURF);
  std::vector<int> surfs;
  std::vector<ModelBox> boxes;
  ModelBox all;
  if (collect_surf_boxes(n, surfs, boxes, all, false) < 1) return;
  Chains c;
  int stop = 0;
  const int error = place_chains(surfs, boxes, all, mx, mn, ANGLE_COS, gap, 0, c, stop);
  if (error != 0 || stop == 1) return;
  if (part >= 1 && part <= NPART) PARTR3[part] = 4;
  for (size_t k = 0; k < surfs.size(); ++k) {
    const int s = surfs[k];
    float smax = mx, smn = mn, chord = 15.0f, cosang = ANGLE_COS;
    if (PERPARTPRM == 1) SURFPARTPRM(s, smax, smn, chord, cosang);
    const int flag = SURFREC[s][9];
    int elem_status = 0, node_status = 0;
    // Only a surface that got a mesh is marked meshed.
    if (remesh_core(s, int(k), c, part, smax, smn, chord, cosang, elem_status, node_status) > 0) mark_meshed(s, flag);
    if (elem_status == 1 || node_status == 2) return;
  }
}

void SURFMESHONLOOPS(const int& s, const int* nodes, const float* uv, const int& count, const int* ends,
                     const int& nloops, const int& part, const float& size1, const float& size2) {
  if (s < 1 || s > NSURF || count < 1 || nloops < 1) return;
  const int keep = NOELDRAW;
  NOELDRAW = 1;
  PERPARTPRM = 0;
  if (SURFREC[s][2] == 1) {
    const float mx = std::max(size1, size2), mn = size2;
    int changed = 0;
    const int no_redraw = 0;
    FIXLOOPDIR(s, changed, no_redraw);
    Chains c;
    int from = 0;
    for (int l = 0; l < nloops; ++l) {
      const int to = std::min(ends[l], count);
      if (to - from < 2) {
        from = std::max(from, to);
        continue;
      }
      // The closing entry becomes a copy of the loop's first point.
      for (int i = from; i < to; ++i) {
        const int at = i + 1 < to ? i : from;
        c.nodes.push_back(nodes[at]), c.u.push_back(uv[2 * at]), c.v.push_back(uv[2 * at + 1]);
      }
      c.counts.push_back(int(c.nodes.size()));
      from = to;
    }
    if (!c.counts.empty()) {
      c.ends = {int(c.counts.size()) - 1};
      const int flag = SURFREC[s][9];
      int elem_status = 0, node_status = 0;
      if (remesh_core(s, 0, c, part, mx, mn, 1.0f, ANGLE_COS, elem_status, node_status) > 0) mark_meshed(s, flag);
    }
  }
  NOELDRAW = keep;
}

void SURFMESHONLOOP(const int& s, const int* nodes, const float* uv, const int& count, const int& part,
                    const float& size1, const float& size2) {
  if (count < 1) return;
  std::vector<int> n(nodes, nodes + count);
  std::vector<float> p(uv, uv + 2 * count);
  n.push_back(nodes[0]), p.push_back(uv[0]), p.push_back(uv[1]);
  const int ends[1] = {count + 1}, one = 1, total = count + 1;
  SURFMESHONLOOPS(s, n.data(), p.data(), total, ends, one, part, size1, size2);
}

#include "geometry/bdy_single.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "geometry/bdy_edge_geom.h"
#include "geometry/bdy_filters.h"
#include "mesh/bdy_segments.h"
#include "mesh/node_resample.h"
#include "mesh/surf_edge_place.h"

#include "model/kernel_utils.h"
#include "model/store.h"

namespace {

// Removes entry k of the flat arrays of total entries, moving the later ones
// down.
void remove_entry(int* nodes, float* u, float* v, int total, int k, int count = 1) {
  for (int i = k; i + count < total; ++i) nodes[i] = nodes[i + count], u[i] = u[i + count], v[i] = v[i + count];
}

}  // namespace

void filter_region_loop_spikes(int& nloops, int* ends, int* nodes, float* u, float* v, int& error) {
  error = 0;
  for (int i = 0; i < nloops;) {
    const int first = i == 0 ? 0 : ends[i - 1];
    int n = ends[i] - first - 1;  // distinct nodes
    if (n <= 1) {
      error = 1;
      return;
    }
    if (n == 2) {  // not a loop: it goes, the next one takes its place
      remove_entry(nodes, u, v, ends[nloops - 1], first, 3);
      for (int k = i; k + 1 < nloops; ++k) ends[k] = ends[k + 1] - 3;
      if (--nloops < 1) {
        error = 1;
        return;
      }
      continue;
    }
    if (n <= 4) {
      std::printf("Only 3 or 4 nodes, a triangle or a quad. no nodes should be filtered!\n");
      return;
    }
    bool again = false;  // examined from the top when it became too small
    for (int k = first; k < first + n;) {
      const int prev = k == first ? first + n - 1 : k - 1;
      const int next = k == first + n - 1 ? first : k + 1;
      const float* p = NODXYZ[nodes[k]];
      float a[3], b[3], la = 0, lb = 0;
      int sa = 0, sb = 0;
      for (int c = 0; c < 3; ++c) a[c] = NODXYZ[nodes[prev]][c] - p[c], b[c] = NODXYZ[nodes[next]][c] - p[c];
      UNITVEC(a, sa, la);
      UNITVEC(b, sb, lb);
      const bool spike = sa != 1 || sb != 1 || a[0] * b[0] + a[1] * b[1] + a[2] * b[2] > 0.992546f;
      if (!spike) {
        ++k;
        continue;
      }
      remove_entry(nodes, u, v, ends[nloops - 1], k);
      for (int m = i; m < nloops; ++m) --ends[m];
      --n;
      // The closing entry repeats the (possibly new) first one.
      nodes[first + n] = nodes[first], u[first + n] = u[first], v[first + n] = v[first];
      if (n <= 4) {
        again = true;
        break;
      }
    }
    if (!again) ++i;
  }
}

void surf_mesh_exit_hook() {}
void surf_mesh_done_hook(const int*, const int&, const int&, const int*) {}

void mesh_bdy_segment_nodes(const int& surf, SurfNet net, SurfWeights w, BinTable bin, int closing, int first,
                            int last, float L, const float (*pts)[3], const float* pu, const float* pv, int start,
                            int end, const float& size, const float& minsize, const float& chord,
                            const float& featcos, int& count, int* nodes, float* u, float* v, int& error) {
  error = 0;
  count = 0;
  auto put = [&](int node, float a, float b) {
    nodes[count] = node, u[count] = a, v[count] = b;
    ++count;
  };
  int status = 0;
  if (closing == 1 || start < 0) {
    ADDNODEMARK(pts[first], start, status);
    if (status == 2) {
      error = 2;
      return;
    }
  }
  put(start, pu[first], pv[first]);
  const int np = last - first + 1;
  int n = static_cast<int>(std::floor(L / size + 0.5f));
  n = std::clamp(n, 1, 5000);
  std::vector<float> pos(static_cast<std::size_t>(np)), st(static_cast<std::size_t>(n + 1));
  for (int i = 0; i < np; ++i) pos[static_cast<std::size_t>(i)] = static_cast<float>(i);
  if (n >= 2) {
    RESAMPLEPARM(pts + first, pos.data(), np, n, st.data(), status);
    if (status) n = 1;
  }
  const float e = std::min(0.3f * minsize, 0.1f);
  auto recs = std::make_unique<SingleSpanRecords>();
  float prev[3] = {pts[first][0], pts[first][1], pts[first][2]}, prev_u = pu[first], prev_v = pv[first];
  int prev_h = -1;
  for (int i = 1; i <= n; ++i) {
    float x[3], su = 0, sv = 0;
    int h = np - 1;
    if (i < n) {
      h = std::min(static_cast<int>(std::floor(st[static_cast<std::size_t>(i)])), np - 2);
      const float f = st[static_cast<std::size_t>(i)] - h;
      const float* a = pts[first + h];
      const float* b = pts[first + h + 1];
      float q[3];
      for (int k = 0; k < 3; ++k) q[k] = a[k] + f * (b[k] - a[k]);
      place_point_on_surf_edge(surf, a, b, pu[first + h], pv[first + h], pu[first + h + 1], pv[first + h + 1], q, x,
                               su, sv);
    }
    std::vector<std::array<float, 3>> sp;
    std::vector<float> spu, spv;
    if (i >= 2) sp.push_back({prev[0], prev[1], prev[2]}), spu.push_back(prev_u), spv.push_back(prev_v);
    for (int k = i == 1 ? 0 : prev_h + 1; k <= h; ++k)
      sp.push_back({pts[first + k][0], pts[first + k][1], pts[first + k][2]}), spu.push_back(pu[first + k]),
          spv.push_back(pv[first + k]);
    if (i < n) sp.push_back({x[0], x[1], x[2]}), spu.push_back(su), spv.push_back(sv);
    int depth = 0, err = 0;
    const int spn = static_cast<int>(sp.size());
    refine_bdy_span_single(surf, net, w, bin, reinterpret_cast<const float(*)[3]>(sp.data()), spu.data(), spv.data(),
                           spn, *recs, size, minsize, double(chord) * chord, featcos, e, i == n ? 1 : 0, depth, err);
    if (err == 2) {
      error = 2;
      return;
    }
    if (i < n) std::copy(x, x + 3, prev), prev_u = su, prev_v = sv, prev_h = h;
  }
  for (int r = 0; r < recs->count; ++r) put(-recs->node[r], recs->u[r], recs->v[r]);
  if (closing == 1) {
    end = start;
  } else if (end < 0) {
    ADDNODEMARK(pts[last], end, status);
    if (status == 2) {
      error = 2;
      return;
    }
  }
  put(end, pu[last], pv[last]);
}

void mesh_single_surf_boundary(const int& surf, const ModelBox& box, int* ends, float* u, float* v, int* nodes,
                               int& nloops, const float& size, const float& minsize, const float& chord,
                               const float& featcos, int& error) {
  error = 1;
  if (surf <= 0 || surf > NSURF) return;
  error = 0;
  nloops = 0;
  const float b = minsize;
  if (check_box_small_in_two_dirs(box, std::min(0.6f * b, 0.006f))) {
    error = 1;
    return;
  }
  constexpr int PTS = 8000, SEGS = 500;
  std::vector<std::array<float, 3>> pts(PTS);
  std::vector<float> pu(PTS), pv(PTS);
  std::vector<int> segends(SEGS), ids(SEGS);
  int nseg = 0, status = 0;
  auto* P = reinterpret_cast<float(*)[3]>(pts.data());
  if (SURFREC[surf][9] >= 1) {
    fetch_trimmed_surf_bdy_segs(surf, P, pu.data(), pv.data(), segends.data(), nseg, ids.data(), b, PTS, SEGS, status);
  } else {
    get_untrimmed_surf_bdy_segs(surf, P, pu.data(), pv.data(), segends.data(), nseg, ids.data(), PTS, SEGS);
    std::vector<int> flags(static_cast<std::size_t>(std::max(nseg, 1)), 0);
    int ferr = 0;
    if (nseg > 0) filter_untrimmed_surface_boundaries(surf, b, P, pu.data(), pv.data(), segends.data(), nseg,
                                                      flags.data(), PTS, ferr);
  }
  if (nseg == 0 || status == 1) {
    error = 1;
    return;
  }
  BdySurfEval ev;
  if (!ev.load(surf, true)) {
    error = 1;
    return;
  }
  int j = 0;
  while (j < nseg && ids[j] == ids[0]) ++j;
  std::vector<int> loop_nodes;
  std::vector<float> loop_u, loop_v;
  std::vector<int> seg_nodes(SINGLE_BDY_ENTRIES + 2);
  std::vector<float> seg_u(SINGLE_BDY_ENTRIES + 2), seg_v(SINGLE_BDY_ENTRIES + 2);
  int total = 0, current_id = -1, loop_first = -1, prev_last = -1;
  bool any_kept = false;
  for (int k = 0; k < nseg; ++k) {
    const int a = k == 0 ? 0 : segends[k - 1], z = segends[k] - 1;
    const bool last_of_loop = k == nseg - 1 || ids[k + 1] != ids[k];
    float L = 0;
    for (int m = a + 1; m <= z; ++m) L += bdy_dist(pts[m].data(), pts[m - 1].data());
    const float d3 = z > a ? bdy_dist(pts[z].data(), pts[a].data()) : 0;
    const float duv = z > a ? std::hypot(pu[z] - pu[a], pv[z] - pv[a]) : 0;
    const bool outer = ids[k] == ids[0];
    const bool skip = z <= a || (j > 6 && outer && L < 0.2f && L < b) ||
                      (L < 0.1f && L < b && (d3 < 0.0025f || duv < 0.0004f)) ||
                      (L < 4 * b && ids[k] >= 2 && k > 0 && ids[k - 1] != ids[k] && last_of_loop);
    int produced = 0;
    if (!skip) {
      const bool starts = !any_kept || ids[k] != current_id;
      if (starts) {
        current_id = ids[k];
        loop_nodes.clear(), loop_u.clear(), loop_v.clear();
      }
      const int closing = starts && last_of_loop ? 1 : 0;
      const int start = starts ? -1 : prev_last;
      const int end = !starts && last_of_loop ? loop_first : -1;
      int count = 0, err = 0;
      mesh_bdy_segment_nodes(surf, ev.net, ev.w, ev.bin, closing, a, z, L, P, pu.data(), pv.data(), start, end, size,
                             minsize, chord, featcos, count, seg_nodes.data(), seg_u.data(), seg_v.data(), err);
      if (err) {
        error = 1;
        return;
      }
      produced = count;
      for (int r = starts ? 0 : 1; r < count; ++r) {
        if (!loop_u.empty()) {
          const float du = seg_u[r] - loop_u.back(), dv = seg_v[r] - loop_v.back();
          if (du * du + dv * dv < 1e-10f) continue;
        }
        loop_nodes.push_back(seg_nodes[r]), loop_u.push_back(seg_u[r]), loop_v.push_back(seg_v[r]);
      }
      if (starts) loop_first = seg_nodes[0];
      prev_last = seg_nodes[count - 1];
      any_kept = true;
    }
    if (!last_of_loop) continue;
    // The loop ends here: written when it has at least four entries.
    if (loop_nodes.size() >= 4 && ids[k] == current_id) {
      loop_nodes.back() = loop_nodes.front(), loop_u.back() = loop_u.front(), loop_v.back() = loop_v.front();
      const int limit = !skip && produced >= 2 ? SINGLE_BDY_ENTRIES : 3499;
      if (total + static_cast<int>(loop_nodes.size()) > limit || nloops >= SINGLE_BDY_LOOPS) {
        error = 1;
        return;
      }
      for (std::size_t r = 0; r < loop_nodes.size(); ++r, ++total)
        nodes[total] = loop_nodes[r], u[total] = loop_u[r], v[total] = loop_v[r];
      ends[nloops++] = total;
    }
    loop_nodes.clear(), loop_u.clear(), loop_v.clear();
    current_id = -1;
  }
  if (nloops == 0) error = 1;
}

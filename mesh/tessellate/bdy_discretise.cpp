#include "mesh/tessellate/bdy_discretise.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>

#include "geometry/bdy_edge_geom.h"
#include "geometry/nurbs_eval.h"
#include "geometry/surface_points.h"
#include "mesh/bdy_segments.h"
#include "mesh/node_resample.h"
#include "mesh/surf_edge_place.h"
#include "mesh/tmp_mesh_services.h"
#include "model/kernel_utils.h"
#include "model/store.h"

using Pt = std::array<float, 3>;

bool BdyNodeRun::add(int node, float pu, float pv) {
  if (count() >= BDY_RUN_CAP) return false;
  nodes.push_back(node), u.push_back(pu), v.push_back(pv);
  return true;
}

namespace {

constexpr int STATUS_NO_NODE = 2, STATUS_RUN_FULL = 3;

float dist(const float* a, const float* b) {
  float d = 0;
  DIST3D(a, b, d);
  return d;
}

// A new model node at p appended to out with (pu, pv): status 0, 2 or 3.
int new_node(const float* p, float pu, float pv, BdyNodeRun& out, int* made = nullptr) {
  int node = 0, status = 0;
  ADDNODEMARK(p, node, status);
  if (status == 2) return STATUS_NO_NODE;
  if (made) *made = node;
  return out.add(node, pu, pv) ? 0 : STATUS_RUN_FULL;
}

// The fractional chain positions of m + 1 equal arc-length stations; false
// when the chain is too short to measure.
bool arc_stations(const std::vector<Pt>& pts, int m, std::vector<float>& pos) {
  const int n = int(pts.size());
  std::vector<float> index(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) index[std::size_t(i)] = float(i);
  pos.assign(std::size_t(m + 1), 0.0f);
  int status = 0;
  RESAMPLEPARM(reinterpret_cast<const float(*)[3]>(pts.data()), index.data(), n, m, pos.data(), status);
  return status == 0;
}

// The chain point at fractional position p (segment index k out).
Pt chain_at(const std::vector<Pt>& pts, float p, int& k) {
  k = std::clamp(int(p), 0, int(pts.size()) - 2);
  const float t = p - float(k);
  Pt q;
  for (int c = 0; c < 3; ++c) q[std::size_t(c)] = pts[std::size_t(k)][std::size_t(c)] + t * (pts[std::size_t(k + 1)][std::size_t(c)] - pts[std::size_t(k)][std::size_t(c)]);
  return q;
}

// The surface point placed on the chain's segment k at the position of q.
void place_on_segment(int surf, const std::vector<Pt>& pts, const std::vector<float>& pu,
                      const std::vector<float>& pv, int k, const Pt& q, Pt& m, float& mu, float& mv) {
  const std::size_t a = std::size_t(k), b = a + 1;
  place_point_on_surf_edge(surf, pts[a].data(), pts[b].data(), pu[a], pv[a], pu[b], pv[b], q.data(), m.data(), mu, mv);
}

// Squared distance of t from the line through p along the unit d (from p
// when the chord is degenerate).
float line_dist2(const Pt& t, const Pt& p, const float* d, bool degenerate) {
  float w[3] = {t[0] - p[0], t[1] - p[1], t[2] - p[2]};
  const float ww = w[0] * w[0] + w[1] * w[1] + w[2] * w[2];
  if (degenerate) return ww;
  const float a = w[0] * d[0] + w[1] * d[1] + w[2] * d[2];
  return std::max(0.0f, ww - a * a);
}

struct DepthGuard {
  int& depth;
  explicit DepthGuard(int& d) : depth(d) { ++depth; }
  ~DepthGuard() { --depth; }
};

}  // namespace

void resample_boundary_piece(const int& surf, const std::vector<Pt>& pts, const std::vector<float>& pu,
                             const std::vector<float>& pv, BdyNodeRun& out, const double& s, const double& g,
                             const double& h2, const double& ta, const int& last, int& depth, int& status) {
  status = 0;
  DepthGuard guard(depth);
  const int n = int(pts.size());
  if (n < 2) return;
  const std::size_t z = std::size_t(n - 1);
  auto leaf = [&] {
    if (last != 1) status = new_node(pts[z].data(), pu[z], pv[z], out);
  };
  float d[3] = {pts[z][0] - pts[0][0], pts[z][1] - pts[0][1], pts[z][2] - pts[0][2]};
  int flag = 0;
  float c = 0, tol = 0.001f;
  UNITVECTOL(d, flag, c, tol);
  const bool degenerate = flag != 1;
  const bool closed = degenerate && g > c;
  float a = c;
  int mi = 0;
  if (n >= 3) {
    mi = n / 2 == 1 ? 1 : n / 2 - 1;
    a = dist(pts[std::size_t(mi)].data(), pts[0].data()) + dist(pts[std::size_t(mi)].data(), pts[z].data());
  }
  if (!((a >= g && (n >= 3 || !degenerate)) || (closed && depth <= 1))) return leaf();

  // The midpoint at half the arc, on the surface; the quarter points of a
  // longer chain as they lie on it.
  Pt m{}, q1{}, q3{};
  float mu = 0, mv = 0;
  int mid = 0;
  std::vector<float> pos;
  if (n >= 3) {
    const int segs = n >= 5 ? 4 : 2;
    if (!arc_stations(pts, segs, pos)) return leaf();
    int k = 0;
    if (n >= 5) q1 = chain_at(pts, pos[1], k), q3 = chain_at(pts, pos[3], k);
    const Pt q = chain_at(pts, pos[std::size_t(segs / 2)], mid);
    place_on_segment(surf, pts, pu, pv, mid, q, m, mu, mv);
  } else {
    // Nine samples on the straight parameter segment.
    std::vector<Pt> sp(9);
    std::vector<float> su(9), sv(9);
    for (int k = 0; k <= 8; ++k) {
      const float f = float(k) / 8;
      su[std::size_t(k)] = pu[0] + f * (pu[1] - pu[0]);
      sv[std::size_t(k)] = pv[0] + f * (pv[1] - pv[0]);
      if (k == 0 || k == 8)
        sp[std::size_t(k)] = pts[k == 0 ? 0 : 1];
      else
        SURFPTSUV(surf, 1, su[std::size_t(k)], sv[std::size_t(k)], -1, sp[std::size_t(k)].data());
    }
    if (!arc_stations(sp, 2, pos)) return leaf();
    int k = 0;
    const Pt q = chain_at(sp, pos[1], k);
    place_on_segment(surf, sp, su, sv, k, q, m, mu, mv);
    mid = 0;
  }

  bool split = false;
  if (c > 1.1 * s) {
    split = true;
  } else if (c < 1.6 * g) {
    const float dm = dist(pts[std::size_t(mi)].data(), pts[0].data());
    split = n >= 3 && c <= 0.001f && a >= 1.6 * g && double(dm) * dm > h2;
  } else {
    std::vector<const Pt*> tests;
    if (n >= 5)
      tests = {&q1, &m, &q3};
    else
      tests = {&m};
    for (const Pt* t : tests) {
      const float e2 = line_dist2(*t, pts[0], d, degenerate);
      if ((e2 > 0.49f && c < 50) || (e2 > 1.414f && c < 100) || (!closed && e2 > h2)) {
        split = depth <= 60 && dist(m.data(), pts[0].data()) >= ta && dist(m.data(), pts[z].data()) >= ta;
        break;
      }
    }
  }
  if (!split || depth > 100) return leaf();

  std::vector<Pt> p1(pts.begin(), pts.begin() + mid + 1), p2;
  std::vector<float> u1(pu.begin(), pu.begin() + mid + 1), v1(pv.begin(), pv.begin() + mid + 1), u2, v2;
  p1.push_back(m), u1.push_back(mu), v1.push_back(mv);
  p2.push_back(m), u2.push_back(mu), v2.push_back(mv);
  p2.insert(p2.end(), pts.begin() + mid + 1, pts.end());
  u2.insert(u2.end(), pu.begin() + mid + 1, pu.end());
  v2.insert(v2.end(), pv.begin() + mid + 1, pv.end());
  const int no = 0;
  resample_boundary_piece(surf, p1, u1, v1, out, s, g, h2, ta, no, depth, status);
  if (status != 0) return;
  resample_boundary_piece(surf, p2, u2, v2, out, s, g, h2, ta, last, depth, status);
}

void discrete_boundary_piece(const int& surf, const int& closed, const int& first, const int& last,
                             const double& length, const float (*pts)[3], const float* pu, const float* pv,
                             const int& start_node, const int& end_node, const double& s, const double& g,
                             const double& h, BdyNodeRun& out, int& status) {
  status = 0;
  out = BdyNodeRun{};
  if (first >= last) return;
  const double h2 = h * h, ta = std::min(0.3 * g, 0.1);
  int first_node = start_node;
  if (closed == 1 || start_node == -1) {
    status = new_node(pts[first], pu[first], pv[first], out, &first_node);
    if (status) return;
  } else if (!out.add(start_node, pu[first], pv[first])) {
    status = STATUS_RUN_FULL;
    return;
  }
  std::vector<Pt> chain;
  std::vector<float> cu, cv;
  for (int i = first; i <= last; ++i) {
    chain.push_back({pts[i][0], pts[i][1], pts[i][2]});
    cu.push_back(pu[i]), cv.push_back(pv[i]);
  }
  int n = int(length / s + 0.5);
  n = std::clamp(n, 1, 1000);
  std::vector<float> pos;
  if (n >= 2 && !arc_stations(chain, n, pos)) n = 1;  // too short to measure: one stretch
  int depth = 0, prev_k = -1;
  Pt prev_node{};
  float prev_u = 0, prev_v = 0;
  for (int i = 1; i <= n; ++i) {
    std::vector<Pt> sub;
    std::vector<float> su, sv;
    if (i == 1)
      sub.push_back(chain[0]), su.push_back(cu[0]), sv.push_back(cv[0]);
    else
      sub.push_back(prev_node), su.push_back(prev_u), sv.push_back(prev_v);
    const int from = i == 1 ? 1 : prev_k + 1;
    int k = int(chain.size()) - 1;
    Pt node{};
    float nu = 0, nv = 0;
    if (i < n) {
      const Pt q = chain_at(chain, pos[std::size_t(i)], k);
      place_on_segment(surf, chain, cu, cv, k, q, node, nu, nv);
    }
    const int to = i < n ? k : int(chain.size()) - 1;
    for (int j = from; j <= to; ++j)
      sub.push_back(chain[std::size_t(j)]), su.push_back(cu[std::size_t(j)]), sv.push_back(cv[std::size_t(j)]);
    if (i < n) sub.push_back(node), su.push_back(nu), sv.push_back(nv);
    const int last_flag = i == n ? 1 : 0;
    resample_boundary_piece(surf, sub, su, sv, out, s, g, h2, ta, last_flag, depth, status);
    if (status) return;
    prev_k = k, prev_node = node, prev_u = nu, prev_v = nv;
  }
  if (closed == 1) {
    if (!out.add(first_node, pu[last], pv[last])) status = STATUS_RUN_FULL;
  } else if (end_node == -1) {
    status = new_node(pts[last], pu[last], pv[last], out);
  } else if (!out.add(end_node, pu[last], pv[last])) {
    status = STATUS_RUN_FULL;
  }
}

void discrete_surf_boundries(const int& surf, const float* box, int* ends, float* u, float* v, int* nodes,
                             const int& capacity, int& nloops, const float& s, const float& g, const float& h,
                             const int&, int& error) {
  if (surf < 1) {
    error = 1;
    return;
  }
  error = 0;
  nloops = 0;
  ModelBox mb;
  std::copy(box, box + 6, mb.v);
  if (check_box_small_in_two_dirs(mb, std::min(0.6 * g, 0.006)) == 1 || surf > NSURF || SURFREC[surf][9] < 1) {
    error = 1;
    return;
  }
  // The boundary pieces, the arrays doubled until they fit.
  int pcap = 8000, scap = 1000, npieces = 0, status = 0;
  std::vector<std::array<float, 3>> pts;
  std::vector<float> pu, pv;
  std::vector<int> pends, ploop;
  for (;;) {
    try {
      pts.assign(std::size_t(pcap), {0, 0, 0});
      pu.assign(std::size_t(pcap), 0), pv.assign(std::size_t(pcap), 0);
      pends.assign(std::size_t(scap), 0), ploop.assign(std::size_t(scap), 0);
    } catch (const std::bad_alloc&) {
      error = 1;
      return;
    }
    get_surf_bdy_pieces(surf, reinterpret_cast<float(*)[3]>(pts.data()), pu.data(), pv.data(), pends.data(),
                        npieces, ploop.data(), g, pcap, scap, status);
    if (status == 2)
      pcap *= 2;
    else if (status == 3)
      scap *= 2;
    else
      break;
  }
  if (npieces < 1 || status == 1) {
    error = 1;
    return;
  }
  const auto* P = reinterpret_cast<const float(*)[3]>(pts.data());
  int nf = 0;
  while (nf < npieces && ploop[std::size_t(nf)] == ploop[0]) ++nf;

  BdyNodeRun loop, piece;
  int assembling = 0, first_node = -1, prev_end = -1, written = 0;
  bool loop_has_nodes = false;
  for (int k = 0; k < npieces; ++k) {
    const std::size_t K = std::size_t(k);
    const int first = k == 0 ? 0 : pends[K - 1], last = pends[K] - 1;
    double length = 0;
    for (int i = first; i < last; ++i) length += dist(P[i], P[i + 1]);
    const int lp = ploop[K];
    const bool alone = k > 0 && ploop[K - 1] != lp && (k + 1 == npieces || ploop[K + 1] != lp);
    bool dropped;
    if (nf > 6 && lp == ploop[0] && length < 0.2 && length < g)
      dropped = true;
    else if (length < 0.1 && length < g &&
             (dist(P[first], P[last]) < 0.0025f || calc_dist_2d(pu[std::size_t(first)], pv[std::size_t(first)], pu[std::size_t(last)], pv[std::size_t(last)]) < 0.0004f))
      dropped = true;
    else
      dropped = length < 4 * g && lp >= 2 && alone;
    // A loop starts with its first piece that yields nodes, so a dropped
    // first piece never joins the loop to the one before.
    const bool starts = !loop_has_nodes || lp != assembling;
    const bool ends_loop = k + 1 == npieces || ploop[K + 1] != lp;
    if (lp != assembling) loop = BdyNodeRun{}, loop_has_nodes = false;
    if (!dropped) {
      const int closed = starts && ends_loop ? 1 : -1;
      const int start_node = starts ? -1 : prev_end;
      const int end_node = !starts && ends_loop ? first_node : -1;
      int st = 0;
      discrete_boundary_piece(surf, closed, first, last, length, P, pu.data(), pv.data(), start_node, end_node, s, g,
                              h, piece, st);
      if (st != 0) {
        if (st == STATUS_RUN_FULL) std::printf("discrete_surf_boundries: bdy nodes exceed limit.\n");
        error = 1;
        return;
      }
      if (piece.count() >= 2) {
        if (starts && closed != 1)
          first_node = piece.nodes.front(), prev_end = piece.nodes.back();
        else if (!ends_loop)
          prev_end = piece.nodes.back();
        for (int i = starts ? 0 : 1; i < piece.count(); ++i) {
          const std::size_t I = std::size_t(i);
          if (loop.count() > 0) {
            const float du = piece.u[I] - loop.u.back(), dv = piece.v[I] - loop.v.back();
            if (du * du + dv * dv < 1e-10f) continue;
          }
          if (!loop.add(piece.nodes[I], piece.u[I], piece.v[I])) {
            std::printf("discrete_surf_boundries: bdy nodes exceed limit.\n");
            error = 1;
            return;
          }
        }
        loop_has_nodes = true;
      }
    }
    if (ends_loop && loop.count() > 3) {
      loop.nodes.back() = loop.nodes.front();
      loop.u.back() = loop.u.front(), loop.v.back() = loop.v.front();
      for (int i = 0; i < loop.count(); ++i) {
        if (written >= capacity) {
          if (dropped) std::printf("discrete_surf_boundries: bdy nodes exceed limit.\n");
          error = 2;
          return;
        }
        nodes[written] = loop.nodes[std::size_t(i)];
        u[written] = loop.u[std::size_t(i)], v[written] = loop.v[std::size_t(i)];
        ++written;
      }
      ends[nloops++] = written;
      loop = BdyNodeRun{};
    }
    assembling = lp;
  }
  if (nloops == 0) error = 1;
}

void set_bdy_work_points(BdyWorkArrays& a, const float* u, const float* v) {
  const std::size_t n = a.ends.empty() ? 0 : std::size_t(a.ends.back());
  a.nodes.resize(n);
  a.uv.resize(2 * n);
  a.xyz.resize(3 * n);
  for (std::size_t k = 0; k < n; ++k) {
    a.uv[2 * k] = u[k], a.uv[2 * k + 1] = v[k];
    const int nd = a.nodes[k];
    for (int c = 0; c < 3; ++c) a.xyz[3 * k + std::size_t(c)] = nd >= 1 && nd <= NODE_SLOTS ? NODXYZ[nd][c] : 0.0f;
  }
}

// The temporary single-surface meshes hand over their work arrays; count
// receives the number of loops.
void discrete_surf_boundries(const int& s, const float* box, BdyWorkArrays& a, int& count, const float& control,
                             const float& element, const float& half_tolerance, const int& planar, int& error) {
  count = 0;
  const int cap = std::max(a.cap, 0);
  a.nodes.assign(std::size_t(cap), 0);
  a.uv.assign(2 * std::size_t(cap), 0);
  std::vector<float> u(static_cast<std::size_t>(cap)), v(static_cast<std::size_t>(cap));
  std::vector<int> ends(std::size_t(cap) + 1);
  int nloops = 0;
  discrete_surf_boundries(s, box, ends.data(), u.data(), v.data(), a.nodes.data(), cap, nloops, control, element,
                          half_tolerance, planar, error);
  if (error != 0) nloops = 0;
  a.ends.assign(ends.begin(), ends.begin() + nloops);
  set_bdy_work_points(a, u.data(), v.data());
  count = nloops;
}

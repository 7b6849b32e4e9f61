// Boundary nodes of one surface from the element counts of its sides.
#include "mesh/surf_side_bdy.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "base/messages.h"
#include "base/questions.h"
#include "geometry/surface_points.h"
#include "geometry/sort_box_frame.h"
#include "geometry/surf_project.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "mesh/conn_points.h"
#include "mesh/element_appenders.h"
#include "mesh/point_helpers.h"
#include "mesh/node_resample.h"
#include "mesh/pave_driver_records.h"
#include "mesh/surf_bdy_edges.h"
#include "mesh/surf_mesh_switches.h"
#include "mesh/surf_point_routines.h"
#include "model/kernel_utils.h"
#include "model/store.h"

namespace {

constexpr int MAX_PIECES = 15;
constexpr float SIDE_MIN = 0.5f;

float dist(const float* a, const float* b) {
  const float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The side-count dialog for n sides until every count is usable: status 2
// or 3 when cancelled.
void ask_counts(int n, int* counts, int& status) {
  static const int prompts[7] = {0, 0, 103167, 102878, 102908, 103171, 103172};
  for (;;) {
    print_msg(prompts[n], "");
    char labels[6][24];
    int ints[6] = {}, types[6];
    float floats[6] = {};
    char texts[6][24];
    for (int k = 0; k < n; ++k) {
      std::memset(labels[k], ' ', sizeof labels[k]);
      labels[k][0] = 'N', labels[k][1] = char('1' + k), labels[k][2] = ':';
      types[k] = 0;
      std::memset(texts[k], ' ', sizeof texts[k]);
    }
    int result = 0;
    const char title[] = "NO. OF ELEMENTS";
    ask_values_f(title, int(sizeof title - 1), labels[0], 24, n, ints, floats, texts[0], 24, types, result);
    if (result == 2 || result == 3) {
      status = result;
      return;
    }
    for (int k = 0; k < n; ++k) counts[k + 1] = ints[k];
    if (complete_side_counts(n, counts)) return;
    ring_bell();
    print_msg(101385, "");
  }
}

// A stretch of boundary to be divided: its points with their (u, v).
struct Run {
  std::vector<float> xyz, u, v;
  int size() const { return int(u.size()); }
  const float* at(int i) const { return &xyz[size_t(3 * i)]; }
  void add(const float* p, float pu, float pv) { xyz.insert(xyz.end(), p, p + 3), u.push_back(pu), v.push_back(pv); }
};

// Appends one boundary entry.
bool add_entry(int node, float u, float v, int& entries, int& status) {
  if (entries + 2 > BNODE_CAP) {
    status = 1;
    return false;
  }
  ++entries;
  BNODE[entries] = node, BNODEU[entries] = u, BNODEV[entries] = v;
  return true;
}

// Divides the run into m elements at equal arc length: its first node
// (start, or a new node at its first point) and the m - 1 inner ones, new
// nodes on the surface. Its last point is left to whatever follows.
void place_run(int s, const Run& r, int m, int start, int& entries, int& status) {
  const int np = r.size();
  if (start < 1) {
    ADDNODE(r.at(0)[0], r.at(0)[1], r.at(0)[2], start, status);
    if (status > 0) return;
  }
  if (!add_entry(start, r.u[0], r.v[0], entries, status)) return;
  if (m < 2 || np < 2) return;
  std::vector<float> index(static_cast<size_t>(np)), at(static_cast<size_t>(m) + 1);
  for (int i = 0; i < np; ++i) index[size_t(i)] = float(i);
  int rs = 0;
  RESAMPLEPARM(reinterpret_cast<const float(*)[3]>(r.xyz.data()), index.data(), np, m, at.data(), rs);
  const int samples = side_search_samples(np, m);
  for (int j = 1; j < m; ++j) {
    const float f = at[size_t(j)];
    const int i0 = std::clamp(int(f), 0, np - 2);
    const float t = f - float(i0);
    const float *p0 = r.at(i0), *p1 = r.at(i0 + 1);
    float target[3], p[3], pu = r.u[size_t(i0)], pv = r.v[size_t(i0)];
    for (int c = 0; c < 3; ++c) target[c] = p0[c] + t * (p1[c] - p0[c]);
    SEGPARAMUV(s, p0, p1, r.u[size_t(i0)], r.v[size_t(i0)], r.u[size_t(i0) + 1], r.v[size_t(i0) + 1], target, pu, pv,
               samples);
    const int mode = 1, colour = -1;
    SURFPTSUV(s, mode, pu, pv, colour, p);
    int node = 0;
    ADDNODE(p[0], p[1], p[2], node, status);
    if (status > 0) return;
    if (!add_entry(node, pu, pv, entries, status)) return;
  }
}

using Fixed = SideFixed;

const float* fixed_xyz(const Fixed& f) { return f.ref > 0 ? NODXYZ[f.ref] : PICKPTXYZ[-f.ref - 1]; }

// The point and (u, v) of the side at arc position `arc`.
void side_point(int s, const float (*pts)[3], const float* u, const float* v, int a, int np, float arc,
                const float* near, float* p, float& pu, float& pv) {
  const int i0 = std::clamp(int(arc), 0, np - 2);
  const float t = std::clamp(arc - float(i0), 0.0f, 1.0f);
  const float *p0 = pts[a + i0], *p1 = pts[a + i0 + 1];
  for (int c = 0; c < 3; ++c) p[c] = p0[c] + t * (p1[c] - p0[c]);
  pu = u[a + i0], pv = v[a + i0];
  SEGPARAMUV(s, p0, p1, u[a + i0], v[a + i0], u[a + i0 + 1], v[a + i0 + 1], near ? near : p, pu, pv, 30);
}

// The fixed points of side a..b: every remaining picked node and every
// picked edge point within 0.5 of it (taken off their lists), sorted by
// arc position, with those within 0.5 of the one before dropped (and the
// last when it lies within 0.5 of the first).
std::vector<Fixed> fixed_points(const float (*pts)[3], int a, int b, std::vector<int>& nodes) {
  std::vector<Fixed> f;
  auto near_side = [&](const float* p, float& arc) {
    float d = 0;
    PTPOLYDIST(p, pts, a, b, d, arc);
    return d < 0.5f;
  };
  for (int& node : nodes) {
    float arc = 0;
    if (node > 0 && near_side(NODXYZ[node], arc)) f.push_back({node, arc}), node = 0;
  }
  for (int k = 0; k < NPICKPT; ++k) {
    float arc = 0;
    if (PICKPTFLAG[k] < 0 && near_side(PICKPTXYZ[k], arc)) f.push_back({-k - 1, arc}), PICKPTFLAG[k] = 0;
  }
  if (f.size() < 2) return f;
  std::vector<float> keys;
  std::vector<int> order;
  for (size_t i = 0; i < f.size(); ++i) keys.push_back(f[i].arc), order.push_back(int(i));
  HEAPSORTR1(int(f.size()), keys.data(), order.data());
  std::vector<Fixed> kept;
  for (int i : order) {
    float d = 0;
    if (!kept.empty()) DIST3D(fixed_xyz(kept.back()), fixed_xyz(f[size_t(i)]), d);
    if (kept.empty() || d > 0.5f) kept.push_back(f[size_t(i)]);
  }
  if (kept.size() > 1) {
    float d = 0;
    DIST3D(fixed_xyz(kept.back()), fixed_xyz(kept.front()), d);
    if (d < 0.5f) kept.pop_back();
  }
  return kept;
}

// Side labels: each side's number at the middle of its length.
void label_sides(const float (*pts)[3], const int* first, const int* last, int n) {
  set_text_colour(15);
  for (int k = 1; k <= n; ++k) {
    const int linepk[3] = {0, (first[k] - 1) * 1000, last[k] * 1000};
    LABELLINE(linepk, pts, 2, k);
  }
  set_text_colour(15);
  redraw_graphics();
}

}  // namespace

bool complete_side_counts(int sides, int* counts) {
  if (sides == 4) {
    if (counts[3] < 1) counts[3] = counts[1];
    if (counts[4] < 1) counts[4] = counts[2];
  }
  for (int k = 1; k <= sides; ++k)
    if (counts[k] < 1) return false;
  return true;
}

int side_search_samples(int points, int n) {
  const int per = n > 0 ? points / n : points;
  return per <= 3 ? 30 : per <= 5 ? 22 : 15;
}

void SIDEFIXEDNODES(const int& s, const float (*pts)[3], const float* u, const float* v, const int& a, const int& b,
                    const SideFixed* fixed, const int& nfixed, const float& h, const int& n, int& entries, int& carried,
                    int& ending, int& used, int& status) {
  status = 0, ending = 0, used = 0;
  const int np = b - a + 1;
  // The cuts along the side: (arc, node; 0 a new node at the point, -k-1
  // picked point k), first the side's start.
  struct Cut {
    float arc;
    int node;
    const float* at;
  };
  std::vector<Cut> cuts;
  std::vector<Fixed> list(fixed, fixed + nfixed);
  if (carried > 0) {
    cuts.push_back({0, carried, NODXYZ[carried]});
    if (!list.empty()) {
      float d = 0;
      DIST3D(fixed_xyz(list.front()), pts[a], d);
      if (d < h / 8) list.erase(list.begin());
    }
  } else {
    cuts.push_back({0, 0, pts[a]});
    if (!list.empty()) {
      const float* p = fixed_xyz(list.front());
      float d = 0;
      DIST3D(p, pts[a], d);
      if (d < h / 8) {
        if (list.front().ref > 0) cuts.front().node = list.front().ref, cuts.front().at = p;
        list.erase(list.begin());
      }
    }
  }
  if (!list.empty()) {
    const float* p = fixed_xyz(list.back());
    float d = 0;
    DIST3D(p, pts[b], d);
    if (d < h / 8) {
      if (list.back().ref > 0) ending = list.back().ref;
      list.pop_back();
    }
  }
  for (const Fixed& f : list) cuts.push_back({f.arc, f.ref, fixed_xyz(f)});
  cuts.push_back({float(np - 1), ending, pts[b]});
  // The pieces between the cuts and their lengths.
  auto run_of = [&](size_t i, Run& r) {
    const Cut &c0 = cuts[i], &c1 = cuts[i + 1];
    float p[3], pu = 0, pv = 0;
    side_point(s, pts, u, v, a, np, c0.arc, c0.at, p, pu, pv);
    r.add(c0.at, pu, pv);
    for (int k = int(std::floor(c0.arc)) + 1; float(k) < c1.arc && k < np; ++k) r.add(pts[a + k], u[a + k], v[a + k]);
    side_point(s, pts, u, v, a, np, c1.arc, c1.at, p, pu, pv);
    r.add(c1.at, pu, pv);
  };
  auto length_of = [&](size_t i) {
    Run r;
    run_of(i, r);
    float len = 0;
    for (int k = 0; k + 1 < r.size(); ++k) {
      float d = 0;
      DIST3D(r.at(k), r.at(k + 1), d);
      len += d;
    }
    return len;
  };
  std::vector<float> len;
  for (size_t i = 0; i + 1 < cuts.size(); ++i) len.push_back(length_of(i));
  // More pieces than elements: short pieces join the one after them.
  for (size_t i = 1; len.size() > size_t(std::max(n, 1)) && i + 1 < len.size();) {
    if (len[i] <= h) {
      cuts.erase(cuts.begin() + long(i) + 1);
      len[i] = length_of(i);
      len.erase(len.begin() + long(i) + 1);
    } else {
      ++i;
    }
  }
  std::vector<int> c;
  for (float l : len) c.push_back(std::max(1, int(l / h)));
  if (int(len.size()) >= n) {
    std::fill(c.begin(), c.end(), 1);
  } else {
    auto sum = [&] {
      int t = 0;
      for (int x : c) t += x;
      return t;
    };
    for (int pass = 1; sum() > n; ++pass)
      for (size_t i = 0; i < c.size() && sum() > n; ++i)
        if (c[i] > 1 && (len[i] / float(c[i]) < h || pass >= 3)) --c[i];
    for (int pass = 1; sum() < n; ++pass)
      for (size_t i = 0; i < c.size() && sum() < n; ++i)
        if (len[i] / float(c[i]) > h || pass >= 3) ++c[i];
  }
  for (size_t i = 0; i < c.size(); ++i) {
    Run r;
    run_of(i, r);
    int start = cuts[i].node > 0 ? cuts[i].node : 0;
    if (cuts[i].node < 0) {
      // A picked point becomes a new node at its own position.
      ADDNODE(cuts[i].at[0], cuts[i].at[1], cuts[i].at[2], start, status);
      if (status > 0) return;
    }
    place_run(s, r, c[i], start, entries, status);
    if (status > 0) return;
    used += c[i];
  }
  carried = 0;
}

void SIDEBDYNODES(const int& s, int& sides, int* counts, int& status) {
  status = 0, sides = 0;
  if (s < 1 || s > NSURF) return;
  if (SURFREC[s][9] > 0 && SURFREC[s][6] > 2) return;
  static float pts[BDYEDGE_PTS + 1][3], u[BDYEDGE_PTS + 1], v[BDYEDGE_PTS + 1];
  static int ends[BDYEDGE_LOOPS + 1], types[BDYEDGE_LOOPS + 1], loops[BDYEDGE_LOOPS + 1];
  int nedge = 0, sharp = 0;
  SURFBDYEDGES(s, pts, u, v, ends, nedge, types, loops, sharp);
  if (nedge < 1 || nedge > MAX_PIECES) return;
  // The sides: edges of the outer loop longer than 0.5.
  int first[MAX_PIECES + 1], last[MAX_PIECES + 1];
  float length[MAX_PIECES + 1];
  int n = 0;
  for (int e = 1; e <= nedge; ++e) {
    if (loops[e] != 1) return;
    const int a = e == 1 ? 1 : ends[e - 1] + 1, b = ends[e];
    float len = 0;
    for (int i = a; i < b; ++i) len += dist(pts[i], pts[i + 1]);
    if (len <= SIDE_MIN) continue;
    ++n;
    first[n] = a, last[n] = b, length[n] = len;
  }
  if (n < 2 || n > 6) return;
  // The picked nodes and edge points that lie on a side.
  std::vector<std::vector<Fixed>> fixed(static_cast<size_t>(n) + 1);
  if (USECONPTS == 1 && (NPICKNODE > 0 || NPICKPT > 0)) {
    std::vector<int> nodes(PICKNODES, PICKNODES + NPICKNODE);
    for (int k = 1; k <= n; ++k) fixed[size_t(k)] = fixed_points(pts, first[k], last[k], nodes);
  }
  sides = n;
  label_sides(pts, first, last, n);
  for (int k = 1; k <= n; ++k) counts[k] = 0;
  ask_counts(n, counts, status);
  if (status != 0) return;

  int entries = 0, carried = 0;
  const int nnode0 = NNODE;
  bool first_fixed = false, last_fixed = false;
  float spacing_sum = 0;
  for (int k = 1; k <= n; ++k) {
    const int a = first[k], b = last[k], m = counts[k];
    const float h = length[k] / float(m);
    spacing_sum += h;
    const auto& f = fixed[size_t(k)];
    if (!f.empty()) {
      int ending = 0, used = 0, carry = carried;
      SIDEFIXEDNODES(s, pts, u, v, a, b, f.data(), int(f.size()), h, m, entries, carry, ending, used, status);
      if (status > 0) return;
      counts[k] = used;
      carried = ending;
    } else {
      Run r;
      for (int i = a; i <= b; ++i) r.add(pts[i], u[i], v[i]);
      place_run(s, r, m, carried, entries, status);
      if (status > 0) return;
      carried = 0;
    }
    if (k == 1) first_fixed = BNODE[1] <= nnode0;
    last_fixed = carried > 0;
  }
  // The loop closes on its first entry, or on the node that ended the last
  // side in place of a new first node.
  if (last_fixed && !first_fixed) {
    const int made = BNODE[1];
    BNODE[1] = carried;
    const int keep = 0;
    DROPNODE(made, keep);
  }
  if (!add_entry(BNODE[1], BNODEU[1], BNODEV[1], entries, status)) return;
  IWORK[1] = entries;
  CURMSIZE = spacing_sum / float(n);
}

// The three-cornered region mesher: a centre point and one split point on
// each side cut the region into three four-sided patches, one at each
// corner, each meshed as a grid by transfinite interpolation in (u, v).
//
// With side counts n1, n2, n3 (corner 1 to 2, 2 to 3, 3 to 1) the patches
// fit together when side 1 is split a from corner 1, side 2 c from corner 2
// and side 3 b from corner 3, with a = (n1 + n2 - n3) / 2, b = (n1 + n3 -
// n2) / 2, c = (n2 + n3 - n1) / 2; the inner lines from the centre to the
// split points of sides 1, 2 and 3 take c, b and a segments. So the counts
// must add up to an even number and each must be smaller than the other two
// together. An odd total takes one triangle: it stands on a segment of one
// side and its third node becomes that side's split point, which adds one
// to the side's count.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include "mesh/mesh_cleanup.h"
#include "mesh/regions/region_kit.h"

namespace {

struct Pt {
  float u = 0, v = 0;
};

Pt lerp(Pt a, Pt b, float t) { return {a.u + t * (b.u - a.u), a.v + t * (b.v - a.v)}; }
float dist(Pt a, Pt b) { return std::hypot(b.u - a.u, b.v - a.v); }

// The loop as the patches see it: entries 0..n-1 (node, (u, v)); node 0 is
// a point still to be made (the triangle's third node).
struct Loop {
  std::vector<int> node;
  std::vector<Pt> uv;
  int corner[3] = {0, 0, 0};
  int count(int side) const {
    const int n = int(node.size());
    const int next = side == 2 ? n : corner[side + 1];
    return next - corner[side];
  }
  int at(int i) const {
    const int n = int(node.size());
    return ((i % n) + n) % n;
  }
};

// Fractions 0..1 of the arc length along the loop from entry `from`,
// `steps` entries forward (dir 1) or backward (dir -1).
std::vector<float> fractions(const Loop& l, int from, int steps, int dir) {
  std::vector<float> f(size_t(steps) + 1, 0.0f);
  for (int k = 1; k <= steps; ++k)
    f[size_t(k)] = f[size_t(k - 1)] + dist(l.uv[size_t(l.at(from + dir * (k - 1)))], l.uv[size_t(l.at(from + dir * k))]);
  const float total = f[size_t(steps)];
  for (int k = 0; k <= steps; ++k) f[size_t(k)] = total > 0 ? f[size_t(k)] / total : float(k) / float(steps);
  return f;
}

// One mesh plan: the grid points of each patch in (u, v), the inner lines
// and the triangle.
struct Plan {
  struct Grid {
    int ni = 0, nj = 0;
    std::vector<Pt> uv;     // (ni + 1) x (nj + 1), index i + (ni + 1) j
    std::vector<int> node;  // filled while the mesh is made
    int idx(int i, int j) const { return i + (ni + 1) * j; }
  };
  Grid grid[3];
  Pt centre;
  std::vector<Pt> line[3];  // from the split point of side s to the centre
  int tri_side = 0;         // 1..3 when the triangle stands on that side
  int tri_a = 0, tri_b = 0;  // its boundary nodes, in loop order
  Pt tri_apex;
  float quality = 0;  // smallest corner angle of the planned elements
};

// The smallest corner angle (degrees) of the element of count corners in
// (u, v), or 0 when one of its corners does not turn the loop's way
// (sign +1 counter-clockwise): a reflex or flat corner, a folded element.
float smallest_angle(const Pt* q, int count, float sign) {
  float worst = 180;
  for (int k = 0; k < count; ++k) {
    const Pt a = q[(k + count - 1) % count], b = q[k], c = q[(k + 1) % count];
    const float ex = b.u - a.u, ey = b.v - a.v, fx = c.u - b.u, fy = c.v - b.v;
    const float cross = ex * fy - ey * fx, le = std::hypot(ex, ey), lf = std::hypot(fx, fy);
    if (!(le > 0 && lf > 0) || !(sign * cross > 1e-6f * le * lf)) return 0;
    // The inner angle at b is 180 degrees less the turn there.
    const float turn = std::atan2(sign * cross, ex * fx + ey * fy);
    worst = std::min(worst, 180 - turn * 180 / float(M_PI));
  }
  return worst;
}

// The split positions (loop entries) of each side and the inner line counts.
struct Split {
  int at[3] = {0, 0, 0};     // loop entry of the split point of side s
  int lines[3] = {0, 0, 0};  // segments of the inner line to side s's split point
};

bool split_counts(const Loop& l, Split& s) {
  const int n1 = l.count(0), n2 = l.count(1), n3 = l.count(2);
  if ((n1 + n2 + n3) % 2 != 0) return false;
  const int a = (n1 + n2 - n3) / 2, b = (n1 + n3 - n2) / 2, c = (n2 + n3 - n1) / 2;
  if (a < 1 || b < 1 || c < 1) return false;
  s.at[0] = l.corner[0] + a, s.at[1] = l.corner[1] + c, s.at[2] = l.corner[2] + b;
  s.lines[0] = c, s.lines[1] = b, s.lines[2] = a;
  return true;
}

// Fills the plan's grids for centre o and rates them (quality 0 when an
// element would not be convex the loop's way round in (u, v)); false when
// the patches do not fit the split.
bool plan_patches(const Loop& l, const Split& s, Pt o, float sign, Plan& p) {
  p.centre = o;
  // The inner lines: their points spaced as the average of the two
  // boundary stretches they face.
  for (int side = 0; side < 3; ++side) {
    const int m = s.lines[side];
    // The line is the right side of the patch at the side's start corner,
    // facing that patch's left side (back from the corner), and the top of
    // the patch at the side's end corner, facing its bottom (on from the
    // corner).
    const int start = l.corner[side], end = l.corner[(side + 1) % 3];
    const std::vector<float> f1 = fractions(l, start, m, -1), f2 = fractions(l, end, m, 1);
    p.line[side].assign(size_t(m) + 1, Pt{});
    const Pt from = l.uv[size_t(l.at(s.at[side]))];
    for (int k = 0; k <= m; ++k) p.line[side][size_t(k)] = lerp(from, o, 0.5f * (f1[size_t(k)] + f2[size_t(k)]));
  }
  p.quality = 180;
  for (int k = 0; k < 3; ++k) {
    // Patch k: corner k; bottom forward along side k to its split, left
    // backward along side k - 1 to its split; right the inner line of side
    // k, top the inner line of side k - 1, both ending at the centre.
    const int before = (k + 2) % 3;
    Plan::Grid& g = p.grid[k];
    const int c = l.corner[k];
    g.ni = s.at[k] - c;
    g.nj = l.count(before) - (s.at[before] - l.corner[before]);
    if (g.ni != s.lines[before] || g.nj != s.lines[k]) return false;
    const std::vector<Pt>& right = p.line[k];
    const std::vector<Pt>& top = p.line[before];
    const std::vector<float> fb = fractions(l, c, g.ni, 1), fl = fractions(l, c, g.nj, -1);
    std::vector<float> ft(size_t(g.ni) + 1), fr(size_t(g.nj) + 1);
    for (int i = 0; i <= g.ni; ++i) ft[size_t(i)] = dist(top[0], top[size_t(i)]) / std::max(dist(top[0], o), 1e-30f);
    for (int j = 0; j <= g.nj; ++j)
      fr[size_t(j)] = dist(right[0], right[size_t(j)]) / std::max(dist(right[0], o), 1e-30f);
    const Pt p00 = l.uv[size_t(c)], p10 = right[0], p01 = top[0], p11 = o;
    g.uv.assign(size_t((g.ni + 1) * (g.nj + 1)), Pt{});
    for (int j = 0; j <= g.nj; ++j)
      for (int i = 0; i <= g.ni; ++i) {
        // The parameters where the i-th line from bottom to top crosses the
        // j-th line from left to right.
        const float xb = fb[size_t(i)], xt = ft[size_t(i)], yl = fl[size_t(j)], yr = fr[size_t(j)];
        const float den = 1 - (xt - xb) * (yr - yl);
        const float x = std::abs(den) > 1e-6f ? (xb + yl * (xt - xb)) / den : xb;
        const float y = yl + x * (yr - yl);
        const Pt b = l.uv[size_t(l.at(c + i))], t = top[size_t(i)], lf = l.uv[size_t(l.at(c - j))], r = right[size_t(j)];
        Pt q;
        q.u = (1 - y) * b.u + y * t.u + (1 - x) * lf.u + x * r.u -
              ((1 - x) * (1 - y) * p00.u + x * (1 - y) * p10.u + x * y * p11.u + (1 - x) * y * p01.u);
        q.v = (1 - y) * b.v + y * t.v + (1 - x) * lf.v + x * r.v -
              ((1 - x) * (1 - y) * p00.v + x * (1 - y) * p10.v + x * y * p11.v + (1 - x) * y * p01.v);
        if (j == 0) q = b;
        else if (i == 0) q = lf;
        else if (i == g.ni) q = r;
        else if (j == g.nj) q = t;
        g.uv[size_t(g.idx(i, j))] = q;
      }
    for (int j = 0; j < g.nj; ++j)
      for (int i = 0; i < g.ni; ++i) {
        const Pt q[4] = {g.uv[size_t(g.idx(i, j))], g.uv[size_t(g.idx(i + 1, j))],
                         g.uv[size_t(g.idx(i + 1, j + 1))], g.uv[size_t(g.idx(i, j + 1))]};
        p.quality = std::min(p.quality, smallest_angle(q, 4, sign));
      }
  }
  if (p.tri_side) {
    const Pt q[3] = {l.uv[size_t(l.at(s.at[p.tri_side - 1] - 1))], l.uv[size_t(l.at(s.at[p.tri_side - 1] + 1))],
                     p.tri_apex};
    p.quality = std::min(p.quality, smallest_angle(q, 3, sign));
  }
  return true;
}

// Centres to try: the mean of the three corner-wise parallelogram
// completions (the centroid for mid-side splits), the mean of the split
// points, the mean of the corners.
std::array<Pt, 3> centres(const Loop& l, const Split& s) {
  Pt m[3], c[3];
  for (int k = 0; k < 3; ++k) m[k] = l.uv[size_t(l.at(s.at[k]))], c[k] = l.uv[size_t(l.corner[k])];
  Pt a, b, d;
  for (int k = 0; k < 3; ++k) {
    a.u += (2 * m[k].u - c[k].u) / 3, a.v += (2 * m[k].v - c[k].v) / 3;
    b.u += m[k].u / 3, b.v += m[k].v / 3;
    d.u += c[k].u / 3, d.v += c[k].v / 3;
  }
  return {a, b, d};
}

// The best plan of the loop over the centres to try (quality 0 when none
// is sound); false when the counts do not split.
bool plan_loop(const Loop& l, float sign, Plan& best, Split& s) {
  if (!split_counts(l, s)) return false;
  const Plan start = best;
  best.quality = -1;
  for (const Pt& o : centres(l, s)) {
    Plan p = start;
    if (plan_patches(l, s, o, sign, p) && p.quality > best.quality) best = p;
  }
  return best.quality >= 0;
}

// The loop with the triangle on side `side` (0..2), its apex `height`
// times the segment's length inside: its third node enters
// the loop as the side's split point. False when the counts do not split.
bool with_triangle(const Loop& l, int side, float height, float sign, Loop& out, Plan& p, Split& s) {
  // Split position on the side once it has one more segment.
  int n[3] = {l.count(0), l.count(1), l.count(2)};
  ++n[side];
  if ((n[0] + n[1] + n[2]) % 2 != 0) return false;
  const int off[3] = {(n[0] + n[1] - n[2]) / 2, (n[1] + n[2] - n[0]) / 2, (n[0] + n[2] - n[1]) / 2};
  const int t = off[side];
  if (t < 1 || t > n[side] - 1) return false;
  const int ia = l.corner[side] + t - 1, ib = l.at(ia + 1);
  const Pt a = l.uv[size_t(ia)], b = l.uv[size_t(ib)];
  // The apex stands `height` times the segment's length inside the loop.
  const float len = dist(a, b);
  if (!(len > 0)) return false;
  const Pt mid = lerp(a, b, 0.5f);
  const float h = height * len;
  const Pt apex{mid.u - sign * h * (b.v - a.v) / len, mid.v + sign * h * (b.u - a.u) / len};
  out = Loop{};
  const int count = int(l.node.size());
  for (int i = 0; i < count; ++i) {
    out.node.push_back(l.node[size_t(i)]), out.uv.push_back(l.uv[size_t(i)]);
    if (i == ia) out.node.push_back(0), out.uv.push_back(apex);
  }
  for (int k = 0; k < 3; ++k) out.corner[k] = l.corner[k] + (k > side ? 1 : 0);
  p = Plan{};
  p.tri_side = side + 1;
  p.tri_a = l.node[size_t(ia)], p.tri_b = l.node[size_t(ib)];
  p.tri_apex = apex;
  return plan_loop(out, sign, p, s) && s.at[side] == ia + 1;
}

// Makes the planned nodes and elements. False with status above 0 when a
// node or an element could not be made.
bool build(int ns, int part, Loop& l, Plan& p, const Split& s, int& status) {
  auto make = [&](Pt q) {
    int st = 0;
    const int n = new_region_node(ns, q.u, q.v, st);
    if (n == 0) status = std::max(st, 1);
    return n;
  };
  if (p.tri_side) {
    const int apex = make(p.tri_apex);
    if (!apex) return false;
    l.node[size_t(s.at[p.tri_side - 1])] = apex;
    if (!add_region_tri(p.tri_a, p.tri_b, apex, part)) return status = 1, false;
  }
  const int centre = make(p.centre);
  if (!centre) return false;
  std::vector<int> line[3];
  for (int side = 0; side < 3; ++side) {
    const int m = s.lines[side];
    line[side].assign(size_t(m) + 1, 0);
    line[side][0] = l.node[size_t(l.at(s.at[side]))];
    line[side][size_t(m)] = centre;
    for (int k = 1; k < m; ++k)
      if (!(line[side][size_t(k)] = make(p.line[side][size_t(k)]))) return false;
  }
  for (int k = 0; k < 3; ++k) {
    Plan::Grid& g = p.grid[k];
    const int before = (k + 2) % 3, c = l.corner[k];
    g.node.assign(g.uv.size(), 0);
    for (int i = 0; i <= g.ni; ++i) g.node[size_t(g.idx(i, 0))] = l.node[size_t(l.at(c + i))];
    for (int j = 0; j <= g.nj; ++j) g.node[size_t(g.idx(0, j))] = l.node[size_t(l.at(c - j))];
    for (int j = 0; j <= g.nj; ++j) g.node[size_t(g.idx(g.ni, j))] = line[k][size_t(j)];
    for (int i = 0; i <= g.ni; ++i) g.node[size_t(g.idx(i, g.nj))] = line[before][size_t(i)];
    for (int j = 1; j < g.nj; ++j)
      for (int i = 1; i < g.ni; ++i)
        if (!(g.node[size_t(g.idx(i, j))] = make(g.uv[size_t(g.idx(i, j))]))) return false;
    for (int j = 0; j < g.nj; ++j)
      for (int i = 0; i < g.ni; ++i)
        if (!add_region_quad(g.node[size_t(g.idx(i, j))], g.node[size_t(g.idx(i + 1, j))],
                             g.node[size_t(g.idx(i + 1, j + 1))], g.node[size_t(g.idx(i, j + 1))], part))
          return status = 1, false;
  }
  return true;
}

}  // namespace

void mesh_triangle_fillet(const int& ns, const int* nodes, const int& first, const int& last, const float* u,
                          const float* v, const int& ncorner, const int* corners, const int& side, const int& part,
                          int& status) {
  std::printf("in triangle fillet mesh, ns = %d\n", ns);
  status = 1;
  if (ncorner != 3 || first < 1 || last - first < 2) {
    std::printf("in triangle fillet mesh: %d corners on entries %d..%d, not a three-cornered region\n", ncorner,
                first, last);
    return;
  }
  std::array<int, 3> c = {corners[1], corners[2], corners[3]};
  std::sort(c.begin(), c.end());
  if (c[0] < first || c[2] > last || c[0] == c[1] || c[1] == c[2]) {
    std::printf("in triangle fillet mesh: corners %d %d %d are not on the region %d..%d\n", c[0], c[1], c[2], first,
                last);
    return;
  }
  // The loop from the first corner on.
  Loop l;
  const int n = last - first + 1;
  for (int k = 0; k < n; ++k) {
    const int p = first + (c[0] - first + k) % n;
    l.node.push_back(nodes[p]), l.uv.push_back({u[p], v[p]});
  }
  l.corner[0] = 0, l.corner[1] = c[1] - c[0], l.corner[2] = c[2] - c[0];
  float area2 = 0;
  for (int k = 0; k < n; ++k) {
    const Pt a = l.uv[size_t(k)], b = l.uv[size_t((k + 1) % n)];
    area2 += a.u * b.v - b.u * a.v;
  }
  const float sign = area2 >= 0 ? 1.0f : -1.0f;

  Plan p;
  Split s;
  bool planned = false;
  if ((l.count(0) + l.count(1) + l.count(2)) % 2 == 0) {
    planned = plan_loop(l, sign, p, s);
  } else {
    // One triangle: on the side whose plan has the largest smallest angle,
    // the side the caller named when it does as well.
    Loop best_loop;
    p.quality = -1;
    for (int k : {side - 1, 0, 1, 2})
      for (float height : {0.5f, 0.35f, 0.7f}) {
        Loop with;
        Plan q;
        Split t;
        if (k < 0 || k > 2 || !with_triangle(l, k, height, sign, with, q, t) || !(q.quality > p.quality)) continue;
        p = q, s = t, best_loop = with;
        planned = true;
      }
    if (planned) l = best_loop;
  }
  if (planned && p.quality <= 0) {
    std::printf("in triangle fillet mesh: no sound centre for sides of %d, %d and %d segments\n", l.count(0),
                l.count(1), l.count(2));
    return;
  }
  if (!planned) {
    std::printf("in triangle fillet mesh: sides of %d, %d and %d segments do not split into patches\n", l.count(0),
                l.count(1), l.count(2));
    return;
  }
  status = 0;
  build(ns, part, l, p, s, status);
}

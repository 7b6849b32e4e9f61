// A hole with three islands whose paving joins the hole's front with an
// island's at a short side (the fronts meet other than row by row): a
// rectangular hole 49.87 x 44.288 with nodes about 5.34 apart in a ring of
// quads (outer nodes the hole's scaled by 2 about its centroid), and three
// islands of mesh in it, each a ring of quads to its outline halved about
// its centroid with a fan of triangles inside. Everything is flat at z = 0
// and faces +z.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <vector>

#include "dieface/addendum_base.h"

namespace islands_plate {

using Pt = std::array<double, 2>;

struct Plate {
  std::set<int> hole, islands;  // outline nodes
  Pt hole_pick{};               // just outside the hole's first edge
  std::vector<Pt> island_picks; // just inside each island's first edge
  double box[4] = {1e300, -1e300, 1e300, -1e300};  // x min, x max, y min, y max of the ring
};

inline Pt centroid(const std::vector<Pt>& poly) {
  Pt c{0, 0};
  for (const Pt& p : poly) c[0] += p[0], c[1] += p[1];
  c[0] /= double(poly.size()), c[1] /= double(poly.size());
  return c;
}

// The point a distance d from the middle of the first edge, away from the
// centroid (d < 0: towards it).
inline Pt beside_first_edge(const std::vector<Pt>& poly, double d) {
  const Pt c = centroid(poly);
  const double mx = 0.5 * (poly[0][0] + poly[1][0]), my = 0.5 * (poly[0][1] + poly[1][1]);
  const double l = std::hypot(mx - c[0], my - c[1]);
  return {mx + d * (mx - c[0]) / l, my + d * (my - c[1]) / l};
}

inline Plate add(int part) {
  Plate out;
  const Pt corners[4] = {{0, 0}, {49.87, 0}, {49.87, 44.288}, {0, 44.288}};
  std::vector<Pt> hole;
  for (int i = 0; i < 4; ++i) {
    const Pt& a = corners[i];
    const Pt& b = corners[(i + 1) % 4];
    const int n = std::max(1, int(std::lround(std::hypot(b[0] - a[0], b[1] - a[1]) / 5.34)));
    for (int k = 0; k < n; ++k) hole.push_back({a[0] + (b[0] - a[0]) * k / n, a[1] + (b[1] - a[1]) * k / n});
  }
  const Pt c = centroid(hole);
  std::vector<int> in, ring;
  for (const Pt& p : hole) {
    const double a[3] = {p[0], p[1], 0}, b[3] = {2 * p[0] - c[0], 2 * p[1] - c[1], 0};
    in.push_back(append_model_node(a));
    ring.push_back(append_model_node(b));
    out.box[0] = std::min(out.box[0], b[0]), out.box[1] = std::max(out.box[1], b[0]);
    out.box[2] = std::min(out.box[2], b[1]), out.box[3] = std::max(out.box[3], b[1]);
  }
  for (size_t i = 0; i < hole.size(); ++i) {
    const size_t j = (i + 1) % hole.size();
    append_quad_elem(in[i], ring[i], ring[j], in[j], part);
  }
  out.hole.insert(in.begin(), in.end());
  out.hole_pick = beside_first_edge(hole, 0.3);

  const std::vector<Pt> islands[] = {
      {{22.797, 30.923}, {20.183, 24.712}, {17.568, 18.500}, {14.953, 12.289}, {21.037, 12.030}, {27.120, 11.770},
       {33.203, 11.511}, {39.287, 11.251}, {35.164, 16.169}, {31.042, 21.087}, {26.920, 26.005}},
      {{36.787, 28.960}, {38.260, 25.587}, {40.681, 26.881}, {39.767, 30.520}},
      {{8.568, 15.392}, {6.262, 13.059}, {3.955, 10.726}, {6.745, 7.950}, {12.253, 7.756}, {11.734, 11.637},
       {11.214, 15.517}},
  };
  for (const std::vector<Pt>& poly : islands) {
    const Pt m = centroid(poly);
    std::vector<int> edge, inner;
    for (const Pt& p : poly) {
      const double a[3] = {p[0], p[1], 0}, b[3] = {0.5 * (p[0] + m[0]), 0.5 * (p[1] + m[1]), 0};
      edge.push_back(append_model_node(a));
      inner.push_back(append_model_node(b));
    }
    const double mid[3] = {m[0], m[1], 0};
    const int centre = append_model_node(mid);
    for (size_t i = 0; i < poly.size(); ++i) {
      const size_t j = (i + 1) % poly.size();
      append_quad_elem(inner[i], edge[i], edge[j], inner[j], part);
      append_tria_elem(centre, inner[i], inner[j], part);
    }
    out.islands.insert(edge.begin(), edge.end());
    out.island_picks.push_back(beside_first_edge(poly, -0.2));
  }
  return out;
}

}  // namespace islands_plate

// Boundary nodes of one surface from the element counts of its sides.
#include "mesh/surf_side_bdy.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "base/messages.h"
#include "base/questions.h"
#include "geometry/surface_points.h"
#include "mesh/element_appenders.h"
#include "mesh/node_resample.h"
#include "mesh/pave_driver_records.h"
#include "mesh/surf_bdy_edges.h"
#include "mesh/surf_mesh_switches.h"
#include "mesh/surf_point_routines.h"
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
  sides = n;
  for (int k = 1; k <= n; ++k) counts[k] = 0;
  ask_counts(n, counts, status);
  if (status != 0) return;

  int entries = 0;
  float spacing_sum = 0;
  for (int k = 1; k <= n; ++k) {
    const int a = first[k], b = last[k], np = b - a + 1, m = counts[k];
    spacing_sum += length[k] / float(m);
    std::vector<float> index(static_cast<size_t>(np)), at(static_cast<size_t>(m) + 1);
    for (int i = 0; i < np; ++i) index[size_t(i)] = float(i);
    int rs = 0;
    RESAMPLEPARM(&pts[a], index.data(), np, m, at.data(), rs);
    const int samples = side_search_samples(np, m);
    for (int j = 0; j < m; ++j) {
      float p[3], pu = u[a], pv = v[a];
      if (j == 0) {
        std::memcpy(p, pts[a], sizeof p);
      } else {
        const float f = at[size_t(j)];
        const int i0 = std::min(int(f), np - 2);
        const float t = f - float(i0);
        const float* p0 = pts[a + i0];
        const float* p1 = pts[a + i0 + 1];
        float target[3];
        for (int c = 0; c < 3; ++c) target[c] = p0[c] + t * (p1[c] - p0[c]);
        SEGPARAMUV(s, p0, p1, u[a + i0], v[a + i0], u[a + i0 + 1], v[a + i0 + 1], target, pu, pv, samples);
        const int mode = 1, colour = -1;
        SURFPTSUV(s, mode, pu, pv, colour, p);
      }
      int node = 0;
      ADDNODE(p[0], p[1], p[2], node, status);
      if (status > 0) return;
      if (entries + 2 > BNODE_CAP) {
        status = 1;
        return;
      }
      ++entries;
      BNODE[entries] = node, BNODEU[entries] = pu, BNODEV[entries] = pv;
    }
  }
  ++entries;
  BNODE[entries] = BNODE[1], BNODEU[entries] = BNODEU[1], BNODEV[entries] = BNODEV[1];
  IWORK[1] = entries;
  CURMSIZE = spacing_sum / float(n);
}

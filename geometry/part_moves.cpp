#include "geometry/part_moves.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "base/busy.h"
#include "edit/kernel_messages.h"
#include "geometry/lcs_table.h"
#include "geometry/ss_state.h"
#include "geometry/surface_scale.h"
#include "graphics/model_display.h"
#include "graphics/view_commands.h"
#include "model/compaction.h"
#include "model/kernel_utils.h"
#include "model/set_records.h"

int MOVESTATE = 0;
int MOVEREC[4] = {};
float MOVEFRM[12] = {};
int MOVEGEOM = 0;
int MOVEDRAWOFF = 0;
float NODXYZ0[NODE_SLOTS + 1][3];
int PARTMOVED[PART_SLOTS + 1];
int SSNMAPPED = 0;

namespace {

constexpr int MSG_NO_NODES = 102729;
constexpr int MSG_SAME_PART = 102432;
constexpr int MSG_MAPPED = 102726;

void unit(float* v) {
  const float l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  if (l > 0.0f)
    for (int c = 0; c < 3; ++c) v[c] /= l;
}

std::string part_name(int p) {
  std::string s(PARTNAME[p], PARTNAME_LEN);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Points i1..i2 of an array moved: mode 0 translated by d, 1 rotated by angle.
void move_points(float (*pts)[3], int i1, int i2, int mode, const float* d, float angle) {
  if (i2 < i1) return;
  if (mode == 1) {
    ROTATEPTS(pts, i1, i2, angle);
    return;
  }
  for (int i = i1; i <= i2; ++i)
    for (int c = 0; c < 3; ++c) pts[i][c] += d[c];
}

// The element's centroid.
void centroid(const int (*elemrec)[ELEMREC_WORDS], const float (*nodxyz)[3], int e, float* c) {
  const int nn = ELNNODE(ELCODE[e]);
  c[0] = c[1] = c[2] = 0.0f;
  int used = 0;
  for (int k = 0; k < nn && k < 8; ++k) {
    const int n = elemrec[e][2 + k];
    if (n < 1 || n > NODE_SLOTS) continue;
    for (int a = 0; a < 3; ++a) c[a] += nodxyz[n][a];
    ++used;
  }
  if (used > 0)
    for (int a = 0; a < 3; ++a) c[a] /= float(used);
}

// Uniform bins over a point set for nearest-point queries that keep the
// rule of a plain scan: the smallest distance wins, the first point among
// equal distances.
struct PointBins {
  const std::vector<std::array<float, 3>>* pts = nullptr;
  float lo[3] = {}, cell = 1.0f;
  int dim[3] = {1, 1, 1};
  std::vector<int> start, items;

  void build(const std::vector<std::array<float, 3>>& p) {
    pts = &p;
    float hi[3];
    for (int a = 0; a < 3; ++a) lo[a] = hi[a] = p[0][a];
    for (const auto& q : p)
      for (int a = 0; a < 3; ++a) lo[a] = std::min(lo[a], q[a]), hi[a] = std::max(hi[a], q[a]);
    // About two points a cell over the axes the points spread along.
    const double longest = std::max({double(hi[0] - lo[0]), double(hi[1] - lo[1]), double(hi[2] - lo[2]), 1e-6});
    double volume = 1.0;
    int spread = 0;
    for (int a = 0; a < 3; ++a)
      if (hi[a] - lo[a] > 1e-3 * longest) volume *= double(hi[a] - lo[a]), ++spread;
    cell = float(std::max(std::pow(volume / std::max(double(p.size()) / 2.0, 1.0), 1.0 / std::max(spread, 1)),
                          longest / 4096.0));
    for (int a = 0; a < 3; ++a) dim[a] = std::clamp(int((hi[a] - lo[a]) / cell) + 1, 1, 4096);
    const std::size_t cells = std::size_t(dim[0]) * dim[1] * dim[2];
    start.assign(cells + 1, 0);
    std::vector<int> at(p.size());
    for (std::size_t i = 0; i < p.size(); ++i) {
      at[i] = index(cell_of(p[i].data(), 0), cell_of(p[i].data(), 1), cell_of(p[i].data(), 2));
      ++start[std::size_t(at[i]) + 1];
    }
    for (std::size_t c = 0; c < cells; ++c) start[c + 1] += start[c];
    items.resize(p.size());
    std::vector<int> fill(start.begin(), start.end() - 1);
    for (std::size_t i = 0; i < p.size(); ++i) items[std::size_t(fill[std::size_t(at[i])]++)] = int(i);
  }
  int cell_of(const float* q, int a) const { return std::clamp(int((q[a] - lo[a]) / cell), 0, dim[a] - 1); }
  int index(int i, int j, int k) const { return (k * dim[1] + j) * dim[0] + i; }

  // The nearest point to q below `limit` (index into the set, -1 none).
  int nearest(const float* q, float limit) const {
    const int c[3] = {cell_of(q, 0), cell_of(q, 1), cell_of(q, 2)};
    float best = limit;
    int found = -1;
    const int rings = std::max({dim[0], dim[1], dim[2]});
    for (int r = 0; r <= rings; ++r) {
      if (found >= 0 && best < float(r - 1) * cell) break;
      for (int k = c[2] - r; k <= c[2] + r; ++k) {
        if (k < 0 || k >= dim[2]) continue;
        for (int j = c[1] - r; j <= c[1] + r; ++j) {
          if (j < 0 || j >= dim[1]) continue;
          const bool face = k == c[2] - r || k == c[2] + r || j == c[1] - r || j == c[1] + r;
          for (int i = c[0] - r; i <= c[0] + r; i += (face || r == 0) ? 1 : 2 * r) {
            if (i < 0 || i >= dim[0]) continue;
            const int cell_index = index(i, j, k);
            for (int s = start[std::size_t(cell_index)]; s < start[std::size_t(cell_index) + 1]; ++s) {
              const int item = items[std::size_t(s)];
              float d = 0.0f;
              DIST3D(q, (*pts)[std::size_t(item)].data(), d);
              if (d < best || (d == best && found >= 0 && item < found)) best = d, found = item;
            }
          }
        }
      }
    }
    return found;
  }
};

}  // namespace

void MOVERESET() {
  MOVESTATE = 0;
  MOVEREC[3] = 0;
  std::memset(MOVEFRM, 0, sizeof MOVEFRM);
}

void DRAWPARTM(const int& part, const int& mode) { DRAWPART(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, part, mode); }

void MOVEPARTGEO(const int& part, const int& mode, const float* d, const float& angle) {
  if (mode != 0 && mode != 1) return;
  for (int l = 1; l <= NLINE; ++l) {
    if (IMOD1000(LINEPK[l]) != part) continue;
    if (part >= 1 && part <= PART_SLOTS) PARTMOVED[part] = 1;
    const int first = l == 1 ? 1 : IDIV1000(LINEPK[l - 1]) + 1;
    move_points(LINEXYZ, first, IDIV1000(LINEPK[l]), mode, d, angle);
  }
  for (int s = 1; s <= NSURF; ++s) {
    const int* rec = SURFREC[s];
    if (rec[1] != part) continue;
    if (part >= 1 && part <= PART_SLOTS) PARTMOVED[part] = 1;
    const int* h = &SIPOOL.v[rec[3]];
    const int cp = rec[5];
    move_points(SCPXYZ.v, cp, cp + (h[0] + 1) * (h[1] + 1) - 1, mode, d, angle);
    const int entries = rec[6];
    const int loops = rec[9] <= 0 || entries == 1 ? 1 : (entries % 2 == 0 ? entries / 2 : (entries + 1) / 2);
    for (int k = 0; k < loops && entries >= 1; ++k) {
      const int loop = rec[7] + k;
      const int first = loop == 1 ? 1 : SLOOP.v[loop - 1] + 1;
      move_points(SLPXYZ.v, first, SLOOP.v[loop], mode, d, angle);
    }
  }
}

void MOVEPART(const int& mode, const int& part, const int& lcs, const float& value) {
  if (part < 1 || part > NPART || lcs < 0 || (lcs > NLCS && lcs != 500) || std::fabs(value) <= 0.001f ||
      mode < 1 || mode > 6)
    return;
  if (MOVEREC[3] != 111) {
    MOVEREC[3] = 111;
    std::memcpy(NODXYZ0[1], NODXYZ[1], sizeof(float) * 3 * std::size_t(std::max(NNODE, 0)));
    std::fill(PARTMOVED + 1, PARTMOVED + PART_SLOTS + 1, 0);
  }
  // The part's nodes in increasing order.
  std::vector<char> flag(std::size_t(NNODE) + 1, 0);
  for (int e = 1; e <= NELEM; ++e) {
    if (ELEMREC[e][0] < 1 || ELPART(ELCODE[e]) != part) continue;
    const int nn = ELNNODE(ELCODE[e]);
    for (int k = 0; k < nn && k < 8; ++k) {
      const int n = ELEMREC[e][2 + k];
      if (n >= 1 && n <= NNODE) flag[std::size_t(n)] = 1;
    }
  }
  std::vector<int> nodes;
  for (int n = 1; n <= NNODE; ++n)
    if (flag[std::size_t(n)]) nodes.push_back(n);
  if (nodes.empty()) {
    kernel_bell();
    kernel_msg(MSG_NO_NODES, part_name(part).c_str());
    return;
  }
  set_busy_lamp();
  set_main_cursor(1);
  const int kept = ACTLCS;
  if (mode <= 3) {
    float d[3] = {0.0f, 0.0f, 0.0f};
    d[mode - 1] = value;
    if (lcs >= 1) {
      ACTLCS = lcs;
      SETLCSMATRIX();
      float o[3] = {0.0f, 0.0f, 0.0f};
      const int to_global = 2;
      TRANSCURLCS(to_global, d);
      TRANSCURLCS(to_global, o);
      for (int c = 0; c < 3; ++c) d[c] -= o[c];
    }
    for (int n : nodes)
      for (int c = 0; c < 3; ++c) NODXYZ[n][c] += d[c];
    if (MOVEGEOM == 1) MOVEPARTGEO(part, 0, d, 0.0f);
    for (int k = 0; k < 4; ++k)
      for (int c = 0; c < 3; ++c) MOVEFRM[3 * k + c] += d[c];
    if (lcs >= 1) {
      ACTLCS = kept;
      SETLCSMATRIX();
    }
  } else {
    const float a = float(value * M_PI / 180.0);
    float x[3] = {1, 0, 0}, y[3] = {0, 1, 0}, z[3] = {0, 0, 1};
    std::memset(LCSPTS, 0, sizeof LCSPTS);
    if (lcs >= 1) {
      for (int c = 0; c < 3; ++c) {
        LCSPTS[c] = LCSORG[lcs][c];
        x[c] = (LCSXPT[lcs][c] - LCSORG[lcs][c]) / 100.0f;
        z[c] = (LCSZPT[lcs][c] - LCSORG[lcs][c]) / 100.0f;
      }
      unit(x);
      unit(z);
      CROSSPROD(z, x, y);
      unit(y);
    }
    const float* frame[3];
    if (mode == 4) frame[0] = z, frame[1] = y, frame[2] = x;
    else if (mode == 5) frame[0] = x, frame[1] = z, frame[2] = y;
    else frame[0] = x, frame[1] = y, frame[2] = z;
    for (int t = 0; t < 3; ++t) std::memcpy(&LCSFRM[3 * t], frame[t], sizeof(float) * 3);
    for (int n : nodes) ROTATEPTS(NODXYZ, n, n, a);
    const float none[3] = {0.0f, 0.0f, 0.0f};
    if (MOVEGEOM == 1) MOVEPARTGEO(part, 1, none, a);
    float(*frm)[3] = reinterpret_cast<float(*)[3]>(MOVEFRM);
    ROTATEPTS(frm, 0, 3, a);
  }
  if (MOVEDRAWOFF != 111) DRAWPARTM(part, 2);
  MOVEREC[0] = part;
  set_ready_lamp();
  set_main_cursor(0);
}

void SSNPARTMAP(int*, float (*nodxyz)[3], int*, float (*)[3], int (*elemrec)[ELEMREC_WORDS], const int& p,
                const int& q) {
  SSNMAPPED = 0;
  if (p <= 0 || q <= 0) return;
  if (p == q) {
    kernel_bell();
    kernel_msg(MSG_SAME_PART);
    return;
  }
  if (NELEM < 1) return;
  // Shells only: words 9 and 10 of the other kinds hold nodes or nothing.
  std::vector<int> sources, targets;
  std::vector<std::array<float, 3>> from, to;
  for (int k = 1; k <= NELEM; ++k) {
    if (elemrec[k][0] == 0 || ELTYPE(ELCODE[k]) != ELT_SHELL) continue;
    const int part = ELPART(ELCODE[k]);
    if (part != p && part != q) continue;
    std::array<float, 3> c;
    centroid(elemrec, nodxyz, k, c.data());
    (part == p ? sources : targets).push_back(k);
    (part == p ? from : to).push_back(c);
  }
  if (sources.empty() || targets.empty()) return;
  PointBins bins;
  bins.build(from);
  for (std::size_t t = 0; t < targets.size(); ++t) {
    const int s = bins.nearest(to[t].data(), 100000.0f);
    if (s < 0) continue;
    elemrec[targets[t]][8] = elemrec[sources[std::size_t(s)]][8];
    elemrec[targets[t]][9] = elemrec[sources[std::size_t(s)]][9];
  }
  PARTROLE[p] = 0;
  SSNMAPPED = 1;
  PARTROLE[q] = 1;
  kernel_msg(MSG_MAPPED);
}

void SSNBLANKSET(const int& oldp, const int& newp) {
  SSNPARTXF();
  if (oldp != newp) SSNPARTMAP(NODEID, NODXYZ, LINEPK, LINEXYZ, ELEMREC, oldp, newp);
  MOVERESET();
}

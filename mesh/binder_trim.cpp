// The flat binder surfaces and the trim of a shell mesh by an outline.
#include "mesh/binder_trim.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "base/busy.h"
#include "base/messages.h"
#include "blank/blank_trim.h"
#include "edit/pick_record.h"
#include "geometry/bspline_curve.h"
#include "graphics/model_display.h"
#include "graphics/view_state.h"
#include "model/parts.h"
#include "model/store.h"

namespace {

constexpr int MSG_NO_REFERENCE_NODE = 102790, MSG_TOO_MANY_CROSSED = 102791;
constexpr int ROLE_BINDER = 4;
constexpr double KEEP = 0.01, ON_OUTLINE = 0.01, END_PARAM = 1e-4, TINY_SEGMENT = 1e-7;

}  // namespace

void BINDERSURFS(float& margin) {
  const int node = int(PICKREC[PICKREC_NODE]);
  if (node < 1 || node > NNODE) {
    ring_bell();
    print_msg(MSG_NO_REFERENCE_NODE, "");
    return;
  }
  const int before = NPART;
  int part = 0;
  GETPART(part, "C_BINDER");
  if (part < 1 || part > NPART) return;
  PARTON[part] = 1;
  if (NPART > before) PARTROLE[part] = ROLE_BINDER;
  if (margin < 0) margin = std::min((VIEWWIN[1] - VIEWWIN[0]) / 2, (VIEWWIN[3] - VIEWWIN[2]) / 2);
  const float z = NODXYZ[node][2] - PICKREC[PICKREC_HEIGHT];
  const float O[3] = {PICKREC[PICKREC_CENTRE], PICKREC[PICKREC_CENTRE + 1], z};
  // Arms A, B, C, D moved away from the centre by the margin.
  float arm[4][3];
  for (int k = 0; k < 4; ++k) {
    const float* p = PICKREC + PICKREC_ARMS + 3 * k;
    float dx = p[0] - O[0], dy = p[1] - O[1];
    const float len = std::sqrt(dx * dx + dy * dy);
    if (len > 0) dx += margin * dx / len, dy += margin * dy / len;
    arm[k][0] = O[0] + dx, arm[k][1] = O[1] + dy, arm[k][2] = z;
  }
  constexpr int A = 0, B = 1, C = 2, D = 3;
  const int pairs[4][2] = {{A, C}, {C, B}, {B, D}, {D, A}};
  for (const auto& pq : pairs) {
    const float* P = arm[pq[0]];
    const float* Q = arm[pq[1]];
    const float far[3] = {P[0] + Q[0] - O[0], P[1] + Q[1] - O[1], z};
    make_bilinear_surf(O, P, Q, far, part);
  }
  const int rebuild = 2;
  REDRAWPART(part, rebuild);
}

bool inside_outline(double x, double y, const double* ox, const double* oy, int n) {
  // On the outline counts as inside.
  for (int i = 0; i + 1 < n; ++i) {
    const double ax = ox[i], ay = oy[i], bx = ox[i + 1] - ax, by = oy[i + 1] - ay;
    const double len2 = bx * bx + by * by;
    double t = len2 > 0 ? ((x - ax) * bx + (y - ay) * by) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    if (std::hypot(x - ax - t * bx, y - ay - t * by) <= ON_OUTLINE) return true;
  }
  // A ray up the y axis; one that meets the outline at a segment's end
  // starts again towards the middle of a later segment not in line with
  // the point (after the last segment, from the first again), each
  // segment's middle tried once.
  double dx = 0, dy = 1;
  std::vector<char> tried(static_cast<size_t>(std::max(n - 1, 0)), 0);
  int next = 0;
  for (;;) {
    int count = 0, end_seg = -1;
    for (int i = 0; i + 1 < n; ++i) {
      const double ax = ox[i], ay = oy[i], ex = ox[i + 1] - ax, ey = oy[i + 1] - ay;
      if (std::hypot(ex, ey) < TINY_SEGMENT) continue;
      const double det = dx * (-ey) - dy * (-ex);
      if (std::fabs(det) < 1e-12) continue;
      const double rx = ax - x, ry = ay - y;
      const double t = (rx * (-ey) - ry * (-ex)) / det;  // along the ray
      const double s = (dx * ry - dy * rx) / det;        // along the segment
      if (t <= 0 || s < -END_PARAM || s > 1 + END_PARAM) continue;
      if (s < END_PARAM || s > 1 - END_PARAM) {
        end_seg = i;
        break;
      }
      ++count;
    }
    if (end_seg < 0) return count % 2 == 1;
    if (next <= end_seg) next = end_seg + 1;
    bool found = false;
    for (int k = 0; k + 1 < n && !found; ++k) {
      const int j = (next + k) % (n - 1);
      if (tried[size_t(j)]) continue;
      tried[size_t(j)] = 1;
      const double ex = ox[j + 1] - ox[j], ey = oy[j + 1] - oy[j];
      const double mx = (ox[j] + ox[j + 1]) / 2 - x, my = (oy[j] + oy[j + 1]) / 2 - y;
      const double cross = (ox[j] - x) * ey - (oy[j] - y) * ex;
      if (std::hypot(ex, ey) < TINY_SEGMENT || std::fabs(cross) < 1e-9 || std::hypot(mx, my) < 1e-12) continue;
      dx = mx, dy = my, next = j + 1, found = true;
    }
    if (!found) return count % 2 == 1;
  }
}

void TRIMOUTLINE(const int& part, const int& n, const float (*points)[3]) {
  if (n < 1 || part < 1 || part > NPART || !points) return;
  set_busy_lamp();
  // The outline in the x-y plane, close points skipped, closed.
  std::vector<double> x, y;
  for (int i = 0; i < n; ++i) {
    const double px = points[i][0], py = points[i][1];
    if (!x.empty() && std::hypot(px - x.back(), py - y.back()) < KEEP) continue;
    x.push_back(px), y.push_back(py);
  }
  if (x.size() > 1 && std::hypot(x.back() - x.front(), y.back() - y.front()) > KEEP)
    x.push_back(x.front()), y.push_back(y.front());
  const int m = int(x.size());
  bool turns = false;
  if (m >= 3) {
    const double ux = x[1] - x[0], uy = y[1] - y[0], ul = std::hypot(ux, uy);
    for (int i = 1; i + 1 < m && !turns; ++i) {
      const double vx = x[size_t(i) + 1] - x[size_t(i)], vy = y[size_t(i) + 1] - y[size_t(i)];
      const double vl = std::hypot(vx, vy);
      if (ul <= 0 || vl <= 0) continue;
      const double c = std::fabs((ux * vx + uy * vy) / (ul * vl));
      turns = c < 0.999999 || c > 1.000001;
    }
  }
  if (m < 3 || !turns) {
    set_ready_lamp();
    return;
  }
  double box[4] = {x[0], x[0], y[0], y[0]};
  for (int i = 0; i < m; ++i)
    box[0] = std::min(box[0], x[size_t(i)]), box[1] = std::max(box[1], x[size_t(i)]),
    box[2] = std::min(box[2], y[size_t(i)]), box[3] = std::max(box[3], y[size_t(i)]);
  box[0] -= 1, box[1] += 1, box[2] -= 1, box[3] += 1;
  auto node_inside = [&](int node) {
    const double px = NODXYZ[node][0], py = NODXYZ[node][1];
    if (px < box[0] || px > box[1] || py < box[2] || py > box[3]) return false;
    return inside_outline(px, py, x.data(), y.data(), m);
  };
  // Each element's side: 0 inside, 1 outside, 2 crossed (recorded in
  // IWORK with the positions of its outside nodes).
  std::vector<int> elems;
  std::vector<char> side;
  int ncrossed = 0;
  for (int e = 1; e <= NELEM; ++e) {
    const int nn = ELNNODE(ELCODE[e]);
    if (ELEMREC[e][0] < 1 || nn < 1 || ELPART(ELCODE[e]) != part || ELTYPE(ELCODE[e]) != ELT_SHELL) continue;
    const int* nodes = ELEMREC[e] + 2;
    double eb[4] = {1e300, -1e300, 1e300, -1e300};
    for (int k = 0; k < nn; ++k)
      eb[0] = std::min(eb[0], double(NODXYZ[nodes[k]][0])), eb[1] = std::max(eb[1], double(NODXYZ[nodes[k]][0])),
      eb[2] = std::min(eb[2], double(NODXYZ[nodes[k]][1])), eb[3] = std::max(eb[3], double(NODXYZ[nodes[k]][1]));
    bool near = false;
    for (int i = 0; i + 1 < m && !near; ++i)
      near = std::max(x[size_t(i)], x[size_t(i) + 1]) >= eb[0] - 0.2 &&
             std::min(x[size_t(i)], x[size_t(i) + 1]) <= eb[1] + 0.2 &&
             std::max(y[size_t(i)], y[size_t(i) + 1]) >= eb[2] - 0.2 &&
             std::min(y[size_t(i)], y[size_t(i) + 1]) <= eb[3] + 0.2;
    char s = 0;
    int outside[8], nout = 0;
    if (!near) {
      s = node_inside(nodes[0]) ? 0 : 1;
    } else {
      for (int k = 0; k < nn && k < 8; ++k)
        if (!node_inside(nodes[k])) outside[nout++] = k + 1;
      s = nout == 0 ? 0 : nout == nn ? 1 : 2;
    }
    if (s == 2) {
      if (4 * (ncrossed + 1) > IWORK_SLOTS) {
        ring_bell();
        print_msg(MSG_TOO_MANY_CROSSED, "");
        set_ready_lamp();
        return;
      }
      int* rec = IWORK + 1 + 4 * ncrossed;
      rec[0] = e;
      for (int k = 1; k < 4; ++k) rec[k] = k - 1 < nout ? outside[k - 1] : 0;
      ++ncrossed;
    }
    elems.push_back(e), side.push_back(s);
  }
  if (ncrossed > 0) TRIMELEMSBYOUTLINE(x.data(), y.data(), m, ncrossed);
  // The part that receives the inside.
  int flag = 1, target = 0;
  FINDADDPART("TRIMOUTB", target, flag);
  if (flag == -2) {
    set_ready_lamp();
    return;
  }
  if (flag == -1) PARTON[target] = 0, PARTR3[target] = 4;
  for (size_t i = 0; i < elems.size(); ++i) {
    const int e = elems[i];
    const int nn = ELNNODE(ELCODE[e]);
    if (side[i] == 1 || ELEMREC[e][0] < 1 || nn < 1) continue;
    const unsigned char* c = ELCODE[e];
    SETELCODE(ELCODE[e], ELT_SHELL, target, nn, ELBYTE4(c), ELBYTE5(c), ELBYTE6(c));
  }
  drop_degenerate_blank_elems();
  REDRAWMODEL();
  set_ready_lamp();
}

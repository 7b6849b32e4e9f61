#include "geometry/boundary_surface.h"

#include <algorithm>
#include <array>
#include <vector>

#include "edit/boundary_lines.h"
#include "edit/edit_kernel_hooks.h"
#include "edit/kernel_messages.h"
#include "model/store.h"

namespace {

constexpr int MSG_SURF_TABLE_FULL = 101013;

using Pts = std::vector<std::array<float, 3>>;

float (*raw(Pts& v))[3] { return reinterpret_cast<float(*)[3]>(v.data()); }
const float (*craw(const Pts& v))[3] { return reinterpret_cast<const float(*)[3]>(v.data()); }

// Clamped uniform knots of n control points and degree p.
void push_knots(int n, int p) {
  for (int i = 0; i <= p; ++i) SRPOOL.v[++SRPOOL.n] = 0.0f;
  for (int i = 1; i <= n - p - 1; ++i) SRPOOL.v[++SRPOOL.n] = float(i) / float(n - p);
  for (int i = 0; i <= p; ++i) SRPOOL.v[++SRPOOL.n] = 1.0f;
}

// One boundary of (points, ends) resampled to n points, equally spaced by
// arc length (element 0 unused).
Pts resample(const float (*points)[3], const int* ends, int k, int n) {
  Pts out(std::size_t(n) + 1);
  const int from = 1;
  const float ratio = 1.0f;
  BIASLINEPTS(points, ends, k, n, from, raw(out), ratio);
  return out;
}

// Appends the surface: net of nu x nv points (u fastest, from 1), degrees p
// and q, the loop points (from 1) and word 9.
void store_net(int nu, int nv, int p, int q, const Pts& net, const Pts& loop, int word9,
               int& status) {
  int ext = 0;
  if (NSURF + 1 >= SURFCAP) {
    EXTSURF(1, ext);
    kernel_bell();
    kernel_msg(MSG_SURF_TABLE_FULL);
    status = 1;
    return;
  }
  new_surface_record(word9);
  const int reals = nu + p + 1 + nv + q + 1 + 4;
  const int nloop = int(loop.size()) - 1;
  bool room = true;
  if (SIPOOL.n + 5 > SIPOOL.cap) EXTSURFINT(5, ext), room = false;
  if (room && SRPOOL.n + reals > SRPOOL.cap) EXTSURFREAL(reals, ext), room = false;
  if (room && SCPXYZ.n + nu * nv > SCPXYZ.cap) EXTSURFCP(nu * nv, ext), room = false;
  if (room && SLOOP.n + 1 > SLOOP.cap) EXTTRIMLOOP(1, ext), room = false;
  if (!room) {
    --NSURF;
    status = 2;
    return;
  }
  const int si0 = SIPOOL.n, sr0 = SRPOOL.n, sc0 = SCPXYZ.n;
  for (int v : {nu - 1, nv - 1, p, q, 1}) SIPOOL.v[++SIPOOL.n] = v;
  push_knots(nu, p);
  push_knots(nv, q);
  for (float v : {0.0f, 1.0f, 0.0f, 1.0f}) SRPOOL.v[++SRPOOL.n] = v;
  for (int k = 1; k <= nu * nv; ++k) {
    ++SCPXYZ.n;
    for (int c = 0; c < 3; ++c) SCPXYZ.v[SCPXYZ.n][c] = net[std::size_t(k)][c];
  }
  if (SLPXYZ.n + nloop > SLPXYZ.cap) {
    EXTTRIMPT(nloop, ext);
    SIPOOL.n = si0, SRPOOL.n = sr0, SCPXYZ.n = sc0;
    --NSURF;
    status = 3;
    return;
  }
  for (int k = 1; k <= nloop; ++k) {
    ++SLPXYZ.n;
    for (int c = 0; c < 3; ++c) SLPXYZ.v[SLPXYZ.n][c] = loop[std::size_t(k)][c];
  }
  SLOOP.v[++SLOOP.n] = SLPXYZ.n;
  status = 0;
}

// The Coons net of F x G points from B1, B3 (F points) and B2, B4 (G
// points); rows are v, u fastest.
Pts coons_net(int F, int G, const Pts& b1, const Pts& b2, const Pts& b3, const Pts& b4) {
  Pts net(std::size_t(F) * G + 1);
  const int e = F - 1, g = G - 1;
  for (int i = 1; i <= F; ++i) net[std::size_t(i)] = b1[std::size_t(i)];
  for (int r = 2; r <= G - 1; ++r) {
    const int row = (r - 1) * F;
    net[std::size_t(row + 1)] = b4[std::size_t(G - r + 1)];
    net[std::size_t(row + F)] = b2[std::size_t(r)];
    const float v = float(r - 1) / float(g);
    for (int i = 2; i <= F - 1; ++i) {
      const float u = float(i - 1) / float(e);
      const int index = row + i;
      COONSPT(raw(net), index, F, G, i, r, u, v, craw(b1), craw(b2), craw(b3), craw(b4));
    }
  }
  if (G >= 2)
    for (int i = 1; i <= F; ++i) net[std::size_t((G - 1) * F + i)] = b3[std::size_t(F - i + 1)];
  return net;
}

// The loop: boundaries 1..n each without its last point, the last one whole.
Pts chain_loop(const float (*points)[3], const int* ends, int n) {
  Pts loop(1);
  for (int k = 1; k <= n; ++k) {
    const int f = k == 1 ? 1 : ends[k - 1] + 1;
    const int l = k == n ? ends[k] : ends[k] - 1;
    for (int i = f; i <= l; ++i) loop.push_back({points[i][0], points[i][1], points[i][2]});
  }
  return loop;
}

int iso_word(int e, int g) { return std::max(e, 5) + 1000 * std::max(g, 5); }

}  // namespace

int new_surface_record(int word9) {
  const int s = ++NSURF;
  int* rec = SURFREC[s];
  rec[0] = ++MAXSID;
  rec[1] = CURPART;
  rec[2] = 1;
  rec[3] = SIPOOL.n + 1;
  rec[4] = SRPOOL.n + 1;
  rec[5] = SCPXYZ.n + 1;
  rec[6] = 1;
  rec[7] = SLOOP.n + 1;
  rec[8] = word9;
  rec[9] = 0;
  return s;
}

void COONSSURF(const int*, const float (*)[3], const float (*points)[3], const int* ends,
               int& isou, int& isov, int& status) {
  const int n1 = ends[1], n2 = ends[2] - ends[1], n3 = ends[3] - ends[2], n4 = ends[4] - ends[3];
  if (n1 < 1 || n2 < 1 || n3 < 1 || n4 < 1) {
    status = 1;
    return;
  }
  const int e = std::max(std::min(std::max(n1, n3) - 1, 200), 1);
  const int g = std::max(std::min(std::max(n2, n4) - 1, 200), 1);
  const int p = std::max(std::min(std::max(n1, n3) - 1, 3), 1);
  const int q = std::max(std::min(std::max(n2, n4) - 1, 3), 1);
  const int F = e + 1, G = g + 1;
  const Pts b1 = resample(points, ends, 1, F), b3 = resample(points, ends, 3, F);
  const Pts b2 = resample(points, ends, 2, G), b4 = resample(points, ends, 4, G);
  const Pts net = coons_net(F, G, b1, b2, b3, b4);
  isou = std::max(e, 5);
  isov = std::max(g, 5);
  store_net(F, G, p, q, net, chain_loop(points, ends, 4), iso_word(e, g), status);
}

void store_three_sided_surface(const float (*points)[3], const int* ends, int& status) {
  const int n1 = ends[1], n2 = ends[2] - ends[1], n3 = ends[3] - ends[2];
  if (n1 < 1 || n2 < 1 || n3 < 1) {
    status = 1;
    return;
  }
  const int e = std::max(std::min(std::max(n1, n2) - 1, 20), 1);
  const int g = std::max(std::min(n3 - 1, 20), 1);
  const int p = std::max(std::min(std::max(n1, n2) - 1, 3), 1);
  const int q = std::max(std::min(n3 - 1, 3), 1);
  const int F = e + 1, G = g + 1;
  const Pts b1 = resample(points, ends, 1, F);
  const Pts b3 = resample(points, ends, 2, F);
  const Pts b4 = resample(points, ends, 3, G);
  Pts b2(std::size_t(G) + 1, b1[std::size_t(F)]);
  const Pts net = coons_net(F, G, b1, b2, b3, b4);
  store_net(F, G, p, q, net, chain_loop(points, ends, 3), iso_word(e, g), status);
}

void store_ruled_surface(const float (*line1)[3], int n1, const float (*line2)[3], int n2,
                         int& status) {
  if (n1 < 1 || n2 < 1) {
    status = 1;
    return;
  }
  const int e = std::max(std::min(std::max(n1, n2) - 1, 50), 1);
  const int p = std::max(std::min(std::max(n1, n2) - 1, 3), 1);
  const int F = e + 1;
  const int ends1[2] = {0, n1}, ends2[2] = {0, n2};
  const Pts a = resample(line1, ends1, 1, F), b = resample(line2, ends2, 1, F);
  Pts net(std::size_t(2 * F) + 1);
  for (int i = 1; i <= F; ++i) {
    net[std::size_t(i)] = a[std::size_t(i)];
    net[std::size_t(F + i)] = b[std::size_t(i)];
  }
  Pts loop(1);
  for (int i = 1; i <= n1; ++i) loop.push_back({line1[i][0], line1[i][1], line1[i][2]});
  for (int i = n2; i >= 1; --i) loop.push_back({line2[i][0], line2[i][1], line2[i][2]});
  loop.push_back(loop[1]);
  store_net(F, 2, p, 1, net, loop, std::max(e, 5) + 5000, status);
}

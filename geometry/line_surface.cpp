#include "geometry/line_surface.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "dieface/profiles.h"

int LINEMAP[LINE_SLOTS + 1];
int SURFMAP[SURF_SLOTS + 1];

void COMPACTLINES(int* linepk, float (*linexyz)[3], int* lineid) {
  const int old_n = std::clamp(NLINE, 0, LINE_SLOTS);
  const int npt = std::clamp(NLPT, 0, LPT_SLOTS);
  int k = 0, to = 0, prev_last = 0;
  bool ended = false;
  for (int i = 1; i <= old_n; ++i) {
    LINEMAP[i] = 0;
    // A line owns the points after the end that the line before it had
    // before the pass.
    const int first = prev_last + 1;
    const int end = std::max(IDIV1000(linepk[i]), 0);
    const int part = IMOD1000(linepk[i]);
    prev_last = end;
    if (part == 0 || ended) continue;
    // Past the points in use nothing more can be kept; a live line ending
    // on the last point in use (a one-point line included) is kept, one
    // without points of its own is dropped.
    if (first > npt) {
      ended = true;
      continue;
    }
    const int last = std::min(end, npt);
    if (last < first) continue;
    ++k;
    LINEMAP[i] = k;
    const int n = last - first + 1;
    if (n > 0 && to + 1 != first)
      std::memmove(linexyz[to + 1], linexyz[first], sizeof linexyz[0] * std::size_t(n));
    to += n;
    int v = to;
    linepk[k] = IPACK1000(v, part);
    lineid[k] = lineid[i];
  }
  LINEMAP[0] = 0;
  NLINE = k;
  NLPT = to;
}

// ---------------------------------------------------------------------------

int surf_real_count(int nu, int nv, int du, int dv, bool rational) {
  long long r = static_cast<long long>(nu) + nv + du + dv + 2 + 4;
  if (rational) r += static_cast<long long>(nu) * nv;
  return r > SRPOOL_SLOTS ? SRPOOL_SLOTS + 1 : static_cast<int>(r);
}

bool sloop_range(int k, int& first, int& last) {
  first = 1;
  last = 0;
  if (k < 1 || k > SLOOP.n || k > SLOOP_SLOTS) return false;
  first = k == 1 ? 1 : SLOOP.v[k - 1] + 1;
  last = SLOOP.v[k];
  return first >= 1 && last >= first - 1 && last <= SLPXYZ.n && last <= SLPXYZ_SLOTS;
}

bool elem_type_has_surf(int type) {
  return type == ELT_SHELL || type == ELT_SHELL2 || type == ELT_QSHELL || type == ELT_TSHELL;
}

SurfExtent surf_extent(int a) {
  SurfExtent x{};
  const int* w = SURFREC[a];
  const int hs = w[3], rs = w[4], cs = w[5];
  if (hs >= 1 && hs + 4 <= SIPOOL.n && hs + 4 <= SIPOOL_SLOTS) {
    x.nu = SIPOOL.v[hs] + 1;
    x.nv = SIPOOL.v[hs + 1] + 1;
    x.du = SIPOOL.v[hs + 2];
    x.dv = SIPOOL.v[hs + 3];
    x.form = SIPOOL.v[hs + 4];
    x.rational = x.form > 10;
    const bool counts_ok = x.nu >= 1 && x.nv >= 1 && x.du >= 0 && x.dv >= 0 &&
                           x.nu <= SCPXYZ_SLOTS && x.nv <= SCPXYZ_SLOTS &&
                           static_cast<long long>(x.nu) * x.nv <= SCPXYZ_SLOTS &&
                           x.du <= SRPOOL_SLOTS && x.dv <= SRPOOL_SLOTS;
    if (counts_ok) {
      x.nreal = surf_real_count(x.nu, x.nv, x.du, x.dv, x.rational);
      x.ncp = x.nu * x.nv;
      x.header_ok = rs >= 1 && static_cast<long long>(rs) + x.nreal - 1 <= SRPOOL.n && cs >= 1 &&
                    static_cast<long long>(cs) + x.ncp - 1 <= SCPXYZ.n;
    }
  }
  if (!x.header_ok) x.nreal = x.ncp = 0;
  x.nloop = w[6];
  x.loops_ok = x.nloop == 0;
  if (x.nloop > 0 && w[7] >= 1 && static_cast<long long>(w[7]) + x.nloop - 1 <= SLOOP.n) {
    int f = 0, l = 0, f2 = 0, l2 = 0;
    if (sloop_range(w[7], f, l) && sloop_range(w[7] + x.nloop - 1, f2, l2) && l2 >= f - 1) {
      x.loops_ok = true;
      x.first_pt = f;
      x.last_pt = l2;
    }
  }
  return x;
}

void COMPACTSURFS(int (*records)[ELEMREC_WORDS]) {
  const int old_n = std::clamp(NSURF, 0, SURF_SLOTS);
  std::vector<int> ipool, lends;
  std::vector<float> rpool;
  std::vector<std::array<float, 3>> cpool, lpts;
  int k = 0;
  for (int i = 1; i <= old_n; ++i) {
    if (SURFREC[i][1] == 0) {
      SURFMAP[i] = 0;
      continue;
    }
    const SurfExtent x = surf_extent(i);
    int w[SURFREC_WORDS];
    std::memcpy(w, SURFREC[i], sizeof w);
    if (x.header_ok) {
      w[3] = int(ipool.size()) + 1;
      w[4] = int(rpool.size()) + 1;
      w[5] = int(cpool.size()) + 1;
      ipool.insert(ipool.end(), &SIPOOL.v[SURFREC[i][3]], &SIPOOL.v[SURFREC[i][3]] + 5);
      rpool.insert(rpool.end(), &SRPOOL.v[SURFREC[i][4]], &SRPOOL.v[SURFREC[i][4]] + x.nreal);
      for (int c = 0; c < x.ncp; ++c) {
        const float* p = SCPXYZ.v[SURFREC[i][5] + c];
        cpool.push_back({p[0], p[1], p[2]});
      }
    } else {
      w[3] = w[4] = w[5] = 0;
    }
    w[7] = int(lends.size()) + 1;
    if (x.loops_ok) {
      for (int e = 0; e < x.nloop; ++e) {
        int f = 0, l = 0;
        sloop_range(SURFREC[i][7] + e, f, l);
        for (int p = f; p <= l; ++p) lpts.push_back({SLPXYZ.v[p][0], SLPXYZ.v[p][1], SLPXYZ.v[p][2]});
        lends.push_back(int(lpts.size()));
      }
    } else {
      w[6] = 0;
    }
    ++k;
    SURFMAP[i] = k;
    std::memcpy(SURFREC[k], w, sizeof w);
    SURFISO[k] = SURFISO[i];
  }
  SURFMAP[0] = 0;
  for (int i = k + 1; i <= old_n; ++i) SURFISO[i] = -1;
  remap_profile_surfs(SURFMAP);

  std::copy(ipool.begin(), ipool.end(), &SIPOOL.v[1]);
  std::copy(rpool.begin(), rpool.end(), &SRPOOL.v[1]);
  for (std::size_t c = 0; c < cpool.size(); ++c) std::memcpy(SCPXYZ.v[c + 1], cpool[c].data(), 12);
  std::copy(lends.begin(), lends.end(), &SLOOP.v[1]);
  for (std::size_t p = 0; p < lpts.size(); ++p) std::memcpy(SLPXYZ.v[p + 1], lpts[p].data(), 12);
  SIPOOL.n = int(ipool.size());
  SRPOOL.n = int(rpool.size());
  SCPXYZ.n = int(cpool.size());
  SLOOP.n = int(lends.size());
  SLPXYZ.n = int(lpts.size());
  NSURF = k;

  // Surface words of the shells.
  const int nelem = std::clamp(NELEM, 0, ELEM_SLOTS);
  for (int e = 1; e <= nelem; ++e) {
    if (records[e][0] < 1 || !elem_type_has_surf(ELTYPE(ELCODE[e]))) continue;
    int& s = records[e][1];
    if (s >= 1) s = s <= old_n ? SURFMAP[s] : 0;
  }
}

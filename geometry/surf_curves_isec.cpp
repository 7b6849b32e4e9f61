#include "geometry/surf_curves_isec.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/messages.h"
#include "edit/kernel_messages.h"
#include "geometry/nurbs_eval.h"
#include "geometry/surf_curves.h"
#include "geometry/surf_intersect.h"
#include "geometry/surface_pick.h"
#include "geometry/surface_points.h"
#include "geometry/surface_respace.h"
#include "geometry/surface_selection.h"
#include "graphics/model_display.h"
#include "graphics/pen.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "mesh/midsurf_curves.h"
#include "model/picking.h"
#include "model/store.h"

namespace {

constexpr int MSG_NO_SURFACE = 101662;
constexpr int MSG_SAME_SURFACE = 102478;
constexpr int MSG_SECOND_SURFACE = 102474;
constexpr int MSG_POINTS_FULL = 102864;
constexpr int MSG_CURVES_FULL = 102884;

enum class Via { pick, select, pair };

// Draws store points first..last in colour 0 (part < 1) or the part's colour.
void draw_store(int first, int last, int part) {
  if (last <= first) return;
  if (part < 1) {
    GATTR[PARTCAP] = 0;
    SETPARTCOLOR(PARTCAP);
  } else {
    SETPARTCOLOR(part);
  }
  DRAWPOLYLINE(SCRVXYZ + 1, first, last);
  if (part < 1) GATTR[PARTCAP] = 15;
}

void intersect_into_store(Via via, int isurf, int isurf2, int& ierr) {
  print_surface_part_msg(isurf2);
  const int nc0 = NSCRV, np0 = NSCRVPT;
  static int ends[SCRV_SLOTS + 1];
  static float uv1[SCRVPT_SLOTS + 1][2], uv2[SCRVPT_SLOTS + 1][2];
  for (int k = 0; k <= nc0; ++k) ends[k] = SCRVREC[k][1];
  int nc1 = nc0, np1 = np0, room = 1;
  // Room for the chains once (nothing written without); both copies below.
  SURFXSURF(isurf, isurf2, SCRVXYZ, ends, uv1, uv2, nc1, np1, MAXSCRV, MAXSCRVPT, room);
  const long long need_pts = np0 + 2LL * (np1 - np0), need_crv = nc0 + 2LL * (nc1 - nc0);
  if (room != 1 || need_pts > MAXSCRVPT || need_crv > MAXSCRV) {
    kernel_bell();
    kernel_msg(room == 0 || (room == 1 && need_pts > MAXSCRVPT) ? MSG_POINTS_FULL : MSG_CURVES_FULL);
    ierr = 1;
    LOADCURSURF(isurf);
    return;
  }
  LOADCURSURF(isurf);
  if (nc1 > nc0) {
    if (via != Via::pick) {
      MIDSURFCRVS(isurf);
      ierr = 100;
    }
    const bool draw = via != Via::select;
    for (int k = nc0 + 1; k <= nc1; ++k) {
      SCRVREC[k][0] = isurf, SCRVREC[k][1] = ends[k];
      if (draw) draw_store(ends[k - 1] + 1, ends[k], 0);
      for (int j = ends[k - 1] + 1; j <= ends[k]; ++j) {
        SCRVUV[j][0] = uv1[j - np0][0], SCRVUV[j][1] = uv1[j - np0][1];
        SURFPTSUV(isurf, 1, SCRVUV[j][0], SCRVUV[j][1], -1, SCRVXYZ[j]);
      }
      if (draw) draw_store(ends[k - 1] + 1, ends[k], SURFREC[isurf][1]);
    }
    NSCRV = nc1, NSCRVPT = np1;
    LOADCURSURF(isurf2);
    for (int k = nc0 + 1; k <= nc1; ++k) {
      for (int j = ends[k - 1] + 1; j <= ends[k]; ++j) {
        ++NSCRVPT;
        SCRVUV[NSCRVPT][0] = uv2[j - np0][0], SCRVUV[NSCRVPT][1] = uv2[j - np0][1];
        SURFPTSUV(isurf2, 1, SCRVUV[NSCRVPT][0], SCRVUV[NSCRVPT][1], -1, SCRVXYZ[NSCRVPT]);
      }
      ++NSCRV;
      SCRVREC[NSCRV][0] = isurf2, SCRVREC[NSCRV][1] = NSCRVPT;
    }
  }
  LOADCURSURF(isurf);
  redraw_graphics();
}

bool second_ok(int isurf, int isurf2, int& ierr) {
  if (isurf2 < 1 || isurf2 > NSURF) {
    kernel_bell();
    kernel_msg(MSG_NO_SURFACE);
    ierr = 1;
    return false;
  }
  if (isurf2 == isurf) {
    kernel_bell();
    kernel_msg(MSG_SAME_SURFACE);
    ierr = 1;
    return false;
  }
  return true;
}

float dist(const float* a, const float* b) { return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]); }

void append_curve(int k, bool reversed, int& npt, float (*xyz)[3], float (*uv)[2]) {
  const int first = SCRVREC[k - 1][1] + 1, last = SCRVREC[k][1];
  for (int i = 0; i <= last - first; ++i) {
    const int j = reversed ? last - i : first + i;
    ++npt;
    std::memcpy(xyz[npt], SCRVXYZ[j], sizeof xyz[npt]);
    std::memcpy(uv[npt], SCRVUV[j], sizeof uv[npt]);
  }
}

void draw_bridge(int n0, const float (*xyz)[3]) {
  SETPARTCOLOR(GATTR[1545]);
  DRAWPOLYLINE(xyz + 1, n0, n0 + 1);
}

}  // namespace

void SURFXSURF(const int& s1, const int& s2, float (*xyz)[3], int* ends, float (*uv1)[2], float (*uv2)[2],
               int& nc, int& np, const int& maxc, const int& maxp, int& room, const int& window, const float& u0,
               const float& u1, const float& v0, const float& v1) {
  static float pts[SSI_MAXPTS + 1][3], w1[SSI_MAXPTS + 1][2], w2[SSI_MAXPTS + 1][2];
  static int le[SSI_MAXLINES + 1];
  int nl = 0, n = 0, status = 0;
  le[0] = 0;
  const int plain = 1, draw = 0, highlight = 0;
  room = 1;
  SURFINTERSECT(s1, s2, pts, le, w1, w2, nl, n, plain, draw, u0, u1, v0, v1, window, highlight, status);
  if (nl < 1) return;
  if (np + n > maxp || nc + nl > maxc) {
    room = np + n > maxp ? 0 : -1;
    return;
  }
  for (int l = 1; l <= nl; ++l) ends[nc + l] = np + le[l];
  for (int k = 1; k <= n; ++k) {
    std::memcpy(xyz[np + k], pts[k], sizeof pts[k]);
    std::memcpy(uv1[k], w1[k], sizeof w1[k]);
    std::memcpy(uv2[k], w2[k], sizeof w2[k]);
  }
  nc += nl, np += n;
}

void SSCRVPICK(const int& isurf, int& isurf2, int& ierr) {
  ierr = 0;
  int s = 0;
  const int flag = 0;
  PICKSURF(s, PICKXY[0], PICKXY[1], flag);
  if (!second_ok(isurf, s, ierr)) return;
  intersect_into_store(Via::pick, isurf, s, ierr);
  if (ierr == 1) return;
  isurf2 = s;
}

void SSCRVSEL(const int& isurf, int& isurf2, int& ierr) {
  ierr = 0;
  kernel_msg(MSG_SECOND_SURFACE);
  int count = 0;
  std::vector<int> chosen(std::size_t(std::max(NSURF, 1)) + 1, 0);
  SELECTSURFS(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, count, chosen.data(), 0);
  if (count < 1) {
    ierr = 1;
    return;
  }
  if (!second_ok(isurf, chosen[0], ierr)) return;
  intersect_into_store(Via::select, isurf, chosen[0], ierr);
  if (ierr == 1) return;
  isurf2 = chosen[0];
}

void SSCRVPAIR(const int& isurf, const int& isurf2, int& isout, int& ierr) {
  ierr = 0;
  intersect_into_store(Via::pair, isurf, isurf2, ierr);
  if (ierr == 1) return;
  isout = isurf2;
}

namespace {

// The steps both chaining routines share: false when curve k cannot be
// chained; a fresh chain (or an empty one) takes the curve as it is.
struct ChainStep {
  int first = 0, last = 0, n0 = 0, L = 1;
  bool joined = false;  // the curve still has to be joined to the chain
};
bool chain_start(int k, int nloop, int& npt, float (*xyz)[3], float (*uv)[2], const int* loopend, int& flag,
                 ChainStep& st) {
  const bool fresh = flag == 1;
  flag = 0;
  if (k < 1 || k > NSCRV) return false;
  st.first = SCRVREC[k - 1][1] + 1, st.last = SCRVREC[k][1];
  if (st.last < st.first) return false;
  st.n0 = npt, st.L = nloop >= 1 ? loopend[nloop] + 1 : 1;
  st.joined = !(fresh || npt == 0);
  if (!st.joined) append_curve(k, false, npt, xyz, uv);
  return true;
}

}  // namespace

void CHAINSCRV(const int& k, int& nloop, int& npt, float (*xyz)[3], float (*uv)[2], int* loopend, int& flag) {
  ChainStep st;
  if (!chain_start(k, nloop, npt, xyz, uv, loopend, flag, st)) return;
  const int first = st.first, last = st.last, n0 = st.n0, L = st.L;
  if (st.joined) {
    const float* P = xyz[npt];
    const float *S = SCRVXYZ[first], *E = SCRVXYZ[last];
    float ds = dist(P, S);
    if (ds * ds <= 1e-4f) ds = ds * ds;
    const float de = dist(P, E);
    const float cs = L < npt ? dist(xyz[L], S) : 100000.0f, ce = L < npt ? dist(xyz[L], E) : 100000.0f;
    if (ds <= de && ds <= cs && ds <= ce) {
      append_curve(k, false, npt, xyz, uv);
    } else if (de < ds && de <= cs && de <= ce) {
      append_curve(k, true, npt, xyz, uv);
    } else {
      for (int a = L, b = npt; a < b; ++a, --b) {
        for (int c = 0; c < 3; ++c) std::swap(xyz[a][c], xyz[b][c]);
        for (int c = 0; c < 2; ++c) std::swap(uv[a][c], uv[b][c]);
      }
      append_curve(k, cs > ce, npt, xyz, uv);
    }
    draw_bridge(n0, xyz);
  }
  redraw_graphics();
  if (last > first && dist(xyz[npt], xyz[L]) < 0.5f) {
    ++nloop;
    loopend[nloop] = npt;
    flag = 2;
  }
}

void CHAINSCRV2(const int& k, int& nloop, int& npt, float (*xyz)[3], float (*uv)[2], int* loopend, int& flag) {
  ChainStep st;
  if (!chain_start(k, nloop, npt, xyz, uv, loopend, flag, st)) return;
  const int first = st.first, last = st.last, n0 = st.n0, L = st.L;
  if (st.joined) {
    append_curve(k, !(dist(xyz[npt], SCRVXYZ[first]) < dist(xyz[npt], SCRVXYZ[last])), npt, xyz, uv);
    draw_bridge(n0, xyz);
  }
  redraw_graphics();
  if (dist(xyz[npt], xyz[L]) < 0.01f && npt > L) {
    ++nloop;
    loopend[nloop] = npt;
    flag = 2;
  }
}

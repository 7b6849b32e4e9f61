// Trimming loops on surfaces of revolution: the mapping of model-space
// loops into the parameters of the converted surface with the repairs at
// its seam and poles, and the second attempt at a trimmed surface whose
// loops the common mapping could not place, on half surfaces of a full
// turn.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "readers/iges/iges_loopclean.h"
#include "readers/iges/iges_reader.h"
#include "readers/igesconv/iges_convert.h"
#include "readers/igesconv/iges_output.h"
#include "readers/igesconv/iges_surface.h"
#include "readers/igesconv/iges_trimmap.h"

namespace {

double dist(const double* a, const double* b) { return std::sqrt(Projector::d2(a, b)); }

// The point of S at (U, V) and the distance of two such points.
double sdist(const CurSurface& s, double u1, double v1, double u2, double v2) {
  double p[3], q[3];
  EVALSRF(s, u1, v1, p);
  EVALSRF(s, u2, v2, q);
  return dist(p, q);
}

// The line of constant v (DIR 0) or constant u (DIR 1) through point
// (U, V) collapses to one model point.
bool on_pole(const CurSurface& s, int dir, double u, double v) {
  if (dir == 0) {
    const double um = 0.5 * (s.u0 + s.u1);
    return sdist(s, s.u0, v, um, v) < 0.0001 && sdist(s, um, v, s.u1, v) < 0.0001;
  }
  const double vm = 0.5 * (s.v0 + s.v1);
  return sdist(s, u, s.v0, u, vm) < 0.0001 && sdist(s, u, vm, u, s.v1) < 0.0001;
}

// The seam direction of S: 0 closed in u only, 1 closed in v only, -1
// otherwise.
int seam_dir(const CurSurface& s) {
  if (s.closed_u == 1 && s.closed_v != 1) return 0;
  if (s.closed_v == 1 && s.closed_u != 1) return 1;
  return -1;
}

}  // namespace

std::vector<std::vector<UV>> uv_lists(const UvLoops& l) {
  std::vector<std::vector<UV>> out;
  int a = 0;
  for (const int e : l.lend) {
    out.emplace_back();
    for (int i = a; i < e; ++i) out.back().push_back({l.u[std::size_t(i)], l.v[std::size_t(i)]});
    a = e;
  }
  return out;
}

int SEAMSTART(int i, const CurSurface& s, const std::vector<double>& u, const std::vector<double>& v) {
  const int dir = seam_dir(s);
  const int n = int(u.size());
  if (dir < 0 || n == 0) return std::max(0, i - 1);
  // C the parameter across the seam, D the one along it.
  const std::vector<double>& c = dir == 0 ? u : v;
  const std::vector<double>& d = dir == 0 ? v : u;
  const double c0 = dir == 0 ? s.u0 : s.v0, c1 = dir == 0 ? s.u1 : s.v1, cm = 0.5 * (c0 + c1);
  auto candidate = [&](int k) {
    const double x = c[std::size_t(k)];
    return x > c0 + 0.0001 && x < c1 && std::fabs(x - cm) > 0.0001 && !on_pole(s, dir, u[std::size_t(k)], v[std::size_t(k)]);
  };
  for (int k = i - 1; k >= 0; --k)
    if (candidate(k)) return k;
  for (int k = n - 1; k >= 0; --k)
    if (candidate(k)) return k;
  // Nothing clearly inside: the side the loop runs on through the middle.
  int k1 = -1, k2 = -1;
  for (int k = 0; k < n && k2 < 0; ++k)
    if (std::fabs(c[std::size_t(k)] - cm) < 0.0001) (k1 < 0 ? k1 : k2) = k;
  if (k2 >= 0) {
    const bool high = d[std::size_t(k1)] <= d[std::size_t(k2)];
    for (int k = 0; k < n; ++k)
      if (high ? c[std::size_t(k)] > c1 - 0.0001 : c[std::size_t(k)] < c0 + 0.0001) return k;
  }
  return std::max(0, i - 1);
}

void SNAPSEAM(const CurSurface& s, std::vector<double>& u, std::vector<double>& v) {
  const int dir = seam_dir(s);
  const int n = int(u.size());
  if (dir < 0 || n == 0) return;
  std::vector<double>& c = dir == 0 ? u : v;
  const double c0 = dir == 0 ? s.u0 : s.v0, c1 = dir == 0 ? s.u1 : s.v1;
  // The seam tolerance from the points near the seam.
  const double band = (c1 - c0) / 20;
  double t = -1;
  for (const double x : c) {
    const double e = std::min(x - c0, c1 - x);
    if (e < band) t = std::max(t, e);
  }
  if (t < 0) t = band;
  t = std::clamp(t / 4, 0.00001, 0.005);
  const int r = SEAMSTART(n - 1, s, u, v);
  for (int i = 0; i < n; ++i) {
    if (!(std::fabs(c[std::size_t(i)] - c0) < t || std::fabs(c[std::size_t(i)] - c1) < t)) continue;
    const double w = c[std::size_t(i == 0 ? r : SEAMSTART(i, s, u, v))];
    c[std::size_t(i)] = c1 - w <= w - c0 ? c1 : c0;
  }
}

void SNAPLOOPENDS(const CurSurface& s, UvLoops& l) {
  if (s.closed_u != 1 && s.closed_v != 1) return;
  const double um = 0.5 * (s.u0 + s.u1), vm = 0.5 * (s.v0 + s.v1);
  // Collapsed edges: v = V0, v = V1, u = U0, u = U1.
  const bool deg[4] = {sdist(s, s.u0, s.v0, um, s.v0) <= 0.01, sdist(s, s.u0, s.v1, um, s.v1) <= 0.01,
                       sdist(s, s.u0, s.v0, s.u0, vm) <= 0.01, sdist(s, s.u1, s.v0, s.u1, vm) <= 0.01};
  for (int dir = 0; dir < 2; ++dir) {
    if ((dir == 0 ? s.closed_u : s.closed_v) != 1) continue;
    // C across the seam, D along it.
    std::vector<double>& c = dir == 0 ? l.u : l.v;
    const std::vector<double>& d = dir == 0 ? l.v : l.u;
    const double c0 = dir == 0 ? s.u0 : s.v0, c1 = dir == 0 ? s.u1 : s.v1;
    const double e0 = dir == 0 ? s.v0 : s.u0, e1 = dir == 0 ? s.v1 : s.u1;
    const bool dg0 = deg[dir == 0 ? 0 : 2], dg1 = deg[dir == 0 ? 1 : 3];
    int a = 0;
    for (const int e : l.pend) {
      const int first = a, last = e - 1;
      a = e;
      if (last - first < 1) continue;
      auto at = [&](int i) -> double& { return c[std::size_t(i)]; };
      if (last - first >= 2)
        for (int q = 0; q < 2; ++q) {
          const bool dg = q == 0 ? dg0 : dg1;
          const double edge = q == 0 ? e0 : e1;
          if (!dg) continue;
          if (std::fabs(d[std::size_t(first)] - edge) <= 0.001) at(first) = at(first + 1);
          if (std::fabs(d[std::size_t(last)] - edge) <= 0.001) at(last) = at(last - 1);
        }
      for (const auto& [i, nb] : {std::pair{first, first + 1}, std::pair{last, last - 1}}) {
        const double w = at(nb);
        if (std::fabs(at(i) - c0) <= 0.001 && std::fabs(w - c1) < std::fabs(w - c0)) at(i) = c1;
        if (std::fabs(at(i) - c1) <= 0.001 && std::fabs(w - c0) < std::fabs(w - c1)) at(i) = c0;
      }
    }
  }
}

void SEAMPIECES(const CurSurface& s, UvLoops& l) {
  int pfirst = 0, f = 0;
  for (std::size_t k = 0; k < l.lend.size(); ++k) {
    const int plast = l.lastpc[k], last = l.lend[k];
    const int pf = pfirst, lf = f;
    pfirst = plast + 1, f = last;
    if (plast - pf < 1) continue;  // one piece
    for (int dir = 0; dir < 2; ++dir) {
      if ((dir == 0 ? s.closed_u : s.closed_v) != 1) continue;
      std::vector<double>& c = dir == 0 ? l.u : l.v;
      const std::vector<double>& d = dir == 0 ? l.v : l.u;
      const double c0 = dir == 0 ? s.u0 : s.v0, c1 = dir == 0 ? s.u1 : s.v1;
      std::vector<std::pair<int, int>> marked;
      for (int p = pf; p <= plast; ++p) {
        const int a = p == 0 ? 0 : l.pend[std::size_t(p - 1)], b = l.pend[std::size_t(p)];
        if (b - a < 2) continue;
        bool seam = true;
        for (int i = a; i < b && seam; ++i)
          seam = std::fabs(c[std::size_t(i)] - c0) <= 0.0001 || std::fabs(c[std::size_t(i)] - c1) <= 0.0001;
        if (!seam) continue;
        marked.push_back({a, b});
        const double side = d[std::size_t(b - 1)] <= d[std::size_t(a)] ? c0 : c1;
        for (int i = a; i < b; ++i) c[std::size_t(i)] = side;
      }
      if (marked.empty()) continue;
      std::vector<UV> loop;
      for (int i = lf; i < last; ++i) loop.push_back({l.u[std::size_t(i)], l.v[std::size_t(i)]});
      if (!SELFCROSS2D(loop)) continue;
      for (const auto& [a, b] : marked) {
        const double side = d[std::size_t(a)] <= d[std::size_t(b - 1)] ? c0 : c1;
        for (int i = a; i < b; ++i) c[std::size_t(i)] = side;
      }
    }
  }
}

void GUESSUVREV(const CurSurface& s, const Projector& pr, const std::vector<Pt>& pts, UvLoops& l) {
  l.u.assign(pts.size(), 0.0), l.v.assign(pts.size(), 0.0);
  for (std::size_t i = 0; i < pts.size(); ++i) pr.project(pts[i].data(), l.u[i], l.v[i]);
  SNAPSEAM(s, l.u, l.v);
}

void INSPOLEPTSREV(const CurSurface& s, std::vector<std::vector<UV>>& uv) {
  std::vector<int> pend;
  INSPOLEPTS(s, uv, pend);
  for (auto& lp : uv)
    for (UV& c : lp) {
      if (std::fabs(c[0] - s.u0) < 0.001) c[0] = s.u0;
      if (std::fabs(c[0] - s.u1) < 0.001) c[0] = s.u1;
      if (std::fabs(c[1] - s.v0) < 0.001) c[1] = s.v0;
      if (std::fabs(c[1] - s.v1) < 0.001) c[1] = s.v1;
    }
}

int MAPBDY2UVREV(const CurSurface& s, const std::vector<std::vector<Pt>>& loops,
                 const std::vector<std::vector<int>>& pieces, std::vector<std::vector<UV>>& uv, int nprec) {
  // The points of all loops one after another with their loop and piece
  // ends.
  UvLoops l;
  std::vector<Pt> pts;
  for (std::size_t k = 0; k < loops.size(); ++k) {
    const int base = int(pts.size());
    pts.insert(pts.end(), loops[k].begin(), loops[k].end());
    if (k < pieces.size())
      for (const int e : pieces[k])
        if (e > 0 && base + e <= int(pts.size()) && (l.pend.empty() || base + e > l.pend.back()))
          l.pend.push_back(base + e);
    if (l.pend.empty() || l.pend.back() != int(pts.size())) l.pend.push_back(int(pts.size()));
    l.lend.push_back(int(pts.size()));
    l.lastpc.push_back(int(l.pend.size()) - 1);
  }
  const Projector pr(s);
  GUESSUVREV(s, pr, pts, l);
  uv = uv_lists(l);
  if (!CHKUVSPAN(uv, s.u1 - s.u0, s.v1 - s.v0)) return 11;
  SNAPLOOPENDS(s, l);
  SEAMPIECES(s, l);
  uv = uv_lists(l);
  if (uv.size() == 1 && !(s.closed_u == 1 && s.closed_v == 1)) clean_uv_loop(uv[0]);
  // The seam snapping over all points once more.
  std::vector<double> u, v;
  for (const auto& lp : uv)
    for (const UV& c : lp) u.push_back(c[0]), v.push_back(c[1]);
  SNAPSEAM(s, u, v);
  std::size_t j = 0;
  for (auto& lp : uv)
    for (UV& c : lp) c = {u[j], v[j]}, ++j;
  for (const auto& lp : uv)
    if (SELFCROSS2D(lp)) return 11;
  INSPOLEPTSREV(s, uv);
  for (auto& lp : uv) REFINELOOPS(s, 0, &pr, lp, mm(0.05));
  std::vector<UV> all;
  for (const auto& lp : uv) all.insert(all.end(), lp.begin(), lp.end());
  if (!FITBDYDOM(all, s, nprec, 120)) return 10;
  for (auto& lp : uv)
    if (!lp.empty()) lp.back() = lp.front();
  return 0;
}

void TRIMREV144(int sde, int idrec, int nprec, int, const std::vector<std::vector<Pt>>& loops,
                const std::vector<std::vector<int>>& pieces) {
  if (IGESCONVTRACE) IGESCONVTRACE("TRIMREV144", idrec);
  Revolution rv;
  if (!revolution_base(sde, rv)) {
    trim_data_error(nprec, 14406);
    return;
  }
  const bool full = std::fabs(std::fabs(rv.ta - rv.sa) - 6.283185) < 1e-4;
  const bool natural = OUTERBND != 1 || loops.empty();
  bool written = false;
  for (int half = full ? 1 : 0; half <= (full ? 2 : 0); ++half) {
    if (!revolution_base(sde, rv, half)) {
      trim_data_error(nprec, 14406);
      return;
    }
    std::vector<std::vector<UV>> uv;
    if (!loops.empty()) {
      const int st = MAPBDY2UVREV(CURSRF, loops, pieces, uv, nprec);
      if (st == 10) {
        // The loops do not fit: the boundary goes back to its reader.
        TRIMSTATUS = 10;
        return;
      }
      if (st != 0) continue;
    }
    LoopFinish fin;
    fin.thin = LOOPSPACE != 2;
    fin.crossing_prec = nprec;
    written = true;
    // A loop crossing itself ends the conversion: a second half is not
    // converted.
    if (put_trimmed_surface(CURSRF, uv, idrec, natural, fin)) return;
  }
  if (!written) iges_msg("THE BOUNDARY OF P RECORD " + inum(nprec) + " CANNOT BE MAPPED ONTO ITS SURFACE");
}

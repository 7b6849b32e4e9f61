#include "geometry/surface_polylines.h"

#include <algorithm>
#include <string>
#include <vector>

#include "geometry/iso_grid.h"
#include "geometry/nurbs_eval.h"
#include "geometry/surface_draw.h"
#include "geometry/trim_iso.h"
#include "base/messages.h"
#include "model/store.h"

PolyBuffer POLYBUF;

namespace {

struct PolyStorage {
  std::vector<int> ends;
  std::vector<float> pts;
};

PolyStorage& storage() {
  static PolyStorage s;
  return s;
}

}  // namespace

void POLYBUFRESET() {
  POLYBUF.npts = 0;
  POLYBUF.nlines = 0;
  POLYBUF.dropped = 0;
}

void POLYBUFADD(const float* points, const int& first, const int& last) {
  if (points == nullptr || first < 1 || last < first) return;
  const int count = last - first + 1;
  if (POLYBUF.npts + count > POLYBUFCAP) {
    if (POLYBUF.dropped++ == 0) print_msg(102590, std::to_string(POLYBUFCAP).c_str());
    return;
  }
  PolyStorage& s = storage();
  if (s.pts.empty()) s.pts.resize(3 * std::size_t(POLYBUFCAP));
  if (s.ends.size() < std::size_t(POLYBUF.nlines) + 2) s.ends.resize(std::max<std::size_t>(1024, 2 * s.ends.size()));
  s.ends[0] = 0;
  std::copy(points + 3 * (first - 1), points + 3 * last, s.pts.begin() + 3 * POLYBUF.npts);
  POLYBUF.npts += count;
  s.ends[std::size_t(++POLYBUF.nlines)] = POLYBUF.npts;
  POLYBUF.ends = s.ends.data();
  POLYBUF.pts = s.pts.data();
}

void trim_iso_pieces(int n, int variant, const std::function<void(const float* points, int count)>& piece_fn,
                     int& status) {
  constexpr int kLines = 20000, kPoints = 400000;
  static std::vector<float> pts(3 * (kPoints + 1));
  static std::vector<int> ends(kLines + 1);
  int store = 3, nl = 0, np = 0;
  const int nodraw = 1, colour = 0, lines = kLines, points = kPoints;
  ends[0] = 0;
  trim_iso_twin(variant, n, colour, nodraw, store, reinterpret_cast<float(*)[3]>(pts.data()), ends.data(),
                nl, np, lines, points, nullptr, status);
  for (int l = 1; l <= nl; ++l) {
    const int first = ends[l - 1] + 1, last = ends[l];
    if (last >= first) piece_fn(pts.data() + 3 * first, last - first + 1);
  }
}

void ISOTOPOLY(const int& n, int gu, int gv) {
  static std::vector<float> X(GRIDROWS * GRIDROWS), Y(GRIDROWS * GRIDROWS), Z(GRIDROWS * GRIDROWS);
  // The grid alone: with the counts off it is not rounded to them.
  const int saved = ISOLNON;
  ISOLNON = 0;
  const int nodraw = 1, colour = -1, kind = 0;
  DRAWISOLINES(n, gu, gv, colour, X.data(), Y.data(), Z.data(), nodraw, kind, nullptr, nullptr);
  ISOLNON = saved;
  gu = std::clamp(gu, 1, GRIDMAXINTERVALS);
  gv = std::clamp(gv, 1, GRIDMAXINTERVALS);
  for_each_iso_line(gu, gv, X.data(), Y.data(), Z.data(), [](const float (*line)[3], int count) {
    const int first = 1;
    POLYBUFADD(&line[0][0], first, count);
  });
}

void SURFTOPOLY(const int& n, const int& mode) {
  POLYBUFRESET();
  if (n < 1 || n > SURF_SLOTS || SURFREC[n][1] <= 0) return;
  const int am = mode < 0 ? -mode : mode;
  ISOLNON = 1;
  LOADCURSURF(n);
  const int* rec = SURFREC[n];
  for_each_boundary_loop(n, am, [](int first, int last) { POLYBUFADD(&SLPXYZ.v[0][0], first + 1, last + 1); });
  const bool iso = (am == 2 && rec[8] >= 0) || am == 3;
  if (iso && CURSURF.surf == n) {
    if (rec[9] > 0) {
      int status = 0;
      trim_iso_pieces(n, TRIMISO_POLY, [](const float* points, int count) { POLYBUFADD(points, 1, count); },
                      status);
    } else if (rec[2] == 1) {
      int gu = 0, gv = 0;
      surface_iso_resolution(n, rec[8], gu, gv);
      ISOTOPOLY(n, gu, gv);
    }
  }
  ISOLNON = 0;
}

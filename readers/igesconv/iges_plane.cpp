// Planes (108) without a bounding curve: a flat bilinear patch, a square of
// half-width 1000.1 around the symbol point, with its outline and both
// diagonals.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "readers/iges/iges_reader.h"
#include "readers/igesconv/iges_convert.h"
#include "readers/igesconv/iges_output.h"
#include "readers/igesconv/iges_surface.h"

namespace {

// The plane frame from the coefficients and a point P: origin, e1, e2.
bool plane_frame(const double* c, const double* p, double* o, double* e1, double* e2) {
  const double len = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
  if (len < 1e-6) return false;
  const double n[3] = {c[0] / len, c[1] / len, c[2] / len};
  int h = 0;
  for (int i = 1; i < 3; ++i)
    if (std::fabs(n[i]) > std::fabs(n[h])) h = i;
  if (std::fabs(n[h]) < 1e-6) return false;
  double sum = c[3], ns = 0;
  for (int i = 0; i < 3; ++i) {
    o[i] = p[i];
    e1[i] = 1;
    if (i != h) sum -= c[i] * p[i], ns += n[i];
  }
  o[h] = sum / c[h];
  e1[h] = -ns / n[h];
  const double l1 = std::sqrt(e1[0] * e1[0] + e1[1] * e1[1] + e1[2] * e1[2]);
  for (int i = 0; i < 3; ++i) e1[i] /= l1;
  e2[0] = n[1] * e1[2] - n[2] * e1[1], e2[1] = n[2] * e1[0] - n[0] * e1[2], e2[2] = n[0] * e1[1] - n[1] * e1[0];
  const double l2 = std::sqrt(e2[0] * e2[0] + e2[1] * e2[1] + e2[2] * e2[2]);
  if (!(l2 > 0)) return false;
  for (int i = 0; i < 3; ++i) e2[i] /= l2;
  return true;
}

}  // namespace

void UNBNDPLANE(const double* coef, double x, double y, double z, double, const ParDirRecord& pd, int, int& ierr) {
  ierr = 0;
  const double p[3] = {x, y, z};
  double o[3], e1[3], e2[3];
  if (!plane_frame(coef, p, o, e1, e2)) {
    ierr = 1;
    return;
  }
  // The frame's square: the extent of O +- 1000 e1 and O +- 1000 e2 is
  // +-1000 along both axes, widened by 0.1.
  const double h = 1000.1;
  flat_patch(o, e1, e2, -h, h, -h, h);
  place_patch(pd.de, pd.matrix);
  put_patch_outline(pd.de, {0, 1, 3, 2, 0});
  const CurSurface& s = CURSRF;
  const double f = NOSCALE == 1 ? 1.0 : UNITSCALE;
  for (const auto& line : {std::vector<int>{0, 3}, std::vector<int>{1, 2}}) {
    ++IGESCNT.lineno;
    LINEHDR(IGESCNT.lineno);
    for (int k : line) WRITEPT(s.x[std::size_t(k)] * f, s.y[std::size_t(k)] * f, s.z[std::size_t(k)] * f, 3);
  }
}

// ------------------------------------------------------ plane surface --
namespace {
int LOC190 = 0, NORM190 = 0;
}  // namespace

void READT190(int& recno, char* strin, const ParDirRecord& pd, int mode, int& ierr, int& ieof) {
  const int prec = recno;
  std::vector<std::string> f;
  const int rc = begin_record(recno, strin, mode, pd.de, f, ierr, ieof);
  if (rc == 1) return;
  int v[3] = {0, 0, 0}, st = 0;
  bool ok = rc == 0 && f.size() >= 3;
  for (std::size_t k = 1; ok && k < std::min<std::size_t>(f.size(), 4); ++k) {
    ok = !f[k].empty();
    if (ok) STR2INT(f[k], v[k - 1], st), ok = st == 0;
  }
  if (!ok || v[0] < 1 || v[1] < 1) {
    ierr = 3;
    iges_msg("READING ERROR ON P RECORD " + inum(prec) + " TYPE 190");
    iges_msg("STRIN : " + std::string(strin));
    return;
  }
  LOC190 = v[0], NORM190 = v[1];
  if (mode == 1)
    for (int k = 0; k < 3; ++k)
      if (v[k] > 0) write_owner(v[k], pd.de, 190, pd.matrix, pd.sub);
}

void PROC190(const ParDirRecord& pd, int) {
  DENSITY = 1;
  double p[3], n[3];
  if (!stored_reals(LOC190, 116, 3, p) || !stored_reals(NORM190, 123, 3, n)) {
    iges_msg("DATA ERROR IN P RECORD " + inum(prec_of(pd.de)) + " TYPE 190");
    return;
  }
  const double ln = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  if (ln > 0)
    for (double& c : n) c /= ln;
  double e1[3];
  if (std::fabs(n[1] * n[1] + n[2] * n[2]) < 1e-6) {
    e1[0] = 0, e1[1] = 1, e1[2] = 0;
  } else if (std::fabs(n[0]) < 1e-6) {
    e1[0] = 1, e1[1] = 0, e1[2] = 0;
  } else {
    e1[0] = (1 - n[0] * n[0]) / n[0], e1[1] = -n[1], e1[2] = -n[2];
    const double l = std::sqrt(e1[0] * e1[0] + e1[1] * e1[1] + e1[2] * e1[2]);
    for (double& c : e1) c /= l;
  }
  const double e2[3] = {n[1] * e1[2] - n[2] * e1[1], n[2] * e1[0] - n[0] * e1[2], n[0] * e1[1] - n[1] * e1[0]};
  // Rail 1 is Q1, Q2 and rail 2 Q3, Q4: u along e2, v along e1.
  flat_patch(p, e2, e1, -500, 500, -500, 500);
  place_patch(pd.de, pd.matrix);
  put_patch_outline(pd.de, {0, 1, 3, 2, 0});
}

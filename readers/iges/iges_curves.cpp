// Curve readers: lines, circular and conic arcs, copious data, parametric
// splines, rational B-spline curves and composite curves.
#include <algorithm>
#include <cmath>

#include "geometry/bspline_curve.h"
#include "readers/iges/iges_reader.h"
#include "readers/igesconv/iges_output.h"

BsplineCurveRec BSCURVE;

namespace {

constexpr double TWO_PI = 6.283185307179586;

// Reads field k of F as a real / integer; false (and IERR 3 by the caller)
// when it is empty or malformed.
bool int_field(const std::vector<std::string>& f, std::size_t k, int& v) {
  if (k >= f.size() || f[k].empty()) return false;
  int st = 0;
  STR2INT(f[k], v, st);
  return st == 0;
}

double angle_of(double dx, double dy) {
  double a = std::atan2(dy, dx);
  if (a < 0) a += TWO_PI;
  if (a >= TWO_PI) a -= TWO_PI;
  return a;
}

bool room_for(int last, int recno) {
  if (last <= CRVCAP) return true;
  iges_msg("NUM OF PT ON THE CURVE > MAX ON P RECORD" + inum(recno));
  return false;
}

}  // namespace

bool copious_form_refused(int form) {
  return form == 3 || form == 13 || form == 20 || form == 21 || (form >= 31 && form <= 38) || form == 40;
}

// ------------------------------------------------------------- READPAR --

void READPAR(int& recno, int& nfield, int& itype, char* strin, int& ierr, int& ieof, int mode) {
  ierr = ieof = 0;
  nfield = 0;
  PRMVAL[0] = 0;
  const int start = recno;
  std::vector<std::string> f;
  const int rc = split_record(recno, strin, mode, f);
  if (rc == 3) {
    ierr = 3;
    return report_read_error(start, " TYPE" + inum(itype), strin);
  }
  if (rc == 1) ieof = 1;
  if (f.empty()) return;
  if (f[0].empty()) {
    if (f.size() == 1 && rc == 0) return;
    ierr = 3;
    return report_read_error(start, " TYPE" + inum(itype), strin);
  }
  int st = 0;
  STR2INT(f[0], itype, st);
  if (st != 0) {
    ierr = 3;
    return report_read_error(start, " TYPE" + inum(itype), strin);
  }
  const std::size_t n = f.size();
  if (n - 1 > std::size_t(PRMCAP)) {
    iges_msg("THE FIELDS OF PARAMETER DATA EXCEEDS THE LIMIT");
    iges_msg("NO, OF FIELDS = " + inum(long(n)));
    ierr = 3;
    return report_read_error(start, " TYPE" + inum(itype), strin);
  }
  for (std::size_t k = 1; k < n; ++k) {
    if (f[k].empty()) {
      if (k == n - 1 && rc == 0) {  // an empty last field: counted, not stored
        nfield = int(k);
        return;
      }
      ierr = 3;
      return report_read_error(start, " TYPE" + inum(itype), strin);
    }
    double v = 0;
    STR2REAL(f[k], v, st);
    if (st != 0) {
      ierr = 3;
      return report_read_error(start, " TYPE" + inum(itype), strin);
    }
    PRMVAL[k] = v;
  }
  nfield = int(n) - 1;
}

// --------------------------------------------------------------- lines --

void LINE110(int& recno, char* strin, double* p1, double* p2, int itran, int idrec, int mode, int& ierr, int& ieof) {
  const int start = recno;
  std::vector<std::string> f;
  const int rc = begin_record(recno, strin, mode, idrec, f, ierr, ieof);
  if (rc == 1) return;
  double v[6];
  if (rc != 0 || f.empty() || f[0].empty() || !real_fields(f, 1, 6, v)) {
    ierr = 3;
    return report_read_error(start, " TYPE 110", strin);
  }
  place_segment(idrec, itran, v, p1, p2);
}

void place_segment(int idrec, int itran, const double* v, double* p1, double* p2) {
  // Placed apart from the point arrays, which may hold a chain in progress.
  double x[2] = {v[0], v[3]}, y[2] = {v[1], v[4]}, z[2] = {v[2], v[5]};
  place_xyz(idrec, itran, x, y, z, 0, 1);
  p1[0] = x[0], p1[1] = y[0], p1[2] = z[0];
  p2[0] = x[1], p2[1] = y[1], p2[2] = z[1];
}

// -------------------------------------------------------- circular arcs --

void ARCPTS(double r, double a1, double a2, int idrec, int first, int nowrite, int& last) {
  if (std::fabs(a1 - a2) < 1.745329e-5 || std::fabs(TWO_PI - std::fabs(a1 - a2)) < 1.745329e-5) a2 = a1 + TWO_PI;
  const double sweep = a2 > a1 ? a2 - a1 : TWO_PI - a1 + a2;
  double step = sweep / 40;
  int n = step > 0 ? int(sweep / step) : 0;
  if (n > 0 && sweep / (step * n) > 1.01) ++n;
  if (n <= 0) {
    n = 40;
    step = (a2 - a1) / 40;
  } else {
    step = sweep / n;
  }
  last = first + n;
  if (!room_for(last, idrec)) {
    last = first - 1;
    return;
  }
  // Pc and the axes were left in CURXFM by CIRCLE100.
  const Xform m = CURXFM;
  const double pc[3] = {m.t[0], m.t[1], m.t[2]};
  double a = a1;
  for (int i = first; i <= last; ++i, a += step) {
    const double c = r * std::cos(a), s = r * std::sin(a);
    CRVU[i] = a;
    CRVX[i] = pc[0] + c * m.r[0] + s * m.r[3];
    CRVY[i] = pc[1] + c * m.r[1] + s * m.r[4];
    CRVZ[i] = pc[2] + c * m.r[2] + s * m.r[5];
  }
  int count = 0;
  OWNERXFM(idrec, 1, count);
  if (count > 0) apply_xform(CURXFM, first, last);
  if (nowrite == 0) emit_points(first, last);
}

void CIRCLE100(int recno, int idrec, int itran, int first, int& last, int nowrite, int mode) {
  if (mode == 2) MARKDONE(idrec, recno);
  const double zt = PRMVAL[1], x1 = PRMVAL[2], y1 = PRMVAL[3], x2 = PRMVAL[4], y2 = PRMVAL[5], x3 = PRMVAL[6],
               y3 = PRMVAL[7];
  MATCHAIN(itran);
  Xform m = CURXFM;
  for (int i = 0; i < 3; ++i) m.t[i] += zt * m.r[6 + i];
  const double r = std::hypot(x2 - x1, y2 - y1);
  const double a1 = angle_of(x2 - x1, y2 - y1), a2 = angle_of(x3 - x1, y3 - y1);
  Xform arc = m;  // centre in model space as translation
  for (int i = 0; i < 3; ++i) arc.t[i] = m.r[i] * x1 + m.r[3 + i] * y1 + m.t[i];
  CURXFM = arc;
  ARCPTS(r, a1, a2, idrec, first, nowrite, last);
}

// ----------------------------------------------------------- conic arcs --

void conic104(int recno, int idrec, int itran, int& ierr, int first, int& last, int nowrite, int mode) {
  last = first - 1;
  if (mode == 2) MARKDONE(idrec, recno);
  const double A = PRMVAL[1], B = PRMVAL[2], C = PRMVAL[3], D = PRMVAL[4], E = PRMVAL[5], F = PRMVAL[6];
  const double zt = PRMVAL[7], x1 = PRMVAL[8], y1 = PRMVAL[9], x2 = PRMVAL[10], y2 = PRMVAL[11];
  auto small = [](double v, double tol) { return std::fabs(v) < tol; };
  if (!room_for(first + 30, recno)) {
    ierr = 1;
    return;
  }
  auto lerp = [](double a, double b, int i) { return i == 0 ? a : i == 30 ? b : a + i * (b - a) / 30; };
  if (A != 0 && std::fabs(E) > 1e-6 && small(B, 1e-4) && small(C, 1e-4) && small(D, 1e-4) && small(F, 1e-4)) {
    for (int i = 0; i <= 30; ++i) {
      const double x = lerp(x1, x2, i);
      CRVX[first + i] = x, CRVY[first + i] = -(A / E) * x * x;
    }
  } else if (C != 0 && std::fabs(D) > 1e-6 && small(A, 1e-4) && small(B, 1e-4) && small(E, 1e-4) &&
             small(F, 1e-4)) {
    for (int i = 0; i <= 30; ++i) {
      const double y = lerp(y1, y2, i);
      CRVX[first + i] = -(C / D) * y * y, CRVY[first + i] = y;
    }
  } else if (F * A < 0 && F * C > 0 && std::fabs(A) > 1e-6 && std::fabs(C) > 1e-6 && small(B, 1e-4) &&
             small(D, 1e-4) && small(E, 1e-4)) {
    const double a = std::sqrt(-F / A), b = std::sqrt(F / C);
    const double t1 = std::atan2(y1, b), t2 = std::atan2(y2, b);
    for (int i = 0; i <= 30; ++i) {
      const double t = lerp(t1, t2, i);
      CRVX[first + i] = a / std::cos(t), CRVY[first + i] = b * std::tan(t);
    }
  } else if (F * A > 0 && F * C < 0 && std::fabs(A) > 1e-6 && std::fabs(C) > 1e-6 && small(B, 1e-4) &&
             small(D, 1e-4) && small(E, 1e-4)) {
    const double a = std::sqrt(F / A), b = std::sqrt(-F / C);
    const double t1 = std::atan2(x1, a), t2 = std::atan2(x2, a);
    for (int i = 0; i <= 30; ++i) {
      const double t = lerp(t1, t2, i);
      CRVX[first + i] = a * std::tan(t), CRVY[first + i] = b / std::cos(t);
    }
  } else if (A * C > 0 && A * F < 0 && small(B, 1e-4) && small(D, 1e-4) && small(E, 1e-4)) {
    const double a2 = std::fabs(A) <= 1e-8 ? 0 : -F / A, b2 = std::fabs(C) <= 1e-8 ? 0 : -F / C;
    if (a2 <= 0 || b2 <= 0) {
      ierr = 1;
      iges_msg("Error in conics data on p record" + inum(recno));
      return;
    }
    const double a = std::sqrt(a2), b = std::sqrt(b2);
    auto param = [&](double x, double y) {
      if (x == 0) return y > 0 ? TWO_PI / 4 : 3 * TWO_PI / 4;
      double t = std::atan2(y * a, x * b);
      if (t < 0) t += TWO_PI;
      return t;
    };
    const double t1 = param(x1, y1);
    double t2 = param(x2, y2);
    if (t2 < t1) t2 += TWO_PI;
    if (std::fabs(t1 - t2) < 1e-6 && std::fabs(x1 - x2) < 1e-6 && std::fabs(y1 - y2) < 1e-6) t2 = t1 + TWO_PI;
    for (int i = 0; i <= 30; ++i) {
      double t = lerp(t1, t2, i);
      if (t > TWO_PI) t -= TWO_PI;
      CRVX[first + i] = a * std::cos(t), CRVY[first + i] = b * std::sin(t);
    }
  } else {
    ierr = 1;
    iges_msg("Error in conics data on p record" + inum(recno));
    return;
  }
  for (int i = 0; i <= 30; ++i) CRVZ[first + i] = zt;
  last = first + 30;
  place_points(idrec, itran, first, last);
  if (nowrite == 0) emit_points(first, last);
}

// -------------------------------------------------------- copious data --

void READT106(int& recno, char* strin, int mode, int itran, int idrec, int form, int& ip, int& n, int& ierr, int& ieof,
              int first) {
  const int start = recno;
  std::vector<std::string> f;
  const int rc = begin_record(recno, strin, mode, idrec, f, ierr, ieof);
  if (rc == 1) return;
  bool ok = rc == 0 && int_field(f, 1, ip) && int_field(f, 2, n) && n >= 1;
  const std::size_t nf = f.size();
  for (std::size_t k = 3; ok && k < nf && k <= std::size_t(PRMCAP); ++k) ok = real_fields(f, k, 1, &PRMVAL[k]);
  if (!ok) {
    ierr = 3;
    n = 0;
    return report_read_error(start, " TYPE 106", strin);
  }
  if (ip != 1 && ip != 2) {
    iges_msg("COPIOUS DATA TYPE 106 WITH IP=3 IGNORED");
    n = 0;
    return;
  }
  if (first + n - 1 > 5000) {
    iges_msg("NUM OF PT ON THE CURVE > MAX ON P RECORD" + inum(start));
    ierr = 2;
    return;
  }
  // The points the record really holds.
  const std::size_t need = ip == 1 ? std::size_t(2 * n + 3) : std::size_t(3 * n + 2);
  if (nf <= need) {
    ierr = 3;
    n = 0;
    return report_read_error(start, " TYPE 106", strin);
  }
  for (int k = 1; k <= n; ++k) {
    const int i = first + k - 1;
    if (ip == 1)
      CRVX[i] = PRMVAL[2 * k + 2], CRVY[i] = PRMVAL[2 * k + 3], CRVZ[i] = PRMVAL[3];
    else
      CRVX[i] = PRMVAL[3 * k], CRVY[i] = PRMVAL[3 * k + 1], CRVZ[i] = PRMVAL[3 * k + 2];
  }
  if (form == 63) {
    const int l = first + n - 1;
    CRVX[l] = CRVX[first], CRVY[l] = CRVY[first], CRVZ[l] = CRVZ[first];
  }
  place_points(idrec, itran, first, first + n - 1);
}

// --------------------------------------------------- parametric splines --

void READT112(int& recno, int& ctype, int& h, int& ndim, int& n, std::vector<double>& t, int mode, char* strin,
              int& ierr, int& ieof) {
  const int start = recno;
  std::vector<std::string> f;
  const int rc = begin_record(recno, strin, mode, 0, f, ierr, ieof);
  auto report = [&] {
    ierr = 3;
    iges_msg("READING ERROR ON P RECORD" + inum(start));
    iges_msg("ITYPE = " + inum(112));
    iges_msg("STRIN : " + std::string(strin));
  };
  if (rc == 1) return;
  if (rc == 3) return report();
  if (!int_field(f, 1, ctype) || !int_field(f, 2, h) || !int_field(f, 3, ndim) || !int_field(f, 4, n) || n < 1)
    return report();
  if (12L * n + 12 > PRMCAP) {
    iges_msg("number of coefficients >1000000");
    iges_msg("type = 112, nprec " + inum(start));
    ierr = 3;
    return;
  }
  t.assign(std::size_t(n) + 2, 0.0);
  for (int k = 1; k <= n + 1; ++k)
    if (!real_fields(f, std::size_t(4 + k), 1, &t[k])) return report();
  for (int k = 0; k < 12 * n + 12; ++k) {
    const std::size_t fi = std::size_t(n + 6 + k);
    if (fi >= f.size()) {
      PRMVAL[k] = 0;  // a list that stops early
      continue;
    }
    if (!real_fields(f, fi, 1, &PRMVAL[k])) return report();
  }
}

void CUR112(int n, const std::vector<double>& t, int first, int& last, int nowrite, int idrec, int itran, int recno,
            int& ierr, int mode, int npmax, int dense) {
  ierr = 0;
  if (mode == 2) MARKDONE(idrec, recno);
  if (n <= 0) {
    ierr = 1;
    return;
  }
  int d = n <= 14 ? 5 : n <= 44 ? 3 : 2;
  if (dense == 1 && npmax / (n * d + 1) >= 2) ++d;
  while (n * d + 1 > npmax && d > 1) --d;
  auto cubic = [&](int k, double s, int c) {
    const double* a = &PRMVAL[std::size_t(12 * (k - 1) + 4 * c)];
    return a[0] + s * (a[1] + s * (a[2] + s * a[3]));
  };
  int j = first - 1;
  for (int k = 1; k <= n; ++k)
    for (int m = 0; m < d; ++m) {
      if (++j > 5000) {
        iges_msg("NUM OF PTS ON THE CURVE>MAX ON P RECORD" + inum(recno));
        ierr = 1;
        return;
      }
      const double s = m * (t[k + 1] - t[k]) / d;
      CRVX[j] = cubic(k, s, 0), CRVY[j] = cubic(k, s, 1), CRVZ[j] = cubic(k, s, 2);
      CRVU[j] = t[k] + s;
    }
  if (j + 1 > 5000) {
    iges_msg("NUM OF PTS ON THE CURVE>MAX ON P RECORD" + inum(recno));
    ierr = 1;
    return;
  }
  const double s = t[n + 1] - t[n];
  ++j;
  CRVX[j] = cubic(n, s, 0), CRVY[j] = cubic(n, s, 1), CRVZ[j] = cubic(n, s, 2), CRVU[j] = t[n + 1];
  last = j;
  place_points(idrec, itran, first, last);
  if (nowrite == 0) emit_points(first, last);
}

// ------------------------------------------------ rational B-spline curve --

void bspline_point(double u, double* p) {
  const BsplineCurveRec& c = BSCURVE;
  const int k = c.k, m = c.m;
  const std::vector<double>& t = c.pnot;
  int j;
  if (std::fabs(u - t[k + 2]) < 1e-9 || u >= t[k + 2]) {
    p[0] = c.x[k + 1], p[1] = c.y[k + 1], p[2] = c.z[k + 1];
    return;
  }
  if (u <= t[1]) {
    j = 1;
  } else {
    j = k + m + 1;
    for (int i = 1; i <= k + m + 1; ++i)
      if (t[i] <= u && u < t[i + 1]) {
        j = i;
        break;
      }
  }
  j = std::clamp(j, m + 1, k + 1);
  // Basis functions N(j-m..j) of degree m at u (knots 0-based there).
  double nb[BASIS_MAX_DEGREE + 1];
  basis_funs(j - 1, u, m, t.data() + 1, nb);
  double sw = 0, sx = 0, sy = 0, sz = 0;
  for (int q = 0; q <= m; ++q) {
    const int i = j - m + q;  // control point index, 1-based
    const double w = c.wei[i] * nb[q];
    sw += w, sx += w * c.x[i], sy += w * c.y[i], sz += w * c.z[i];
  }
  if (sw == 0) sw = 1;
  p[0] = sx / sw, p[1] = sy / sw, p[2] = sz / sw;
}

namespace {

void EVAL126(int first, int npref, int& npts, int& cls, int& ierr) {
  BsplineCurveRec& c = BSCURVE;
  const int k = c.k, m = c.m;
  std::vector<double>& t = c.pnot;
  if (m > 49) {
    iges_msg("THE DEG OF B-SPLINE > MAX ON P RECORD");
    ierr = 2;
    return;
  }
  if (k < 1) {
    iges_msg("NO. OF SEGMENTS OF A B-SPLINE CURVE <= 0");
    npts = 0, ierr = 2;
    return;
  }
  if (cls != 2 && cls != 3) cls = 1;
  const int y = npref < 1 ? 500 : std::max(npref, 70);
  const double l = std::clamp((t[k + 2] - t[m + 1]) / k / 500, 2.5e-5, 0.1);
  c.p_start = std::max(c.p_start, t[m + 1]);
  c.p_end = std::min(t[k + 2], c.p_end);
  int o = k + 2, endi = m + 1;
  if (k == m) {
    o = m + 1, endi = k + 2;
  } else {
    for (int i = m + 1; i <= k + 2; ++i)
      if (t[i] - l > c.p_start) {
        o = std::max(i - 1, m + 1);
        break;
      }
    for (int i = k + 2; i >= m + 1; --i)
      if (c.p_end > t[i] + l) {
        endi = std::min(i + 1, k + 2);
        break;
      }
  }
  if (o >= endi) {
    npts = 0, ierr = 2;
    return;
  }
  std::vector<char> flag(std::size_t(endi) + 1, 0);
  for (int i = o; i < endi; ++i) flag[i] = (t[i + 1] - t[i]) < l ? 1 : 0;
  while (endi > o && flag[endi - 1]) --endi;
  if (endi <= o) {
    npts = 0, ierr = 2;
    return;
  }
  int tn = 0;
  for (int i = o; i < endi; ++i) tn += flag[i] ? 0 : 1;
  if (tn <= 0) {
    npts = 0;
    return;
  }
  const int r = cls;
  static const int CNT[4][4] = {{0, 0, 0, 0}, {10, 5, 3, 2}, {12, 6, 4, 3}, {15, 8, 6, 5}};
  const int ymax = std::max(y, tn), u = ymax / tn, v = std::min(u, 10);
  int n;
  if (u == 1)
    n = r;
  else if (u == 2 || u == 3)
    n = u * r;
  else if (tn <= 2)
    n = m > 2 ? m * r * r : CNT[r][0] * r;
  else if (tn <= 10)
    n = m > 2 ? m * r * r : CNT[r][1] * r;
  else if (tn <= 20)
    n = m == 1 ? CNT[r][2] * r : m * r * r;
  else if (tn <= 30)
    n = m == 1 ? CNT[r][3] * r : m * r * r;
  else
    n = m == 1 ? 2 * r * r : m * r * r;
  n = std::min(n, v);
  const double favg = (c.p_end - c.p_start) / tn;
  if (favg < 1e-7) {
    npts = 0, ierr = 2;
    return;
  }
  int total = tn * n + 1;
  if (first + total - 1 > CRVCAP) {
    iges_msg("NUM OF PT ON THE CURVE>MAX ");
    npts = 0, ierr = 2;
    return;
  }
  if (m == 1 && k <= 8 && first + tn * n * 4 <= CRVCAP) n *= 4, total = tn * n + 1;
  // The last unflagged span.
  int lastspan = endi - 1;
  while (lastspan > o && flag[lastspan]) --lastspan;
  double e = c.p_start;
  bool firstspan = true;
  npts = 0;
  for (int i = o; i < endi; ++i) {
    if (flag[i]) continue;
    const double s0 = firstspan ? c.p_start : t[i];
    const double s1 = i == lastspan ? c.p_end : t[i + 1];
    const int p = int((s1 - e) / favg), q = p / 4;
    int count = n;
    if (q >= 2) {
      const int cnt = std::min(q, 4) * n;
      if (total + cnt - n <= ymax && first + total + cnt - n - 1 <= CRVCAP) total += cnt - n, count = cnt;
    } else if (p == 0 && n > 3 && s1 > e) {
      const int drop = int(favg / (s1 - e)) - 4;
      if (drop > 0) {
        count = std::max(3, n - drop);
        total -= n - count;
      }
    }
    const double step = (s1 - s0) / count;
    for (int a = 0; a < count && first + npts <= CRVCAP; ++a) {
      const double uu = s0 + a * step;
      double pt[3];
      bspline_point(uu, pt);
      const int idx = first + npts++;
      CRVX[idx] = pt[0], CRVY[idx] = pt[1], CRVZ[idx] = pt[2], CRVU[idx] = uu;
    }
    e = s1;
    firstspan = false;
  }
  if (first + npts <= CRVCAP) {
    double pt[3];
    bspline_point(c.p_end, pt);
    const int idx = first + npts++;
    CRVX[idx] = pt[0], CRVY[idx] = pt[1], CRVZ[idx] = pt[2], CRVU[idx] = c.p_end;
  }
}

}  // namespace

void CUR126(char* strin, int idrec, int itran, int mode, int& recno, int& ierr, int& ieof, int& npts, int first,
            int npref, int& cls) {
  npts = 0;
  const int start = recno;
  std::vector<std::string> f;
  const int rc = begin_record(recno, strin, mode, idrec, f, ierr, ieof);
  auto report = [&] { report_record(start, idrec, 126, strin); };
  if (rc == 1) return;
  int k = 0, m = 0, prop[4] = {};
  if (rc == 3 || !int_field(f, 1, k) || k < 1 || !int_field(f, 2, m) || !int_field(f, 3, prop[0]) ||
      !int_field(f, 4, prop[1]) || !int_field(f, 5, prop[2]) || !int_field(f, 6, prop[3])) {
    ierr = 3;
    return report();
  }
  if (k > 11999) {
    iges_msg("SEG OF B-SPLINE > MAX ON D RECORD" + inum(idrec));
    ierr = 2;
    return;
  }
  if (m > 49 || m < 0) {
    iges_msg("DEG OF B-SPLINE > MAX ON D RECORD" + inum(idrec));
    ierr = 2;
    return;
  }
  const long need = 5L * k + m + 8;
  std::vector<double> raw;
  for (std::size_t i = 7; i < f.size(); ++i) {
    if (f[i].empty()) {
      if (long(raw.size()) < need) {
        ierr = 3;
        return report();
      }
      continue;
    }
    if (raw.size() >= 80000) {
      iges_msg("Number of fields exceeds 80000 in rec" + inum(start));
      ierr = 3;
      return report();
    }
    double v = 0;
    int st = 0;
    STR2REAL(f[i], v, st);
    if (st != 0) {
      ierr = 3;
      return report();
    }
    raw.push_back(v);
  }
  if (long(raw.size()) < (prop[0] == 1 ? need + 3 : need)) {
    iges_msg("INCOMPLETE DATA ");
    ierr = 3;
    return report();
  }
  if (k - m + 1 <= 0) {
    iges_msg("NSEG = " + inum(k) + " NDEG = " + inum(m) + "NSEG-NDEG+1 <= 0");
    ierr = 2;
    return report();
  }
  // Normalise the knots, V0 and V1 onto 0..1.
  const int nk = k + m + 2;
  const std::size_t iv0 = std::size_t(5 * k + m + 6), iv1 = iv0 + 1;
  {
    const double t0 = raw[std::size_t(m)], tn = raw[std::size_t(k + 1)], d = tn - t0;
    if (d < -1e-16 || d > 1e-16) {
      for (int i = 0; i < nk; ++i) raw[std::size_t(i)] = (raw[std::size_t(i)] - t0) / d;
      raw[iv0] = (raw[iv0] - t0) / d;
      raw[iv1] = (raw[iv1] - t0) / d;
    }
  }
  BsplineCurveRec& c = BSCURVE;
  c.k = k, c.m = m, c.prop2 = prop[1];
  c.pnot.assign(std::size_t(nk) + 2, 0.0);
  c.wei.assign(std::size_t(k) + 2, 1.0);
  c.x.assign(std::size_t(k) + 2, 0.0);
  c.y = c.x, c.z = c.x;
  for (int i = 1; i <= nk; ++i) {
    c.pnot[i] = raw[std::size_t(i - 1)];
    if (i > 1 && c.pnot[i] < c.pnot[i - 1]) {
      iges_msg("KNOT SEQUENCE IS NOT NONDECREASING");
      iges_msg("PNOT(" + inum(i - 1) + ") = " + fnum(c.pnot[i - 1]) + "PNOT(" + inum(i) + ") = " + fnum(c.pnot[i]));
      ierr = 2;
      return report();
    }
  }
  for (int i = 1; i <= k + 1; ++i) {
    c.wei[i] = raw[std::size_t(nk + i - 1)];
    if (c.wei[i] <= 0) {
      iges_msg("WEIGHT FUNCTION <= 0");
      iges_msg("WEI1(" + inum(i) + ") = " + fnum(c.wei[i]));
      ierr = 2;
      return report();
    }
    const std::size_t p = std::size_t(nk + k + 1 + 3 * (i - 1));
    c.x[i] = raw[p], c.y[i] = raw[p + 1], c.z[i] = raw[p + 2];
  }
  // Parameter range.
  const double v0 = raw[iv0], v1 = raw[iv1];
  double pend = v1;
  if (v0 == v1 && v1 < 1) pend = v1 + 1e-6;
  double s;
  if (v0 >= c.pnot[m + 1] - 0.01) {
    s = std::max(c.pnot[m + 1], v0);
  } else {
    iges_msg("P_START " + fnum(v0) + "LESS THAN " + "PNOT(NDEG+1) " + fnum(c.pnot[m + 1]));
    s = c.pnot[m + 1];
  }
  if (s == pend && s == 1) {
    c.p_start = c.pnot[m + 1];
    pend = c.pnot[k + 2];
  } else {
    c.p_start = s;
  }
  double e;
  if (pend > c.pnot[k + 2] + 0.01) {
    iges_msg("P_END " + fnum(pend) + "GREATER THAN " + "PNOT(NSEG+2) " + fnum(c.pnot[k + 2]));
    e = c.pnot[k + 2];
  } else {
    e = std::min(c.pnot[k + 2], pend);
  }
  int times = 0;
  while (e - c.p_start < 0.001 && times < 10) {
    for (int i = 1; i <= nk; ++i) c.pnot[i] *= 10000;
    c.p_start *= 10000, e *= 10000;
    ++times;
  }
  if (e - c.p_start < 0.001) {
    c.p_end = e;
    iges_msg(" KNOT VALUE OF TYPE126 IS TOO SMALL");
    ierr = 2;
    return;
  }
  if (times > 0) {
    const double w = c.pnot[nk] - c.pnot[1];
    if (std::fabs(w) < 0.001) {
      c.p_end = e;
      iges_msg("KNOT INTERVAL OF TYPE 126 TOO SMALL");
      iges_msg("D RECORD=" + inum(idrec));
      ierr = 2;
      return;
    }
    if (w < 100) {
      const double t1 = c.pnot[1];
      auto map = [&](double v) { return std::clamp((v - t1) * 100 / w, 0.0, 100.0); };
      for (int i = 1; i <= nk; ++i) c.pnot[i] = map(c.pnot[i]);
      c.p_start = map(c.p_start), e = map(e);
    }
  }
  c.p_end = e;
  cls = 3;
  EVAL126(first, npref, npts, cls, ierr);
  if (ierr >= 1) {
    iges_msg("IDREC =" + inum(idrec) + "ITYPE = " + inum(126));
    return;
  }
  place_points(idrec, itran, first, first + npts - 1);
}

// ----------------------------------------------------- composite curves --

void PROC102(int recno, int n, const std::vector<int>& ptrs, int& npts, int first, int& ierr, int& cls, int mode) {
  npts = 0;
  ierr = 0;
  if (mode == 2) {
    int de = 0;
    MARKDONE(de, recno);
  }
  if (cls != 2 && cls != 3) cls = 1;
  int c = first;
  auto report = [&] {
    iges_msg(" READING ERROR ON P RECORD " + inum(recno) + "TYPE 102");
    npts = 0;
  };
  auto d3 = [](int a, int b) {
    return std::sqrt((CRVX[a] - CRVX[b]) * (CRVX[a] - CRVX[b]) + (CRVY[a] - CRVY[b]) * (CRVY[a] - CRVY[b]) +
                     (CRVZ[a] - CRVZ[b]) * (CRVZ[a] - CRVZ[b]));
  };
  auto reverse = [](int a, int b) {
    for (; a < b; ++a, --b) std::swap(CRVX[a], CRVX[b]), std::swap(CRVY[a], CRVY[b]), std::swap(CRVZ[a], CRVZ[b]);
  };
  for (int i = 1; i <= n; ++i) {
    DirParRecord dp;
    ParDirRecord pd;
    char line[82];
    if (!read_dirpar(ptrs[i], dp) || dp.prec < 1 || !read_pardir(dp.prec, pd) || !read_parline(dp.prec, line))
      return report();
    int rec = dp.prec, cnt = 0, ieof = 0, err = 0;
    switch (dp.type) {
      case 100:
      case 104: {
        int nf = 0, it = 0;
        READPAR(rec, nf, it, line, err, ieof, mode);
        if (err != 0 || nf < (dp.type == 100 ? 7 : 11)) {
          ierr = err;
          return report();
        }
        int last = 0;
        if (dp.type == 100)
          CIRCLE100(dp.prec, pd.de, pd.matrix, c, last, 1, mode);
        else
          conic104(dp.prec, pd.de, pd.matrix, err, c, last, 1, mode);
        if (err != 0) {
          ierr = err;
          return report();
        }
        cnt = last - c + 1;
        break;
      }
      case 106: {
        int ip = 0;
        READT106(rec, line, mode, pd.matrix, pd.de, pd.form, ip, cnt, err, ieof, c);
        break;
      }
      case 110: {
        if (c + 2 > CRVCAP) {
          iges_msg("NUM OF PT ON THE CURVE > MAX ON P RECORD" + inum(recno));
          ierr = 2;
          npts = 0;
          return;
        }
        double p1[3], p2[3];
        LINE110(rec, line, p1, p2, pd.matrix, pd.de, mode, err, ieof);
        if (err == 0) {
          CRVX[c] = p1[0], CRVY[c] = p1[1], CRVZ[c] = p1[2];
          CRVX[c + 1] = (p1[0] + p2[0]) / 2, CRVY[c + 1] = (p1[1] + p2[1]) / 2, CRVZ[c + 1] = (p1[2] + p2[2]) / 2;
          CRVX[c + 2] = p2[0], CRVY[c + 2] = p2[1], CRVZ[c + 2] = p2[2];
          cnt = 3;
        }
        break;
      }
      case 112: {
        int ct = 0, h = 0, nd = 0, ns = 0, last = 0;
        std::vector<double> t;
        READT112(rec, ct, h, nd, ns, t, mode, line, err, ieof);
        if (err == 0) CUR112(ns, t, c, last, 1, pd.de, pd.matrix, dp.prec, err, mode, 300, 0);
        if (err == 0) cnt = last - c + 1;
        break;
      }
      case 126:
        CUR126(line, pd.de, pd.matrix, mode, rec, err, ieof, cnt, c, 50, cls);
        break;
      default:
        iges_msg("the curve oF 120 is type " + inum(dp.type));
        iges_msg("p record " + inum(recno) + " of type 120 skipped");
        npts = 0;
        return;
    }
    if (err != 0) {
      ierr = err;
      return report();
    }
    if (cnt <= 0) continue;
    if (c > first) {
      const int a = first, b = c - 1, s = c, e = c + cnt - 1;
      if (d3(b, s) < 0.001) {
        for (int q = s; q < e; ++q) CRVX[q] = CRVX[q + 1], CRVY[q] = CRVY[q + 1], CRVZ[q] = CRVZ[q + 1];
        --cnt;
      } else {
        const double d = d3(b, s) - 0.001, be = d3(b, e), as = d3(a, s), ae = d3(a, e);
        if (be < d && be < as && be < ae) {
          reverse(s, e);
        } else if (as < d && as < be && as < ae) {
          reverse(a, b);
        } else if (ae < d && ae < be && ae < as) {
          reverse(a, b);
          reverse(s, e);
        }
      }
    }
    c += cnt;
  }
  npts = c - first;
  for (int q = first; q < c; ++q) CRVU[q] = q - first;
}

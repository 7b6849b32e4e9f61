// The VDA-FS reader: one scan indexes every statement (in memory; a look-up
// sees only the statements before it, the last definition of a name
// winning), then three passes turn points, curves and circles into lines,
// surfaces into B-spline surfaces and faces into boundary loops.
#include "translate/vda_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/busy.h"
#include "base/messages.h"
#include "edit/segment_tools.h"
#include "geometry/boundary_surface.h"
#include "geometry/nurbs_eval.h"
#include "geometry/polyline_filter.h"
#include "geometry/surface_points.h"
#include "graphics/overlays.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "model/dbfile.h"
#include "model/kernel_units.h"
#include "model/parts.h"
#include "model/store.h"
#include "translate/file_prompts.h"

namespace {

constexpr int kNaSize = 2000000;  // values of one statement
constexpr int kMaxOrder = 21;
constexpr int kFacePts = 10000;
constexpr int kFaceLoops = 20;
constexpr float kPi = 3.1415927410125732f;

// ---------------------------------------------------------------------------
// Indexes of the scan.
struct PointEntry {
  std::string name, keyword;
  int rec;
  int used;
};
struct SurfEntry {
  std::string name;
  int rec;
  int faces;
  int model;  // model surface index, 0 until made
};
struct ConsEntry {
  std::string name;
  int rec;
  int surf;
  double first, last;
  int nseg;
};
struct SegEntry {
  int cons;  // row of the CONS index
  double s1, s2;
};
struct FaceEntry {
  std::string name;
  int rec;
  int surf;
  std::vector<int> loop_sizes;
  int first_seg;
  int nseg;
  int budget;
};

struct VdaScan {
  std::vector<std::string> recs;  // recs[0] unused
  std::vector<PointEntry> points;
  std::vector<SurfEntry> surfs;
  std::vector<ConsEntry> cons;
  std::vector<FaceEntry> faces;
  std::vector<SegEntry> segs;
  std::vector<std::string> tmats;
  int counts[15] = {};  // last record; POINT PSET CIRCLE CURVE SURF CONS FACE TMAT TLIST; 0;
                        // undefined refs; segments; estimate, estimate
  std::vector<int> face_perm;
  std::FILE* log = nullptr;
};

VdaScan* g_vda = nullptr;
int SURFCLOSED[SURF_SLOTS + 1];

void log_line(const std::string& text) {
  if (g_vda && g_vda->log) std::fprintf(g_vda->log, "%s\n", text.c_str());
}

std::string rtrim(const char* text, int n) {
  std::string s(text, std::size_t(n));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string pad15(const std::string& s) {
  std::string t = s;
  t.resize(15, ' ');
  return t;
}

std::string rec8(int r) {
  char t[16];
  std::snprintf(t, sizeof t, "%8d", r);
  return t;
}

// The statement's first record into buf with INPREC set and pos on its
// "/" (columns 1 to 71); false without one.
bool start_statement(int rec, char* buf, int& pos) {
  INPREC = rec;
  const std::string& r = g_vda->recs[std::size_t(rec)];
  std::memset(buf, ' ', 80);
  std::memcpy(buf, r.data(), std::min<std::size_t>(80, r.size()));
  buf[80] = 0;
  for (int c = 1; c <= 71; ++c)
    if (buf[c - 1] == '/') {
      pos = c;
      return true;
    }
  return false;
}

// ---------------------------------------------------------------------------
// The scan.

struct ScanFail {};

int find_last(const std::unordered_map<std::string, int>& index, const std::string& name) {
  const auto it = index.find(name);
  return it == index.end() ? -1 : it->second;
}

void echo_failure(const char* buf) {
  std::printf("FAILED AT RECORD NO.: %d\nRECORD ECHO:%.80s\n", INPREC, buf);
}

// Skips one field (up to its comma) whatever it holds.
bool pass_field(int& pos, char* buf) {
  for (;;) {
    int c = pos + 1;
    while (c <= 72 && buf[c - 1] != ',') ++c;
    if (c <= 72) {
      pos = c;
      return true;
    }
    if (INPREC + 1 >= int(g_vda->recs.size())) return false;
    ++INPREC;
    const std::string& r = g_vda->recs[std::size_t(INPREC)];
    std::memset(buf, ' ', 80);
    std::memcpy(buf, r.data(), std::min<std::size_t>(80, r.size()));
    pos = 0;
  }
}

void VDASCAN(VdaScan& v, int& error) {
  error = 0;
  std::unordered_map<std::string, int> point_ix, surf_ix, cons_ix, face_ix, tmat_ix;
  auto& c = v.counts;
  const int nrec = int(v.recs.size()) - 1;
  char buf[81];
  INPREC = 0;
  try {
    for (;;) {
      if (INPREC + 1 > nrec) break;
      const int stmt = ++INPREC;
      if (stmt % 10000 == 0) print_msg(103224, std::to_string(stmt).c_str());
      const std::string& r = v.recs[std::size_t(stmt)];
      std::memset(buf, ' ', 80);
      std::memcpy(buf, r.data(), std::min<std::size_t>(80, r.size()));
      buf[80] = 0;
      if (buf[0] == '$' && buf[1] == '$') continue;
      int eq = 0;
      for (int k = 1; k <= 71 && !eq; ++k)
        if (buf[k - 1] == '=') eq = k;
      if (!eq) continue;
      const std::string first(buf, 80);
      int pos = eq, err = 0;
      char kw[16];
      VDAGETNAME(pos, kw, buf, err);
      if (err) throw ScanFail{};
      const std::string keyword = rtrim(kw, 15);
      int k = 1;
      while (k < eq && first[std::size_t(k - 1)] == ' ') ++k;
      if (k >= eq) throw ScanFail{};
      int e = k;
      while (e < eq && first[std::size_t(e - 1)] != ' ' && first[std::size_t(e - 1)] != '=') ++e;
      std::string name = first.substr(std::size_t(k - 1), std::size_t(e - k));
      const bool long_ok = keyword.rfind("HEADER", 0) == 0 || keyword.rfind("BEGINSET", 0) == 0 ||
                           keyword.rfind("END", 0) == 0;
      if (name.size() > 15) {
        if (!long_ok) throw ScanFail{};
        name.resize(8);
      }
      if (keyword.rfind("END", 0) == 0 && keyword.rfind("ENDSET", 0) != 0) break;
      // The "/" that opens the parameters, in the record in hand.
      int slash = 0;
      for (int q = INPREC == stmt ? e : 1; q <= 71 && !slash; ++q)
        if (buf[q - 1] == '/') slash = q;
      if (!slash) continue;
      pos = slash;
      if (keyword.rfind("HEADER", 0) == 0) {
        const std::string text(buf + slash, std::size_t(72 - slash));
        char* end = nullptr;
        const long n = std::strtol(text.c_str(), &end, 10);
        for (const char* p = end; *p; ++p)
          if (*p != ' ') throw ScanFail{};
        if (end == text.c_str() || n < 0) throw ScanFail{};
        INPREC += int(std::min<long>(n, nrec));
      } else if (keyword.rfind("POINT", 0) == 0 || keyword.rfind("PSET", 0) == 0 ||
                 keyword.rfind("CURVE", 0) == 0 || keyword.rfind("CIRCLE", 0) == 0) {
        point_ix[name] = int(v.points.size());
        v.points.push_back({name, keyword, stmt, 0});
        const int kind = keyword.rfind("POINT", 0) == 0 ? 1 : keyword.rfind("PSET", 0) == 0 ? 2
                         : keyword.rfind("CIRCLE", 0) == 0 ? 3 : 4;
        ++c[kind];
      } else if (keyword.rfind("SURF", 0) == 0) {
        surf_ix[name] = int(v.surfs.size());
        v.surfs.push_back({name, stmt, 0, 0});
        ++c[5];
        ++c[13];
      } else if (keyword.rfind("TMAT", 0) == 0) {
        tmat_ix[name] = int(v.tmats.size());
        v.tmats.push_back(name);
        ++c[8];
      } else if (keyword.rfind("TLIST", 0) == 0) {
        ++c[9];
        char tn[16];
        VDAGETNAME(pos, tn, buf, err);
        if (err) {
          echo_failure(buf);
          throw ScanFail{};
        }
        if (find_last(tmat_ix, rtrim(tn, 15)) < 0) {
          log_line(pad15(rtrim(tn, 15)) + " " + pad15(name) + ", TMAT IS NOT DEFINED " + rec8(stmt));
          ++c[11];
          continue;
        }
        int n = 0;
        VDAGETINT(pos, n, buf, err);
        if (err) {
          echo_failure(buf);
          throw ScanFail{};
        }
        for (int i = 0; i < n; ++i) {
          VDAGETNAME(pos, tn, buf, err);
          if (err) {
            echo_failure(buf);
            throw ScanFail{};
          }
        }
      } else if (keyword.rfind("CONS", 0) == 0) {
        char sn[16], cn[16];
        VDAGETNAME(pos, sn, buf, err);
        if (err) throw ScanFail{};
        const int s = find_last(surf_ix, rtrim(sn, 15));
        if (s < 0) {
          log_line(pad15(rtrim(sn, 15)) + " " + pad15(name) + ", SURFACE IS NOT DEFINED " + rec8(stmt));
          ++c[11];
          continue;
        }
        VDAGETNAME(pos, cn, buf, err);
        if (err) throw ScanFail{};
        const int p = find_last(point_ix, rtrim(cn, 15));
        if (p >= 0) v.points[std::size_t(p)].used = 1;
        if (!pass_field(pos, buf) || !pass_field(pos, buf)) break;
        int n = 0;
        double first_bp = 0, last_bp = 0;
        VDAGETINT(pos, n, buf, err);
        if (!err) VDAGETREAL(pos, first_bp, buf, err, 0);
        for (int i = 1; !err && i < n; ++i)
          if (!pass_field(pos, buf)) err = 1;
        if (!err) VDAGETREAL(pos, last_bp, buf, err, 0);
        if (err) {
          echo_failure(buf);
          throw ScanFail{};
        }
        cons_ix[name] = int(v.cons.size());
        v.cons.push_back({name, stmt, s, first_bp, last_bp, n});
        ++c[6];
      } else if (keyword.rfind("FACE", 0) == 0) {
        char sn[16];
        VDAGETNAME(pos, sn, buf, err);
        if (err) {
          echo_failure(buf);
          throw ScanFail{};
        }
        const int s = find_last(surf_ix, rtrim(sn, 15));
        if (s < 0) {
          log_line(pad15(rtrim(sn, 15)) + " " + pad15(name) + ", SURFACE IS NOT DEFINED " + rec8(stmt));
          ++c[11];
          continue;
        }
        if (++v.surfs[std::size_t(s)].faces >= 2) ++c[13];
        int nloops = 0;
        VDAGETINT(pos, nloops, buf, err);
        if (err) {
          echo_failure(buf);
          throw ScanFail{};
        }
        FaceEntry f{name, stmt, s, {}, int(v.segs.size()), 0, 0};
        bool dropped = false;
        for (int l = 0; l < nloops && !dropped; ++l) {
          int m = 0;
          VDAGETINT(pos, m, buf, err);
          if (err) {
            echo_failure(buf);
            throw ScanFail{};
          }
          f.loop_sizes.push_back(m);
          for (int q = 0; q < m; ++q) {
            char cn[16];
            double s1 = 0, s2 = 0;
            VDAGETNAME(pos, cn, buf, err);
            if (!err) VDAGETREAL(pos, s1, buf, err, 0);
            const int last = l == nloops - 1 && q == m - 1 ? 1 : 0;
            if (!err) VDAGETREAL(pos, s2, buf, err, last);
            if (err) {
              echo_failure(buf);
              throw ScanFail{};
            }
            const int ci = find_last(cons_ix, rtrim(cn, 15));
            if (ci < 0) {
              log_line(pad15(rtrim(cn, 15)) + " " + pad15(name) + ", CONS IS NOT DEFINED " + rec8(stmt));
              ++c[11];
              dropped = true;
              break;
            }
            v.segs.push_back({ci, s1, s2});
            f.budget += v.cons[std::size_t(ci)].nseg;
          }
        }
        if (dropped) {
          v.segs.resize(std::size_t(f.first_seg));
          continue;
        }
        f.nseg = int(v.segs.size()) - f.first_seg;
        face_ix[name] = int(v.faces.size());
        v.faces.push_back(f);
        ++c[7];
      }
    }
  } catch (ScanFail&) {
    error = 1;
    return;
  }
  c[0] = INPREC;
  c[12] = int(v.segs.size());
  c[14] = c[13];
  print_msg(103225, std::to_string(INPREC).c_str());
  const int msgs[] = {0, 103226, 103227, 103228, 103229, 103230, 103232, 103231, 103234, 103235};
  for (int k = 1; k <= 9; ++k)
    if (c[k] > 0) print_msg(msgs[k], std::to_string(c[k]).c_str());
  const int nf = int(v.faces.size());
  v.face_perm.resize(static_cast<std::size_t>(nf));
  for (int i = 0; i < nf; ++i) v.face_perm[std::size_t(i)] = i;
  // Faces of one surface keep their order (a stable sort serves).
  std::stable_sort(v.face_perm.begin(), v.face_perm.end(), [&](int a, int b) {
    return v.faces[std::size_t(a)].surf < v.faces[std::size_t(b)].surf;
  });
}

// ---------------------------------------------------------------------------
// Lines.

bool add_line(const float* pts, int n, bool with_id) {
  if (NLPT + n > LPTCAP || NLINE + 1 > LINECAP) return false;
  for (int i = 0; i < n; ++i) std::memcpy(LINEXYZ[++NLPT], pts + 3 * i, sizeof(Float3));
  LINEPK[++NLINE] = NLPT * 1000 + CURPART;
  // Every line gets the next ID, so that no two share one.
  (void)with_id;
  LINEID[NLINE] = ++MAXLID;
  return true;
}

void ADDPOINTLINE(double x, double y, double z, int& error) {
  error = 0;
  if (NLPT + 1 > LPTCAP) {
    ring_bell();
    print_msg(101985, "");
    error = 1;
    return;
  }
  if (NLINE + 1 > LINECAP) {
    ring_bell();
    print_msg(102046, "");
    error = 1;
    return;
  }
  const float p[3] = {float(x), float(y), float(z)};
  add_line(p, 1, false);
}

bool read_reals(int& pos, char* buf, double* out, int n, bool last_ends) {
  int err = 0;
  for (int i = 0; i < n; ++i) {
    VDAGETREAL(pos, out[i], buf, err, last_ends && i == n - 1 ? 1 : 0);
    if (err) return false;
  }
  return true;
}

// A CURVE statement: N, breakpoints, then per segment k and 3k values.
bool VDAREADCURVE(int rec, std::vector<double>& t) {
  char buf[81];
  int pos = 0, err = 0, n = 0;
  t.clear();
  if (!start_statement(rec, buf, pos)) return false;
  VDAGETINT(pos, n, buf, err);
  if (err || n < 0) return false;
  // The count is checked before it sizes anything.
  if (n + 1LL > kNaSize) {
    std::puts("SIZE OF TEMP1 EXCEEDED NASIZE");
    return false;
  }
  t.push_back(n);
  std::vector<double> bp(std::size_t(n) + 1);
  if (!read_reals(pos, buf, bp.data(), n + 1, false)) return false;
  t.insert(t.end(), bp.begin(), bp.end());
  for (int s = 0; s < n; ++s) {
    int k = 0;
    VDAGETINT(pos, k, buf, err);
    if (err || k < 1 || 3LL * k + std::ssize(t) > kNaSize) {
      if (!err && k >= 1) std::puts("SIZE OF TEMP1 EXCEEDED NASIZE");
      return false;
    }
    t.push_back(k);
    std::vector<double> a(3 * std::size_t(k));
    if (!read_reals(pos, buf, a.data(), 3 * k, s == n - 1)) return false;
    t.insert(t.end(), a.begin(), a.end());
  }
  return true;
}

// Appends a curve's samples; false when the line tables are full.
bool VDACURVELINE(const std::vector<double>& t, bool& made) {
  made = false;
  const int n = int(t[0]);
  if (n < 1) return true;
  int e = std::min(499 / n, 10), d = 1;
  if (n > 499) {
    e = 1;
    d = n / 499 + 1;
  }
  std::vector<float> pts;
  std::size_t at = std::size_t(n) + 2;
  for (int s = 1; s <= n; ++s) {
    const int k = int(t[at]);
    const bool sampled = (s - 1) % d == 0 || s == n;
    if (sampled) {
      if (k < 1) return true;
      const int count = s == n ? e + 1 : e;
      for (int a = 0; a < count; ++a) {
        const float w = float(a) / float(e);
        for (int c = 0; c < 3; ++c) {
          double v = 0;
          float wp = 1.0f;
          for (int j = 0; j < k; ++j, wp *= w) v += t[at + 1 + std::size_t(c * k + j)] * wp;
          pts.push_back(float(v));
        }
      }
    }
    at += 1 + 3 * std::size_t(k);
  }
  int np = int(pts.size() / 3);
  float dt = 0, at2 = 0;
  THINPOLYLINE(np, pts.data(), dt, at2);
  if (!add_line(pts.data(), np, false)) return false;
  made = true;
  return true;
}

bool VDACIRCLE(int rec, int& error) {
  error = 0;
  char buf[81];
  int pos = 0;
  double v[12];
  if (!start_statement(rec, buf, pos) || !read_reals(pos, buf, v, 12, true)) {
    error = 1;
    return true;
  }
  const double* c = v;
  const double r = v[3];
  const double* v1 = v + 4;
  const double* v2 = v + 7;
  const double b1 = v[10], b2 = v[11];
  std::vector<float> pts;
  const int k = int(b2 - b1);
  if (k >= 0) {
    const int m = std::min(k, 71);
    const double delta = m > 0 ? (b2 - b1) / m : 0.0;
    for (int i = 0; i <= m; ++i) {
      const double ang = (b1 + i * delta) * double(kPi) / 180.0;
      for (int q = 0; q < 3; ++q)
        pts.push_back(float(c[q] + r * std::cos(ang) * v1[q] + r * std::sin(ang) * v2[q]));
    }
  }
  int np = int(pts.size() / 3);
  float dt = 0, at = 0;
  THINPOLYLINE(np, pts.data(), dt, at);
  return add_line(pts.data(), np, true);
}

// The point, curve and circle pass; false when it stopped on full tables.
bool VDAPNTCRV(VdaScan& v) {
  const int n = int(v.points.size());
  std::vector<double> t;
  for (int i = 1; i <= n; ++i) {
    const PointEntry& p = v.points[std::size_t(i - 1)];
    bool skipped = false;
    if (p.keyword.rfind("POINT", 0) == 0) {
      char buf[81];
      int pos = 0, error = 0;
      double xyz[3];
      if (start_statement(p.rec, buf, pos) && read_reals(pos, buf, xyz, 3, true))
        ADDPOINTLINE(xyz[0], xyz[1], xyz[2], error);
      else
        error = 1;
      if (error)
        log_line(p.name + " " + pad15(p.keyword) + ", POINT PROCESSED INCORRECTLY " + rec8(p.rec));
    } else if (p.keyword.rfind("CIRCLE", 0) == 0) {
      int error = 0;
      if (!VDACIRCLE(p.rec, error)) {
        print_msg(103237, std::to_string(i - 1).c_str());
        print_msg(103238, std::to_string(n - i + 1).c_str());
        log_line("LINE STORAGE FULL, " + std::to_string(n - i + 1) + " ENTITIES NOT CONVERTED");
        return false;
      }
      if (error)
        log_line(p.name + " " + pad15(p.keyword) + ", CIRCLE PROCESSED INCORRECTLY" + " AT LINE:" +
                 rec8(p.rec));
    } else if (p.keyword.rfind("CURVE", 0) == 0) {
      if (p.used) {
        skipped = true;
      } else if (!VDAREADCURVE(p.rec, t)) {
        log_line(p.name + ", CURVE PROCESSED INCORRECTLY" + rec8(p.rec));
      } else {
        bool made = false;
        if (!VDACURVELINE(t, made)) {
          print_msg(103237, std::to_string(i - 1).c_str());
          print_msg(103238, std::to_string(n - i + 1).c_str());
          log_line("LINE STORAGE FULL, " + std::to_string(n - i + 1) + " ENTITIES NOT CONVERTED");
          return false;
        }
      }
    }
    if (i % 200 == 0) print_msg(skipped ? 103236 : 103237, std::to_string(i).c_str());
  }
  print_msg(103237, std::to_string(n).c_str());
  return true;
}

// ---------------------------------------------------------------------------
// Surfaces.

double binom(int n, int k) {
  double r = 1;
  for (int i = 1; i <= k; ++i) r = r * (n - k + i) / i;
  return r;
}

struct VdaSurf {
  int nps = 0, nt = 0;
  std::vector<double> s, t;
  std::vector<std::size_t> patch;  // offset of each patch's orders
  std::vector<double> data;
};

enum ReadResult { READ_OK, READ_ERROR, READ_TOO_LONG, READ_BAD_ORDER };

ReadResult read_surf(int rec, VdaSurf& out) {
  char buf[81];
  int pos = 0, err = 0;
  out = VdaSurf{};
  if (!start_statement(rec, buf, pos)) return READ_ERROR;
  VDAGETINT(pos, out.nps, buf, err);
  if (!err) VDAGETINT(pos, out.nt, buf, err);
  if (err || out.nps < 1 || out.nt < 1) return READ_ERROR;
  if (2LL + out.nps + out.nt + 2 + 2LL * out.nps * out.nt > kNaSize) return READ_TOO_LONG;
  out.s.resize(std::size_t(out.nps) + 1);
  out.t.resize(std::size_t(out.nt) + 1);
  if (!read_reals(pos, buf, out.s.data(), out.nps + 1, false) ||
      !read_reals(pos, buf, out.t.data(), out.nt + 1, false))
    return READ_ERROR;
  long long used = 2 + out.nps + out.nt + 2;
  const int npatch = out.nps * out.nt;
  for (int p = 0; p < npatch; ++p) {
    int k = 0, l = 0;
    VDAGETINT(pos, k, buf, err);
    if (!err) VDAGETINT(pos, l, buf, err);
    if (err) return READ_ERROR;
    // Orders are checked before they size anything.
    if (k < 1 || l < 1 || k > kMaxOrder || l > kMaxOrder) return READ_BAD_ORDER;
    used += 2 + 3LL * k * l;
    if (used > kNaSize) return READ_TOO_LONG;
    out.patch.push_back(out.data.size());
    out.data.push_back(k);
    out.data.push_back(l);
    const std::size_t at = out.data.size();
    out.data.resize(at + 3 * std::size_t(k) * std::size_t(l));
    if (!read_reals(pos, buf, out.data.data() + at, 3 * k * l, p == npatch - 1)) return READ_ERROR;
  }
  return READ_OK;
}

// Appends a surface of the given net; false (nothing kept) when it does
// not fit.
bool store_surface(int nu, int nv, int p, const std::vector<double>& ku, const std::vector<double>& kv,
                   const std::vector<double>& net) {
  const int a = NSURF + 1;
  const long long reals = std::ssize(ku) + std::ssize(kv) + 4;
  if (a >= SURFCAP || SCPXYZ.n + 1LL * nu * nv >= SCPXYZ.cap || SIPOOL.n + 5 >= SIPOOL.cap ||
      SRPOOL.n + reals > SRPOOL.cap - 5)
    return false;
  new_surface_record(0);
  // No loops until the face pass gives them.
  SURFREC[a][7] = 0;
  for (int h : {nu - 1, nv - 1, p, p, 1}) SIPOOL.v[++SIPOOL.n] = h;
  for (double k : ku) SRPOOL.v[++SRPOOL.n] = float(k);
  for (double k : kv) SRPOOL.v[++SRPOOL.n] = float(k);
  for (double r : {ku.front(), ku.back(), kv.front(), kv.back()}) SRPOOL.v[++SRPOOL.n] = float(r);
  for (int i = 0; i < nu * nv; ++i)
    for (int c = 0; c < 3; ++c) SCPXYZ.v[SCPXYZ.n + 1 + i][c] = float(net[3 * std::size_t(i) + c]);
  SCPXYZ.n += nu * nv;
  return true;
}

int closed_code(int nu, int nv, const std::vector<double>& net) {
  auto d = [&](int i, int j) {
    const double* a = &net[3 * std::size_t(i)];
    const double* b = &net[3 * std::size_t(j)];
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                     (a[2] - b[2]) * (a[2] - b[2]));
  };
  bool cu = true, cv = true;
  for (int r = 0; r < nv && cu; ++r) cu = d(r * nu, r * nu + nu - 1) <= 0.01;
  for (int c = 0; c < nu && cv; ++c) cv = d(c, (nv - 1) * nu + c) <= 0.01;
  return 2 * (cu ? 1 : 0) + (cv ? 1 : 0);
}

// The surface and K - 1 copies; full when the store has no room.
void VDASURFBSPL(const VdaSurf& s, int faces, bool& made, bool& full) {
  made = full = false;
  int m = 0;
  for (std::size_t off : s.patch) m = std::max({m, int(s.data[off]), int(s.data[off + 1])});
  const int p = m - 1;
  std::vector<int> cols, rows;
  for (int i = 0; i < s.nps; ++i)
    if (float(s.s[std::size_t(i) + 1]) - float(s.s[std::size_t(i)]) > 1e-4f) cols.push_back(i);
  for (int j = 0; j < s.nt; ++j)
    if (float(s.t[std::size_t(j) + 1]) - float(s.t[std::size_t(j)]) > 1e-4f) rows.push_back(j);
  const int nu = p * int(cols.size()) + 1, nv = p * int(rows.size()) + 1;
  if (p < 1 || nu - 1 < 1 || nv - 1 < 1) return;
  auto knots = [&](const std::vector<int>& spans, const std::vector<double>& bp) {
    std::vector<double> k;
    for (std::size_t i = 0; i < spans.size(); ++i)
      k.insert(k.end(), std::size_t(i == 0 ? p + 1 : p), bp[std::size_t(spans[i])]);
    k.insert(k.end(), std::size_t(p + 1), bp[std::size_t(spans.back()) + 1]);
    return k;
  };
  const std::vector<double> ku = knots(cols, s.s), kv = knots(rows, s.t);
  std::vector<double> net(3 * std::size_t(nu) * std::size_t(nv));
  std::vector<double> a(std::size_t(m) * std::size_t(m)), b(a.size());
  for (std::size_t rr = 0; rr < rows.size(); ++rr)
    for (std::size_t cc = 0; cc < cols.size(); ++cc) {
      const std::size_t off = s.patch[std::size_t(rows[rr]) * std::size_t(s.nps) + std::size_t(cols[cc])];
      const int k = int(s.data[off]), l = int(s.data[off + 1]);
      for (int c = 0; c < 3; ++c) {
        std::fill(a.begin(), a.end(), 0.0);
        for (int j = 0; j < l; ++j)
          for (int i = 0; i < k; ++i)
            a[std::size_t(j * m + i)] = s.data[off + 2 + std::size_t(c * k * l + j * k + i)];
        PATCHBEZIER(a.data(), b.data(), m);
        for (int j = 0; j < m; ++j)
          for (int i = 0; i < m; ++i) {
            const std::size_t row = rr * std::size_t(p) + std::size_t(j);
            const std::size_t colu = cc * std::size_t(p) + std::size_t(i);
            net[3 * (row * std::size_t(nu) + colu) + std::size_t(c)] = b[std::size_t(j * m + i)];
          }
      }
    }
  const int code = closed_code(nu, nv, net);
  for (int k = 0; k < std::max(faces, 1); ++k) {
    if (!store_surface(nu, nv, p, ku, kv, net)) {
      full = true;
      return;
    }
    SURFCLOSED[NSURF] = code;
    made = true;
  }
}

// The surface pass; false when the store ran full.
bool VDASURFS(VdaScan& v) {
  int n = int(v.surfs.size());
  if (n > SURFCAP) {
    ring_bell();
    print_msg(102711, std::to_string(SURFCAP).c_str());
    print_msg(103220, std::to_string(n - SURFCAP).c_str());
    n = SURFCAP;
  }
  VdaSurf s;
  for (int i = 1; i <= n; ++i) {
    SurfEntry& e = v.surfs[std::size_t(i - 1)];
    const std::string record = v.recs[std::size_t(e.rec)].substr(0, 80);
    const ReadResult r = read_surf(e.rec, s);
    if (r == READ_ERROR) {
      log_line(e.name + " SURF, SURFACE DATA ERROR " + record);
    } else if (r == READ_TOO_LONG) {
      log_line(e.name + ": SURF, SURFACE DATA EXCEEDED LIMIT" + record);
      --v.counts[14];
    } else if (r == READ_BAD_ORDER) {
      print_msg(103248, (e.name + "," + rec8(e.rec)).c_str());
      log_line(e.name + " SURF, PATCH ORDER OUT OF RANGE " + record);
    } else {
      bool made = false, full = false;
      const int first = NSURF + 1;
      VDASURFBSPL(s, e.faces, made, full);
      if (made) e.model = first;
      if (full) {
        print_msg(100217, std::to_string(i - 1).c_str());
        const std::string left = std::to_string(n - i + 1);
        print_msg(103220, left.c_str());
        log_line(left + " SURFACES IGNORED");
        return false;
      }
    }
    if (i % 200 == 0) print_msg(100217, std::to_string(i).c_str());
  }
  print_msg(100217, std::to_string(n).c_str());
  return true;
}

// ---------------------------------------------------------------------------
// Faces.

struct FaceBuffer {
  std::vector<float> uv, xyz;  // 2 and 3 per point
  int count() const { return int(uv.size() / 2); }
};

struct ConsData {
  double s1, s2;
  int n;
  std::vector<double> bp;
  std::vector<std::size_t> seg;  // offset of each segment's order in data
  std::vector<double> data;
};

// Reads the CONS from its fifth field on: 0, 1 field error, 2 too long.
int read_cons(int rec, ConsData& c) {
  char buf[81];
  int pos = 0, err = 0;
  INPREC = rec;
  const std::string& r = g_vda->recs[std::size_t(rec)];
  std::memset(buf, ' ', 80);
  std::memcpy(buf, r.data(), std::min<std::size_t>(80, r.size()));
  buf[80] = 0;
  for (int k = 0; k < 4; ++k)
    if (!pass_field(pos, buf)) return 1;
  VDAGETINT(pos, c.n, buf, err);
  if (err || c.n < 1) return 1;
  if (4LL + c.n + 1 > kNaSize) return 2;
  c.bp.resize(std::size_t(c.n) + 1);
  if (!read_reals(pos, buf, c.bp.data(), c.n + 1, false)) return 1;
  c.seg.clear();
  c.data.clear();
  long long used = 4 + c.n + 1;
  for (int s = 0; s < c.n; ++s) {
    int k = 0;
    VDAGETINT(pos, k, buf, err);
    if (err || k < 1) return 1;
    used += 1 + 2LL * k;
    if (used > kNaSize) return 2;
    c.seg.push_back(c.data.size());
    c.data.push_back(k);
    const std::size_t at = c.data.size();
    c.data.resize(at + 2 * std::size_t(k));
    if (!read_reals(pos, buf, c.data.data() + at, 2 * k, s == c.n - 1)) return 1;
  }
  return 0;
}

struct SurfPointEval {
  int surf;
  void at(const ConsData& c, int seg, double x, float* uv, float* xyz) const {
    const double a = c.bp[std::size_t(seg)], b = c.bp[std::size_t(seg) + 1];
    const double t = (x - a) / (b - a);
    const std::size_t off = c.seg[std::size_t(seg)];
    const int k = int(c.data[off]);
    double u = 0, v = 0, tp = 1;
    for (int j = 0; j < k; ++j, tp *= t) {
      u += c.data[off + 1 + std::size_t(j)] * tp;
      v += c.data[off + 1 + std::size_t(k + j)] * tp;
    }
    u = std::clamp(u, double(std::min(CURSURF.u0, CURSURF.u1)), double(std::max(CURSURF.u0, CURSURF.u1)));
    v = std::clamp(v, double(std::min(CURSURF.v0, CURSURF.v1)), double(std::max(CURSURF.v0, CURSURF.v1)));
    uv[0] = float(u);
    uv[1] = float(v);
    const int mode = 1, colour = -1;
    SURFPTSUV(surf, mode, uv[0], uv[1], colour, xyz);
  }
};

// Whether the step from a to b (model points) passes the chord test with
// the point at the step's middle m.
bool chord_ok(const float* a, const float* b, const float* m) {
  const double len = std::sqrt(double(b[0] - a[0]) * (b[0] - a[0]) + double(b[1] - a[1]) * (b[1] - a[1]) +
                               double(b[2] - a[2]) * (b[2] - a[2]));
  if (len <= 0.5) return true;
  const int planes[3][2] = {{0, 1}, {1, 2}, {0, 2}};
  for (const auto& pl : planes) {
    float dist = 0, foot[2];
    int flag = 0;
    PROJPTSEG2D(a[pl[0]], a[pl[1]], b[pl[0]], b[pl[1]], m[pl[0]], m[pl[1]], dist, foot, flag);
    if (dist > 0.05 * len) return false;
  }
  return true;
}

// Points between two parameters x0 < x1 of one segment: the refinement
// inserts what the chord test asks for (at most 15 points).
template <typename Eval>
void refine_step(const Eval& eval, double x0, double x1, std::vector<float>& uv, std::vector<float>& xyz,
                 std::size_t cap) {
  double cur = x0;
  float cuv[2], cxyz[3];
  eval(cur, cuv, cxyz);
  int inserted = 0;
  while (inserted < 15 && uv.size() / 2 < cap) {
    const double rem = x1 - cur;
    bool passed_whole = false, moved = false;
    for (double frac : {1.0, 0.5, 0.25, 0.125}) {
      const double end = cur + frac * rem;
      float euv[2], exyz[3], muv[2], mxyz[3];
      eval(end, euv, exyz);
      eval(0.5 * (cur + end), muv, mxyz);
      if (chord_ok(cxyz, exyz, mxyz)) {
        if (frac == 1.0) {
          passed_whole = true;
        } else {
          uv.insert(uv.end(), euv, euv + 2);
          xyz.insert(xyz.end(), exyz, exyz + 3);
          cur = end;
          std::memcpy(cxyz, exyz, sizeof cxyz);
          ++inserted;
          moved = true;
        }
        break;
      }
    }
    if (passed_whole) return;
    if (!moved) {
      for (int q = 1; q < 16 && uv.size() / 2 < cap; ++q) {
        float puv[2], pxyz[3];
        eval(cur + rem * q / 16.0, puv, pxyz);
        uv.insert(uv.end(), puv, puv + 2);
        xyz.insert(xyz.end(), pxyz, pxyz + 3);
      }
      return;
    }
  }
}

// Appends the points of one CONS to the face buffer: 0, 1 (the face is
// given up), 2 (the pass ends).
int CONSTOLOOP(const ConsData& c, int surf, FaceBuffer& face, int nseg_face, int nrefs, int& budget,
               int& allowance) {
  if (nseg_face < 1 || surf < 1 || surf > NSURF || std::fabs(c.s1 - c.s2) < 1e-6) return 1;
  const bool increasing = c.bp.back() >= c.bp.front();
  const double lo = std::min(c.s1, c.s2), hi = std::max(c.s1, c.s2);
  const double b0 = std::min(c.bp.front(), c.bp.back()), b1 = std::max(c.bp.front(), c.bp.back());
  if (hi < b0 || lo > b1) return 1;
  LOADCURSURF(surf);
  if (CURSURF.surf != surf) return 1;
  const bool reverse = increasing ? c.s1 > c.s2 : c.s1 < c.s2;
  int f = budget > 0 ? allowance / budget : 0;
  f = std::min(f, 10);
  int d = 1;
  if (f == 0) {
    f = 1;
    if (nrefs > 0 && c.n >= 2 * (budget / nrefs)) d = budget / 499 + 1;
  }
  const bool refine = c.n != budget;
  SurfPointEval ev{surf};
  std::vector<float> uv, xyz;
  bool capped = false;
  const std::size_t plain_cap = 500, refine_cap = 8000;
  for (int i = 0; i < c.n && !capped; ++i) {
    if (i % d != 0 && i != c.n - 1) continue;
    const double p0 = c.bp[std::size_t(i)], p1 = c.bp[std::size_t(i) + 1];
    const double a0 = std::min(p0, p1), a1 = std::max(p0, p1);
    if (a1 - a0 <= 1e-6 || a1 < lo || a0 > hi) continue;
    const double a = std::max(a0, lo), b = std::min(a1, hi);
    const bool last_piece = i == c.n - 1 || std::fabs(b - hi) <= 1e-6;
    const int count = last_piece ? f + 1 : f;
    auto eval = [&](double x, float* puv, float* pxyz) { ev.at(c, i, x, puv, pxyz); };
    for (int j = 0; j < count; ++j) {
      const double x = a + (b - a) * j / f;
      if (j > 0 && refine && face.count() + int(uv.size() / 2) < 500)
        refine_step(eval, a + (b - a) * (j - 1) / f, x, uv, xyz, refine_cap);
      if (uv.size() / 2 >= (refine ? refine_cap : plain_cap)) {
        capped = true;
        break;
      }
      float puv[2], pxyz[3];
      eval(x, puv, pxyz);
      uv.insert(uv.end(), puv, puv + 2);
      xyz.insert(xyz.end(), pxyz, pxyz + 3);
    }
  }
  if (capped) {
    ring_bell();
    print_msg(103252, "");
  }
  int n = int(uv.size() / 2);
  if (n > 1) {
    std::vector<float> model(xyz), param(3 * std::size_t(n));
    for (int i = 0; i < n; ++i) {
      param[3 * std::size_t(i)] = uv[2 * std::size_t(i)];
      param[3 * std::size_t(i) + 1] = uv[2 * std::size_t(i) + 1];
    }
    std::vector<int> kept(std::size_t(n) + 1);
    std::vector<float> w1(static_cast<std::size_t>(n)), w2(static_cast<std::size_t>(n));
    float mt = 1e-4f, pt = 1e-4f;
    bool ok = false;
    for (int attempt = 0; attempt <= 9 && !ok; ++attempt) {
      int nk = 0, status = 0;
      filter_polyline_points(model.data(), param.data(), n, kept.data(), nk, w1.data(), w2.data(), mt, pt,
                             status);
      if (status == 1) {
        ok = n < 500;
        break;
      }
      if (nk < 500 || (attempt == 0 && nk == 500)) {
        std::vector<float> kuv, kxyz;
        for (int q = 0; q < nk; ++q) {
          const std::size_t s = std::size_t(kept[std::size_t(q)]);
          kuv.insert(kuv.end(), uv.begin() + std::ptrdiff_t(2 * s), uv.begin() + std::ptrdiff_t(2 * s + 2));
          kxyz.insert(kxyz.end(), xyz.begin() + std::ptrdiff_t(3 * s), xyz.begin() + std::ptrdiff_t(3 * s + 3));
        }
        uv.swap(kuv);
        xyz.swap(kxyz);
        n = nk;
        ok = true;
      }
      // Each retry allows a coarser result.
      mt += 1e-5f;
      pt += 5e-5f;
    }
    if (!ok) return 2;
  }
  if (face.count() + n >= kFacePts) {
    print_msg(103255, "");
    return 2;
  }
  for (int q = 0; q < n; ++q) {
    const int s = reverse ? n - 1 - q : q;
    face.uv.insert(face.uv.end(), uv.begin() + 2 * s, uv.begin() + 2 * s + 2);
    face.xyz.insert(face.xyz.end(), xyz.begin() + 3 * s, xyz.begin() + 3 * s + 3);
  }
  budget -= c.n;
  allowance -= n;
  return 0;
}

// The refinement of a natural side: row points at the parameters xs.
void REFINEBOUNDSIDE(int surf, bool along_u, double fixed, const std::vector<double>& xs, std::vector<float>& pts) {
  auto eval = [&](double x, float* uv, float* xyz) {
    uv[0] = float(along_u ? x : fixed);
    uv[1] = float(along_u ? fixed : x);
    const int mode = 1, colour = -1;
    SURFPTSUV(surf, mode, uv[0], uv[1], colour, xyz);
  };
  std::vector<float> uv;
  for (std::size_t i = 0; i < xs.size(); ++i) {
    if (i > 0 && pts.size() / 3 < 498) {
      std::vector<float> iuv, ixyz;
      refine_step(eval, xs[i - 1], xs[i], iuv, ixyz, 498 - pts.size() / 3);
      pts.insert(pts.end(), ixyz.begin(), ixyz.end());
    }
    float puv[2], p[3];
    eval(xs[i], puv, p);
    pts.insert(pts.end(), p, p + 3);
  }
}

bool SURFNATBOUND(int n) {
  int* rec = SURFREC[n];
  if (rec[9] != 0 || rec[7] != 0 || SURFCLOSED[n] == 3) return true;
  LOADCURSURF(n);
  if (CURSURF.surf != n) return true;
  const int code = SURFCLOSED[n];
  const int nu_pts = std::min(15 * CURSURF.n, 100), nv_pts = std::min(15 * CURSURF.m, 100);
  const double u0 = CURSURF.u0, u1 = CURSURF.u1, v0 = CURSURF.v0, v1 = CURSURF.v1;
  std::vector<float> loop;
  auto side = [&](bool along_u, double fixed, double from, double to, int count) {
    std::vector<double> xs(std::size_t(std::max(count, 2)));
    for (std::size_t i = 0; i < xs.size(); ++i)
      xs[i] = from + (to - from) * double(i) / double(xs.size() - 1);
    const bool falling = to < from;
    if (falling) std::reverse(xs.begin(), xs.end());
    std::vector<float> pts;
    REFINEBOUNDSIDE(n, along_u, fixed, xs, pts);
    int np = int(pts.size() / 3);
    float dt = 0, at = 0;
    THINPOLYLINE(np, pts.data(), dt, at);
    pts.resize(3 * std::size_t(np));
    if (falling)
      for (int i = np - 1; i >= 0; --i) loop.insert(loop.end(), pts.begin() + 3 * i, pts.begin() + 3 * i + 3);
    else
      loop.insert(loop.end(), pts.begin(), pts.end());
  };
  if (code != 1) side(true, v0, u0, u1, nu_pts);
  if (code != 2) side(false, u1, v0, v1, nv_pts);
  if (code != 1) side(true, v1, u1, u0, nu_pts);
  if (code != 2) side(false, u0, v1, v0, nv_pts);
  const int np = int(loop.size() / 3);
  if (SLOOP.n + 1 > SLOOP.cap || SLPXYZ.n + np > SLPXYZ.cap) return false;
  for (int i = 0; i < np; ++i) std::memcpy(SLPXYZ.v[SLPXYZ.n + 1 + i], &loop[3 * std::size_t(i)], sizeof(Float3));
  SLPXYZ.n += np;
  rec[6] = 1;
  rec[7] = SLOOP.n + 1;
  rec[9] = 0;
  SLOOP.v[++SLOOP.n] = SLPXYZ.n;
  return true;
}

bool STOREFACELOOPS(int n, FaceBuffer& face, std::vector<int>& first, std::vector<int>& last) {
  if (n < 1 || n > NSURF) return true;
  const int L = int(first.size());
  int E = face.count();
  if (E > 500) {
    const int X = E - 500;
    for (int l = 0; l < L; ++l) {
      const int len = last[std::size_t(l)] - first[std::size_t(l)] + 1;
      if (len < 5 * X) continue;
      int h = X == 1 ? (len - len % X) / 2 : (len - len % X) / X - 1;
      h = std::max(h, 1);
      std::vector<char> drop(std::size_t(face.count()), 0);
      int dropped = 0;
      for (int pos = first[std::size_t(l)] + h; pos < last[std::size_t(l)] && dropped < X + 1; pos += h) {
        drop[std::size_t(pos)] = 1;
        ++dropped;
      }
      FaceBuffer kept;
      std::vector<int> nf(first), nl(last);
      for (int i = 0; i < face.count(); ++i) {
        if (drop[std::size_t(i)]) continue;
        kept.uv.insert(kept.uv.end(), face.uv.begin() + 2 * i, face.uv.begin() + 2 * i + 2);
        kept.xyz.insert(kept.xyz.end(), face.xyz.begin() + 3 * i, face.xyz.begin() + 3 * i + 3);
      }
      for (int q = 0; q < L; ++q) {
        int before_first = 0, before_last = 0;
        for (int i = 0; i < face.count(); ++i) {
          if (!drop[std::size_t(i)]) continue;
          if (i < first[std::size_t(q)]) ++before_first;
          if (i <= last[std::size_t(q)]) ++before_last;
        }
        nf[std::size_t(q)] -= before_first;
        nl[std::size_t(q)] -= before_last;
      }
      face = kept;
      first = nf;
      last = nl;
      break;
    }
  }
  const int pts = face.count();
  if (SLPXYZ.n + 2LL * pts > SLPXYZ.cap) {
    ring_bell();
    print_msg(101017, "");
    return false;
  }
  if (SLOOP.n + 2 * L > SLOOP.cap) {
    ring_bell();
    print_msg(102754, "");
    return false;
  }
  int* rec = SURFREC[n];
  rec[6] = 2 * L;
  rec[9] = 1;
  rec[7] = SLOOP.n + 1;
  rec[8] = 0;
  for (int pass = 0; pass < 2; ++pass)
    for (int l = 0; l < L; ++l) {
      for (int i = first[std::size_t(l)]; i <= last[std::size_t(l)]; ++i) {
        Float3& q = SLPXYZ.v[++SLPXYZ.n];
        if (pass == 0) {
          std::memcpy(q, &face.xyz[3 * std::size_t(i)], sizeof(Float3));
        } else {
          q[0] = face.uv[2 * std::size_t(i)];
          q[1] = face.uv[2 * std::size_t(i) + 1];
          q[2] = 0.0f;
        }
      }
      SLOOP.v[++SLOOP.n] = SLPXYZ.n;
    }
  return true;
}

// Removes the surfaces from `from` on (their pool data come last).
void remove_surfaces_from(int from) {
  if (from < 1 || from > NSURF) return;
  const int* rec = SURFREC[from];
  if (rec[3] >= 1) SIPOOL.n = rec[3] - 1;
  if (rec[4] >= 1) SRPOOL.n = rec[4] - 1;
  if (rec[5] >= 1) SCPXYZ.n = rec[5] - 1;
  MAXSID = std::max(0, rec[0] - 1);
  NSURF = from - 1;
}

// The face pass; false when it ended early.
bool VDAFACES(VdaScan& v, int nsurf0) {
  int prev_entry = -1, cur = nsurf0;
  int done = 0;
  auto natural_upto = [&](int upto, bool& ok) {
    for (int s = cur + 1; s <= upto && ok; ++s)
      if (!SURFNATBOUND(s)) {
        ring_bell();
        print_msg(101017, "");
        remove_surfaces_from(s);
        ok = false;
      }
  };
  ConsData cons;
  for (int fi : v.face_perm) {
    const FaceEntry& f = v.faces[std::size_t(fi)];
    SurfEntry& se = v.surfs[std::size_t(f.surf)];
    ++done;
    if (done % 200 == 0) print_msg(100222, std::to_string(done).c_str());
    const int w = se.model;
    if (w == 0) {
      log_line(se.name + " " + f.name + ", SURFACE IS NOT DEFINED " + rec8(f.rec));
      if (se.faces > 1) --v.counts[14];
      continue;
    }
    if (f.surf == prev_entry) {
      ++cur;
    } else {
      bool ok = true;
      natural_upto(w - 1, ok);
      if (!ok) return false;
      cur = w;
    }
    prev_entry = f.surf;
    if (cur > NSURF) return false;
    FaceBuffer face;
    std::vector<int> first, last;
    int budget = v.faces[std::size_t(fi)].budget, allowance = 499;
    int seg = f.first_seg;
    bool given_up = false;
    const int nrefs = f.nseg;
    for (std::size_t l = 0; l < f.loop_sizes.size() && !given_up; ++l) {
      const int loop_first = face.count();
      for (int q = 0; q < f.loop_sizes[l] && !given_up; ++q, ++seg) {
        const SegEntry& sg = v.segs[std::size_t(seg)];
        const ConsEntry& ce = v.cons[std::size_t(sg.cons)];
        const int r = read_cons(ce.rec, cons);
        cons.s1 = sg.s1;
        cons.s2 = sg.s2;
        if (r == 1) {
          log_line(ce.name + " CONS, DATA ERROR " + rec8(ce.rec));
          if (!SURFNATBOUND(cur)) {
            remove_surfaces_from(cur);
            return false;
          }
          given_up = true;
          break;
        }
        if (r == 2) {
          log_line(ce.name + " CONS,  DATA EXCEEDED LIMIT" + rec8(ce.rec));
          given_up = true;
          break;
        }
        const int e = CONSTOLOOP(cons, cur, face, f.nseg, nrefs, budget, allowance);
        if (e == 1) {
          ring_bell();
          print_msg(103241, (std::to_string(f.nseg) + "," + f.name).c_str());
          SURFREC[cur][1] = 0;
          given_up = true;
        } else if (e == 2) {
          ring_bell();
          remove_surfaces_from(cur);
          return false;
        }
      }
      if (given_up) break;
      if (face.count() > loop_first) {
        const int a = loop_first, b = face.count() - 1;
        if ((std::fabs(face.uv[2 * std::size_t(b)] - face.uv[2 * std::size_t(a)]) > 1e-5f ||
             std::fabs(face.uv[2 * std::size_t(b) + 1] - face.uv[2 * std::size_t(a) + 1]) > 1e-5f) &&
            face.count() < kFacePts) {
          face.uv.insert(face.uv.end(), {face.uv[2 * std::size_t(a)], face.uv[2 * std::size_t(a) + 1]});
          face.xyz.insert(face.xyz.end(), {face.xyz[3 * std::size_t(a)], face.xyz[3 * std::size_t(a) + 1],
                                           face.xyz[3 * std::size_t(a) + 2]});
        }
        if (int(first.size()) < kFaceLoops) {
          first.push_back(a);
          last.push_back(face.count() - 1);
        }
      }
    }
    if (given_up || first.empty()) continue;
    if (!STOREFACELOOPS(cur, face, first, last)) {
      remove_surfaces_from(cur);
      return false;
    }
  }
  print_msg(100222, std::to_string(done).c_str());
  bool ok = true;
  natural_upto(NSURF, ok);
  return ok;
}

// Creates (exclusively) a new file of the run's scratch folder.
std::FILE* create_scratch(const std::string& name) {
  const std::string path = vda_scratch_dir() + "/" + name;
  std::remove(path.c_str());
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
  return fd < 0 ? nullptr : fdopen(fd, "w+");
}

void remove_scratch(std::FILE*& f, const std::string& name) {
  if (f) std::fclose(f);
  f = nullptr;
  std::remove((vda_scratch_dir() + "/" + name).c_str());
}

}  // namespace

const std::string& vda_scratch_dir() {
  static std::string dir;
  if (dir.empty()) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/kestrova-vda-XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back(0);
    if (mkdtemp(buf.data())) {
      dir = buf.data();
      // The folder goes with the run when no failed read left its files.
      std::atexit([] { rmdir(vda_scratch_dir().c_str()); });
    }
  }
  return dir;
}

void SORTKEYPERM(const int& n, double* keys, int* perm) {
  if (n < 2) return;
  auto sift = [&](int root, int end) {
    while (2 * root + 1 < end) {
      int child = 2 * root + 1;
      if (child + 1 < end && keys[child] < keys[child + 1]) ++child;
      if (keys[root] >= keys[child]) return;
      std::swap(keys[root], keys[child]);
      std::swap(perm[root], perm[child]);
      root = child;
    }
  };
  for (int i = n / 2 - 1; i >= 0; --i) sift(i, n);
  for (int end = n - 1; end > 0; --end) {
    std::swap(keys[0], keys[end]);
    std::swap(perm[0], perm[end]);
    sift(0, end);
  }
}

void THINPOLYLINE(int& n, float* pts, float& dist_tol, float& angle_tol) {
  dist_tol = 0.01f;
  angle_tol = 5.0f;
  if (n >= 499 || n <= 1) return;
  double total = 0;
  for (int i = 1; i < n; ++i) {
    const float* a = pts + 3 * (i - 1);
    const float* b = pts + 3 * i;
    total += std::sqrt(double(b[0] - a[0]) * (b[0] - a[0]) + double(b[1] - a[1]) * (b[1] - a[1]) +
                       double(b[2] - a[2]) * (b[2] - a[2]));
  }
  if (total <= dist_tol) {
    n = 1;
    return;
  }
  if (n == 2) return;
  std::vector<float> kept(pts, pts + 3);
  int k = 0;  // index of the last kept point
  for (int i = 1; i < n - 1; ++i) {
    const float* K = pts + 3 * k;
    const float* P = pts + 3 * i;
    const float* N = pts + 3 * (i + 1);
    const float kp[3] = {P[0] - K[0], P[1] - K[1], P[2] - K[2]};
    const float pn[3] = {N[0] - P[0], N[1] - P[1], N[2] - P[2]};
    const double d = std::sqrt(double(kp[0]) * kp[0] + double(kp[1]) * kp[1] + double(kp[2]) * kp[2]);
    float angle = 0;
    VECANGLE(kp, pn, angle);
    const double deg = angle * 180.0 / 3.1415925;
    if (d / total <= dist_tol && deg <= angle_tol) continue;
    kept.insert(kept.end(), P, P + 3);
    k = i;
  }
  kept.insert(kept.end(), pts + 3 * (n - 1), pts + 3 * n);
  n = int(kept.size() / 3);
  std::memcpy(pts, kept.data(), sizeof(float) * kept.size());
}

void PATCHBEZIER(const double* a, double* b, const int& m) {
  if (m < 1 || m > kMaxOrder) return;
  const int n = m - 1;
  // c(i, k) = (i over k) / (n over k): the Bezier point i from the power
  // coefficient k of one direction.
  double c[kMaxOrder][kMaxOrder] = {};
  for (int i = 0; i < m; ++i)
    for (int k = 0; k <= i; ++k) c[i][k] = binom(i, k) / binom(n, k);
  double tmp[kMaxOrder * kMaxOrder];
  // Along s (index i) for every t power j, then along t.
  for (int j = 0; j < m; ++j)
    for (int i = 0; i < m; ++i) {
      double s = 0;
      for (int k = 0; k <= i; ++k) s += c[i][k] * a[j * m + k];
      tmp[j * m + i] = s;
    }
  for (int i = 0; i < m; ++i)
    for (int j = 0; j < m; ++j) {
      double s = 0;
      for (int k = 0; k <= j; ++k) s += c[j][k] * tmp[k * m + i];
      b[j * m + i] = s;
    }
}

void READVDA(int& status) {
  status = -1;
  FILEKIND = 102;
  int mode = 1;
  CADFILEOPEN(LUNWRK, mode);
  if (mode == -1) {
    ring_bell();
    print_msg(103214, "");
    return;
  }
  set_main_cursor(0);
  VdaScan v;
  v.recs.emplace_back();
  {
    std::FILE* in = trans_channel(LUNWRK);
    std::FILE* tmp = create_scratch("vda.tmp");
    char line[4096];
    std::string rec;
    while (std::fgets(line, sizeof line, in)) {
      std::size_t len = std::strcspn(line, "\r\n");
      const bool whole = line[len] != 0 || std::feof(in);
      rec.assign(line, std::min<std::size_t>(len, 80));
      rec.resize(80, ' ');
      v.recs.push_back(rec);
      if (tmp) std::fprintf(tmp, "%s\n", rec.c_str());
      // The rest of an over-long line is dropped.
      while (!whole && std::fgets(line, sizeof line, in) && !std::strpbrk(line, "\n")) {
      }
    }
    trans_channel_close(LUNWRK);
    if (tmp) std::fclose(tmp);
  }
  v.log = create_scratch("trans.msg");
  g_vda = &v;
  set_vda_records(&v.recs);
  const int nsurf0 = NSURF;
  v.counts[13] = nsurf0;
  print_msg(103215, "");
  int error = 0;
  VDASCAN(v, error);
  auto finish = [&]() {
    set_vda_records(nullptr);
    g_vda = nullptr;
    set_main_cursor(1);
  };
  if (error) {
    ring_bell();
    print_msg(103222, "");
    if (v.log) std::fclose(v.log);
    finish();
    return;
  }
  int part = 0;
  for (int n = 1;; ++n) {
    if (n >= 1000) {
      ring_bell();
      print_msg(101265, "");
      std::fclose(v.log);
      finish();
      return;
    }
    char name[16];
    std::snprintf(name, sizeof name, "VDA%05d", n);  // n below 1000: 8 characters
    int flag = 0, colour = 0;
    const int before = NPART;
    NEWPARTCOL(colour, before);
    FINDADDPART(name, part, flag, 8);
    if (flag == -1) GATTR[part] = colour;
    if (flag == -2) {
      std::fclose(v.log);
      finish();
      return;
    }
    if (flag == -1) break;
  }
  CURPART = part;
  PARTON[part] = 1;
  PARTR3[part] = 4;
  show_current_label();
  redraw_graphics();
  print_msg(103216, "");
  bool complete = VDAPNTCRV(v);
  print_msg(103217, "");
  complete = VDASURFS(v) && complete;
  print_msg(103218, "");
  const int before = NSURF;
  complete = VDAFACES(v, nsurf0) && complete;
  const int removed = before - NSURF;
  if (removed > 0) {
    ring_bell();
    print_msg(101017, "");
    print_msg(103220, std::to_string(removed).c_str());
    log_line("TOTAL BOUNDARY POINTS EXCEED LIMIT");
    char t[64];
    std::snprintf(t, sizeof t, "%8d SURFACES IGNORED", removed);
    log_line(t);
  }
  print_msg(103221, "");
  if (complete) {
    status = 0;
    remove_scratch(v.log, "trans.msg");
    std::remove((vda_scratch_dir() + "/vda.tmp").c_str());
  } else {
    // What was read stays; the caller learns that the read stopped early.
    status = -2;
    if (v.log) std::fclose(v.log);
  }
  finish();
}

// Planes and points, curves on surfaces, boundaries, and the boundary loops
// of trimmed (144) and bounded (143) surfaces.
#include <algorithm>
#include <cmath>

#include "readers/iges/iges_reader.h"
#include "readers/igesconv/iges_output.h"

LoopData LOOPDATA;
int LOOPSPACE = 0;
int OUTERBND = 0;
std::vector<int> PLANEBDY;
int PLANEN2 = 0;

// Model-space tolerances are given in millimetres; the points are in the
// file's unit.
double mm(double v) { return UNITSCALE > 0 ? v / UNITSCALE : v; }

double crv_dist3(int a, int b) {
  return std::sqrt((CRVX[a] - CRVX[b]) * (CRVX[a] - CRVX[b]) + (CRVY[a] - CRVY[b]) * (CRVY[a] - CRVY[b]) +
                   (CRVZ[a] - CRVZ[b]) * (CRVZ[a] - CRVZ[b]));
}
void crv_copy_point(int to, int from) { CRVX[to] = CRVX[from], CRVY[to] = CRVY[from], CRVZ[to] = CRVZ[from]; }
void crv_reverse(int a, int b) {
  for (; a < b; ++a, --b) std::swap(CRVX[a], CRVX[b]), std::swap(CRVY[a], CRVY[b]), std::swap(CRVZ[a], CRVZ[b]);
}
bool crv_shift_up(int h, int q) {
  if (q + 1 > CRVCAP) return false;
  for (int i = q; i >= h; --i) crv_copy_point(i + 1, i);
  return true;
}

namespace {

double dist2(int a, int b) { return std::hypot(CRVX[a] - CRVX[b], CRVY[a] - CRVY[b]); }

bool int_text(const std::string& s, int& v) {
  int st = 0;
  STR2INT(s, v, st);
  return st == 0;
}

}  // namespace

void sub_switch_warning(int sub) {
  if (sub == 1 || sub == 3) return;
  if (SUBSWWARN == 0)
    iges_msg("WARNNING: Error at the subordinate entity switches on some dependent entities.");
  ++SUBSWWARN;
}

int entity_records(int de, DirParRecord& dp, ParDirRecord& pd, char* line) {
  if (!read_dirpar(de, dp) || dp.prec < 1) return 5;
  if (!read_pardir(dp.prec, pd)) return 2;
  if (!read_parline(dp.prec, line)) return 8;
  return 0;
}

int eval_curve(const DirParRecord& dp, const ParDirRecord& pd, char* line, int first, int mode, int npref126,
               int npmax112, int dense112, int& cls, int& count, int& err, const char*& name) {
  int rec = dp.prec, ieof = 0;
  err = 0;
  count = 0;
  switch (dp.type) {
    case 100:
    case 104: {
      int nf = 0, it = 0, last = first - 1;
      READPAR(rec, nf, it, line, err, ieof, mode);
      name = dp.type == 100 ? "CIRCLE100" : "conic104";
      if (err != 0 || nf < (dp.type == 100 ? 7 : 11)) {
        if (err == 0) err = 3;
        return 1;
      }
      if (dp.type == 100)
        CIRCLE100(dp.prec, pd.de, pd.matrix, first, last, 1, mode);
      else
        conic104(dp.prec, pd.de, pd.matrix, err, first, last, 1, mode);
      if (err != 0) return 1;
      count = last - first + 1;
      return 0;
    }
    case 106: {
      if (copious_form_refused(pd.form)) return 3;
      int ip = 0;
      name = "READT106";
      READT106(rec, line, mode, pd.matrix, pd.de, pd.form, ip, count, err, ieof, first);
      return err != 0 ? 1 : 0;
    }
    case 110: {
      double p1[3], p2[3];
      name = "LINE110";
      if (first + 1 > CRVCAP) {
        err = 2;
        return 1;
      }
      LINE110(rec, line, p1, p2, pd.matrix, pd.de, mode, err, ieof);
      if (err != 0) return 1;
      CRVX[first] = p1[0], CRVY[first] = p1[1], CRVZ[first] = p1[2];
      CRVX[first + 1] = p2[0], CRVY[first + 1] = p2[1], CRVZ[first + 1] = p2[2];
      count = 2;
      return 0;
    }
    case 112: {
      int ct = 0, h = 0, nd = 0, ns = 0, last = first - 1;
      std::vector<double> t;
      name = "READT112";
      READT112(rec, ct, h, nd, ns, t, mode, line, err, ieof);
      if (err != 0) return 1;
      name = "CUR112";
      CUR112(ns, t, first, last, 1, pd.de, pd.matrix, dp.prec, err, mode, npmax112, dense112);
      if (err != 0) return 1;
      count = last - first + 1;
      return 0;
    }
    case 126:
      name = "CUR126";
      CUR126(line, pd.de, pd.matrix, mode, rec, err, ieof, count, first, npref126, cls);
      return err != 0 ? 1 : 0;
    default:
      return 2;
  }
}

// ------------------------------------------------------ planes, points --

void READT108(int& recno, double* coef, int& ptr, double& x, double& y, double& z, double& size, int idrec, int itran,
              int isub, int mode, char* strin, int& ierr, int& ieof, int& iend) {
  iend = 0;
  const int start = recno;
  std::vector<std::string> f;
  const int rc = begin_record(recno, strin, mode, idrec, f, ierr, ieof);
  auto fail = [&] {
    ierr = 3;
    report_read_error(start, " TYPE 108", strin);
  };
  if (rc == 1) return;
  if (rc == 3 || f.empty() || f[0].empty() || !real_fields(f, 1, 4, coef)) return fail();
  if (f.size() == 5) {
    iend = 1;
    return;
  }
  if (f[5].empty() || !int_text(f[5], ptr)) return fail();
  if (mode == 1 && ptr >= 1) write_owner(ptr, idrec, 108, itran, isub);
  if (f.size() == 6) {
    iend = 2;
    return;
  }
  double* out[4] = {&x, &y, &z, &size};
  for (std::size_t k = 6; k < f.size() && k < 10; ++k)
    if (!real_fields(f, k, 1, out[k - 6])) return fail();
}

void READT116(int& recno, char* strin, double& x, double& y, double& z, int idrec, int mode, int& ierr, int& ieof) {
  const int start = recno;
  std::vector<std::string> f;
  const int rc = begin_record(recno, strin, mode, idrec, f, ierr, ieof);
  if (rc == 1) return;
  double v[3];
  if (rc != 0 || f.empty() || f[0].empty() || !real_fields(f, 1, 3, v)) {
    ierr = 3;
    return report_read_error(start, " TYPE 116", strin);
  }
  x = v[0], y = v[1], z = v[2];
}

// ------------------------------------------------ integer parameter lists --

int read_int_list(int& recno, char* strin, int mode, std::vector<int>& list, int limit, int& ierr,
                  int& ieof) {
  ierr = ieof = 0;
  list.assign(1, 0);
  const int start = recno;
  std::vector<std::string> f;
  const int rc = split_record(recno, strin, mode, f);
  if (rc == 3) {
    ierr = 3;
    report_read_error(start, " TYPE" + inum(start), strin);
    return 0;
  }
  for (std::size_t k = 0; k < f.size(); ++k) {
    if (f[k].empty()) break;  // a defaulted field ends the list
    if (int(k) + 1 > limit) {
      iges_msg("THE FIELDS OF INT PARAMETER DATA EXCEEDS THE LIMIT");
      iges_msg("NO, OF FIELDS = " + inum(long(k) + 1));
      ierr = 3;
      report_read_error(start, " TYPE" + inum(list.size() > 1 ? list[1] : start), strin);
      return int(list.size()) - 1;
    }
    int v = 0;
    if (!int_text(f[k], v)) {
      ierr = 3;
      report_read_error(start, " TYPE" + inum(list.size() > 1 ? list[1] : start), strin);
      return int(list.size()) - 1;
    }
    list.push_back(v);
  }
  if (rc == 1) ieof = 1;
  return int(list.size()) - 1;
}

namespace {
void closing_lines(int start, int idrec, int type) {
  iges_msg("READING ERROR ON P RECORD" + inum(start));
  iges_msg("IDREC =" + inum(idrec) + "ITYPE = " + inum(type));
}
}  // namespace

// ------------------------------------------------------ curve on surface --

void READT142(int& crtn, int& sptr, int& bptr, int& cptr, int& pref, char* strin, int idrec, int itran, int isub,
              int mode, int& recno, int& ierr) {
  const int start = recno;
  std::vector<std::string> f;
  int ieof = 0;
  const int rc = begin_record(recno, strin, mode, idrec, f, ierr, ieof);
  auto report = [&] {
    ierr = 3;
    report_record(start, idrec, 142, strin);
  };
  if (rc == 3) return report();
  int v[6] = {};
  for (int k = 0; k < 6; ++k) {
    if (std::size_t(k) >= f.size()) return rc == 1 ? void() : report();
    if (f[std::size_t(k)].empty()) return report();
    if (k > 0 && !int_text(f[std::size_t(k)], v[k])) return report();
    switch (k) {
      case 1: crtn = v[1]; break;
      case 2:
        sptr = v[2];
        if (sptr >= 1) write_owner(sptr, idrec, 142, itran, isub);
        break;
      case 3:
        bptr = v[3];
        if (bptr >= 1) write_owner(bptr, idrec, 142, itran, isub);
        break;
      case 4:
        cptr = v[4];
        if (bptr < 1 && cptr < 1) return report();
        if (cptr >= 1) write_owner(cptr, idrec, 142, itran, isub);
        break;
      case 5: pref = ((bptr >= 1 && sptr >= 1) || cptr < 1) ? 1 : 2; break;
      default: break;
    }
  }
}

// -------------------------------------------------------- trimmed surface --

void READT144(int& recno, char* strin, int& pts, int idrec, int itran, int isub, int mode, int& ieof, int& ierr) {
  const int start = recno;
  std::vector<int> l;
  const int n = read_int_list(recno, strin, mode, l, 10000, ierr, ieof);
  if (ierr != 0 || ieof != 0) return;
  auto data_error = [&] {
    ierr = 2;
    closing_lines(start, idrec, 144);
  };
  if (n < 5) {
    iges_msg("THE NO. OF INT PARAMETERS IN TYPE 144 IS " + inum(n));
    return data_error();
  }
  if (l[1] != 144) return data_error();
  pts = l[2];
  if (pts < 1)
    iges_msg("WARNING: THE DRC NO. OF THE SURFACE IN TYPE 144 IS " + inum(pts));
  else if (mode == 1)
    write_owner(pts, idrec, 144, itran, isub);
  OUTERBND = l[3];
  PLANEN2 = l[4];
  if (PLANEN2 < 0 || n < 5 + PLANEN2) {
    iges_msg("THE NO. OF INT PARAMETERS IN TYPE 144 IS " + inum(n));
    PLANEN2 = std::max(0, std::min(PLANEN2, n - 5));
    return data_error();
  }
  PLANEBDY.assign(std::size_t(PLANEN2) + 1, 0);
  PLANEBDY[0] = l[5];
  if (OUTERBND == 0 && l[5] >= 1) OUTERBND = 1;
  if (mode == 1 && l[5] >= 1) write_owner(l[5], idrec, 144, itran, isub);
  for (int k = 1; k <= PLANEN2; ++k) {
    const int v = l[std::size_t(5 + k)];
    if (v < 1) {
      iges_msg("THE DE NO. OF THE " + inum(k) + "TH INNER CURVE : " + inum(v));
      PLANEN2 = k - 1;
      return data_error();
    }
    PLANEBDY[std::size_t(k)] = v;
    if (mode == 1) write_owner(v, idrec, 144, itran, isub);
  }
}

void REVSEGS(std::vector<int>& segstart, std::vector<int>& segend, int first, int count) {
  if (first < 1 || count < 2) return;
  std::vector<int> len(std::size_t(count) + 1);
  for (int j = 1; j <= count; ++j) len[j] = segend[first + j - 1] - segstart[first + j - 1] + 1;
  std::reverse(len.begin() + 1, len.end());
  for (int j = 1; j < count; ++j) {
    segend[first + j - 1] = segstart[first + j - 1] + len[j] - 1;
    segstart[first + j] = segstart[first + j - 1] + len[j];
  }
}

namespace {

void register_segment(LoopData& L, int first, int last) {
  ++L.nseg;
  L.segfirst.resize(std::size_t(L.nseg) + 1);
  L.seglast.resize(std::size_t(L.nseg) + 1);
  L.segfirst[L.nseg] = first;
  L.seglast[L.nseg] = last;
}

void register_boundary(LoopData& L, int lastpt) {
  ++L.nbnd;
  L.bndlastpt.resize(std::size_t(L.nbnd) + 1);
  L.bndlastseg.resize(std::size_t(L.nbnd) + 1);
  L.bndlastpt[L.nbnd] = lastpt;
  L.bndlastseg[L.nbnd] = L.nseg;
}

}  // namespace

namespace {

// The boundary segments in model space put out as LINE items.
void put_segments_as_lines(const LoopData& L) {
  const double s = NOSCALE == 1 ? 1.0 : UNITSCALE;
  for (int k = 1; k <= L.nseg; ++k) {
    ++IGESCNT.ncurve;
    ++IGESCNT.lineno;
    LINEHDR(IGESCNT.lineno);
    for (int i = L.segfirst[k]; i <= L.seglast[k]; ++i) WRITEPT(CRVX[i] * s, CRVY[i] * s, CRVZ[i] * s, 3);
  }
}

}  // namespace

void LOOP144(int pts, int recno, int& ierr, int& loopspace, int idrec, int mode) {
  if (DENSITY != 2 && DENSITY != 3) DENSITY = 1;
  static const int BUDGET[4][3] = {{0, 0, 0}, {80, 150, 500}, {120, 220, 700}, {150, 260, 1000}};
  const int mbudget = BUDGET[DENSITY][0], pbudget = BUDGET[DENSITY][1], cbudget = BUDGET[DENSITY][2];
  const int force = loopspace;
  LoopData& L = LOOPDATA;
  bool restarted = false;
  int curvemode = 0;
  for (;;) {
    ierr = 0;
    L = LoopData{};
    int next = 1, S = restarted ? 2 : 0;
    bool param_loops = false;  // a boundary was built in parameter space
    if (PLANEN2 == 0 && OUTERBND != 1) {
      loopspace = S;
      return;
    }
    bool restart = false;
    auto fatal = [&](const std::string& m1, const std::string& m2) {
      iges_msg(m1);
      iges_msg(m2);
      iges_msg("P SEQUENCE NUMBER : " + inum(recno));
      ierr = 2;
    };
    auto data_error = [&] {
      iges_msg("DATA ERROR ON P RECORD " + inum(recno) + " TYPE 144 ");
      loopspace = curvemode;
    };
    auto read_fail = [&](int which) {
      if (which == 5)
        fatal("READING ERROR ON FILE UNTSC5, TYPE 144 ", "ndrec : " + inum(idrec));
      else
        fatal(which == 2 ? " READING ERROR ON FILE UNTSC2, TYPE 144 " : " READING ERROR ON FILE UNTSC8, TYPE 144 ",
              " ndrec : " + inum(idrec));
    };
    for (int b = OUTERBND == 1 ? 0 : 1; b <= PLANEN2 && !restart; ++b) {
      const int bde = PLANEBDY[std::size_t(b)];
      DirParRecord dp;
      ParDirRecord pd;
      char line[82];
      const int rc = entity_records(bde, dp, pd, line);
      if (rc != 0) return read_fail(rc);
      sub_switch_warning(pd.sub);
      ++IGESCNT.nent;
      if (dp.type != 142) {
        iges_msg(" the curve on the surface is not type 142");
        return data_error();
      }
      int crtn = 0, sptr = 0, bptr = 0, cptr = 0, pref = 0, e = 0, rec = dp.prec;
      READT142(crtn, sptr, bptr, cptr, pref, line, pd.de, pd.matrix, pd.sub, mode, rec, e);
      if (e != 0) return fatal("ERROR ON CALLING READT142 FROM TYPE 144", " ndrec : " + inum(idrec));
      DirParRecord sp;
      if (!read_dirpar(pts, sp)) return read_fail(5);
      const int st = sp.type;
      if (pref == 2) {
        if (force == 0 && (st == 128 || st == 118 || st == 122 || st == 120 || st == 114 || st == 108))
          curvemode = 2, S = 2;
        else
          curvemode = 1, S = std::max(S, 1);
      } else if (pref == 1 && force == 0 && cptr >= 1 &&
                 (st == 118 || st == 122 || st == 120 || st == 114 || st == 108 || st == 140)) {
        curvemode = 1, S = 2;
      } else if (force == 1 && cptr >= 1) {
        // Handed back by the surface conversion: the model curves as lines.
        curvemode = 1, S = 1;
      }
      if (st == 108) {
        if (cptr < 1) {
          ierr = 1;
          return;
        }
        if (OUTERBND != 1) curvemode = 1, S = 1;
      }
      if (sptr >= 1 && sptr != pts) {
        iges_msg("THE SURF IN 142 IS NOT THE SURF IN 144");
        return data_error();
      }
      // Loops of one surface share one space: a model-space boundary after
      // parameter-space ones builds them all again in model space.
      if (curvemode != 0 && param_loops && S == 2) {
        restart = true;
        break;
      }
      const int cde = curvemode == 0 ? bptr : cptr;
      DirParRecord cdp;
      ParDirRecord cpd;
      const int crc = entity_records(cde, cdp, cpd, line);
      if (crc != 0) return read_fail(crc);
      ++IGESCNT.nent;
      const int l0 = next;
      const double jt = curvemode == 1 ? mm(0.2) : 0.001;
      if (cdp.type != 102) {
        int count = 0, err = 0;
        const char* name = "";
        const int budget = std::min(cbudget, 6000 / (PLANEN2 + 1));
        const int r = cdp.type == 110 ? 2 : eval_curve(cdp, cpd, line, next, mode, budget, 1000, 1, DENSITY, count, err, name);
        if (r == 3) return data_error();
        if (r == 1) return fatal(std::string("ERROR ON CALLING ") + name + " FROM TYPE 144", " ndrec : " + inum(idrec));
        if (r == 2) {
          iges_msg("the curve on surface is type " + inum(cdp.type));
          if (curvemode != 0) {
            iges_msg("p record " + inum(recno) + " of type 144 skipped");
            loopspace = curvemode;
            return;
          }
          IGESCNT.nent -= 1;
          restart = true;
          break;
        }
        if (count <= 0) continue;
        int last = next + count - 1;
        if (curvemode != 1) {
          if (std::fabs(CRVX[last] - CRVX[l0]) > 0.001 || std::fabs(CRVY[last] - CRVY[l0]) > 0.001) {
            if (last + 1 > CRVCAP) return fatal(" NUM OF PT ON THE BOUNDARY  > MAX ON P RECORD", " ndrec : " + inum(idrec));
            crv_copy_point(++last, l0);
          } else {
            crv_copy_point(last, l0);
          }
        }
        register_segment(L, next, last);
        next = last + 1;
      } else {
        int nc = 0, e2 = 0, crec = cdp.prec;
        std::vector<int> members;
        READT102(crec, nc, members, line, cpd.de, cpd.matrix, cpd.sub, mode, e2);
        if (e2 != 0 || nc < 1)
          return fatal("ERROR ON CALLING READ102 FROM TYPE 144", " ndrec : " + inum(idrec));
        int bud = 2000 / (nc * (PLANEN2 + 1));
        if (nc >= 50 && nc < 100) bud = 4000 / (nc * (PLANEN2 + 1));
        if (nc >= 100) bud = 6000 / (nc * (PLANEN2 + 1));
        if (curvemode == 0) bud = std::min(bud, pbudget);
        if (curvemode == 1) bud = std::min(bud, mbudget);
        const int firstseg = L.nseg + 1;
        int done = 0;  // components registered
        for (int i = 1; i <= nc && !restart; ++i) {
          DirParRecord mdp;
          ParDirRecord mpd;
          const int mrc = entity_records(members[std::size_t(i)], mdp, mpd, line);
          if (mrc != 0) return read_fail(mrc);
          ++IGESCNT.nent;
          const int h = next;
          int count = 0, err = 0;
          const char* name = "";
          bool is_line = false;
          int r;
          if (mdp.type == 110) {
            r = eval_curve(mdp, mpd, line, h, mode, bud, 300, 0, DENSITY, count, err, name);
            if (r == 0 && curvemode == 1 && crv_dist3(h, h + 1) >= mm(1.0) && h + 20 <= CRVCAP) {
              const double a[3] = {CRVX[h], CRVY[h], CRVZ[h]}, z[3] = {CRVX[h + 1], CRVY[h + 1], CRVZ[h + 1]};
              for (int q = 0; q <= 20; ++q) {
                const double t = q / 20.0;
                CRVX[h + q] = q == 20 ? z[0] : a[0] + t * (z[0] - a[0]);
                CRVY[h + q] = q == 20 ? z[1] : a[1] + t * (z[1] - a[1]);
                CRVZ[h + q] = q == 20 ? z[2] : a[2] + t * (z[2] - a[2]);
              }
              count = 21;
            }
            is_line = true;
          } else {
            r = eval_curve(mdp, mpd, line, h, mode, bud, 300, 0, DENSITY, count, err, name);
          }
          if (r == 3) return data_error();
          if (r == 1) return fatal(std::string("ERROR ON CALLING ") + name + " FROM TYPE 144", " ndrec : " + inum(idrec));
          if (r == 2) {
            iges_msg("the curve of t102 is type " + inum(mdp.type));
            iges_msg("jrow = " + inum(members[std::size_t(i)]));
            if (curvemode != 0) continue;
            IGESCNT.nent -= i + 1;
            restart = true;
            break;
          }
          if (count <= 0) continue;
          int q = h + count - 1;
          if (h > l0) {
            const int p1 = h - 1;
            const bool near = curvemode == 0 && std::fabs(CRVX[h] - CRVX[p1]) < 1e-5 && std::fabs(CRVY[h] - CRVY[p1]) < 1e-5;
            if (!near) {
              auto d = curvemode == 0 ? dist2 : crv_dist3;
              const double g = d(h, p1), d11 = d(q, p1), d00 = d(h, l0), d10 = d(q, l0);
              const double far = curvemode == 0 ? 20.0 : mm(20.0), far10 = curvemode == 0 ? 10.0 : mm(10.0);
              if (g > far && d11 > far && d00 > far && d10 > far10) {
                ierr = 1;
                return;
              }
              const double gp = g - 1e-5;
              bool chain_rev = false;
              if (d11 < gp && d11 <= d00 && d11 <= d10) {
                crv_reverse(h, q);
              } else if (d00 < gp && d00 <= d11 && d00 <= d10) {
                crv_reverse(l0, p1), chain_rev = true;
              } else if (d10 < gp && d10 <= d11 && d10 <= d00) {
                crv_reverse(l0, p1), crv_reverse(h, q), chain_rev = true;
              }
              if (chain_rev) REVSEGS(L.segfirst, L.seglast, firstseg, done);
            }
            // The gap to the chain.
            const double tol = curvemode == 1 ? jt : 0.001;
            const bool close = std::fabs(CRVX[h] - CRVX[p1]) <= tol && std::fabs(CRVY[h] - CRVY[p1]) <= tol &&
                               (curvemode != 1 || std::fabs(CRVZ[h] - CRVZ[p1]) <= tol);
            if (close) {
              if (curvemode == 1 && !is_line)
                crv_copy_point(h, p1);
              else
                crv_copy_point(p1, h);
            } else {
              if (!crv_shift_up(h, q)) return fatal(" NUM OF PT ON THE BOUNDARY  > MAX ON P RECORD", " ndrec : " + inum(idrec));
              crv_copy_point(h, p1);
              ++q;
            }
          }
          if (i == nc) {
            if (curvemode == 1) {
              if (is_line)
                crv_copy_point(l0, q);
              else
                crv_copy_point(q, l0);
            } else if (std::fabs(CRVX[q] - CRVX[l0]) > 1e-4 || std::fabs(CRVY[q] - CRVY[l0]) > 1e-4) {
              if (q + 1 > CRVCAP) return fatal(" NUM OF PT ON THE BOUNDARY  > MAX ON P RECORD", " ndrec : " + inum(idrec));
              crv_copy_point(++q, l0);
            } else {
              crv_copy_point(q, l0);
            }
          }
          register_segment(L, h, q);
          ++done;
          next = q + 1;
        }
        if (restart) break;
      }
      if (curvemode == 0) param_loops = true;
      register_boundary(L, next - 1);
    }
    if (restart) {
      if (restarted && curvemode != 0) {  // a second restart cannot help
        loopspace = curvemode;
        return;
      }
      restarted = true;
      curvemode = 1;
      continue;
    }
    if (S == 1 && L.nbnd > 0) {
      int de = idrec;
      if (mode == 2) MARKDONE(de, recno);
      put_segments_as_lines(L);
    }
    loopspace = S;
    return;
  }
}

// ------------------------------------------------------ boundary (141) --

void READT141(int& recno, char* strin, Boundary141& b, int idrec, int itran, int isub, int mode, int& ieof, int& ierr) {
  const int start = recno;
  std::vector<int> l;
  const int n = read_int_list(recno, strin, mode, l, 10000, ierr, ieof);
  b = Boundary141{};
  b.msc.assign(1, 0), b.sense.assign(1, 0), b.pscend.assign(1, 0);
  if (ierr != 0 || ieof != 0) return;
  auto fail = [&](const std::string& m) {
    if (!m.empty()) iges_msg(m);
    ierr = 2;
    closing_lines(start, idrec, 141);
  };
  if (n < 5) return fail("THE NO. OF INT PARAMETERS IN TYPE 141 IS " + inum(n));
  if (l[1] != 141) return fail("");
  b.type141 = l[2], b.pref = l[3], b.sptr = l[4];
  if (b.sptr < 1) return fail("THE DE NO. OF THE SURFACE IN TYPE 141 IS " + inum(b.sptr));
  if (mode == 1) write_owner(b.sptr, idrec, 141, itran, isub);
  b.nc = l[5];
  if (b.nc < 1 || b.nc > 200) {
    const int nc = b.nc;
    b.nc = 0;
    return fail("THE NO. OF THE CURVES IN TYPE 141 IS " + inum(nc));
  }
  int f = 5;
  for (int i = 1; i <= b.nc; ++i) {
    if (n < f + 3) {
      b.nc = i - 1;
      return fail("THE NO. OF INT PARAMETERS IN TYPE 141 IS " + inum(n));
    }
    const int m = l[std::size_t(f + 1)];
    if (m < 1) {
      b.nc = i - 1;
      return fail("THE DE NO. OF THE " + inum(i) + "MODEL SPACE CURVE : " + inum(m));
    }
    if (mode == 1) write_owner(m, idrec, 141, itran, isub);
    const int k = l[std::size_t(f + 3)];
    b.msc.push_back(m);
    b.sense.push_back(l[std::size_t(f + 2)]);
    b.pscend.push_back(b.pscend.back() + std::max(k, 0));
    if (k > 0) {
      if (n < f + 3 + k) {
        b.nc = i - 1;
        return fail("THE NO. OF INT PARAMETERS IN TYPE 141 IS " + inum(n));
      }
      for (int q = 1; q <= k; ++q) {
        const int p = l[std::size_t(f + 3 + q)];
        if (p < 1) {
          b.nc = i - 1;
          return fail("THE DE NO. OF THE " + inum(q) + "ASSOCIATED PARAMETERS SPACE CURVE OF THE " + inum(i) +
                      "MODEL SPACE CURVE : " + inum(p));
        }
        b.psc.push_back(p);
        if (mode == 1) write_owner(p, idrec, 141, itran, isub);
      }
    }
    f += 3 + std::max(k, 0);
  }
}

// ----------------------------------------------- bounded surface (143) --

void READT143(int& recno, char* strin, int& type, int& sptr, int& n, std::vector<int>& bdpt, int idrec, int itran,
              int isub, int mode, int& ieof, int& ierr) {
  const int start = recno;
  std::vector<int> l;
  const int nf = read_int_list(recno, strin, mode, l, 10000, ierr, ieof);
  bdpt.assign(1, 0);
  n = 0;
  if (ierr != 0 || ieof != 0) return;
  auto fail = [&](const std::string& m) {
    if (!m.empty()) iges_msg(m);
    ierr = 2;
    closing_lines(start, idrec, 143);
  };
  if (nf < 4) return fail("THE NO. OF INT PARAMETERS IN TYPE 143 IS " + inum(nf));
  if (l[1] != 143) return fail("");
  type = l[2], sptr = l[3];
  if (sptr < 1) return fail("THE DE NO. OF THE SURFACE IN TYPE 143 IS " + inum(sptr));
  if (mode == 1) write_owner(sptr, idrec, 143, itran, isub);
  const int nb = l[4];
  if (nb < 1) return fail("THE NO. OF THE BOUNDARIES IN TYPE 143 IS " + inum(nb));
  if (nf < nb + 4) return fail("THE NO. OF INT PARAMETERS IN TYPE 143 IS " + inum(nf));
  for (int k = 1; k <= nb; ++k) {
    const int v = l[std::size_t(4 + k)];
    if (v < 1) return fail("THE DE NO. OF THE " + inum(k) + " BOUNDARY : " + inum(v));
    bdpt.push_back(v);
    n = k;
    if (mode == 1) write_owner(v, idrec, 143, itran, isub);
  }
}

void SURFCLOSED(int sde, int& stype, int& cu, int& cv) {
  cu = cv = 0;
  stype = 0;
  DirParRecord dp;
  if (!read_dirpar(sde, dp)) return;
  stype = dp.type;
  if (stype != 128 || dp.prec < 1) return;
  char line[82];
  if (!read_parline(dp.prec, line)) return;
  std::string text;
  int commas = 0;
  for (int c = 0; c < 64; ++c) {
    const char ch = line[c];
    if (ch == ' ') continue;
    if (ch == ';') return;
    if (ch != ',') {
      text.push_back(ch);
      continue;
    }
    ++commas;
    if (commas == 6 || commas == 7) {
      int v = 0;
      if (!int_text(text, v)) v = 0;
      (commas == 6 ? cu : cv) = v;
      if (commas == 7) return;
    }
    text.clear();
  }
}

void SEAMFIX(int first, int last, const std::vector<int>& seglast, int cu, int cv) {
  if ((cu == 0 && cv == 0) || first >= last) return;
  auto near = [](int a, int b) {
    return std::fabs(CRVX[a] - CRVX[b]) <= 0.001 && std::fabs(CRVY[a] - CRVY[b]) <= 0.001;
  };
  auto rev = [](int p0, int p1) { crv_reverse(p0, p1); };
  for (int s = first; s <= last; ++s) {
    const int p0 = (s > 1 ? seglast[s - 1] : 0) + 1, p1 = seglast[s];
    int r, nn, ff;
    if (s > first)
      r = p0 - 1, nn = p0, ff = p1;
    else
      r = p1 + 1, nn = p1, ff = p0;
    if (near(nn, r)) continue;
    if (near(ff, r)) {
      rev(p0, p1);
      continue;
    }
    double du = 0, dv = 0;
    int flip = 0;
    auto constant = [&](const std::vector<double>& a) {
      for (int i = p0; i <= p1; ++i)
        if (std::fabs(a[i] - a[p0]) > 0.001) return false;
      return true;
    };
    if (cu != 0 && constant(CRVX)) {
      if (std::fabs(CRVY[nn] - CRVY[r]) <= 0.001)
        du = CRVX[r] - CRVX[nn];
      else if (std::fabs(CRVY[ff] - CRVY[r]) <= 0.001)
        du = CRVX[r] - CRVX[ff], flip = 1;
    }
    if (cv != 0 && constant(CRVY)) {
      if (std::fabs(CRVX[nn] - CRVX[r]) <= 0.001)
        dv = CRVY[r] - CRVY[nn];
      else if (std::fabs(CRVX[ff] - CRVX[r]) <= 0.001)
        dv = CRVY[r] - CRVY[ff], flip = 1;
    }
    if (std::fabs(du) > 0.001)
      for (int i = p0; i <= p1; ++i) CRVX[i] += du;
    if (std::fabs(dv) > 0.001)
      for (int i = p0; i <= p1; ++i) CRVY[i] += dv;
    if (flip == 1) rev(p0, p1);
  }
}

namespace {

// Chains member H..Q (3-D rules of the bounded surface) to the points from
// GROUPSTART to H - 1: orients it, then joins it within JTOL (z compared too
// when MODEL) by moving the member's start (MOVE_MEMBER) or the chain's end,
// or bridges the gap with a copy of the chain's end, Q growing by one.
// False when there is no room.
bool chain_member(int groupstart, int h, int& q, bool model, bool move_member, double margin, bool strict,
                  double jtol) {
  const int b = h - 1;
  const double ab = crv_dist3(h, b), eb = crv_dist3(q, b), as = crv_dist3(h, groupstart), es = crv_dist3(q, groupstart);
  auto le = [&](double x, double y) { return strict ? x < y : x <= y; };
  if (eb < ab - margin && le(eb, as) && le(eb, es)) {
    crv_reverse(h, q);
  } else if (as < ab - margin && le(as, eb) && le(as, es)) {
    crv_reverse(groupstart, b);
  } else if (es < ab - margin && le(es, eb) && le(es, as)) {
    crv_reverse(groupstart, b);
    crv_reverse(h, q);
  }
  const bool xy = std::fabs(CRVX[h] - CRVX[b]) <= jtol && std::fabs(CRVY[h] - CRVY[b]) <= jtol;
  const bool close = xy && (!model || std::fabs(CRVZ[h] - CRVZ[b]) <= jtol);
  if (close) {
    if (move_member)
      crv_copy_point(h, b);
    else
      crv_copy_point(b, h);
    return true;
  }
  if (!crv_shift_up(h, q)) return false;
  crv_copy_point(h, b);
  ++q;
  return true;
}

}  // namespace

void BOUNDSURF(int type, int sptr, int n, const std::vector<int>& bdpt, int nprec, int idrec, int& ierr, int mode,
               int lines) {
  ierr = 0;
  OUTERBND = 1;
  LoopData& L = LOOPDATA;
  if (mode == 2 && lines != 1) {
    int de = idrec;
    MARKDONE(de, nprec);
  }
  auto error_exit = [&](const std::string& m) {
    if (!m.empty()) iges_msg(m);
    ierr = 2;
    iges_msg(" NPREC = " + inum(nprec) + "IDREC = " + inum(idrec));
    iges_msg(" ENTITY TYPE = 143 ");
  };
  if (sptr < 1) return error_exit("THE DE NO. OF UNTRIMMED SURFACE = " + inum(sptr));
  if (n < 1) return error_exit("THE NO. OF BOUNDARIES = " + inum(n));
  int stype = 0, cu = 0, cv = 0;
  SURFCLOSED(sptr, stype, cu, cv);
  bool model_forced = type == 0 || stype != 128 || lines == 1;
  for (;;) {
    L = LoopData{};
    LOOPSPACE = model_forced ? 2 : 0;
    int next = 1, cls = 2;
    bool again = false;
    for (int k = 1; k <= n && !again; ++k) {
      const int loopfirst = next, firstseg = L.nseg + 1;
      DirParRecord dp;
      ParDirRecord pd;
      char line[82];
      if (!read_dirpar(bdpt[std::size_t(k)], dp) || dp.prec < 1) return error_exit("READING ERROR ON FILE UNTSC5 ");
      if (dp.type != 141)
        return error_exit("THE TYPE OF THE BOUNDARY " + inum(k) + " OF BOUNDED SURFACE IS NOT 141 ");
      if (!read_pardir(dp.prec, pd)) return error_exit(" READING ERROR ON FILE UNTSC2 ");
      sub_switch_warning(pd.sub);
      if (!read_parline(dp.prec, line)) return error_exit(" READING ERROR ON FILE UNTSC8 ");
      ++IGESCNT.nent;
      Boundary141 b;
      int rec = dp.prec, ieof = 0, e = 0;
      READT141(rec, line, b, pd.de, pd.matrix, pd.sub, mode, ieof, e);
      if (e != 0) {
        ierr = 2;
        return;
      }
      if (b.type141 == 0 && LOOPSPACE == 0) {
        // Every loop of the surface is then built from model-space curves.
        model_forced = true;
        if (k > 1) {
          again = true;
          break;
        }
        LOOPSPACE = 2;
      }
      if (b.sptr != sptr) return error_exit("THE SURF IN 143 IS NOT THE SURF IN 141 ");
      int lastptr = 0;
      for (int i = 1; i <= b.nc; ++i) {
        const int groupstart = next;
        std::vector<int> list;
        if (LOOPSPACE == 0) {
          for (int q = b.pscend[std::size_t(i - 1)] + 1; q <= b.pscend[std::size_t(i)]; ++q)
            list.push_back(b.psc[std::size_t(q - 1)]);
        } else {
          list.push_back(b.msc[std::size_t(i)]);
        }
        const int g = LOOPSPACE == 0 ? std::max(int(list.size()), 1) : 1;
        const int npref = std::min(2000 / std::max(b.nc * n * g, 1), 200);
        for (std::size_t j = 0; j < list.size(); ++j) {
          const int d = list[j];
          if (d < 1) {
            iges_msg("WARNING : THE DE NO. OF " + inum(LOOPSPACE == 0 ? long(j) + 1 : i) + "TH PARAMETER CURVES = " +
                     inum(d));
            continue;
          }
          DirParRecord cdp;
          ParDirRecord cpd;
          const int rc = entity_records(d, cdp, cpd, line);
          if (rc == 5) return error_exit("READING ERROR ON FILE UNTSC5 ");
          if (rc == 2) return error_exit(" READING ERROR ON FILE UNTSC2 ");
          if (rc == 8) return error_exit(" READING ERROR ON FILE UNTSC8 ");
          ++IGESCNT.nent;
          if (cpd.sub != 1 && cpd.sub != 3) {
            iges_msg("WARNNING: ERROR AT SUBORDINATE ENTITY SWITCH");
            iges_msg("ON P RECORD " + inum(cdp.prec) + " TYPE " + inum(cdp.type));
          }
          lastptr = cdp.prec;
          if (cdp.type == 102) {
            int m = 0, crec = cdp.prec;
            std::vector<int> members;
            READT102(crec, m, members, line, cpd.de, cpd.matrix, cpd.sub, mode, e);
            if (e != 0) return error_exit("READING ERROR ON CALLING READT102 FROM BOUNDSURF ");
            if (LOOPSPACE == 0) {
              int np = 0;
              PROC102(cdp.prec, m, members, np, next, e, cls, mode);
              if (e != 0) return error_exit("READING ERROR ON CALLING PROC102 FROM BOUNDSURF ");
            }
            for (int jm = 1; jm <= m; ++jm) {
              DirParRecord mdp;
              ParDirRecord mpd;
              const int mrc = entity_records(members[std::size_t(jm)], mdp, mpd, line);
              if (mrc == 5) return error_exit("READING ERROR ON FILE UNTSC5 ");
              if (mrc == 2) return error_exit(" READING ERROR ON FILE UNTSC2 ");
              if (mrc == 8) return error_exit(" READING ERROR ON FILE UNTSC8 ");
              sub_switch_warning(mpd.sub);
              ++IGESCNT.nent;
              const int h = next;
              int count = 0, err = 0;
              const char* name = "";
              const int r = eval_curve(mdp, mpd, line, h, mode, npref, 500, 1, cls, count, err, name);
              if (r == 3)
                return error_exit("IFORM OF TYPE 106 IN BOUNDED SURFACE IS " + inum(mpd.form));
              if (r == 1) return error_exit(std::string("READING ERROR ON CALLING ") + name + " FROM BOUNDSURF ");
              if (r == 2) {
                iges_msg("the curve of t102 is type " + inum(mdp.type));
                iges_msg("jrow = " + inum(mdp.prec));
                return error_exit("");
              }
              if (count <= 0) continue;
              int q = h + count - 1;
              if (jm >= 2 && h > groupstart) {
                const bool ok = LOOPSPACE == 0 ? chain_member(groupstart, h, q, false, false, 0.01, false, 0.001)
                                               : chain_member(groupstart, h, q, true, mdp.type != 110, 0.01, false,
                                                              mm(0.2));
                if (!ok) return error_exit(" NUM OF PT ON THE BOUNDARY  > MAX ON P RECORD" + inum(cdp.prec));
              }
              register_segment(L, h, q);
              next = q + 1;
            }
            continue;
          }
          int count = 0, err = 0;
          const char* name = "";
          const int r = eval_curve(cdp, cpd, line, next, mode, npref, 500, 1, cls, count, err, name);
          if (r == 3) return error_exit("IFORM OF TYPE 106 IN BOUNDED SURFACE IS " + inum(cpd.form));
          if (r == 1) return error_exit(std::string("READING ERROR ON CALLING ") + name + " FROM BOUNDSURF ");
          if (r == 2) {
            iges_msg("the curve on bounded surface is type " + inum(cdp.type));
            iges_msg("p record " + inum(nprec) + " of type 143 skipped");
            ierr = 2;
            return;
          }
          if (count <= 0) continue;
          register_segment(L, next, next + count - 1);
          next += count;
        }
        if (LOOPSPACE == 2 && b.sense[std::size_t(i)] == 2) crv_reverse(groupstart, next - 1);
      }
      if (LOOPSPACE == 0 && L.nseg >= firstseg) SEAMFIX(firstseg, L.nseg, L.seglast, cu, cv);
      const int f = loopfirst, l = next - 1;
      if (l >= f) {
        if (std::fabs(CRVX[l] - CRVX[f]) > 0.001 || std::fabs(CRVY[l] - CRVY[f]) > 0.001 ||
            (LOOPSPACE == 2 && std::fabs(CRVZ[l] - CRVZ[f]) > 0.001)) {
          if (l + 1 > CRVCAP) return error_exit(" NUM OF PT ON THE BOUNDARY  > MAX ON P RECORD" + inum(lastptr));
          crv_copy_point(l + 1, f);
          L.seglast[L.nseg] = l + 1;
          next = l + 2;
        } else {
          CRVX[l] = CRVX[f], CRVY[l] = CRVY[f];
          if (LOOPSPACE == 2) CRVZ[l] = CRVZ[f];
        }
      }
      register_boundary(L, next - 1);
    }
    if (again) continue;
    if (lines == 1) {
      if (L.nbnd > 0) put_segments_as_lines(L);
      LOOPSPACE = 1;
    }
    return;
  }
}

// --------------------------------------------- curve on a surface (142) --

void PROC142(int cptr, int idrec, int nprec, int& ierr, int& cls, int mode) {
  ierr = 0;
  char line[82];
  DirParRecord dp;
  ParDirRecord pd;
  auto error_exit = [&](const std::string& m1, const std::string& m2) {
    if (!m1.empty()) iges_msg(m1);
    if (!m2.empty()) iges_msg(m2);
    ierr = 2;
    iges_msg("P SEQUENCE NUMBER : " + inum(nprec));
  };
  auto records = [&](int de, DirParRecord& d, ParDirRecord& p) {
    const int rc = entity_records(de, d, p, line);
    if (rc == 5) error_exit("READING ERROR ON FILE UNTSC5, TYPE 142 ", "idrec : " + inum(idrec));
    if (rc == 2) error_exit(" READING ERROR ON FILE UNTSC2, TYPE 142 ", " idrec : " + inum(idrec));
    if (rc == 8) error_exit(" READING ERROR ON FILE UNTSC8, TYPE 142 ", " idrec : " + inum(idrec));
    if (rc == 0) {
      sub_switch_warning(p.sub);
      ++IGESCNT.nent;
    }
    return rc == 0;
  };
  if (!records(cptr, dp, pd)) return;
  int last = 0;
  auto skipped = [&](const char* what, int type) {
    iges_msg(std::string(what) + inum(type));
    iges_msg("p record " + inum(nprec) + " of type 142 skipped");
  };
  if (dp.type == 102) {
    int m = 0, e = 0, rec = dp.prec;
    std::vector<int> members;
    READT102(rec, m, members, line, pd.de, pd.matrix, pd.sub, mode, e);
    if (e != 0 || m < 1) return error_exit("ERROR ON CALLING READ102 FROM TYPE 142", " idrec : " + inum(idrec));
    const int npref = std::min(2000 / (m + 1), 100);
    int next = 1;
    for (int j = 1; j <= m; ++j) {
      DirParRecord mdp;
      ParDirRecord mpd;
      if (!records(members[std::size_t(j)], mdp, mpd)) return;
      if (mdp.type != 126 && mdp.type != 112 && mdp.type != 110 && mdp.type != 100) return skipped("the curve of t102 is type ", mdp.type);
      int count = 0, err = 0;
      const char* name = "";
      const int r = eval_curve(mdp, mpd, line, next, mode, npref, 120, 0, cls, count, err, name);
      if (r != 0) return error_exit(std::string("ERROR ON CALLING ") + name + " FROM TYPE 142", " idrec : " + inum(idrec));
      if (count <= 0) continue;
      int q = next + count - 1;
      if (j >= 2 && next > 1 && !chain_member(1, next, q, true, false, 0.01, true, 0.001))
        return error_exit(" NUM OF PT ON THE CURVE > MAX ON P RECORD", " idrec : " + inum(idrec));
      next = q + 1;
    }
    last = next - 1;
  } else if (dp.type == 100 || dp.type == 104 || dp.type == 106 || dp.type == 110 || dp.type == 112 ||
             dp.type == 126) {
    if (dp.type == 106 && copious_form_refused(pd.form)) return;
    int count = 0, err = 0;
    const char* name = "";
    const int r = eval_curve(dp, pd, line, 1, mode, 200, 500, 0, cls, count, err, name);
    if (r != 0) return error_exit(std::string("ERROR ON CALLING ") + name + " FROM TYPE 142", " idrec : " + inum(idrec));
    last = count;
  } else {
    return skipped("the curve on surface is type ", dp.type);
  }
  if (last < 1) return;
  ++IGESCNT.lineno;
  ++IGESCNT.ncurve;
  LINEHDR(IGESCNT.lineno);
  const double s = NOSCALE == 1 ? 1.0 : UNITSCALE;
  for (int i = 1; i <= last; ++i) WRITEPT(CRVX[i] * s, CRVY[i] * s, CRVZ[i] * s, 3);
}

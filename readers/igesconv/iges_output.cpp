// The base services of the IGES surface conversion: work arrays, the line
// file or model stream, part selection, LINE and SURF records, field
// conversion, groups and subfigure lists.
#include "readers/igesconv/iges_output.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "base/messages.h"
#include "readers/iges/iges_reader.h"
#include "readers/iges/iges_stream.h"
#include "readers/igesconv/iges_convert.h"

namespace {

std::FILE* LINFILE = nullptr;

struct PartName {
  char name[9];
};
std::vector<PartName> PARTNAMES;  // groups' part names, by group number
std::vector<std::string> USEDPARTS;
std::string CURPARTNAME = "IGES    ";

struct SubDef {
  int de, matrix, depth;
  std::vector<int> members;
};
struct SubInst {
  int defde, matrix, de;
  double x, y, z, scale;
};
std::vector<SubDef> SUBDEFS;
std::vector<SubInst> SUBINSTS;

}  // namespace

// ------------------------------------------------------------ work arrays --

namespace igeswork {

void NULLWORK() {}

void ALLOCPRM(int& status) {
  try {
    PRMVAL.assign(std::size_t(PRMCAP) + 1, 0.0);
    CRVX.assign(std::size_t(CRVCAP) + 2, 0.0);
    CRVY = CRVX, CRVZ = CRVX, CRVU = CRVX;
    status = 1;
  } catch (const std::bad_alloc&) {
    status = -1;
  }
}

void ALLOCWORK(int& status) { ALLOCPRM(status); }

void FREEWORK() {
  std::vector<double>().swap(PRMVAL);
  std::vector<double>().swap(CRVX);
  std::vector<double>().swap(CRVY);
  std::vector<double>().swap(CRVZ);
  std::vector<double>().swap(CRVU);
}

}  // namespace igeswork

// ----------------------------------------------------------------- output --

void OPENLIN(int& status) {
  status = 0;
  if (OUTMODE != 0) {
    LINFILE = std::fopen("kryd.lin", "w");
    if (!LINFILE) {
      status = -1;
      return;
    }
    std::fputs("KRYD DATA (LARGE FORMAT)\n", LINFILE);
  } else {
    exch_begin_stream();
  }
}

void CLOSELIN() {
  if (OUTMODE != 0) {
    if (LINFILE) std::fclose(LINFILE);
    LINFILE = nullptr;
  } else {
    exch_end_stream();
  }
}

void PRTMSG(const char* text) {
  if (!text) return;
  std::string t(text);
  while (!t.empty() && t.back() == ' ') t.pop_back();
  if (t.size() <= 1) return;
  add_msg_line(t.c_str());
}

void STR2INT(const std::string& text, int& value, int& status) {
  value = 0;
  status = 0;
  if (text.empty()) return;
  errno = 0;
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (end == text.c_str() || *end != '\0' || errno != 0 || v > 2147483647L || v < -2147483647L) {
    status = 1;
    return;
  }
  value = int(v);
}

void STR2REAL(const std::string& text, double& value, int& status) {
  value = 0;
  status = 0;
  if (text.empty()) return;
  std::string t;
  t.reserve(text.size() + 2);
  bool point = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == 'D' || c == 'd' || c == 'E' || c == 'e') {
      if (!point) t += ".0";
      point = true;
      t.push_back('E');
      t.append(text, i + 1, std::string::npos);
      break;
    }
    if (c == '.') point = true;
    t.push_back(c);
  }
  if (!point) t += ".0";
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(t.c_str(), &end);
  if (end == t.c_str() || *end != '\0' || !std::isfinite(v)) {
    status = 1;
    return;
  }
  value = v;
}

void PTDIST(const double* p, const double* q, double& d) {
  d = std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) + (p[2] - q[2]) * (p[2] - q[2]));
}

void XFMPT(double x, double y, double z, const double* r, const double* t, double& xo, double& yo, double& zo) {
  xo = r[0] * x + r[3] * y + r[6] * z + t[0];
  yo = r[1] * x + r[4] * y + r[7] * z + t[1];
  zo = r[2] * x + r[5] * y + r[8] * z + t[2];
}

// --------------------------------------------------------- part selection --

void reset_part_names() {
  PARTNAMES.clear();
  USEDPARTS.clear();
  CURPARTNAME = "IGES    ";
}

int part_name_count() { return int(PARTNAMES.size()); }

namespace {

void three(char* out, int n) {
  if (n >= 1000)
    std::memcpy(out, "AAA", 3);
  else if (n < 0)
    std::memcpy(out, "00*", 3);
  else {
    char b[8];
    std::snprintf(b, sizeof b, "%03d", n);
    std::memcpy(out, b, 3);
  }
}

}  // namespace

void SETPART(int colour, int view, int de) {
  char name[9] = "        ";
  DirParRecord dp{};
  if (CURBLANK == 1 && SKIPBLANK == 0) {
    std::memcpy(name, "BLANKPAR", 8);
  } else if (de > 0 && read_dirpar(de, dp) && dp.level >= 1 && dp.level <= int(PARTNAMES.size())) {
    std::memcpy(name, PARTNAMES[std::size_t(dp.level - 1)].name, 8);
  } else {
    if (colour < 0) {  // a colour definition: its own colour number
      DirParRecord cd;
      ParDirRecord cp;
      if (read_dirpar(-colour, cd) && cd.prec > 0 && read_pardir(cd.prec, cp) && cp.de > 0) colour = cp.colour;
    }
    name[0] = colour < 0 ? 'N' : 'C';
    three(name + 1, std::abs(colour));
    name[4] = 'V';
    three(name + 5, view);
  }
  if (CURPARTNAME == name) return;
  if (std::find(USEDPARTS.begin(), USEDPARTS.end(), name) == USEDPARTS.end()) {
    if (USEDPARTS.size() >= 200) return;  // the current part no longer changes
    USEDPARTS.push_back(name);
    ++IGESCNT.npart;
  }
  if (OUTMODE != 0) {
    if (LINFILE) std::fprintf(LINFILE, "PART %s\n", name);
  } else {
    exch_begin_part(name, 8);
  }
  CURPARTNAME = name;
}

void LINEHDR(int lineno) {
  if (OUTMODE != 0) {
    if (LINFILE) std::fprintf(LINFILE, "LINE  %5d\n", lineno);
  } else {
    exch_begin_line();
  }
}

void WRITEPT(double v1, double v2, double v3, int count) {
  if (OUTMODE != 0) {
    if (!LINFILE) return;
    const double v[3] = {v1, v2, v3};
    for (int k = 0; k < std::clamp(count, 1, 3); ++k) std::fprintf(LINFILE, "    %16.9E", v[k]);
    std::fputc('\n', LINFILE);
  } else {
    exch_put_values(v1, v2, v3, count);
  }
}

void SURFHDR(int nsurf, int a3, int a4, int a5, int a6, int k1, int k2, int m1, int m2, int stype) {
  if (OUTMODE != 0) {
    if (LINFILE)
      std::fprintf(LINFILE, "SURF  %5d\n%5d%5d%5d%6d\n%5d%5d%5d%5d%5d\n", nsurf, a3, a4, a5, a6, k1, k2, m1, m2,
                   stype);
  } else {
    exch_begin_surface(k1, k2, m1, m2, a5, stype);
  }
}

// ----------------------------------------------------------------- groups --

namespace {

void group_error(int prec, int de, int type, const char* line) {
  iges_msg("READING ERROR ON P RECORD" + inum(prec));
  iges_msg("IDREC =" + inum(de) + "ITYPE = " + inum(type));
  iges_msg("STRIN : " + std::string(line));
}

// The name of a name property (406 form 15), blank padded to 8.
bool NAME406(int de, char* name) {
  DirParRecord dp;
  ParDirRecord pd;
  if (!read_dirpar(de, dp) || dp.prec < 1 || dp.type != 406 || !read_pardir(dp.prec, pd) || pd.form != 15)
    return false;
  char line[82];
  if (!read_parline(dp.prec, line)) return false;
  int rec = dp.prec;
  std::vector<std::string> f;
  if (split_record(rec, line, 2, f) != 0 || f.size() < 3) return false;
  int n = 0, st = 0;
  STR2INT(f[1], n, st);
  if (st != 0 || f[1].empty()) {
    group_error(dp.prec, pd.de, 406, line);
    return false;
  }
  const std::string& s = f[2];
  const std::size_t h = s.find_first_of("Hh");
  if (h == 0 || h == std::string::npos) return false;
  const long cnt = std::strtol(s.substr(0, h).c_str(), nullptr, 10);
  if (cnt < 1) return false;
  const std::string text = s.substr(h + 1, std::size_t(std::min(cnt, 40L)));
  std::memset(name, ' ', 8);
  name[8] = '\0';
  std::memcpy(name, text.data(), std::min<std::size_t>(text.size(), 8));
  return true;
}

}  // namespace

void GROUP402(int prec) {
  ParDirRecord pd;
  char line[82];
  if (!read_pardir(prec, pd) || !read_parline(prec, line)) {
    group_error(prec, 0, 402, "");
    return;
  }
  if (pd.form != 1 && pd.form != 7 && pd.form != 14 && pd.form != 15) return;
  int rec = prec;
  std::vector<std::string> f;
  split_record(rec, line, 2, f);
  int n = 0, st = 0;
  if (f.size() < 2 || f[1].empty() || (STR2INT(f[1], n, st), st != 0)) {
    group_error(prec, pd.de, 402, line);
    return;
  }
  if (n < 1) return;
  const int group = int(PARTNAMES.size()) + 1;
  for (int k = 1; k <= n; ++k) {
    if (std::size_t(k + 1) >= f.size() || f[std::size_t(k + 1)].empty()) {
      group_error(prec, pd.de, 402, line);
      return;
    }
    int m = 0;
    STR2INT(f[std::size_t(k + 1)], m, st);
    if (st != 0 || m < 1) continue;
    auto it = IGESSCR.sc5.find(m);
    if (it != IGESSCR.sc5.end()) it->second.level = group;
  }
  char name[9];
  bool named = false;
  std::size_t at = std::size_t(n + 2);
  int na = 0, np = 0;
  if (at < f.size() && !f[at].empty() && (STR2INT(f[at], na, st), st == 0) && na >= 0) {
    at += std::size_t(na) + 1;
    if (at < f.size() && !f[at].empty() && (STR2INT(f[at], np, st), st == 0))
      for (int k = 1; k <= np && !named && at + std::size_t(k) < f.size(); ++k) {
        int p = 0;
        STR2INT(f[at + std::size_t(k)], p, st);
        if (st != 0) break;
        if (p > 0) named = NAME406(p, name);
      }
  }
  if (PARTNAMES.size() >= 200) return;
  if (!named) {
    char num[16];
    std::snprintf(num, sizeof num, "%03d", group % 1000);
    std::memcpy(name, "G402N", 5);
    std::memcpy(name + 5, num, 4);
  }
  PartName pn;
  std::memcpy(pn.name, name, 9);
  PARTNAMES.push_back(pn);
}

// ------------------------------------------------- surface of revolution --

void READT120(int& recno, char* strin, const ParDirRecord& pd, int mode, int& laxis, int& cgen, double& sa, double& ta,
              int& ierr, int& ieof) {
  const int start = recno;
  std::vector<std::string> f;
  const int rc = begin_record(recno, strin, mode, pd.de, f, ierr, ieof);
  if (rc == 1) return;
  int st = 0;
  bool ok = rc == 0 && f.size() >= 5 && !f[0].empty() && !f[1].empty() && !f[2].empty();
  if (ok) STR2INT(f[1], laxis, st), ok = st == 0 && laxis >= 1;
  if (ok) STR2INT(f[2], cgen, st), ok = st == 0 && cgen >= 1;
  double a[2] = {0, 0};
  ok = ok && real_fields(f, 3, 2, a);
  if (!ok) {
    ierr = 3;
    iges_msg("READING ERROR ON P RECORD " + inum(start) + " TYPE 120");
    iges_msg("STRIN : " + std::string(strin));
    return;
  }
  sa = a[0], ta = a[1];
  if (mode == 1) {
    write_owner(laxis, pd.de, 120, pd.matrix, pd.sub);
    write_owner(cgen, pd.de, 120, pd.matrix, pd.sub);
  }
}

// ------------------------------------------------------- copious data --

void PROC106(int& recno, char* strin, const ParDirRecord& pd, int mode, int& ierr, int& ieof) {
  int ip = 0, n = 0;
  READT106(recno, strin, mode, pd.matrix, pd.de, pd.form, ip, n, ierr, ieof, 1);
  if (ierr != 0 || ieof != 0 || n < 1) return;
  CURBLANK = pd.blank;
  SETPART(pd.colour, pd.view, pd.de);
  if (CURBLANK == 1 && SKIPBLANK == 1) return;
  // LINE items of at most 500 points, each starting at the last point of
  // the one before.
  INSTXFM(CRVX.data(), CRVY.data(), CRVZ.data(), 1, n);
  const double s = NOSCALE == 1 ? 1.0 : UNITSCALE;
  for (int first = 1;;) {
    const int last = std::min(n, first + 499);
    ++IGESCNT.lineno;
    ++IGESCNT.ncurve;
    LINEHDR(IGESCNT.lineno);
    for (int i = first; i <= last; ++i) WRITEPT(CRVX[i] * s, CRVY[i] * s, CRVZ[i] * s, 3);
    if (last >= n) break;
    first = last;
  }
}

// ------------------------------------------------------ subfigure lists --

void CLEARSUBL() {
  SUBDEFS.clear();
  SUBINSTS.clear();
}
void FREESUBL() { CLEARSUBL(); }

void ADDSUBDEF(int depth, const std::vector<int>& members, int matrix, int de) {
  SUBDEFS.push_back(SubDef{de, matrix, depth, members});
}

void ADDSUBINST(int defde, double x, double y, double z, double scale, int matrix, int de) {
  SUBINSTS.push_back(SubInst{defde, matrix, de, x, y, z, scale});
}

void INSTMATLIST(int key, std::vector<int>& list) {
  list.clear();
  for (const SubDef& d : SUBDEFS) {
    if (std::find(d.members.begin(), d.members.end(), key) == d.members.end()) continue;
    if (d.matrix > 0) list.push_back(d.matrix);
    for (const SubInst& s : SUBINSTS)
      if (s.defde == d.de && s.matrix > 0) list.push_back(s.matrix);
    return;
  }
}

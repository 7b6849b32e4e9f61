// Run state, scratch records, parameter scanning, transformations and
// status records of the IGES reader.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "readers/iges/iges_reader.h"
#include "readers/igesconv/iges_output.h"

IgesScratch IGESSCR;
void (*IGESSCRATCHTRACE)(const IgesScratch&) = nullptr;

int OUTMODE = 0;
double UNITSCALE = 1.0;
int NOSCALE = 0;
int LEVELASCOLOUR = 0;
int SKIPBLANK = 0;
int CURBLANK = 0;
int INSUBFIG = 0;
double INSTTRANS[3] = {0, 0, 0};
int INSTMEMBER = 0;
int SUBSWWARN = 0;
int DENSITY = 1;
int IGESPASS = 1;
IgesCounters IGESCNT{};
int IGESNDIR = 0;

std::vector<double> PRMVAL;
std::vector<double> CRVX, CRVY, CRVZ, CRVU;
Xform CURXFM{{1, 0, 0, 0, 1, 0, 0, 0, 1}, {0, 0, 0}};

namespace {
std::vector<std::string> MSGLOG;
}

void IgesScratch::clear() {
  sc2.clear();
  sc3.clear();
  sc4.clear();
  sc5.clear();
  sc7.clear();
  sc8.clear();
}

void set_iges_line(IgesLine& l, const char* text, std::size_t n) {
  std::memset(l.c, ' ', 81);
  l.c[81] = '\0';
  std::memcpy(l.c, text, std::min<std::size_t>(n, 80));
  for (int k = 0; k < 80; ++k)
    if (l.c[k] == '\0' || l.c[k] == '\r' || l.c[k] == '\t') l.c[k] = ' ';
}

bool read_pardir(int prec, ParDirRecord& r) {
  auto it = IGESSCR.sc2.find(prec);
  if (it == IGESSCR.sc2.end()) return false;
  r = it->second;
  return true;
}

bool read_dirpar(int de, DirParRecord& r) {
  auto it = IGESSCR.sc5.find(de);
  if (it == IGESSCR.sc5.end()) return false;
  r = it->second;
  return true;
}

bool read_status(int de, StatusRecord& r) {
  auto it = IGESSCR.sc7.find(de);
  if (it == IGESSCR.sc7.end()) return false;
  r = it->second;
  return true;
}

bool read_parline(int recno, char* strin) {
  auto it = IGESSCR.sc8.find(recno);
  if (it == IGESSCR.sc8.end()) return false;
  std::memcpy(strin, it->second.c, 82);
  return true;
}

void write_owner(int de, int owner, int type, int matrix, int sub) {
  if (de < 1) return;
  IGESSCR.sc7[de] = StatusRecord{owner, type, matrix, sub, 0};
}

void iges_msg(const std::string& line) { MSGLOG.push_back(line); }
const std::vector<std::string>& iges_run_messages() { return MSGLOG; }
void iges_clear_messages() { MSGLOG.clear(); }

std::string fnum(double v) {
  char b[40];
  std::snprintf(b, sizeof b, " %.9g", v);
  return b;
}
std::string inum(long v) { return " " + std::to_string(v); }

void report_read_error(int recno, const std::string& type_text, const char* strin) {
  iges_msg("READING ERROR ON P RECORD " + inum(recno) + type_text);
  iges_msg("STRIN : " + std::string(strin ? strin : ""));
}

void report_record(int start, int idrec, int type, const char* strin) {
  iges_msg("READING ERROR ON P RECORD" + inum(start));
  iges_msg("IDREC =" + inum(idrec) + " ITYPE = " + inum(type));
  iges_msg("STRIN : " + std::string(strin));
}

int begin_record(int& recno, char* strin, int mode, int mark_de, std::vector<std::string>& fields, int& ierr,
                 int& ieof) {
  ierr = ieof = 0;
  if (mode == 2 && mark_de != 0) MARKDONE(mark_de, recno);
  const int rc = split_record(recno, strin, mode, fields);
  if (rc == 1) ieof = 1;
  return rc;
}

bool real_fields(const std::vector<std::string>& f, std::size_t from, int n, double* out) {
  for (int k = 0; k < n; ++k) {
    const std::size_t i = from + std::size_t(k);
    int st = 0;
    if (i >= f.size() || f[i].empty()) return false;
    STR2REAL(f[i], out[k], st);
    if (st != 0) return false;
  }
  return true;
}

// ------------------------------------------------------------- scanning --

int split_record(int& recno, char* strin, int mode, std::vector<std::string>& fields) {
  fields.clear();
  std::string cur;
  long holl = -1;  // characters of Hollerith text still to take
  for (;;) {
    for (int col = 0; col < 64; ++col) {
      const char ch = strin[col];
      if (holl > 0) {
        cur.push_back(ch);
        --holl;
        continue;
      }
      if (ch == ' ') continue;
      if (ch == 'H' && !cur.empty() && cur.size() <= 7 &&
          std::all_of(cur.begin(), cur.end(), [](char d) { return std::isdigit(static_cast<unsigned char>(d)); })) {
        holl = std::strtol(cur.c_str(), nullptr, 10);
        cur.push_back(ch);
        if (holl > 100000) holl = 0;
        continue;
      }
      if (ch == ',' || ch == ';') {
        if (fields.size() <= std::size_t(PRMCAP) + 1) fields.push_back(cur);
        cur.clear();
        holl = -1;
        if (ch == ';') return 0;
        continue;
      }
      cur.push_back(ch);
    }
    ++recno;
    if (!read_parline(recno, strin)) {
      --recno;
      if (mode == 1) return 1;
      ++recno;
      return 3;
    }
    if (mode == 1) ++IGESCNT.nread;
  }
}

// --------------------------------------------------------- transforms --

namespace {
const Xform IDENTITY{{1, 0, 0, 0, 1, 0, 0, 0, 1}, {0, 0, 0}};
}

void MATCOMP(Xform& a, const Xform& b) {
  Xform p{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      double s = 0;
      for (int k = 0; k < 3; ++k) s += b.r[i + 3 * k] * a.r[k + 3 * j];
      p.r[i + 3 * j] = s;
    }
  for (int i = 0; i < 3; ++i) {
    double s = b.t[i];
    for (int k = 0; k < 3; ++k) s += b.r[i + 3 * k] * a.t[k];
    p.t[i] = s;
  }
  a = p;
}

void MATCHAIN(int matde) {
  Xform cur = IDENTITY;
  // A chain ends at a matrix it has met already (a chain that comes back
  // to itself), and never holds more matrices than the file has entities.
  std::vector<int> seen;
  for (int steps = 0; matde > 0 && steps <= IGESNDIR; ++steps) {
    auto it = IGESSCR.sc3.find(matde);
    if (it == IGESSCR.sc3.end() || std::find(seen.begin(), seen.end(), matde) != seen.end()) break;
    seen.push_back(matde);
    const double* v = it->second.v;
    Xform b{{v[0], v[4], v[8], v[1], v[5], v[9], v[2], v[6], v[10]}, {v[3], v[7], v[11]}};
    MATCOMP(cur, b);
    matde = it->second.matrix;
  }
  CURXFM = cur;
}

void OWNERXFM(int de, int surfsw, int& count) {
  count = 0;
  std::vector<int> list;
  int a = de;
  std::vector<int> seen;  // owners met: a cycle of owners ends the walk
  for (int steps = 0; steps <= IGESNDIR; ++steps) {
    StatusRecord s;
    if (!read_status(a, s) || std::find(seen.begin(), seen.end(), a) != seen.end()) break;
    seen.push_back(a);
    if (s.owner_type == 308 || s.owner_type == 408) break;
    if (surfsw == 1 && (s.owner_type == 144 || s.owner_type == 120 || s.owner_type == 122 || s.owner_type == 140 ||
                        s.owner_type == 118 || s.owner_type == 143))
      break;
    if (s.owner_matrix > 0) list.push_back(s.owner_matrix);
    if (s.owner_sub == 1 && s.owner_de > 0 && s.owner_type > 0)
      a = s.owner_de;
    else
      break;
  }
  Xform acc = IDENTITY;
  for (std::size_t k = 0; k < list.size(); ++k) {
    MATCHAIN(list[k]);
    if (k == 0)
      acc = CURXFM;
    else
      MATCOMP(acc, CURXFM);
  }
  count = int(list.size());
  CURXFM = acc;
}

namespace {
void xform_arrays(const Xform& m, double* px, double* py, double* pz, int first, int last) {
  for (int i = first; i <= last; ++i) {
    const double x = px[i], y = py[i], z = pz[i];
    px[i] = m.r[0] * x + m.r[3] * y + m.r[6] * z + m.t[0];
    py[i] = m.r[1] * x + m.r[4] * y + m.r[7] * z + m.t[1];
    pz[i] = m.r[2] * x + m.r[5] * y + m.r[8] * z + m.t[2];
  }
}
}  // namespace

void apply_xform(const Xform& m, int first, int last) { xform_arrays(m, CRVX.data(), CRVY.data(), CRVZ.data(), first, last); }

Xform INSTFRAME = IDENTITY;
int INSTFRAMESET = 0;

void INSTXFM(double* x, double* y, double* z, int first, int last) {
  if (INSUBFIG != 1) return;
  if (INSTFRAMESET == 1) {  // a subfigure instance being expanded
    xform_arrays(INSTFRAME, x, y, z, first, last);
    return;
  }
  std::vector<int> list;
  INSTMATLIST(INSTMEMBER, list);
  for (int m : list) {
    MATCHAIN(m);
    for (int i = first; i <= last; ++i) {
      double xo, yo, zo;
      XFMPT(x[i], y[i], z[i], CURXFM.r, CURXFM.t, xo, yo, zo);
      x[i] = xo, y[i] = yo, z[i] = zo;
    }
  }
  for (int i = first; i <= last; ++i) x[i] += INSTTRANS[0], y[i] += INSTTRANS[1], z[i] += INSTTRANS[2];
}

void place_xyz(int de, int itran, double* x, double* y, double* z, int first, int last) {
  if (last < first) return;
  if (itran > 0) {
    MATCHAIN(itran);
    xform_arrays(CURXFM, x, y, z, first, last);
  }
  int count = 0;
  OWNERXFM(de, 1, count);
  if (count > 0) xform_arrays(CURXFM, x, y, z, first, last);
}

void place_points(int de, int itran, int first, int last) {
  place_xyz(de, itran, CRVX.data(), CRVY.data(), CRVZ.data(), first, last);
}

void emit_points(int first, int last) {
  INSTXFM(CRVX.data(), CRVY.data(), CRVZ.data(), first, last);
  ++IGESCNT.lineno;
  ++IGESCNT.ncurve;
  LINEHDR(IGESCNT.lineno);
  const double s = NOSCALE == 1 ? 1.0 : UNITSCALE;
  for (int i = first; i <= last; ++i) WRITEPT(CRVX[i] * s, CRVY[i] * s, CRVZ[i] * s, 3);
}

// ------------------------------------------------------- status records --

void MARKDONE(int& de, int prec) {
  if (de <= 0) {
    if (prec <= 0) return;
    ParDirRecord p;
    if (!read_pardir(prec, p)) return;
    de = p.de;
    if (de <= 0) return;
  }
  StatusRecord s{};
  if (!read_status(de, s) || s.owner_de <= 0 || s.owner_type <= 0) s = StatusRecord{};
  s.done = 1;
  IGESSCR.sc7[de] = s;
}

void READT102(int& recno, int& n, std::vector<int>& delist, char* strin, int idrec, int ownmat, int ownsub, int mode,
              int& ierr) {
  ierr = 0;
  n = 0;
  delist.assign(1, 0);
  const int start = recno;
  std::vector<std::string> f;
  int ieof = 0;
  const int rc = begin_record(recno, strin, mode, 0, f, ierr, ieof);
  auto report = [&] {
    ierr = 3;
    report_record(start, idrec, 102, strin);
  };
  if (rc == 3) return report();
  int st = 1;
  if (f.size() < 2 || f[1].empty()) return rc == 1 ? void() : report();
  STR2INT(f[1], n, st);
  if (st != 0 || n < 1 || n > 1000) {
    n = 0;
    return report();
  }
  for (int k = 1; k <= n; ++k) {
    if (std::size_t(k + 1) >= f.size()) {  // the record ended early
      n = k - 1;
      return rc == 1 ? void() : report();
    }
    int v = 0;
    STR2INT(f[k + 1], v, st);
    if (f[k + 1].empty() || st != 0 || v < 1) {
      n = k - 1;
      return report();
    }
    delist.push_back(v);
    if (mode == 1) write_owner(v, idrec, 102, ownmat, ownsub);
  }
}

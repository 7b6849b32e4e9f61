// The IGES import driver: the file's sections in pass 1, the group pass,
// the dependent and independent passes, and the end of the run.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "readers/iges/iges_entities.h"
#include "readers/iges/iges_import.h"
#include "readers/iges/iges_reader.h"
#include "readers/iges/iges_stream.h"
#include "readers/iges/iges_surface.h"
#include "readers/igesconv/iges_convert.h"
#include "readers/igesconv/iges_output.h"


namespace {

const int SUPPTYPES[] = {100, 104, 106, 110, 112, 114, 116, 123, 124, 126, 0,   102, 108, 118, 190, 192, 120,
                         122, 128, 140, 141, 142, 143, 144, 308, 402, 406, 408, 502, 504, 508, 510, 514, 186};
const int OWNERTYPES[] = {120, 122, 140, 143, 144, 308, 408, 118, 504, 508, 510, 514, 186, 142, 190, 192};
const int EARLY[] = {102, 124, 141, 308, 402, 504, 508, 514};
const int SURFLIKE[] = {108, 118, 120, 122, 140, 142, 143, 144, 186, 190, 192, 408, 510};
const int MEMBERONLY[] = {141, 308, 504, 508, 514};

template <std::size_t N>
bool member_of(const int (&list)[N], int v) {
  return std::find(std::begin(list), std::end(list), v) != std::end(list);
}

std::vector<int> TRANSLIST, UNSUPLIST, GROUPLIST;
int BADRECS = 0;
bool PARAMSEEN = false;
std::string GLOBALTEXT;  // columns 1-72 of the global section

// Driver results: go on, end of the pass, stop the run.
enum { GO = 0, ENDPASS = 1, STOP = -1 };

// A surface of revolution: a full turn as two halves, each its own
// surface. Each half gets its own copy of the middle angle, so the angles
// the first conversion normalises do not shorten the second.
void revolution(int laxis, int cgen, double sa, double ta, const ParDirRecord& pd, int prec, int mode) {
  auto one = [&](double a0, double a1) {
    double a[3], d[3];
    int grec = 0, gtype = 0, ierr = 0;
    AXIS120(laxis, cgen, a0, a1, a, d, grec, gtype, ierr, mode);
    if (ierr != 0) return;
    PROC120(a, d, cgen, a0, a1, pd.de, prec, ierr);
  };
  if (std::fabs(ta - 6.283185 - sa) <= 1e-4) {
    one(sa, sa + 3.1415925);
    one(sa + 3.1415925, ta);
  } else {
    one(sa, ta);
  }
}

// ------------------------------------------------------------- the file --

// Reads the IGES file line by line (any line length; the first 80 columns
// are kept), skipping blank lines, with one line of look-ahead.
class IgesInput {
 public:
  explicit IgesInput(std::FILE* f) : f_(f) {}
  // The next non-blank line; false at the end of the file.
  bool next(IgesLine& l) {
    if (have_) {
      l = ahead_;
      have_ = false;
      return true;
    }
    std::string s;
    for (;;) {
      s.clear();
      int c;
      while ((c = std::fgetc(f_)) != EOF && c != '\n') s.push_back(char(c));
      if (c == EOF && s.empty()) return false;
      ++IGESCNT.nread;
      set_iges_line(l, s.data(), s.size());
      bool blank = true;
      for (int k = 0; k < 80 && blank; ++k) blank = l.c[k] == ' ';
      if (!blank) return true;
      if (c == EOF) return false;
    }
  }
  void push_back(const IgesLine& l) {
    ahead_ = l;
    have_ = true;
  }

 private:
  std::FILE* f_;
  IgesLine ahead_{};
  bool have_ = false;
};

int int_cols(const char* line, int from, int n, bool& ok) {
  std::string t(line + from - 1, std::size_t(n));
  std::size_t a = t.find_first_not_of(' '), b = t.find_last_not_of(' ');
  ok = a != std::string::npos;
  if (!ok) return 0;
  t = t.substr(a, b - a + 1);
  int v = 0, st = 0;
  STR2INT(t, v, st);
  ok = st == 0;
  return ok ? v : 0;
}
int int_cols(const char* line, int from, int n) {
  bool ok;
  return int_cols(line, from, n, ok);
}

// The record's text ends at a ";" outside Hollerith text in columns 1-64.
struct RecordEnd {
  std::string digits;
  long holl = 0;
  bool ended = false;
  void scan(const char* line) {
    for (int c = 0; c < 64 && !ended; ++c) {
      const char ch = line[c];
      if (holl > 0) {
        --holl;
        continue;
      }
      if (ch == ' ') continue;
      if (std::isdigit(static_cast<unsigned char>(ch))) {
        digits.push_back(ch);
        continue;
      }
      if (ch == 'H' && !digits.empty() && digits.size() <= 7) holl = std::strtol(digits.c_str(), nullptr, 10);
      if (ch == ';') ended = true;
      digits.clear();
    }
  }
};

// ------------------------------------------------------------ messages --

std::string int8(int v) {
  char b[16];
  std::snprintf(b, sizeof b, "%8d", v);
  return b;
}
std::string int7(int v) {
  char b[16];
  std::snprintf(b, sizeof b, "%7d", v);
  return b;
}

int bad_record(int seq, int de, const char* line) {
  iges_msg(inum(IGESCNT.nread));
  iges_msg("P REAORD: " + inum(seq) + "  D RECORD: " + inum(de));
  iges_msg(" STRIN : " + std::string(line));
  if (++BADRECS > 1000) {
    PRTMSG("TOO MANY BAD PARAMETER RECORDS");
    return STOP;
  }
  return GO;
}

// ------------------------------------------------------------ ownership --

bool climb(int de, int& found_type, int& last_owner, StatusRecord& last) {
  int rec = de;
  for (int steps = 0; steps <= IGESNDIR; ++steps) {
    StatusRecord s;
    if (!read_status(rec, s)) return false;
    last = s;
    if (s.owner_de <= 0 || s.owner_type <= 0) return false;
    if (member_of(OWNERTYPES, s.owner_type)) {
      found_type = s.owner_type;
      return true;
    }
    last_owner = s.owner_de;
    if (s.owner_sub == 1 || s.owner_sub == 3)
      rec = s.owner_de;
    else
      return false;
  }
  return false;
}

bool HASOWNER(int de) {
  int t = 0, o = 0;
  StatusRecord s{};
  return climb(de, t, o, s);
}

bool CHKOWNER(int de, int type) {
  int t = 0, o = 0;
  StatusRecord s{};
  if (climb(de, t, o, s)) return true;
  if (s.owner_de <= 0 || s.owner_type <= 0)
    iges_msg("no parent points to indep record d " + inum(de) + " type " + inum(type));
  else if (s.owner_type == 142)
    iges_msg("no type 144 points to 142 record " + inum(s.owner_de) + " ndep1 = " + inum(s.owner_sub));
  return false;
}

bool DONEIN144(int de) {
  int rec = de;
  for (int k = 0; k < 11; ++k) {
    StatusRecord s;
    if (!read_status(rec, s) || s.owner_de <= 0 || s.owner_type <= 0) return false;
    if (s.done > 0 && s.owner_type == 144) return true;
    rec = s.owner_de;
  }
  return false;
}

// --------------------------------------------------------------- passes --

// The driver's own scan of a record: every field a real, empty ones 0.
int driver_fields(int& recno, char* strin, int mode, std::vector<double>& v) {
  std::vector<std::string> f;
  const int rc = split_record(recno, strin, mode, f);
  v.assign(f.size(), 0.0);
  for (std::size_t k = 1; k < f.size(); ++k) {
    int st = 0;
    STR2REAL(f[k], v[k], st);
    if (st != 0) {
      iges_msg(inum(recno));
      iges_msg("READING ERROR , IOSTAT= " + inum(st) + " Field #K= " + inum(long(k) + 1));
      return 3;
    }
  }
  return rc;
}

// Status protocol of a reader: GO to output, or what to do instead.
int after_reader(int ierr, int ieof, int prec, bool& skip) {
  skip = false;
  if (ieof == 1) return ENDPASS;
  if (ierr == 1) {
    PRTMSG(int8(prec).c_str());
    return STOP;
  }
  if (ierr == 2 || ierr == 3) skip = true;
  return GO;
}

bool blank_skipped(const ParDirRecord& pd) { return pd.blank == 1 && SKIPBLANK == 1; }

void output_points(int first, int last, bool instance) {
  if (instance || INSTFRAMESET == 1) {
    INSUBFIG = 1;
    emit_points(first, last);
  } else {
    ++IGESCNT.lineno;
    ++IGESCNT.ncurve;
    LINEHDR(IGESCNT.lineno);
    const double s = NOSCALE == 1 ? 1.0 : UNITSCALE;
    for (int i = first; i <= last; ++i) WRITEPT(CRVX[i] * s, CRVY[i] * s, CRVZ[i] * s, 3);
  }
}

// The type's handler in PASS (1 reads for the owner links only).
int handle(int type, int pass, int prec, char* strin, const ParDirRecord& pd) {
  const int mode = pass;
  int rec = prec, ierr = 0, ieof = 0;
  bool skip = false;
  CURBLANK = pd.blank;
  if (pass == 1) IGESSCR.sc4.emplace_back(prec, pd.de);
  auto setpart = [&] { SETPART(pd.colour, pd.view, pd.de); };
  switch (type) {
    case 100:
    case 104: {
      int nf = 0, it = 0, last = 0;
      READPAR(rec, nf, it, strin, ierr, ieof, mode);
      if (nf < (type == 100 ? 7 : 11)) return ieof ? ENDPASS : GO;
      if (blank_skipped(pd)) return GO;
      int r = after_reader(ierr, ieof, prec, skip);
      if (r != GO || skip) return r;
      setpart();
      if (type == 100) {
        CIRCLE100(prec, pd.de, pd.matrix, 1, last, 0, mode);
      } else {
        conic104(prec, pd.de, pd.matrix, ierr, 1, last, 0, mode);
      }
      return GO;
    }
    case 102: {
      if (pass != 1) return GO;
      int n = 0;
      std::vector<int> list;
      READT102(rec, n, list, strin, pd.de, pd.matrix, pd.sub, 1, ierr);
      if (ierr != 0) iges_msg("READING ERROR ON CALLING READT102");
      bool s2;
      return after_reader(ierr, 0, prec, s2);
    }
    case 106: {
      if (copious_form_refused(pd.form)) return GO;
      PROC106(rec, strin, pd, mode, ierr, ieof);
      return after_reader(ierr, ieof, prec, skip);
    }
    case 108: {
      double coef[4] = {}, x = 0, y = 0, z = 0, size = 0;
      int ptr = 0, iend = 0;
      READT108(rec, coef, ptr, x, y, z, size, pd.de, pd.matrix, pd.sub, mode, strin, ierr, ieof, iend);
      int r = after_reader(ierr, ieof, prec, skip);
      if (r != GO || skip || pass == 1 || blank_skipped(pd)) return r;
      if (pd.sub == 1 || pd.sub == 3) return GO;
      setpart();
      if (SETPLANEBDY(ptr) == 0) {
        UNBNDPLANE(coef, x, y, z, size, pd, mode, ierr);
      } else {
        PLANEBDYCRV(pd.de, mode, ierr);
        if (ierr == 0) BNDPLANE(pd.de, pd, mode, ierr);
      }
      return GO;
    }
    case 110: {
      if (pass == 1) return GO;
      double p1[3], p2[3];
      LINE110(rec, strin, p1, p2, pd.matrix, pd.de, mode, ierr, ieof);
      if (blank_skipped(pd)) return GO;
      int r = after_reader(ierr, ieof, prec, skip);
      if (r != GO || skip) return r;
      setpart();
      CRVX[1] = p1[0], CRVY[1] = p1[1], CRVZ[1] = p1[2];
      CRVX[2] = p2[0], CRVY[2] = p2[1], CRVZ[2] = p2[2];
      output_points(1, 2, false);
      return GO;
    }
    case 112: {
      if (pass == 1) return GO;
      int ct = 0, h = 0, nd = 0, n = 0, last = 0;
      std::vector<double> t;
      READT112(rec, ct, h, nd, n, t, mode, strin, ierr, ieof);
      if (blank_skipped(pd)) return GO;
      int r = after_reader(ierr, ieof, prec, skip);
      if (r != GO || skip) return r;
      setpart();
      CUR112(n, t, 1, last, 0, pd.de, pd.matrix, prec, ierr, mode, 500, 0);
      return GO;
    }
    case 114:
    case 118:
    case 190:
    case 192: {
      if (type == 114) READT114(rec, strin, pd, mode, ierr, ieof);
      if (type == 118) READT118(rec, strin, pd, mode, ierr, ieof);
      if (type == 190) READT190(rec, strin, pd, mode, ierr, ieof);
      if (type == 192) READT192(rec, strin, pd, mode, ierr, ieof);
      int r = after_reader(ierr, ieof, prec, skip);
      if (r != GO || skip || pass == 1 || blank_skipped(pd)) return r;
      setpart();
      if (type == 114) CONV114(pd, mode);
      if (type == 118) PROC118(pd, mode);
      if (type == 190) PROC190(pd, mode);
      if (type == 192) PREP192(pd, mode), CONV192(pd, mode);
      return GO;
    }
    case 116:
    case 123: {
      if (pass == 1) return GO;
      std::vector<double> v;
      const int rc = driver_fields(rec, strin, mode, v);
      if (rc == 1) return ENDPASS;
      if (rc != 0) return bad_record(prec, pd.de, strin);
      setpart();
      if (type == 123 || blank_skipped(pd)) return GO;
      v.resize(std::max<std::size_t>(v.size(), 4), 0.0);
      CRVX[1] = v[1], CRVY[1] = v[2], CRVZ[1] = v[3];
      if (pd.matrix > 0) {
        MATCHAIN(pd.matrix);
        apply_xform(CURXFM, 1, 1);
      }
      int count = 0;
      OWNERXFM(pd.de, 1, count);
      if (count > 0) apply_xform(CURXFM, 1, 1);
      output_points(1, 1, pass == 3 && pd.sub == 1);
      return GO;
    }
    case 120:
    case 122:
    case 140:
    case 186: {
      int laxis = 0, cgen = 0;
      double sa = 0, ta = 0;
      if (type == 120) READT120(rec, strin, pd, mode, laxis, cgen, sa, ta, ierr, ieof);
      Tabcyl122 tc;
      if (type == 122) READT122(rec, strin, mode, pd.matrix, pd.de, pd.sub, tc, ierr, ieof);
      if (type == 140) READT140(rec, strin, pd, mode, ierr, ieof);
      if (type == 186) READT186(rec, strin, pd, mode, ierr, ieof);
      int r = after_reader(ierr, ieof, prec, skip);
      if (r != GO || skip || pass == 1 || blank_skipped(pd)) return r;
      setpart();
      if (type == 120) revolution(laxis, cgen, sa, ta, pd, prec, mode);
      if (type == 122) PROC122(tc, prec, pd.de, pd.matrix, mode, ierr);
      if (type == 140) PROC140(pd, mode);
      if (type == 186) PROC186(pd, mode);
      return GO;
    }
    case 126: {
      if (pass == 1) return GO;
      int npts = 0;
      CUR126(strin, pd.de, pd.matrix, mode, rec, ierr, ieof, npts, 1, 200, DENSITY);
      if (blank_skipped(pd)) return GO;
      int r = after_reader(ierr, ieof, prec, skip);
      if (r != GO || skip || npts < 1) return r;
      setpart();
      output_points(1, npts, pass == 3 && pd.sub == 1);
      return GO;
    }
    case 128: {
      if (pass == 1) return GO;
      setpart();
      if (blank_skipped(pd)) return GO;
      READT128(rec, strin, pd, mode, 0, ierr, ieof);
      int r = after_reader(ierr, ieof, prec, skip);
      if (r != GO || skip) return r;
      SURF128(pd, mode, DENSITY == 1 ? 0.3 : DENSITY == 2 ? 0.2 : 0.1);
      return GO;
    }
    case 141: {
      if (pass != 1) return GO;
      Boundary141 b;
      READT141(rec, strin, b, pd.de, pd.matrix, pd.sub, 1, ieof, ierr);
      return after_reader(ierr, ieof, prec, skip);
    }
    case 142: {
      int crtn = 0, sptr = 0, bptr = 0, cptr = 0, pref = 0;
      READT142(crtn, sptr, bptr, cptr, pref, strin, pd.de, pd.matrix, pd.sub, mode, rec, ierr);
      int r = after_reader(ierr, 0, prec, skip);
      if (r != GO || skip || pass == 1 || blank_skipped(pd)) return r;
      if ((pd.sub == 1 || pd.sub == 3) && pref != 2) return GO;
      setpart();
      PROC142(cptr, pd.de, prec, ierr, DENSITY, mode);
      return GO;
    }
    case 143: {
      int t = 0, sptr = 0, n = 0;
      std::vector<int> bd;
      READT143(rec, strin, t, sptr, n, bd, pd.de, pd.matrix, pd.sub, mode, ieof, ierr);
      int r = after_reader(ierr, ieof, prec, skip);
      if (r != GO || skip || pass == 1 || blank_skipped(pd)) return r;
      setpart();
      BOUNDSURF(t, sptr, n, bd, prec, pd.de, ierr, mode);
      if (ierr == 0) PROC144(sptr, pd.de, prec, mode);
      if (ierr == 0 && TRIMSTATUS == 10) {
        // Loops far outside the surface's domain: the boundary as lines.
        TRIMSTATUS = 0;
        BOUNDSURF(t, sptr, n, bd, prec, pd.de, ierr, mode, 1);
      }
      return GO;
    }
    case 144: {
      int pts = 0;
      READT144(rec, strin, pts, pd.de, pd.matrix, pd.sub, mode, ieof, ierr);
      int r = after_reader(ierr, ieof, prec, skip);
      if (r != GO || skip || pass == 1 || blank_skipped(pd)) return r;
      setpart();
      int space = 0;
      TRIMSTATUS = 0;
      LOOP144(pts, prec, ierr, space, pd.de, mode);
      LOOPSPACE = space;
      if (ierr == 1)
        PROC144B(pts, prec);
      else if (ierr == 0 && (space == 0 || space == 2) && pts >= 1)
        PROC144(pts, pd.de, prec, mode);
      if (ierr == 0 && TRIMSTATUS == 10) {
        // Loops far outside the surface's domain: the boundary as lines.
        TRIMSTATUS = 0;
        space = 1;
        LOOP144(pts, prec, ierr, space, pd.de, mode);
      }
      return GO;
    }
    case 308:
    case 504:
    case 508:
    case 514: {
      if (pass != 1) return GO;
      if (type == 308) READT308(rec, strin, pd, 1, ierr, ieof);
      if (type == 504) READT504(rec, strin, pd, 1, ierr, ieof);
      if (type == 508) READT508(rec, strin, pd, 1, ierr, ieof);
      if (type == 514) READT514(rec, strin, pd, 1, ierr, ieof);
      return after_reader(ierr, ieof, prec, skip);
    }
    case 402: {
      if (pd.form != 9) return GO;
      READT402(rec, strin, pd, mode, ierr, ieof);
      int r = after_reader(ierr, ieof, prec, skip);
      if (r != GO || skip || pass == 1) return r;
      setpart();
      PROC402FM9(pd, mode);
      return GO;
    }
    case 408: {
      READT408(rec, strin, pd, mode, ierr, ieof);
      int r = after_reader(ierr, ieof, prec, skip);
      if (r != GO || skip || pass == 1) return r;
      PROC408(pd, mode);
      INSUBFIG = 0;
      INSTFRAMESET = 0;
      return GO;
    }
    case 510: {
      READT510(rec, strin, pd, mode, ierr, ieof);
      int r = after_reader(ierr, ieof, prec, skip);
      if (r != GO || skip || pass == 1 || blank_skipped(pd)) return r;
      setpart();
      PROC510(pd, mode, ierr);
      return GO;
    }
    default:
      return GO;
  }
}

// The entity type of a record (field 1), or -1 when it cannot be read.
int record_type(int prec, const char* first) {
  // Field 1 only: up to the first delimiter, over continuation lines.
  std::string f;
  char line[82];
  std::memcpy(line, first, 82);
  for (int rec = prec;;) {
    int c = 0;
    for (; c < 64 && line[c] != ',' && line[c] != ';'; ++c)
      if (line[c] != ' ') f.push_back(line[c]);
    if (c < 64 || f.size() > 64 || !read_parline(++rec, line)) break;
  }
  int t = 0, st = 0;
  STR2INT(f, t, st);
  if (st != 0 || f.empty()) {
    iges_msg(inum(prec));
    iges_msg("READING ERROR , IOSTAT= " + inum(st) + " Field #K= " + inum(1) + " ITYPE= " + inum(t) + " J=" +
             inum(long(f.size())));
    return -1;
  }
  return t;
}

void REKEYPAR(int d, int p) {
  if (d <= 0 || p <= 0) return;
  DirParRecord dp;
  if (!read_dirpar(d, dp) || dp.prec == p || dp.prec <= 0) return;
  ParDirRecord pd;
  if (!read_pardir(dp.prec, pd) || pd.de <= 0) return;
  IGESSCR.sc5[d].prec = p;
  pd.de = d;
  IGESSCR.sc2[p] = pd;
}

int directory_entry(IgesInput& in, const IgesLine& l1) {
  const char* a = l1.c;
  bool tok = false;
  const int type = int_cols(a, 1, 8, tok);
  const int prec = int_cols(a, 9, 8);
  const int de = int_cols(a, 74, 7);
  if (de > 0) IGESSCR.sc7[de] = StatusRecord{};
  const int level = int_cols(a, 33, 8), view = int_cols(a, 41, 8), matrix = int_cols(a, 49, 8);
  bool drop = !tok || type == 0;
  const bool null1 = tok && type == 0;
  if (!tok) {
    PRTMSG(int8(IGESCNT.nread).c_str());
    std::printf("Incomplete data in dir section at line %d\n", IGESCNT.nread);
  }
  const int blank = int_cols(a, 65, 2), sub = int_cols(a, 67, 2), use = int_cols(a, 69, 2);
  IgesLine l2;
  if (!in.next(l2)) return ENDPASS;
  const char* b = l2.c;
  bool tok2 = false;
  const int type2 = int_cols(b, 1, 8, tok2);
  if (!drop && (!tok2 || type2 == 0)) {
    drop = true;
    if (!tok2 || !null1) {
      PRTMSG(int8(IGESCNT.nread).c_str());
      std::printf("Incomplete data in dir section at line %d\n", IGESCNT.nread);
    }
  }
  if (drop) return GO;
  bool cok = false;
  int colour = int_cols(b, 17, 8, cok);
  if (LEVELASCOLOUR == 1) colour = cok ? level : 0;
  const int form = int_cols(b, 33, 8);
  if (prec <= 0 || de <= 0) {
    iges_msg("data error at line " + inum(IGESCNT.nread));
    iges_msg("idrec = " + inum(de) + " iprec = " + inum(prec));
    return GO;
  }
  ++IGESNDIR;
  IGESSCR.sc2[prec] = ParDirRecord{de, view, matrix, blank, colour, form, sub, use};
  IGESSCR.sc5[de] = DirParRecord{prec, type, level};
  return GO;
}

void add_once(std::vector<int>& list, int v) {
  if (std::find(list.begin(), list.end(), v) == list.end()) list.push_back(v);
}

int parameter_record(IgesInput& in, IgesLine& l1) {
  if (!PARAMSEEN) {
    PRTMSG(" READING IGES PARAMETERS SECTION");
    PARAMSEEN = true;
  }
  bool ok1 = false, ok2 = false;
  const int seq = int_cols(l1.c, 74, 7, ok1);
  const int back = int_cols(l1.c, 66, 7, ok2);
  // The record's lines: up to its ";" while the back pointer stays.
  RecordEnd end;
  end.scan(l1.c);
  std::vector<IgesLine> lines{l1};
  IgesLine l;
  while (!end.ended && in.next(l)) {
    if (l.c[72] != 'P' || int_cols(l.c, 66, 7) != back) {
      in.push_back(l);
      break;
    }
    end.scan(l.c);
    lines.push_back(l);
  }
  if (!ok1 || !ok2 || seq <= 0 || back <= 0) return bad_record(seq, back, l1.c);
  for (std::size_t k = 0; k < lines.size(); ++k) IGESSCR.sc8[seq + int(k)] = lines[k];
  REKEYPAR(back, seq);
  const int type = record_type(seq, l1.c);
  if (type < 0) return bad_record(seq, back, l1.c);
  ++IGESCNT.nent;
  if (!std::count(std::begin(SUPPTYPES), std::end(SUPPTYPES), type)) {
    add_once(UNSUPLIST, type);
    --IGESCNT.nent;
    return GO;
  }
  add_once(TRANSLIST, type);
  if (type == 0) {
    --IGESCNT.nent;
    return GO;
  }
  ParDirRecord pd;
  if (!read_pardir(seq, pd)) {
    iges_msg(inum(seq));
    return bad_record(seq, back, l1.c);
  }
  if (pd.de <= 0) {
    iges_msg("WARNNING: DATA ERROR ON P RECORD " + inum(seq));
    iges_msg("   THE SEQUENCE NUMBER IN D SECTION DOES NOT MATCH THAT IN P SECTION");
    iges_msg("   IDREC = " + inum(pd.de));
    iges_msg("   STRIN : " + std::string(l1.c));
  }
  char strin[82];
  std::memcpy(strin, l1.c, 82);
  if (type == 124) {
    int rec = seq;
    std::vector<double> v;
    if (driver_fields(rec, strin, 1, v) == 3) return bad_record(seq, back, l1.c);
    MatrixRecord m{};
    for (int k = 0; k < 12; ++k) m.v[k] = std::size_t(k + 1) < v.size() ? v[std::size_t(k + 1)] : 0.0;
    m.matrix = pd.matrix;
    IGESSCR.sc3[pd.de] = m;
    return GO;
  }
  if (type == 402 && (pd.form == 1 || pd.form == 7 || pd.form == 14 || pd.form == 15)) {
    if (GROUPLIST.size() < 1000) GROUPLIST.push_back(seq);
    return GO;
  }
  if (type == 406 || type == 402) return type == 402 && pd.form == 9 ? handle(type, 1, seq, strin, pd) : GO;
  if (member_of(EARLY, type)) return handle(type, 1, seq, strin, pd);
  if (member_of(SURFLIKE, type)) {
    // A face is read even when its shell owns it, so that its base surface
    // and loops are known as its own and not output again on their own.
    if ((pd.sub == 1 || pd.sub == 3) && type != 510 && HASOWNER(pd.de)) {
      IGESSCR.sc4.emplace_back(seq, pd.de);
      return GO;
    }
    return handle(type, 1, seq, strin, pd);
  }
  IGESSCR.sc4.emplace_back(seq, pd.de);
  return GO;
}

int pass1(IgesInput& in) {
  IgesLine l;
  while (in.next(l)) {
    const char s = l.c[72];
    int r = GO;
    switch (s) {
      case 'B':
      case 'b':
        PRTMSG("IGES FILE IS A BINARY FILE");
        PRTMSG("DOES NOT SUPPORT BINARY FILES");
        return STOP;
      case 'C':
      case 'c':
        PRTMSG("IGES FILE IS A COMPRESSED ASCII FILE ");
        PRTMSG("DOES NOT SUPPORT COMPRESSED ASCII FILE");
        return STOP;
      case 'G':
      case 'g':
        GLOBALTEXT.append(l.c, 72);
        break;
      case 'S':
      case 's':
      case 't':
      case 'p':
        break;
      case 'T':
        return GO;
      case 'D':
      case 'd':
        r = directory_entry(in, l);
        break;
      case 'P':
        r = parameter_record(in, l);
        break;
      default:
        PRTMSG(int8(IGESCNT.nread).c_str());
        return STOP;
    }
    if (r == ENDPASS) return GO;
    if (r == STOP) return STOP;
  }
  return GO;
}

int later_pass(int pass) {
  for (const auto& [prec, de0] : IGESSCR.sc4) {
    if (exch_output_failed()) {
      PRTMSG("FAILED TO OPEN FILES");
      return STOP;
    }
    ++IGESCNT.nent;
    if (pass == 3) {
      StatusRecord s{};
      read_status(de0, s);
      if (s.owner_de > 0 && s.owner_type > 0) {
        if (s.done <= 0 && DONEIN144(de0)) s.done = 1;
        if (s.done == 1) {
          --IGESCNT.nent;
          continue;
        }
      }
    }
    char strin[82];
    if (!read_parline(prec, strin)) {
      PRTMSG(int8(prec).c_str());
      return STOP;
    }
    if (strin[72] == 'T') return GO;
    const int type = record_type(prec, strin);
    ParDirRecord pd;
    if (type < 0 || !read_pardir(prec, pd)) {
      iges_msg("READING ERROR ON FILE UNTSC4");
      if (bad_record(prec, de0, strin) == STOP) return STOP;
      continue;
    }
    bool skip = pd.use == 5 || member_of(MEMBERONLY, type) || (SKIPBLANK == 1 && (pd.use == 1 || pd.blank == 1));
    if (pass == 2) {
      skip = skip || type == 102 || !member_of(SURFLIKE, type);
      if (!skip && (pd.sub >= 1 && pd.sub <= 3) && CHKOWNER(pd.de, type)) skip = true;
    } else {
      StatusRecord s{};
      read_status(pd.de, s);
      const bool valid = s.owner_de > 0 && s.owner_type > 0;
      skip = skip || s.done != 0 ||
             ((pd.sub == 1 || pd.sub == 3) && valid && s.owner_type != 102 && s.owner_type != 230) ||
             (pd.sub == 2 && type == 408 && valid && s.owner_type != 102 && s.owner_type != 230);
    }
    if (skip) {
      --IGESCNT.nent;
      continue;
    }
    const int r = handle(type, pass, prec, strin, pd);
    if (r == ENDPASS) return GO;
    if (r == STOP) return STOP;
  }
  return GO;
}

void reset_run() {
  IGESSCR.clear();
  TRANSLIST.clear();
  UNSUPLIST.clear();
  GROUPLIST.clear();
  BADRECS = 0;
  PARAMSEEN = false;
  SKIPBLANK = 0;
  CURBLANK = 0;
  INSUBFIG = 0;
  INSTTRANS[0] = INSTTRANS[1] = INSTTRANS[2] = 0;
  INSTMEMBER = 0;
  INSTFRAMESET = 0;
  SUBSWWARN = 0;
  DENSITY = 1;
  IGESCNT = IgesCounters{};
  IGESNDIR = 0;
  OUTERBND = 0;
  PLANEBDY.clear();
  PLANEN2 = 0;
  LOOPSPACE = 0;
  LOOPDATA = LoopData{};
  reset_brep_lists();
  reset_part_names();
}

void end_of_pass(int next) {
  IGESPASS = next;
  IGESCNT.nread = 0;
  IGESCNT.nent = 0;
  INSUBFIG = 0;
}

// The end of a run: the report after a normal end, the scratch records
// cleared. STATUS -1 leaves the diagnostics in the message window.
void end_run(std::FILE* f, bool normal, int& status) {
  if (f) std::fclose(f);
  if (normal) {
    iges_msg("        ");
    iges_msg(" Number of lines    : " + inum(std::max(IGESCNT.lineno - IGESCNT.nloop, 0)));
    iges_msg(" Number of surfaces : " + inum(IGESCNT.nsurf));
    iges_msg(" Number of parts    : " + inum(IGESCNT.npart));
    if (!TRANSLIST.empty()) {
      iges_msg(" The following data types translated to the output file");
      for (int t : TRANSLIST) iges_msg(" TYPE= " + std::to_string(t));
    }
    if (!UNSUPLIST.empty()) {
      iges_msg("THE FOLLOWING ENTITY TYPES ARE NOT SUPPORTED BY THIS PROGRAM");
      for (int t : UNSUPLIST) iges_msg(" TYPE= " + std::to_string(t));
    }
  } else {
    status = -1;
    // What the run noted before it stopped.
    const auto& m = iges_run_messages();
    const std::size_t from = m.size() > 20 ? m.size() - 20 : 0;
    for (std::size_t k = from; k < m.size(); ++k) PRTMSG(m[k].c_str());
  }
  if (IGESSCRATCHTRACE) IGESSCRATCHTRACE(IGESSCR);
  IGESSCR.clear();
  CLOSELIN();
  FREESUBL();
}

}  // namespace

// The unsupported entity types of the last run, in the order met.
const std::vector<int>& iges_unsupported_types() { return UNSUPLIST; }

int iges_dispatch(int type, int pass, int prec, char* strin, const ParDirRecord& pd) {
  return handle(type, pass, prec, strin, pd);
}

void READIGES(int mode, double factor, int& status, const std::string& name) {
  LEVELASCOLOUR = status == 1 ? 1 : 0;
  status = 0;
  OUTMODE = mode;
  iges_clear_messages();
  std::FILE* f = std::fopen(name.c_str(), "rb");
  if (!f) {
    PRTMSG(("CANNOT OPEN THE IGES FILE " + name).c_str());
    status = -1;
    return;
  }
  int st = 0;
  igeswork::NULLWORK();
  igeswork::ALLOCWORK(st);
  if (st <= 0) {
    std::fclose(f);
    PRTMSG("IGES IMPORT: OUT OF MEMORY");
    status = -1;
    return;
  }
  CLEARSUBL();
  OPENLIN(st);
  if (st != 0) {
    std::fclose(f);
    PRTMSG("FAILED TO OPEN FILES");
    status = -1;
    CLOSELIN();
    FREESUBL();
    return;
  }
  reset_run();
  UNITSCALE = factor >= 0 ? factor : -factor;
  NOSCALE = factor >= 0 ? 0 : 1;
  IGESPASS = 1;
  IgesInput in(f);
  GLOBALTEXT.clear();
  if (pass1(in) == STOP) return end_run(f, false, status);
  std::fclose(f);
  f = nullptr;
  // The surface conversions see the file's unit through the stream.
  exch_keep_global_text(GLOBALTEXT.c_str());
  for (int p : GROUPLIST) GROUP402(p);
  end_of_pass(2);
  PRTMSG(" PROCESSING DEPENDENT RECORDS");
  if (later_pass(2) == STOP) return end_run(f, false, status);
  PRTMSG(int7(IGESCNT.nent).c_str());
  end_of_pass(3);
  PRTMSG(" PROCESSING INDEPENDENT RECORDS");
  if (later_pass(3) == STOP) return end_run(f, false, status);
  PRTMSG(int7(IGESCNT.nent).c_str());
  end_run(f, true, status);
}

void iges_import(const int& mode, const float& factor, int& status, const char* name, const int& length) {
  std::string path;
  for (int k = 0; name && k < length && name[k] != '\0'; ++k) path.push_back(name[k]);
  while (!path.empty() && path.back() == ' ') path.pop_back();
  READIGES(mode, double(factor), status, path);
  igeswork::FREEWORK();
}

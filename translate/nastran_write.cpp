// The NASTRAN bulk-data writer. Order of the file: TITLE line, comment
// header with the view, BEGIN BULK, one PSHELL or PSOLID per part, the
// element cards, MAT1 and the bar, beam, rod, tube and spring property
// cards the elements use, coordinate systems, GRID cards sorted by node
// ID, SPC cards, ENDDATA.
//
// Values go into small-field (8-column) cards where the field keeps them;
// nodes and coordinate systems whose values do not fit (or would lose
// digits) go into large-field cards. A field that holds a value which may
// be negative is written so that the sign fits.
#include "translate/nastran_write.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "base/messages.h"
#include "base/questions.h"
#include "edit/kernel_neighbours.h"
#include "geometry/lcs_table.h"
#include "graphics/view_state.h"
#include "model/db_tables.h"
#include "model/dbfile.h"
#include "model/kernel_units.h"
#include "model/set_records.h"
#include "model/store.h"
#include "translate/int_lists.h"
#include "translate/nastran_fields.h"
#include "translate/nastran_read.h"

namespace {

std::string i8(long long v) { return fmt_i(8, v); }
std::string e83(double v) { return fmt_e(8, 3, v); }
std::string e82(double v) { return fmt_e(8, 2, v); }
// E8.3, or E8.2 for a negative value (E8.3 has no room for the sign).
std::string e8(double v) { return v < 0 ? e82(v) : e83(v); }
std::string f83(double v) { return fmt_f(8, 3, v); }
std::string pe16(double v) { return fmt_1pe(16, 9, v); }
std::string name8(const char* p) { return fmt_a(8, p, 8); }
std::string blanks(int n) { return std::string(std::size_t(n), ' '); }

// True when F8.3 keeps the value: within -999 .. 9999 and rounded to three
// decimals by no more than 1e-5 of its size (1e-5 absolute below 1).
bool fits_f83(float v) {
  if (!(v >= -999.0f && v <= 9999.0f)) return false;
  const double r = std::round(double(v) * 1000.0) / 1000.0;
  return std::fabs(r - double(v)) <= 1e-5 * std::max(1.0, std::fabs(double(v)));
}

struct Writer {
  std::FILE* f = nullptr;
  int active = 2;
  std::string title;
  int c_rbe3 = 0, c_rbe2 = 0, c_conm = 0, c_hexa = 0, c_quad8 = 0, c_pbar = 0, c_grid = 0;
  std::vector<int> matused, propmat;
  bool asked[4] = {};  // CBAR, CBEAM, CTUBE, CELAS1
  int answer[4] = {};  // 3 leave, 1 ask each
  bool aborted = false;
  std::vector<int> order;  // node indices sorted by ID

  void put(const std::string& s) {
    std::fputs(s.c_str(), f);
    std::fputc('\n', f);
  }
  // A composed line: blank padded to 72 columns, then columns 73-80.
  void put80(std::string s, const std::string& field10) {
    s.resize(72, ' ');
    put(s + field10);
  }

  static int mat_id(int m) { return (m >= 1 && m <= NMAT && m <= MAT_MAX) ? MATTAB.row1[m] : 0; }
  static int prop_id(int p) { return PROPTAB.row1[p]; }
  static std::string part_name(int p) { return name8(PARTNAME[p]); }
  static int node_id(int i) { return IDIV100(NODEID[i]); }

  void header() {
    put("TITLE=" + title);
    put(std::string(54, '$'));
    put("$ NASTRAN BULK DATA FILE WRITTEN BY: QVX/KESTROVA    $");
    // Date and time: "Jan  5, 2026" and " 9:05:07".
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char date[32], clock[32];
    std::snprintf(date, sizeof date, "%s %2d, %4d", months[t.tm_mon], t.tm_mday, 1900 + t.tm_year);
    std::snprintf(clock, sizeof clock, "%2d:%02d:%02d", t.tm_hour, t.tm_min, t.tm_sec);
    put("$   " + fmt_a(12, date, int(std::strlen(date))) + "    " + fmt_a(8, clock, 8) + blanks(9) +
        "VERSION 56" + blanks(5) + "$");
    put("$ VIEWING INFORMATION" + blanks(32) + "$");
    std::string w = "$ ";
    for (int i = 0; i < 4; ++i) w += fmt_e(12, 6, VIEWWIN[i]);
    put(w + "   $");
    for (int a = 0; a < 3; ++a) {
      std::string s = "$ ";
      for (int i = 0; i < 3; ++i) s += fmt_e(12, 6, VIEWAXES[a][i]);
      put(s + blanks(15) + "$");
    }
    put(std::string(54, '$'));
  }

  void part_properties() {
    for (int p = 1; p <= NPART; ++p) {
      if (active == 1 && PARTON[p] != 1) continue;
      if (PARTR3[p] == 0) continue;
      const int m = (PARTMAT[p] >= 1 && PARTMAT[p] <= NMAT) ? PARTMAT[p] : 1;
      const std::string nm = part_name(p);
      if (PARTR3[p] == 4) {
        print_msg(103313, nm.c_str());
        put("PSHELL  " + i8(PARTID[p]) + i8(mat_id(m)) + f83(1.0) + i8(mat_id(m)) + f83(1.0) +
            i8(mat_id(m)) + f83(1.0) + f83(1.0) + nm);
      } else {
        print_msg(103315, nm.c_str());
        put("PSOLID  " + i8(PARTID[p]) + i8(mat_id(m)) + blanks(8) + i8(0) + blanks(32) + nm);
      }
    }
  }

  // ---------------------------------------------------------------------------
  // Elements.
  int w(int e, int word) const { return ELEMREC[e][word - 1]; }
  std::string nid(int e, int word) const {
    const int i = w(e, word);
    return i8(i >= 1 && i <= NNODE ? node_id(i) : 0);
  }

  // Part name of a card, blank when the part carries the kind's default name.
  std::string card_part(int part, std::initializer_list<const char*> defaults) const {
    const std::string nm = part >= 1 && part <= NPART ? part_name(part) : blanks(8);
    for (const char* d : defaults)
      if (nm == fmt_a(8, d, int(std::strlen(d)))) return blanks(8);
    return nm;
  }

  void mark(int p, int part) {
    if (propmat[std::size_t(p)] != 0) return;
    const int m = part >= 1 && part <= NPART ? PARTMAT[part] : 0;
    if (m > 0 && m <= NMAT) {
      propmat[std::size_t(p)] = m;
      matused[std::size_t(m)] = 1;
    }
  }

  // The property of a bar, beam, tube or spring element: its position in
  // the property table, or 0 to write the card as it stands ("$" line
  // first). kind 0 CBAR, 1 CBEAM, 2 CTUBE, 3 CELAS1.
  int property_of(int e, int pid, int kind, int part, bool& comment) {
    comment = false;
    const int p = IFINDABS(&PROPTAB.row1[1], pid, NPROP);
    if (p > 0) {
      if (kind == 3) {
        propmat[std::size_t(p)] = std::max(propmat[std::size_t(p)], 1);
      } else {
        const int m = part >= 1 && part <= NPART ? PARTMAT[part] : 0;
        if (propmat[std::size_t(p)] == 0 && m <= 0 && kind <= 1) {
          comment = true;
          propmat[std::size_t(p)] = 1;
          if (NMAT >= 1) matused[1] = 1;
        } else {
          mark(p, part);
        }
      }
      return p;
    }
    if (!asked[kind]) {
      asked[kind] = true;
      const std::string id = std::to_string(ELEMREC[e][0]);
      print_msg(kind == 3 ? 103329 : 103317, id.c_str());
      print_msg(103319, "");
      int a = 3;
      if (kind != 0 && menu_available(1000158)) {
        ring_bell();
        a = 0;
        draw_menu_f(1000158, a);
        if (a == -3) {
          aborted = true;
          return 0;
        }
      }
      // The property chooser is not part of this writer: every answer
      // but abort writes such elements as they stand.
      answer[kind] = 3;
    }
    comment = true;
    return 0;
  }

  void elements() {
    for (int e = 1; e <= NELEM && !aborted; ++e) {
      if (ELEMREC[e][0] == 0) continue;
      const int part = ELPART(ELCODE[e]);
      if (active == 1 && (part < 1 || part > NPART || PARTON[part] != 1)) continue;
      const int type = ELTYPE(ELCODE[e]);
      const int n = ELNNODE(ELCODE[e]);
      const int eid = ELEMREC[e][0];
      const int pidp = part >= 1 && part <= NPART ? PARTID[part] : 0;
      const std::string pn = part >= 1 && part <= NPART ? part_name(part) : blanks(8);
      switch (type) {
        case 3:
          put("PLOTEL  " + i8(eid) + nid(e, 3) + nid(e, 4) + blanks(40) + pn);
          break;
        case 4:
          shell(e, eid, pidp, n);
          break;
        case 5: {
          if (n == 4 || n == 6) {
            std::string s = (n == 4 ? "CTETRA  " : "CPENTA  ") + i8(eid) + i8(pidp);
            for (int i = 0; i < n; ++i) s += nid(e, 3 + i);
            put(s);
          } else if (n == 8) {
            ++c_hexa;
            std::string s = "CHEXA   " + i8(eid) + i8(pidp);
            for (int i = 0; i < 6; ++i) s += nid(e, 3 + i);
            put(s + "+H" + fmt_i0(6, 6, c_hexa));
            put("+H" + fmt_i0(6, 6, c_hexa) + nid(e, 9) + nid(e, 10));
          }
          break;
        }
        case 15:
          qshell(e, eid, pidp, n);
          break;
        case 6: {
          const double k = double(w(e, 6)) * 1e12 + double(w(e, 7)) * 1e6 + double(w(e, 8)) +
                           double(w(e, 9)) / 1e6;
          std::string ks;
          if (!(k <= 99999.9 && k >= 0.01))
            ks = e8(k);
          else if (k >= 1000)
            ks = fmt_f(8, 2, k);
          else
            ks = f83(k);
          const std::string g2 = n == 1 ? i8(0) : nid(e, 4);
          put80("CELAS2  " + i8(eid) + ks + nid(e, 3) + i8(w(e, 5)) + g2 + i8(w(e, 10)),
                card_part(part, {"CELAS1", "CELAS2"}));
          break;
        }
        case 7: {
          bool comment = false;
          const int p = property_of(e, w(e, 6), 3, part, comment);
          if (aborted) break;
          const int pid = p > 0 ? prop_id(p) : w(e, 6);
          if (comment) put(fmt_a(62, ("$ " + i8(eid)).c_str(), 10));
          const std::string g2 = n == 1 ? i8(0) : nid(e, 4);
          put80("CELAS1  " + i8(eid) + i8(pid) + nid(e, 3) + i8(w(e, 5)) + g2 + i8(w(e, 10)),
                card_part(part, {"CELAS1", "CELAS2"}));
          break;
        }
        case 8:
          put80("RBAR    " + i8(eid) + nid(e, 3) + nid(e, 4) + i8(w(e, 5)) + i8(w(e, 6)) +
                    i8(w(e, 7)) + i8(w(e, 8)),
                card_part(part, {"RBAR", "RBE2"}));
          break;
        case 12:
        case 13: {
          int pid = w(e, 5) > 0 ? w(e, 5) : pidp;
          if (type == 13) {
            bool comment = false;
            const int p = property_of(e, pid, 2, part, comment);
            if (aborted) break;
            if (comment) put(fmt_a(62, ("$ " + i8(eid)).c_str(), 10));
            if (p > 0) pid = prop_id(p);
          } else {
            const int p = IFINDABS(&PROPTAB.row1[1], pid, NPROP);
            if (p > 0) mark(p, part);
          }
          put((type == 12 ? "CROD    " : "CTUBE   ") + i8(eid) + i8(pid) + nid(e, 3) + nid(e, 4) +
              blanks(32) + pn);
          break;
        }
        case 1:
        case 11: {
          int pid = w(e, 5) > 0 ? w(e, 5) : pidp;
          bool comment = false;
          const int p = property_of(e, pid, type == 1 ? 0 : 1, part, comment);
          if (aborted) break;
          if (p > 0) pid = prop_id(p);
          if (comment) put(fmt_a(62, ("$ " + i8(eid)).c_str(), 10));
          std::string s =
              (type == 1 ? "CBAR    " : "CBEAM   ") + i8(eid) + i8(pid) + nid(e, 3) + nid(e, 4);
          if (w(e, 6) > 0) {
            s += nid(e, 6);
          } else {
            const double x[3] = {w(e, 8) / 1000.0, w(e, 9) / 1000.0, w(e, 10) / 1000.0};
            const bool small =
                std::all_of(x, x + 3, [](double v) { return v >= -999 && v <= 9999; });
            for (double v : x) s += small ? f83(v) : fmt_f(8, 2, v);
          }
          put(s);
          break;
        }
        case 9:
          if (ELBYTE4(ELCODE[e]) == 0) conm2(e, eid, part);
          break;
        case 2:
          if (ELBYTE4(ELCODE[e]) == 0 && (e == 1 || ELEMREC[e - 1][0] != eid)) rbe2(e, eid, part);
          break;
        case 16:
          rbe3(e, eid, part);
          break;
        default:
          break;
      }
    }
  }

  void shell(int e, int eid, int pidp, int n) {
    int nodes[8];
    for (int i = 0; i < n && i < 8; ++i) nodes[i] = w(e, 3 + i);
    n = std::min(n, 8);
    for (;;) {
      int at = -1;
      for (int i = 0; i < n && at < 0; ++i)
        if (nodes[i] == nodes[(i + 1) % n]) at = (i + 1) % n;
      if (at < 0) break;
      for (int i = at; i < n - 1; ++i) nodes[i] = nodes[i + 1];
      --n;
      if (n >= 3) {
        print_msg(102803, std::to_string(eid).c_str());
      } else {
        print_msg(102805, std::to_string(eid).c_str());
        return;
      }
    }
    if (n != 3 && n != 4) return;
    int ids[4];
    bool small = eid > -10000000 && eid < 100000000 && pidp > -10000000 && pidp < 100000000;
    for (int i = 0; i < n; ++i) small = small && (ids[i] = node_id(nodes[i])) < 100000000;
    if (small) {  // every value fits its field: one formatted line
      if (n == 3)
        std::fprintf(f, "CTRIA3  %8d%8d%8d%8d%8d\n", eid, pidp, ids[0], ids[1], ids[2]);
      else
        std::fprintf(f, "CQUAD4  %8d%8d%8d%8d%8d%8d\n", eid, pidp, ids[0], ids[1], ids[2], ids[3]);
      return;
    }
    std::string s = (n == 3 ? "CTRIA3  " : "CQUAD4  ") + i8(eid) + i8(pidp);
    for (int i = 0; i < n; ++i) s += i8(node_id(nodes[i]));
    put(s);
  }

  void qshell(int e, int eid, int pidp, int n) {
    int nodes[8];
    n = std::min(n, 8);
    for (int i = 0; i < n; ++i) nodes[i] = w(e, 3 + i);
    for (int i = 0; i < n; ++i)
      if (nodes[i] == nodes[(i + 1) % n]) {
        const int at = (i + 1) % n;
        for (int k = at; k < n - 1; ++k) nodes[k] = nodes[k + 1];
        --n;
        print_msg(n == 6 ? 102803 : 103327, std::to_string(eid).c_str());
        if (n != 6) print_msg(102718, "");
        break;
      }
    auto id = [&](int k) { return i8(node_id(nodes[k - 1])); };
    if (n == 6) {
      put("CTRIA6  " + i8(eid) + i8(pidp) + id(1) + id(3) + id(5) + id(2) + id(4) + id(6));
    } else if (n == 8) {
      ++c_quad8;
      const std::string m = "+CQ" + fmt_i0(5, 5, c_quad8);
      put("CQUAD8  " + i8(eid) + i8(pidp) + id(1) + id(3) + id(5) + id(7) + id(2) + id(4) + m);
      put(m + id(6) + id(8));
    }
  }

  static void decode(const int* mant, int scale, int count, double* out) {
    // Digit i of the scale word (the first value's digit most significant).
    double factor = 0;
    for (int i = 0; i < count; ++i) {
      int p = 1;
      for (int k = 0; k < count - 1 - i; ++k) p *= 10;
      const int d = (scale / p) % 10;
      if (d == 0)
        factor = 0.001;
      else if (d == 1)
        factor = 1e-12;
      else if (d == 2)
        factor = 1e-6;
      else if (d == 3)
        factor = 1.0;
      else if (d == 4)
        factor = 1000.0;
      out[i] = mant[i] * factor;
    }
  }

  void conm2(int e, int eid, int part) {
    double m = 0;
    decode(&ELEMREC[e][3], w(e, 5), 1, &m);
    const double x[3] = {w(e, 7) / 1000.0, w(e, 8) / 1000.0, w(e, 9) / 1000.0};
    const std::string pn = card_part(part, {"CONM2"});
    const std::string head = "CONM2   " + i8(eid) + nid(e, 3) + blanks(8) + e8(m);
    if (w(e, 2) == 0) {
      put80(head + e8(x[0]) + e8(x[1]) + e8(x[2]), pn);
      return;
    }
    ++c_conm;
    const std::string mk = "+M" + fmt_i0(6, 6, c_conm);
    std::string s = head;
    if (w(e, 6) != 0)
      for (double v : x) s += fits_f83(float(v)) ? f83(v) : e8(v);
    put80(s, mk);
    double in[6] = {};
    if (e + 1 <= NELEM) decode(&ELEMREC[e + 1][3], ELEMREC[e + 1][9], 6, in);
    std::string t = mk;
    for (double v : in) t += e82(v);
    put80(t, pn);
  }

  void rbe2(int e, int eid, int part) {
    const int gn = w(e, 3);
    const int cm = w(e, 10) > 0 ? w(e, 10) : 123456;
    std::vector<int> dep;
    const int more = w(e, 2);
    for (int r = 0; r <= more && e + r <= NELEM; ++r) {
      const int k = e + r;
      if (ELEMREC[k][0] != eid || ELTYPE(ELCODE[k]) != 2) break;
      const int n = ELNNODE(ELCODE[k]);
      for (int i = 2; i <= n && i <= 7; ++i) dep.push_back(ELEMREC[k][2 + i - 1]);
    }
    const std::string pn = card_part(part, {"RBE2"});
    const std::string head = "RBE2    " + i8(eid) + i8(node_id(gn)) + i8(cm);
    const int m = int(dep.size());
    if (m <= 5) {
      std::string s = head;
      for (int d : dep) s += i8(node_id(d));
      put80(s, pn);
      return;
    }
    ++c_rbe2;
    std::string s = head;
    for (int i = 0; i < 5; ++i) s += i8(node_id(dep[std::size_t(i)]));
    put(s + "+RB" + fmt_i0(5, 5, c_rbe2));
    int at = 5;
    while (m - at > 8) {
      std::string l = "+RB" + fmt_i0(5, 5, c_rbe2);
      for (int i = 0; i < 8; ++i) l += i8(node_id(dep[std::size_t(at + i)]));
      at += 8;
      ++c_rbe2;
      put(l + "+RB" + fmt_i0(5, 5, c_rbe2));
    }
    std::string l = "+RB" + fmt_i0(5, 5, c_rbe2);
    for (; at < m; ++at) l += i8(node_id(dep[std::size_t(at)]));
    put80(l, pn);
  }

  int r3_gn = 0, r3_refc = 0;
  double r3_wt[7] = {};
  std::string r3_line;
  void rbe3(int e, int eid, int part) {
    const int v = ELBYTE4(ELCODE[e]);
    const int n = ELNNODE(ELCODE[e]);
    const int g = w(e, 2);
    if (v == 0) {
      r3_gn = w(e, 3);
      r3_refc = w(e, 10) > 0 ? w(e, 10) : 123456;
      for (int i = 1; i <= g && i <= 6; ++i) r3_wt[i] = w(e, 3 + i) / 1000.0;
      return;
    }
    std::string line;
    if (v == 1) {
      const std::string head = "RBE3    " + i8(eid) + blanks(8) + i8(node_id(r3_gn)) + i8(r3_refc) +
                               e8(r3_wt[1]) + i8(w(e, 10));
      if (n < 4) {
        line = head;
        for (int i = 2; i <= n; ++i) line += i8(node_id(w(e, 2 + i)));
      } else {
        ++c_rbe3;
        put(head + i8(node_id(w(e, 4))) + i8(node_id(w(e, 5))) + "+R3" + fmt_i0(5, 5, c_rbe3));
        line = "+R3" + fmt_i0(5, 5, c_rbe3);
        for (int i = 4; i <= n; ++i) line += i8(node_id(w(e, 2 + i)));
      }
    } else {
      line = "+R3" + fmt_i0(5, 5, c_rbe3) + e8(v <= 6 ? r3_wt[v] : 0.0) + i8(w(e, 10));
      for (int i = 2; i <= n; ++i) line += i8(node_id(w(e, 2 + i)));
    }
    if (v == g) {
      put80(line, card_part(part, {"RBE3"}));
    } else {
      ++c_rbe3;
      put80(line, "+R3" + fmt_i0(5, 5, c_rbe3));
    }
  }

  // ---------------------------------------------------------------------------
  // Materials and properties.
  void materials_and_properties() {
    for (int m = 1; m <= NMAT && m <= MAT_MAX; ++m) {
      if (!matused[std::size_t(m)]) continue;
      const float* r = MATTAB.parm[m];
      put("MAT1    " + i8(MATTAB.row1[m]) + e8(r[0]) + blanks(8) + e8(r[2]) + e8(r[3]) + e8(r[4]) +
          e8(r[5]) + e8(r[6]) + name8(MATTAB.name[m]));
    }
    for (int p = 1; p <= NPROP && p <= MAT_MAX; ++p) {
      if (propmat[std::size_t(p)] <= 0) continue;
      const float* r = PROPTAB.parm[p];
      auto wv = [r](int i) { return double(r[i - 1]); };
      const std::string pid = i8(prop_id(p)), mid = i8(mat_id(propmat[std::size_t(p)]));
      const std::string pn = name8(PROPTAB.name[p]);
      switch (PROPTAB.type[p]) {
        case 15:
          put("PELAS   " + pid + e8(wv(1)) + e8(wv(2)) + e8(wv(3)));
          break;
        case 16:
          put80("PROD    " + pid + mid + e8(wv(1)) + e8(wv(2)) + e8(wv(3)) + e8(wv(4)), pn);
          break;
        case 17:
          put80("PTUBE   " + pid + mid + e8(wv(1)) + e8(wv(2)) + e8(wv(5)) + e8(wv(3)), pn);
          break;
        case 12:
          pbar(wv, pid, mid, pn);
          break;
        case 18:
          pbeam(wv, pid, mid, pn);
          break;
        default:
          break;
      }
    }
  }

  template <typename W>
  void recovery(const W& wv, std::string& s, bool always) {
    for (int i = 24; i <= 31; ++i) s += e8(always || wv(9) == 0 ? wv(i) : 0.0);
  }

  template <typename W>
  void pbar(const W& wv, const std::string& pid, const std::string& mid, const std::string& pn) {
    bool large = false;
    for (int i = 1; i <= 9; ++i) {
      const double v = wv(i);
      if (v < -999 || v > 9999 || (v != 0 && std::fabs(v) < 0.1)) large = true;
    }
    auto mk = [](int n) { return "*PBR" + fmt_i0(4, 4, n); };
    auto pk = [](int n) { return "+PBR" + fmt_i0(4, 4, n); };
    if (large) {
      const int n = c_pbar + 1;
      c_pbar += 4;
      put("PBAR*   " + blanks(8) + pid + blanks(8) + mid + pe16(wv(1)) + pe16(wv(2)) + mk(n));
      put(mk(n) + pe16(wv(3)) + pe16(wv(5)) + pe16(wv(6)) + blanks(16) + mk(n + 1));
      put(mk(n + 1) + pe16(wv(24)) + pe16(wv(25)) + pe16(wv(26)) + pe16(wv(27)) + mk(n + 2));
      put(mk(n + 2) + pe16(wv(28)) + pe16(wv(29)) + pe16(wv(30)) + pe16(wv(31)) + mk(n + 3));
      put(mk(n + 3) + pe16(wv(7)) + pe16(wv(8)) + pe16(wv(4)) + blanks(16) + pn);
      return;
    }
    const std::string l1 = "PBAR    " + pid + mid + e8(wv(1)) + e8(wv(2)) + e8(wv(3)) + e8(wv(5)) +
                           e8(wv(6)) + blanks(8);
    const bool three = wv(4) != 0 || wv(7) != 0 || wv(8) != 0;
    if (!three && wv(9) == 0) {
      put(l1 + pn);
      return;
    }
    const int n = ++c_pbar;
    put(l1 + pk(n));
    std::string l2 = pk(n);
    recovery(wv, l2, false);
    if (!three) {
      put(l2 + pn);
      return;
    }
    const int n2 = ++c_pbar;
    put(l2 + pk(n2));
    put80(pk(n2) + e8(wv(7)) + e8(wv(8)) + (wv(4) > 0 ? e83(wv(4)) : e82(wv(4))), pn);
  }

  template <typename W>
  void pbeam(const W& wv, const std::string& pid, const std::string& mid, const std::string& pn) {
    auto any = [&](int a, int b) {
      for (int i = a; i <= b; ++i)
        if (wv(i) != 0) return true;
      return false;
    };
    const int variant = any(16, 23) ? 5 : (any(7, 8) || any(10, 15)) ? 4 : wv(9) != 0 ? 1 : 0;
    auto pk = [](int n) { return "+PBM" + fmt_i0(4, 4, n); };
    const bool i12_signed = variant == 0 || variant == 5;
    const std::string l1 = "PBEAM   " + pid + mid + e8(wv(1)) + e8(wv(2)) + e8(wv(3)) +
                           (i12_signed && wv(4) <= 0 ? e82(wv(4)) : e8(wv(4))) + e8(wv(5)) +
                           e8(wv(6));
    if (variant == 0) {
      put(l1 + pn);
      return;
    }
    const int n = c_pbar + 1;
    put(l1 + pk(n));
    std::string l2 = pk(n);
    recovery(wv, l2, false);
    if (variant == 1) {
      c_pbar += 1;
      put(l2 + pn);
      return;
    }
    c_pbar += variant;
    put(l2 + pk(n + 1));
    put80(pk(n + 1) + (variant == 4 ? "YES      1.0" : "YES     1.0"), pk(n + 2));
    put(pk(n + 2) + blanks(64) + pk(n + 3));
    std::string l5 = pk(n + 3) + e8(wv(7)) + e8(wv(8));
    for (int i = 10; i <= 15; ++i) l5 += e8(wv(i));
    if (variant == 4) {
      put(l5 + pn);
      return;
    }
    put(l5 + pk(n + 4));
    std::string l6 = pk(n + 4);
    for (int i = 16; i <= 23; ++i) l6 += e8(wv(i));
    put(l6 + pn);
  }

  // ---------------------------------------------------------------------------
  void systems() {
    for (int k = 1; k <= NLCS && k <= LCS_MAX; ++k) {
      const int kind = LCSKIND[k];
      if (kind < 0 || kind > 2) continue;
      const char* name = kind == 0 ? "CORD2R" : kind == 1 ? "CORD2C" : "CORD2S";
      const float* pts[3] = {LCSORG[k], LCSZPT[k], LCSXPT[k]};
      bool large = false;
      for (const float* p : pts)
        for (int i = 0; i < 3; ++i) {
          const float v = p[i];
          if (v < -999 || v > 9999 || (v != 0 && std::fabs(v) < 0.1f) || !fits_f83(v)) large = true;
        }
      const int cid = LCSID[k];
      if (!large) {
        const std::string mk = "+C" + fmt_i0(6, 6, k);
        std::string s = std::string(name) + "  " + i8(cid) + blanks(8);
        for (int i = 0; i < 3; ++i) s += f83(pts[0][i]);
        for (int i = 0; i < 3; ++i) s += f83(pts[1][i]);
        put(s + mk);
        put(mk + f83(pts[2][0]) + f83(pts[2][1]) + f83(pts[2][2]));
      } else {
        auto mk = [](int n) { return "*C" + fmt_i0(6, 6, n); };
        put(std::string(name) + "*" + blanks(9) + i8(cid) + blanks(16) + pe16(pts[0][0]) +
            pe16(pts[0][1]) + mk(k));
        put(mk(k) + pe16(pts[0][2]) + pe16(pts[1][0]) + pe16(pts[1][1]) + pe16(pts[1][2]) +
            mk(k + 1));
        put(mk(k + 1) + pe16(pts[2][0]) + pe16(pts[2][1]) + pe16(pts[2][2]) + blanks(16) +
            mk(k + 2));
        put(mk(k + 2));
      }
    }
  }

  bool node_written(int i) const { return !(active == 1 && IMOD100(NODEID[i]) == 10); }

  void grids() {
    print_msg(103337, "");
    // Sorted by the integer ID: no two IDs collide, however large.
    order.resize(std::size_t(NNODE));
    for (int i = 1; i <= NNODE; ++i) order[std::size_t(i - 1)] = i;
    std::sort(order.begin(), order.end(),
              [](int a, int b) { return IDIV100(NODEID[a]) < IDIV100(NODEID[b]); });
    for (int i : order) {
      if (!node_written(i)) continue;
      const int id = node_id(i);
      const int cd = NODELCS[i] >= 1 && NODELCS[i] <= NLCS ? LCSID[NODELCS[i]] : 0;
      const float* x = NODXYZ[i];
      if (fits_f83(x[0]) && fits_f83(x[1]) && fits_f83(x[2])) {
        if (id < 100000000 && cd >= 0 && cd < 100000000 && NODEAUX[i] > -10000000 &&
            NODEAUX[i] < 100000000) {
          // Every value fits its field: one formatted line (+0.0 turns a
          // negative zero into 0.000).
          std::fprintf(f, "GRID    %8d        %8.3f%8.3f%8.3f%8d        %8d\n", id,
                       double(x[0]) + 0.0, double(x[1]) + 0.0, double(x[2]) + 0.0, cd, NODEAUX[i]);
          continue;
        }
        put("GRID    " + i8(id) + blanks(8) + f83(x[0]) + f83(x[1]) + f83(x[2]) + i8(cd) +
            blanks(8) + i8(NODEAUX[i]));
      } else {
        ++c_grid;
        if (c_grid <= 999999 && id < 100000000 && cd >= 0 && cd < 100000000 &&
            NODEAUX[i] > -10000000 && NODEAUX[i] < 100000000 && std::isfinite(x[0]) &&
            std::isfinite(x[1]) && std::isfinite(x[2])) {
          // Every value fits its field (a 32-bit real has a two-digit
          // exponent): two formatted lines.
          std::fprintf(f,
                       "GRID*           %8d                %16.9E%16.9E*G%06d\n"
                       "*G%06d%16.9E        %8d                        %8d\n",
                       id, double(x[0]), double(x[1]), c_grid, c_grid, double(x[2]), cd,
                       NODEAUX[i]);
          continue;
        }
        const std::string mk = "*G" + fmt_i0(6, 6, c_grid);
        put("GRID*   " + blanks(8) + i8(id) + blanks(16) + pe16(x[0]) + pe16(x[1]) + mk);
        put(mk + pe16(x[2]) + blanks(8) + i8(cd) + blanks(24) + i8(NODEAUX[i]));
      }
    }
  }

  void constraints() {
    if (NSPCSET <= 0 || !unit_is_open(LUNBCN)) return;
    unit_rewind(LUNBCN);
    std::vector<int> codes(std::size_t(std::max(NNODE, 1)) + 1);
    for (int s = 1; s <= NSPCSET && s <= SPCSET_MAX; ++s) {
      int st = 0;
      RDINTREC(codes.data(), SPCSETCNT[s], LUNBCN, st);
      if (st != 1) continue;
      for (int i : order) {
        if (!node_written(i) || codes[std::size_t(i)] == 0) continue;
        put("SPC     " + i8(SPCSETID[s]) + i8(node_id(i)) + i8(codes[std::size_t(i)]) + "     0.0");
      }
    }
  }

  void run(const std::string& path) {
    if (NNODE < 1) {
      ring_bell();
      print_msg(102799, "");
      return;
    }
    struct stat sb {};
    if (stat(path.c_str(), &sb) == 0 && kernel_ask_yes_no(104159, path.c_str()) != 1) return;
    float value = 0;
    char text[72];
    std::memset(text, ' ', sizeof text);
    int state = 1;
    ask_export_options_f(active, value, text, 72, state);
    if (state != 1) return;  // the file stays as it was
    title.assign(text, 72);
    f = std::fopen(path.c_str(), "w");
    if (!f) {
      ring_bell();
      print_msg(100503, path.c_str());
      return;
    }
    std::vector<char> buf(1 << 20);
    std::setvbuf(f, buf.data(), _IOFBF, buf.size());
    matused.assign(MAT_MAX + 1, 0);
    propmat.assign(MAT_MAX + 1, 0);
    header();
    print_msg(103311, "");
    put("BEGIN BULK");
    print_msg(103312, "");
    part_properties();
    if (NELEM <= 0) {
      ring_bell();
      print_msg(100247, "");
    } else {
      print_msg(101698, "");
      elements();
      if (aborted) {
        std::fclose(f);
        f = nullptr;
        std::remove(path.c_str());
        return;
      }
      materials_and_properties();
      systems();
      grids();
      constraints();
    }
    put("ENDDATA");
    print_msg(103338, "");
    std::fclose(f);
    f = nullptr;
  }
};

}  // namespace

void NASWRITE() {
  std::string path(FILEPATH, strnlen(FILEPATH, sizeof FILEPATH));
  while (!path.empty() && path.back() == ' ') path.pop_back();
  auto w = std::make_unique<Writer>();
  w->run(path);
}

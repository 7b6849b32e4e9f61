// The ABAQUS input writer.
#include "translate/abaqus_write.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "analysis/deck_writer.h"
#include "base/messages.h"
#include "base/questions.h"
#include "graphics/view_state.h"
#include "model/dbfile.h"
#include "model/set_records.h"
#include "model/store.h"
#include "translate/fe_tables.h"
#include "translate/fe_text.h"

using namespace fetext;

namespace {

struct Out {
  std::FILE* f;
  void line(const std::string& s) {
    std::fputs(s.c_str(), f);
    std::fputs("\r\n", f);
  }
};

int node_id(int index) { return IDIV100(NODEID[index]); }

// A coordinate in ten columns: F10.3 when three decimals hold it, else
// E12.6's digits in E10.4 would lose more, so the value goes as E12.6.
std::string coord_short(float v) {
  const double d = v;
  const double r = std::round(d * 1000.0) / 1000.0;
  if (std::fabs(d - r) <= 1e-6 * std::max(1.0, std::fabs(d))) {
    std::string s = fmt_f(d, 10, 3);
    if (s[0] != '*') return s;
  }
  return fmt_e(d, 12, 6);
}

std::string node_line(bool long_form, int id, const float* x) {
  if (long_form) return fmt_i(id, 8) + "," + fmt_e(x[0], 12, 6) + "," + fmt_e(x[1], 12, 6) + "," + fmt_e(x[2], 12, 6);
  return fmt_i(id, 5) + "," + coord_short(x[0]) + "," + coord_short(x[1]) + "," + coord_short(x[2]);
}

// The name of a single-element set: prefix and the element ID in at least
// six digits (more digits rather than asterisks, so that names stay unique).
std::string set_name(const char* prefix, int id) {
  std::string digits = std::to_string(id < 0 ? -id : id);
  if (digits.size() < 6) digits.insert(0, 6 - digits.size(), '0');
  return std::string(prefix) + digits;
}

// The degrees of freedom of a code: the characters of its I6 text that are
// not blank (0 gives none: an equation on degree of freedom 0 is invalid).
std::string dof_text(int code) {
  std::string t;
  for (char c : fmt_i(code, 6))
    if (c != ' ' && c != '0' && c != '-' && c != '*') t += c;
  return t;
}

std::string part_name(int p) {
  std::string n(PARTNAME[p], PARTNAME_LEN);
  return n;
}

struct Writer {
  Out out{nullptr};
  bool active_only = false;
  bool long_nodes = MAXNID > 99999;
  bool long_elems = MAXNID > 99999 || MAXEID > 99999;
  int rb_counter = 0;
  std::vector<std::pair<int, int>> order;  // (node ID, node index), ascending ID
  struct Csys {
    int origin;
    float a[3], b[3];
  };
  std::vector<Csys> csys;

  bool part_on(int p) const { return !active_only || (p >= 1 && p <= NPART && PARTON[p] == 1); }
  bool node_on(int k) const { return !active_only || IMOD100(NODEID[k]) != 10; }
  std::string ei(int v) const { return long_elems ? fmt_i(v, 8) : fmt_i(v, 5); }
  std::string elem_line(int id, const int* nodes, int n) const {
    std::string s = ei(id);
    for (int k = 0; k < n; ++k) s += "," + ei(nodes[k] > 0 ? node_id(nodes[k]) : 0);
    return s;
  }

  void header(const char* date12, const char* time8);
  void nodes();
  void part(int p, const std::vector<int>& elems);
  void mass(int e);
  void spot_weld(int e);
  void rigid_body(int e);
  void beam(int e);
  void spring(int e, int kind);
  void results();
};

// Nodal thickness (the mean over the shells at each node) and initial
// hardening (the mean plastic strain of each element with results).
void Writer::results() {
  print_msg(104507, "");
  std::vector<int> count(static_cast<std::size_t>(NNODE) + 1, 0);
  std::vector<float> sum(static_cast<std::size_t>(NNODE) + 1, 0.0f);
  bool any = false;
  for (int e = 1; e <= NELEM; ++e) {
    if (ELTYPE(ELCODE[e]) != 4) continue;
    const float t = static_cast<float>(ELEMREC[e][8]) / 1e8f;
    const int nn = std::min(ELNNODE(ELCODE[e]), 4);
    for (int i = 0; i < nn; ++i) {
      const int k = ELEMREC[e][2 + i];
      if (k < 1 || k > NNODE) continue;
      ++count[static_cast<std::size_t>(k)];
      sum[static_cast<std::size_t>(k)] += t;
      any = true;
    }
  }
  if (any) {
    out.line("*NODAL THICKNESS");
    for (const auto& [id, k] : order) {
      const std::size_t i = static_cast<std::size_t>(k);
      if (!node_on(k) || count[i] == 0) continue;
      const float mean = sum[i] / static_cast<float>(count[i]);
      out.line(long_nodes ? fmt_i(id, 8) + "," + fmt_e(mean, 12, 6) : fmt_i(id, 5) + "," + fmt_f(mean, 10, 6));
    }
  }
  print_msg(104508, "");
  out.line("*INITIAL CONDITIONS, TYPE=HARDENING");
  const bool long_ids = MAXEID > 99999;
  for (int e = 1; e <= NELEM; ++e) {
    // Only shells keep a results reference in word 10.
    const int p = ELPART(ELCODE[e]);
    if (ELEMREC[e][0] < 1 || ELTYPE(ELCODE[e]) != 4 || ELEMREC[e][9] <= 0 || p < 1 || p > NPART || PARTON[p] <= 0)
      continue;
    float mean = 0;
    if (mean_plastic_strain(ELEMREC[e][9], mean) != 1) continue;
    out.line(long_ids ? fmt_i(ELEMREC[e][0], 8) + "," + fmt_e(mean, 12, 6)
                      : fmt_i(ELEMREC[e][0], 5) + "," + fmt_f(mean, 10, 6));
  }
}

void Writer::header(const char* date12, const char* time8) {
  const std::string stars54(54, '*');
  out.line(stars54);
  out.line("** ABAQUS INPUT FILE WRITTEN BY: QVX/KESTROVA" + std::string(7, ' ') + "**");
  std::string d(date12, strnlen(date12, 12)), t(time8, strnlen(time8, 8));
  d.resize(12, ' ');
  t.resize(8, ' ');
  out.line("**   " + d + "    " + t + "     " + "VERSION 56" + std::string(8, ' ') + "**");
  out.line("** VIEWING INFORMATION" + std::string(30, ' ') + "**");
  std::string w = "** ";
  for (float v : VIEWWIN) w += fmt_e(v, 12, 6);
  out.line(w + " **");
  for (const auto& axis : VIEWAXES) {
    std::string a = "** ";
    for (int c = 0; c < 3; ++c) a += fmt_e(axis[c], 12, 6);
    out.line(a + std::string(13, ' ') + "**");
  }
  out.line(stars54);
}

void Writer::nodes() {
  order.clear();
  order.reserve(static_cast<std::size_t>(NNODE));
  for (int k = 1; k <= NNODE; ++k) order.emplace_back(node_id(k), k);
  std::sort(order.begin(), order.end());
  std::vector<int> origin_of(static_cast<std::size_t>(NNODE) + 1, -1);
  for (std::size_t c = 0; c < csys.size(); ++c) {
    const int o = csys[c].origin;
    if (o >= 1 && o <= NNODE && origin_of[static_cast<std::size_t>(o)] < 0)
      origin_of[static_cast<std::size_t>(o)] = static_cast<int>(c);
  }
  out.line("*NODE");
  for (const auto& [id, k] : order) {
    if (!node_on(k) || origin_of[static_cast<std::size_t>(k)] >= 0) continue;
    out.line(node_line(long_nodes, id, NODXYZ[k]));
  }
  for (const auto& [id, k] : order) {
    const int c = origin_of[static_cast<std::size_t>(k)];
    if (!node_on(k) || c < 0) continue;
    const Csys& s = csys[static_cast<std::size_t>(c)];
    const float* p = NODXYZ[k];
    const float cc[3] = {s.a[1] * s.b[2] - s.a[2] * s.b[1], s.a[2] * s.b[0] - s.a[0] * s.b[2],
                         s.a[0] * s.b[1] - s.a[1] * s.b[0]};
    out.line("*SYSTEM");
    std::string l1, l2;
    for (int i = 0; i < 3; ++i) l1 += fmt_f(p[i], 10, 3);
    for (int i = 0; i < 3; ++i) l1 += fmt_f(p[i] + s.b[i], 10, 3);
    for (int i = 0; i < 3; ++i) l2 += fmt_f(p[i] + cc[i], 10, 3);
    out.line(l1);
    out.line(l2);
    out.line("*NODE");
    const float zero[3] = {0, 0, 0};
    out.line(node_line(long_nodes, id, zero));
  }
}

void Writer::mass(int e) {
  const int* w = ELEMREC[e];
  const std::string name = set_name("MA", w[0]);
  out.line("*ELEMENT,TYPE=MASS,ELSET=" + name);
  out.line(elem_line(w[0], &w[2], 1));
  out.line("*MASS,ELSET=" + name);
  const double m = UNPACKREAL(w[3], w[4]);
  std::string f = fmt_f(m, 10, 3);
  if (f[0] == '*' || (m != 0 && std::fabs(m) < 0.0005)) f = fmt_e(m, 10, 4);
  out.line(f);
}

void Writer::spot_weld(int e) {
  const int* w = ELEMREC[e];
  const std::string dofs = dof_text(w[4]);
  if (dofs.empty() || w[2] < 1 || w[3] < 1) return;
  out.line("*EQUATION");
  const int p = node_id(w[2]), q = node_id(w[3]);
  for (char d : dofs) {
    out.line("2");
    out.line(fmt_i(p, 8) + "," + d + ",-1.0," + fmt_i(q, 8) + "," + d + ",1.0");
  }
}

void Writer::rigid_body(int e) {
  const int* w = ELEMREC[e];
  std::vector<int> dependents;
  for (int k = 3; k <= 8; ++k)
    if (w[k] > 0) dependents.push_back(w[k]);
  const std::string dofs = dof_text(w[9]);
  ++rb_counter;
  // A body without dependent nodes or degrees of freedom gives no valid
  // input: it is left out.
  if (dependents.empty() || dofs.empty() || w[2] < 1) return;
  std::string name = std::to_string(rb_counter);
  if (name.size() < 4) name.insert(0, 4 - name.size(), '0');
  name = "RBED" + name;
  out.line("*NSET,NSET=" + name);
  std::string l;
  for (std::size_t i = 0; i < dependents.size(); ++i) {
    l += long_nodes ? fmt_i(node_id(dependents[i]), 8) : fmt_i(node_id(dependents[i]), 5);
    if (i < 5) l += ",";
  }
  out.line(l);
  out.line("*EQUATION");
  const int m = node_id(w[2]);
  for (char d : dofs) {
    out.line("2");
    out.line(name + "," + d + ",-1.0," + fmt_i(m, 8) + "," + d + ",1.0");
  }
}

void Writer::beam(int e) {
  const int* w = ELEMREC[e];
  const std::string name = set_name("BM", w[0]);
  out.line("*ELEMENT,TYPE=B31,ELSET=" + name);
  out.line(elem_line(w[0], &w[2], 2));
  int s = 0;
  for (int i = 1; i <= NPROP; ++i)
    if (std::abs(PROPTAB.row1[i]) == std::abs(w[4])) {
      s = i;
      break;
    }
  if (s == 0) return;  // no section record: no section block
  out.line("*BEAM GENERAL SECTION,ELSET=" + name);
  const float* p = PROPTAB.parm[s];
  out.line(fmt_e(p[0], 10, 4) + fmt_e(p[2], 10, 4) + fmt_e(p[3], 10, 4) + fmt_e(p[1], 10, 4) + fmt_e(p[4], 10, 4));
  out.line(fmt_e(w[7] / 1000.0, 10, 4) + fmt_e(w[8] / 1000.0, 10, 4) + fmt_e(w[9] / 1000.0, 10, 4));
  // The material: the one named like the section (the reader makes it so),
  // else the material of the beam's part.
  int m = find_fe_material(std::string(PROPTAB.name[s], 8), false);
  const int part = ELPART(ELCODE[e]);
  if (m == 0 && part >= 1 && part <= NPART) m = PARTMAT[part];
  float mw[4] = {0, 0, 0, 0};
  if (m >= 1 && m <= NMAT) {
    mw[0] = MATTAB.parm[m][0];
    mw[1] = MATTAB.parm[m][1];
    mw[2] = MATTAB.parm[m][4];
    mw[3] = MATTAB.parm[m][5];
  }
  out.line(fmt_e(mw[0], 10, 4) + fmt_e(mw[1], 10, 4) + fmt_e(mw[2], 10, 4) + fmt_e(mw[3], 10, 4));
}

void Writer::spring(int e, int kind) {
  const int* w = ELEMREC[e];
  const std::string name = set_name("SP", w[0]);
  const float k = static_cast<float>(w[5]) * 1e12f + static_cast<float>(w[6]) * 1e6f + static_cast<float>(w[7]) +
                  static_cast<float>(w[8]) / 1000.0f;
  if (kind == 10) {
    out.line("*ELEMENT,TYPE=SPRINGA,ELSET=" + name);
    out.line(elem_line(w[0], &w[2], 2));
    out.line("*SPRING,ELSET=" + name);
    out.line("     ");
  } else if (kind == 11) {
    out.line("*ELEMENT,TYPE=SPRING1,ELSET=" + name);
    out.line(elem_line(w[0], &w[2], 1) + ",");
    out.line("*SPRING,ELSET=" + name);
    out.line(fmt_i(w[4], 5));
  } else {
    out.line("*ELEMENT,TYPE=SPRING2,ELSET=" + name);
    out.line(elem_line(w[0], &w[2], 2));
    out.line("*SPRING,ELSET=" + name);
    out.line(fmt_i(w[4], 5) + fmt_i(w[9], 5));
  }
  out.line(fmt_e(k, 10, 4));
}

// Kind of an element in the order of the blocks (0 not written).
int block_kind(int e) {
  const unsigned char* c = ELCODE[e];
  const int type = ELTYPE(c), nn = ELNNODE(c);
  const int* w = ELEMREC[e];
  switch (type) {
    case 4: return nn == 4 ? 1 : nn == 3 ? 5 : 0;
    case 9: return 2;
    case 8: return 3;
    case 2: return 4;
    case 5: return nn == 8 ? 6 : nn == 6 ? 7 : nn == 4 ? 8 : 0;
    case 1: return 9;
    case 6: return (w[4] == 0 && w[9] == 0) ? 10 : w[3] < 1 ? 11 : 12;
    default: return 0;
  }
}

void Writer::part(int p, const std::vector<int>& elems) {
  std::vector<int> by_kind[13];
  for (int e : elems) {
    const int k = block_kind(e);
    if (k) by_kind[k].push_back(e);
  }
  const std::string pname = part_name(p);
  auto block = [&](int kind, const char* type, int nn) {
    if (by_kind[kind].empty()) return;
    out.line(std::string("*ELEMENT,TYPE=") + type + ",ELSET=" + pname);
    for (int e : by_kind[kind]) out.line(elem_line(ELEMREC[e][0], &ELEMREC[e][2], nn));
  };
  block(1, "S4R", 4);
  for (int e : by_kind[2]) mass(e);
  for (int e : by_kind[3]) spot_weld(e);
  for (int e : by_kind[4]) rigid_body(e);
  block(5, "S3R", 3);
  block(6, "C3D8", 8);
  block(7, "C3D6", 6);
  block(8, "C3D4", 4);
  for (int e : by_kind[9]) beam(e);
  for (int kind = 10; kind <= 12; ++kind)
    for (int e : by_kind[kind]) spring(e, kind);
}

}  // namespace

void write_abaqus_stream(std::FILE* f, bool active_only, const char* date12, const char* time8) {
  Writer wr;
  wr.out.f = f;
  wr.active_only = active_only;
  wr.header(date12, time8);
  // Elements by part, in element-table order.
  std::vector<std::vector<int>> by_part(static_cast<std::size_t>(NPART) + 1);
  for (int e = 1; e <= NELEM; ++e) {
    if (ELEMREC[e][0] < 1) continue;
    const int p = ELPART(ELCODE[e]);
    if (p >= 1 && p <= NPART) by_part[static_cast<std::size_t>(p)].push_back(e);
  }
  for (int p = 1; p <= NPART; ++p) {
    if (!wr.part_on(p)) continue;
    for (int e : by_part[static_cast<std::size_t>(p)]) {
      if (ELTYPE(ELCODE[e]) != 10) continue;
      const int* w = ELEMREC[e];
      Writer::Csys c{w[2], {w[4] / 1000.0f, w[5] / 1000.0f, w[6] / 1000.0f},
                     {w[7] / 1000.0f, w[8] / 1000.0f, w[9] / 1000.0f}};
      wr.csys.push_back(c);
    }
  }
  print_msg(101752, "");
  wr.nodes();
  print_msg(101698, "");
  for (int p = 1; p <= NPART; ++p)
    if (wr.part_on(p)) wr.part(p, by_part[static_cast<std::size_t>(p)]);
  if (NSSNREC > 1) wr.results();
  wr.out.line("*RESTART,WRITE,FREQUENCY=" + fmt_i(1, 3));
}

void WRABAQUS() {
  if (NNODE < 1) {
    ring_bell();
    print_msg(100484, "");
    return;
  }
  std::string path(FILEPATH, strnlen(FILEPATH, sizeof FILEPATH));
  while (!path.empty() && path.back() == ' ') path.pop_back();
  if (path.size() >= 256) {
    print_msg(100139, "");
    return;
  }
  struct stat st {};
  if (stat(path.c_str(), &st) == 0) {
    int answer = 0;
    char text[1] = {' '};
    ask_yes_no_msg_f(104159, answer, text, 1);
    if (answer == 2) return;
  }
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    ring_bell();
    print_msg(100503, path.c_str());
    return;
  }
  char date[16] = "", tim[16] = "";
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  std::strftime(date, sizeof date, "%d-%b-%Y", &tm);
  std::strftime(tim, sizeof tim, "%H:%M:%S", &tm);
  int answer = 0;
  char text[1] = {' '};
  ask_yes_no_msg_f(104160, answer, text, 1);
  write_abaqus_stream(f, answer == 1, date, tim);
  const bool failed = std::ferror(f) != 0;
  if (std::fclose(f) != 0 || failed) {
    ring_bell();
    print_msg(100503, path.c_str());
    return;
  }
  print_msg(104509, "");
}

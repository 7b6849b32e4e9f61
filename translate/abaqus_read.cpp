// The ABAQUS input reader. The file is held in memory once and read in
// eight passes: header and nodes, sections, materials, elements, boundary
// conditions, concentrated loads, node sets and equations. Every pass looks
// only at its own keywords (compared as written, at column 1) and ignores
// every other line.
#include "translate/abaqus_read.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "base/messages.h"
#include "edit/vector_sets.h"
#include "graphics/primitives.h"
#include "model/dbfile.h"
#include "model/kernel_units.h"
#include "model/model_files.h"
#include "model/parts.h"
#include "model/set_records.h"
#include "model/store.h"
#include "translate/fe_tables.h"
#include "translate/fe_text.h"
#include "translate/file_prompts.h"

using namespace fetext;

namespace {

constexpr int NSET_MAX = 1000;
constexpr int NSET_MEMBERS = 100;
constexpr int NSET_COLLECT = 200;

struct NodeSet {
  std::string name;  // 8 characters
  std::vector<int> ids;
};
std::vector<NodeSet> g_nsets;

bool starts(std::string_view line, std::string_view key) { return line.substr(0, key.size()) == key; }

// The lines of the file with a read position that can be given back.
struct Lines {
  const TextFile& file;
  std::size_t next = 0;
  char buf[81];
  explicit Lines(const TextFile& f) : file(f) {}
  void rewind() { next = 0; }
  bool read(std::string_view& line) {
    if (next >= file.count()) return false;
    line = file.line80(next++, buf);
    return true;
  }
  void give_back() {
    if (next > 0) --next;
  }
};

// Free-form values: the integers first, then the reals, as many as asked
// (at least `need` entries must be present and read; missing ones are 0).
bool read_free(std::string_view line, int nint, int* ints, int nreal, double* reals, int need) {
  const auto e = list_entries(line);
  if (static_cast<int>(e.size()) < need) return false;
  for (int k = 0; k < nint; ++k) {
    ints[k] = 0;
    if (k < static_cast<int>(e.size()) && !e[k].empty() && !parse_int(e[k], ints[k])) return false;
  }
  for (int k = 0; k < nreal; ++k) {
    reals[k] = 0;
    std::size_t i = static_cast<std::size_t>(nint + k);
    if (i < e.size() && !e[i].empty() && !parse_real(e[i], reals[k])) return false;
  }
  return true;
}

bool read_one_real_free(std::string_view line, double& v) {
  const auto e = list_entries(line);
  return !e.empty() && parse_real(e[0], v);
}

// One real in columns 1-10 with the given implied decimals.
bool read_real10(std::string_view line, int decimals, double& v) {
  const int w[1] = {10};
  auto f = fixed_fields(line, w, 1);
  return field_real(f[0], decimals, v);
}

bool has_comma(std::string_view line) { return line.find(',') != std::string_view::npos; }

// Node index of a file ID through the ID map; 0 when the ID is unknown.
int node_index(int id) { return id >= 1 && id <= IWORK_SLOTS ? IWORK[id] : 0; }

void set_name(char* field, std::string_view name) {
  const std::string n8 = name8(name);
  std::memcpy(field, n8.data(), 8);
}

int new_part(std::string_view name) {
  if (NPART >= PARTCAP || NPART >= PART_SLOTS) return 0;
  const int n = ++NPART;
  set_name(PARTNAME[n], name);
  PARTID[n] = n;
  PARTSER[n] = ++PSERCNT;
  PARTON[n] = 1;
  PARTR3[n] = 0;
  PARTMAT[n] = 0;
  PARTPROP[n] = 0;
  PARTROLE[n] = 0;
  PARTTRANSP[n] = 0;
  MAXPID = std::max(MAXPID, n);
  int colour = 0;
  NEWPARTCOL(colour, n - 1);
  GATTR[n] = colour;
  return n;
}

int find_part(std::string_view name) {
  const std::string n8 = name8(name);
  for (int i = 1; i <= NPART; ++i)
    if (std::memcmp(PARTNAME[i], n8.data(), 8) == 0) return i;
  return 0;
}

// The scratch channel of the constraint or load sets, opened when needed.
bool ensure_channel(int unit, const char* name) {
  if (unit_is_open(unit)) return true;
  char path[1024];
  kernel_file_name(name, path);
  return unit_open(unit, path) == 0;
}

bool room_for_element() { return NELEM < ELEMCAP && NELEM < ELEM_SLOTS; }

// ---------------------------------------------------------------------------
// Header and node pass.

struct Reader {
  Lines in;
  std::vector<int> secmat;  // per section record its material record
  int node_count = 0;
  explicit Reader(const TextFile& f) : in(f), secmat(MAT_MAX + 1, 0) {}

  void node_pass();
  void section_pass();
  void material_pass();
  void element_pass();
  void boundary_pass();
  void load_pass();
  void nset_pass();
  void equation_pass();
};

void Reader::node_pass() {
  std::string_view line;
  if (!in.read(line)) return;
  if (starts(line, "*HEADING")) {
    if (!in.read(line)) return;
    print_msg(104201, "");
    while (in.read(line) && !starts(line, "*NODE")) {
    }
  } else {
    print_msg(104201, "");
    if (!starts(line, "*NODE"))
      while (in.read(line) && !starts(line, "*NODE")) {
      }
  }
  if (!starts(line, "*NODE")) return;
  while (in.read(line)) {
    int id = 0;
    double x[3];
    // ID and at least two coordinates; a missing z is 0.
    if (!read_free(line, 1, &id, 3, x, 3)) break;
    if (id < 1 || id > IWORK_SLOTS || node_count >= NODECAP || node_count >= NODE_SLOTS) continue;
    const int k = ++node_count;
    for (int c = 0; c < 3; ++c) NODXYZ[k][c] = static_cast<float>(x[c]);
    NODEID[k] = id * 100 + 1;
    IWORK[id] = k;
    MAXNID = std::max(MAXNID, id);
  }
}

// ---------------------------------------------------------------------------
// Sections.

void Reader::section_pass() {
  in.rewind();
  print_msg(104202, "");
  std::string_view line;
  while (in.read(line)) {
    const std::size_t at = line.find("SECTION,");
    if (at == std::string_view::npos || at < 5) continue;
    const bool general = starts(line, "*BEAM GENERAL");
    const int ec = find_param(line, "ELSET", 10, 60);
    const std::string elset = ec ? param_value(line, ec + 6, 80) : "NULL";
    int prop = find_fe_section(elset, true);
    if (prop == 0) {
      prop = add_fe_section(elset);
      if (prop == 0) continue;
      if (!general) {
        const int mc = find_param(line, "MATERIAL", 10, 60);
        const std::string mat = mc ? param_value(line, mc + 9, 80) : "NULL";
        int m = find_fe_material(mat, true);
        if (m == 0) m = add_fe_material(mat);
        secmat[static_cast<std::size_t>(prop)] = m;
      }
    }
    const int r = NPROP;  // the values go to the newest record
    float* w = PROPTAB.parm[r];
    auto next_data = [&](std::string_view& l) {
      while (in.read(l))
        if (l[0] != '$') return true;
      return false;
    };
    if (starts(line, "*BEAM SE")) {
      PROPTAB.type[r] = 12;
      std::string_view d;
      if (!next_data(d)) return;
      double v;
      if (starts(d, "*")) in.give_back();
      else if (read_one_real_free(d, v)) w[0] = static_cast<float>(v);
    } else if (general) {
      PROPTAB.type[r] = 12;
      std::string_view d;
      if (!next_data(d)) return;
      if (starts(d, "*")) {
        in.give_back();
        continue;
      }
      static const int widths[5] = {10, 10, 10, 10, 10};
      auto f = fixed_fields(d, widths, 5);
      static const int to_word[5] = {0, 2, 3, 1, 4};
      for (int k = 0; k < 5; ++k) {
        double v;
        if (!field_real(f[static_cast<std::size_t>(k)], 4, v)) break;
        w[to_word[k]] = static_cast<float>(v);
      }
      const int m = add_fe_material(elset);
      std::string_view skip, d2;
      if (m == 0 || !in.read(skip) || !in.read(d2)) continue;
      if (starts(d2, "*")) {
        in.give_back();
        continue;
      }
      auto g = fixed_fields(d2, widths, 4);
      static const int mword[4] = {0, 1, 4, 5};
      float* mw = MATTAB.parm[m];
      bool ok = true;
      for (int k = 0; k < 4 && ok; ++k) {
        double v;
        ok = field_real(g[static_cast<std::size_t>(k)], 4, v);
        if (ok) mw[mword[k]] = static_cast<float>(v);
      }
      if (ok && mw[1] > 0) mw[2] = 0.5f * mw[0] / mw[1] - 1.0f;
    } else if (starts(line, "*SHEL")) {
      PROPTAB.type[r] = 13;
      std::string_view d;
      if (!next_data(d)) return;
      double v;
      if (starts(d, "*")) in.give_back();
      else if (read_one_real_free(d, v)) w[0] = static_cast<float>(v);
    } else if (starts(line, "*SOLI")) {
      PROPTAB.type[r] = 11;
      std::string_view d;
      double v = 0;
      if (!in.read(d)) {
        w[0] = 1.0f;
        return;
      }
      if (starts(d, "*") || !read_real10(d, 4, v)) {
        w[0] = 1.0f;
        in.give_back();
      } else {
        w[0] = static_cast<float>(v);
      }
    }
  }
}

// ---------------------------------------------------------------------------
// Materials.

void Reader::material_pass() {
  in.rewind();
  print_msg(104203, "");
  std::string_view line;
  bool have = in.read(line);
  while (have) {
    if (!starts(line, "*MATERIAL")) {
      have = in.read(line);
      continue;
    }
    const std::size_t at = line.find("NAME=");
    const std::string name =
        at == std::string_view::npos ? std::string("NULL") : std::string(line.substr(at + 5, 8));
    const int m = find_fe_material(name, false);
    if (m == 0 || !in.read(line)) {
      have = m == 0 ? in.read(line) : false;
      continue;
    }
    if (!starts(line, "*ELASTIC")) {
      have = in.read(line);
      continue;
    }
    if (!in.read(line)) break;
    double ev[2];
    if (!read_free(line, 0, nullptr, 2, ev, 2)) {
      have = in.read(line);
      continue;
    }
    float* w = MATTAB.parm[m];
    w[0] = static_cast<float>(ev[0]);
    w[1] = static_cast<float>(0.5 * ev[0] / (ev[1] + 1.0));
    w[2] = static_cast<float>(ev[1]);
    if (!in.read(line)) break;
    if (starts(line, "*DENSITY")) {
      if (!in.read(line)) break;
      double rho;
      if (read_one_real_free(line, rho)) w[3] = static_cast<float>(rho);
      have = in.read(line);
    }
    // otherwise this line is examined again
  }
  NNODE = node_count;
}

// ---------------------------------------------------------------------------
// Elements.

struct ElemKind {
  const char* prefixes[5];
  int type;      // model type code
  int nodes;     // nodes on the data line
  int part_r3;   // element kind of a new part
  char special;  // 'b' beam, 'r' rod or tube, 's' spring, 'm' mass
};
const ElemKind kKinds[] = {
    {{"S3R", "STRI3", "CPE3"}, 4, 3, 4, 0},
    {{"S4R", "CPE4", "CPS4"}, 4, 4, 4, 0},
    {{"C3D8", "DC3D8"}, 5, 8, 5, 0},
    {{"C3D6", "DC3D6"}, 5, 6, 5, 0},
    {{"C3D4", "DC3D4"}, 5, 4, 5, 0},
    {{"B21", "B23", "B31", "B33", "B34"}, 1, 2, 0, 'b'},
    {{"T2D2", "T3D2"}, 12, 2, 0, 'r'},
    {{"PIPE21", "PIPE31"}, 13, 2, 0, 'r'},
    {{"SPRING"}, 6, 2, 0, 's'},
    {{"MASS"}, 9, 1, 0, 'm'},
};

const ElemKind* kind_of(std::string_view type) {
  for (const ElemKind& k : kKinds)
    for (const char* p : k.prefixes)
      if (p && starts(type, p)) return &k;
  return nullptr;
}

// The spring stiffness k in words 6 to 9 (fraction in thousandths).
void put_stiffness(int* w, float k) {
  const float e12 = 1e12f;
  w[5] = static_cast<int>(k / e12);
  const float r = k - static_cast<float>(w[5]) * e12;
  w[6] = static_cast<int>(r / 1e6f);
  w[7] = static_cast<int>(std::lround(r - static_cast<float>(w[6]) * 1e6f));
  w[8] = static_cast<int>((k - std::trunc(k)) * 1000.0f);
}

void put_mass(int* w, float m) {
  double scaled;
  int code;
  if (m <= 1e-6f) scaled = double(m) * 1e12, code = 1;
  else if (m <= 1.0f) scaled = double(m) * 1e6, code = 2;
  else if (m <= 1000.0f) scaled = double(m) * 1000.0, code = 0;
  else if (m <= 1e6f) scaled = m, code = 3;
  else scaled = double(m) * 0.001, code = 4;
  w[1] = 0;
  w[3] = static_cast<int>(scaled);
  w[4] = code;
  w[5] = 0;
}

void Reader::element_pass() {
  in.rewind();
  print_msg(104204, "");
  std::string_view line;
  bool have = in.read(line);
  while (have) {
    if (!starts(line, "*ELEMENT")) {
      have = in.read(line);
      continue;
    }
    // A new block.
    const int tc = find_param(line, "TYPE", 10, 40);
    std::string type, elset = "NULL";
    int type_end = 0;
    if (tc) {
      for (int c = tc + 5; c <= 80; ++c) {
        const char ch = line[static_cast<std::size_t>(c - 1)];
        if (ch == ' ' || ch == ',') {
          type_end = c;
          break;
        }
        type += ch;
      }
      if (type_end == 0 || type_end > 50) type.clear();
    }
    // Without a type the block is skipped.
    const ElemKind* kind = type.empty() ? nullptr : kind_of(type);
    if (!kind) {
      have = in.read(line);
      continue;
    }
    const int ec = find_param(line, "ELSET", type_end, 70);
    if (ec) elset = param_value(line, ec + 6, 80);
    int prop = 0;
    for (int s = 1; s <= NPROP; ++s)
      if (std::memcmp(PROPTAB.name[s], name8(elset).data(), 8) == 0) {
        prop = s;
        if (starts(type, "T2D2") || starts(type, "T3D2")) PROPTAB.type[s] = 16;
      }
    int part = find_part(elset);
    if (part == 0) {
      part = new_part(elset);
      if (part == 0) {
        ring_bell();
        store_msg(101265, "");
        return;
      }
      PARTPROP[part] = prop;
      PARTMAT[part] = prop ? secmat[static_cast<std::size_t>(prop)] : 0;
      if (kind->part_r3) PARTR3[part] = kind->part_r3;
    }
    const int block_first = NELEM + 1;
    bool completed = false;  // spring or mass values read
    have = false;
    while (in.read(line)) {
      if (line[0] == '$') continue;
      if (starts(line, "*")) {
        if (starts(line, "*ELEMENT")) {
          have = true;
          break;
        }
        if (kind->special == 's' && starts(line, "*SPRING")) {
          std::string_view a, b;
          int dof[2] = {0, 0};
          double k = 0;
          if (in.read(a)) {
            static const int w2[2] = {5, 5};
            auto f = fixed_fields(a, w2, 2);
            if (!field_int(f[0], dof[0]) || !field_int(f[1], dof[1])) dof[0] = dof[1] = 0;
            if (in.read(b) && !read_real10(b, 3, k)) k = 0;
          }
          for (int e = block_first; e <= NELEM; ++e) {
            int* w = ELEMREC[e];
            w[4] = dof[0];
            w[9] = dof[1];
            put_stiffness(w, static_cast<float>(k));
          }
          completed = true;
        } else if (kind->special == 'm' && starts(line, "*MASS")) {
          std::string_view a;
          double m = 0;
          if (in.read(a) && !read_real10(a, 3, m)) m = 0;
          for (int e = block_first; e <= NELEM; ++e) put_mass(ELEMREC[e], static_cast<float>(m));
          completed = true;
        }
        break;
      }
      // A data line.
      const int need = kind->special == 's' ? 1 : kind->nodes;
      int v[9] = {};
      if (has_comma(line)) {
        const auto e = list_entries(line);
        if (static_cast<int>(e.size()) < 1 + need) continue;
        bool ok = true;
        for (int k = 0; k <= kind->nodes && ok; ++k)
          if (static_cast<std::size_t>(k) < e.size() && !e[static_cast<std::size_t>(k)].empty())
            ok = parse_int(e[static_cast<std::size_t>(k)], v[k]);
        if (!ok) continue;
      } else {
        static const int w9[9] = {5, 5, 5, 5, 5, 5, 5, 5, 5};
        auto f = fixed_fields(line, w9, kind->nodes + 1);
        bool ok = true;
        for (int k = 0; k <= kind->nodes && ok; ++k) ok = field_int(f[static_cast<std::size_t>(k)], v[k]);
        if (!ok) continue;
      }
      // Every node the type needs must be known; a spring's second node may
      // be missing (grounded).
      int idx[8] = {};
      bool ok = true;
      for (int k = 0; k < kind->nodes && ok; ++k) {
        idx[k] = node_index(v[k + 1]);
        if (idx[k] == 0 && !(kind->special == 's' && k == 1 && v[k + 1] == 0)) ok = false;
      }
      if (!ok || !room_for_element()) continue;
      const int n = ++NELEM;
      int* w = ELEMREC[n];
      std::fill(w, w + ELEMREC_WORDS, 0);
      w[0] = n;
      MAXEID = std::max(MAXEID, v[0]);
      for (int k = 0; k < kind->nodes; ++k) w[2 + k] = idx[k];
      switch (kind->special) {
        case 'b':
          w[4] = prop;
          break;
        case 'r':
          w[4] = NPART;
          break;
        default:
          break;
      }
      if (kind->special == 's' || kind->special == 'm') continue;  // code with the values
      SETELCODE(ELCODE[n], kind->type, part, kind->nodes, 0, 0, 0);
    }
    if (!have) have = in.read(line);  // the keyword that ended the block is dropped
    if (kind->special == 's' || kind->special == 'm') {
      // A block without its "*SPRING" or "*MASS" values keeps zero values.
      for (int e = block_first; e <= NELEM; ++e) {
        int* w = ELEMREC[e];
        if (!completed && kind->special == 'm') put_mass(w, 0.0f);
        const int nn = kind->special == 's' ? (w[3] != 0 ? 2 : 1) : 1;
        SETELCODE(ELCODE[e], kind->type, part, nn, 0, 0, 0);
      }
    }
  }
}

// ---------------------------------------------------------------------------
// Boundary conditions, loads, node sets, equations.

void Reader::boundary_pass() {
  in.rewind();
  print_msg(104205, "");
  std::vector<int> code(static_cast<std::size_t>(NNODE) + 1, 0);
  bool any = false;
  std::string_view line;
  bool in_block = false;
  while (in.read(line)) {
    if (starts(line, "*")) {
      in_block = starts(line, "*BOUNDARY");
      continue;
    }
    if (!in_block) continue;
    int v[3] = {0, 0, 0};
    if (has_comma(line)) {
      if (!read_free(line, 3, v, 0, nullptr, 2)) continue;
    } else {
      static const int w3[3] = {5, 5, 5};
      auto f = fixed_fields(line, w3, 3);
      if (!field_int(f[0], v[0]) || !field_int(f[1], v[1]) || !field_int(f[2], v[2])) continue;
    }
    const int k = node_index(v[0]);
    if (k < 1 || k > NNODE || v[1] < 1 || v[1] > 6) continue;
    const int last = v[2] > v[1] ? std::min(v[2], 6) : v[1];
    int add = 0;
    for (int d = v[1]; d <= last; ++d) add = add * 10 + d;
    code[static_cast<std::size_t>(k)] = COMBINEDOF(code[static_cast<std::size_t>(k)], add);
    any = true;
  }
  if (!any) return;
  NSPCSET = 1;
  SPCSETID[1] = 1;
  SPCSETCNT[1] = NNODE;
  int st = 0;
  if (!ensure_channel(LUNBCN, "kestrova.bcn")) return;
  unit_rewind(LUNBCN);
  WRINTREC(code.data(), NNODE, LUNBCN, st);
}

void Reader::load_pass() {
  in.rewind();
  print_msg(104206, "");
  std::vector<float> force(3 * (static_cast<std::size_t>(NNODE) + 1), 0.0f);
  int lines = 0;
  std::string_view line;
  bool in_block = false;
  while (in.read(line)) {
    if (starts(line, "*")) {
      in_block = starts(line, "*CLOAD");
      continue;
    }
    if (!in_block) continue;
    static const int w3[3] = {5, 5, 10};
    auto f = fixed_fields(line, w3, 3);
    int node = 0, dof = 0;
    double value = 0;
    // A line that does not read (a set name, for instance) is skipped.
    if (!field_int(f[0], node) || !field_int(f[1], dof) || !field_real(f[2], 4, value)) continue;
    ++lines;
    const int k = node_index(node);
    if (k < 1 || k > NNODE || dof < 1 || dof > 3) continue;  // moments have no place in a force set
    force[3 * static_cast<std::size_t>(k) + static_cast<std::size_t>(dof - 1)] = static_cast<float>(value);
  }
  if (NLOADSET >= LOADSET_MAX) return;
  // The new set goes behind the records of the sets already on the channel.
  if (!ensure_channel(LUNLOD, "kestrova.lod")) return;
  unit_rewind(LUNLOD);
  for (int s = 1; s <= NLOADSET; ++s)
    for (int r = 0; LOADSETCNT[s] > 0 && r <= LOADSETCNT[s]; ++r) unit_skip(LUNLOD);
  const int s = ++NLOADSET;
  MAXLOADSETID = std::max(MAXLOADSETID, 0) + 1;
  LOADSETID[s] = MAXLOADSETID;
  LOADSETAUX[s] = 1;
  LOADSETCNT[s] = 0;
  if (lines > 0) {
    // A nodal load entry of the model is (degree of freedom, curve,
    // value): each node keeps its first non-zero force component.
    for (int k = 1; k <= NNODE; ++k) {
      float* v = &force[3 * static_cast<std::size_t>(k)];
      int dof = 0;
      for (int c = 0; c < 3 && dof == 0; ++c)
        if (v[c] != 0.0f) dof = c + 1;
      const float value = dof ? v[dof - 1] : 0.0f;
      v[0] = static_cast<float>(dof);
      v[1] = 0.0f;
      v[2] = value;
    }
    int count = 1, st = 0;
    WRVECSET(reinterpret_cast<float(*)[3]>(force.data()), count, 1, LUNLOD, st);
    LOADSETCNT[s] = st == 1 ? count : 0;
  }
}

// Reads the data lines of one "*NSET" block without GENERATE into `collect`.
void read_nset_lines(Lines& in, std::vector<int>& collect) {
  std::string_view line;
  while (in.read(line)) {
    if (starts(line, "*")) {
      in.give_back();
      return;
    }
    std::vector<int> ids;
    std::vector<std::string> names;
    std::size_t i = 0;
    while (i < line.size()) {
      while (i < line.size() && (line[i] == ' ' || line[i] == ',' || line[i] == '\0')) ++i;
      const std::size_t s = i;
      while (i < line.size() && !(line[i] == ' ' || line[i] == ',' || line[i] == '\0')) ++i;
      if (i == s) break;
      std::string_view e = line.substr(s, std::min<std::size_t>(i - s, 60));
      int id;
      if (parse_int(e, id)) {
        if (ids.size() < 16) ids.push_back(id);
      } else if (names.size() < 16) {
        names.push_back(name8(e));
      }
    }
    for (int id : ids)
      if (collect.size() < NSET_COLLECT) collect.push_back(id);
    for (const std::string& n : names)
      for (const NodeSet& set : g_nsets)
        if (set.name == n) {
          for (int id : set.ids)
            if (collect.size() < NSET_COLLECT) collect.push_back(id);
          break;
        }
  }
}

void Reader::nset_pass() {
  in.rewind();
  print_msg(104207, "");
  g_nsets.clear();
  std::string_view line;
  while (in.read(line)) {
    if (!starts(line, "*NSET")) continue;
    if (g_nsets.size() >= NSET_MAX) continue;
    NodeSet set;
    const int nc = find_param(line, "NSET", 7, 47);
    set.name = name8(nc ? param_value(line, nc + 5, 60) : std::string("NULL"));
    std::vector<int> collect;
    if (line.find("GENERATE") == std::string_view::npos) {
      read_nset_lines(in, collect);
    } else {
      std::string_view d;
      while (in.read(d)) {
        if (starts(d, "*")) {
          in.give_back();
          break;
        }
        int v[3] = {0, 0, 0};
        if (!read_free(d, 3, v, 0, nullptr, 2)) {
          collect.clear();
          break;
        }
        const int inc = v[2] > 0 ? v[2] : 1;
        for (long long id = v[0]; id <= v[1] && collect.size() < NSET_COLLECT; id += inc)
          collect.push_back(static_cast<int>(id));
      }
    }
    for (int id : collect) {
      if (id == 0 || set.ids.size() >= NSET_MEMBERS) break;
      set.ids.push_back(id);
    }
    g_nsets.push_back(std::move(set));
  }
}

void Reader::equation_pass() {
  in.rewind();
  print_msg(104208, "");
  int part = 0;
  int prev_master = 0;
  std::string prev_name;
  int body_first = 0, body_last = 0;  // records of the current body
  std::string_view line;
  for (;;) {
    if (!in.read(line)) return;
    if (!starts(line, "*EQUATION")) continue;
    prev_master = 0;
    prev_name.clear();
    body_first = body_last = 0;
    if (part == 0) {
      if (NPART > 0 && std::memcmp(PARTNAME[NPART], "RBE2    ", 8) == 0) part = NPART;
      else part = new_part("RBE2");
      if (part == 0) return;
    }
    for (;;) {
      if (!in.read(line)) return;
      if (starts(line, "*EQUATION")) continue;
      if (starts(line, "*")) break;
      static const int w1[1] = {5};
      int nterms = 0;
      if (!field_int(fixed_fields(line, w1, 1)[0], nterms)) break;
      std::string_view t;
      if (!in.read(t)) return;
      if (nterms >= 3) continue;
      int node1 = 0, dof1 = 0, node2 = 0, dof2 = 0;
      double c1 = 0, c2 = 0;
      std::string setname;
      const auto e = list_entries(t);
      auto rd_i = [&](std::size_t i, int& v) { return i < e.size() && parse_int(e[i], v); };
      auto rd_r = [&](std::size_t i, double& v) { return i < e.size() && parse_real(e[i], v); };
      if (rd_i(0, node1) && rd_i(1, dof1) && rd_r(2, c1) && rd_i(3, node2) && rd_i(4, dof2) && rd_r(5, c2)) {
        // two nodes
      } else {
        const std::size_t comma = t.substr(0, 12).find(',');
        if (comma == std::string_view::npos) continue;
        setname = name8(t.substr(0, comma));
        const auto r = list_entries(t.substr(comma + 1));
        if (!(r.size() >= 5 && parse_int(r[0], dof1) && parse_real(r[1], c1) && parse_int(r[2], node2) &&
              parse_int(r[3], dof2) && parse_real(r[4], c2)))
          continue;
      }
      if (std::fabs(c1 + c2) >= 0.01) continue;
      const int master = node_index(node2);
      if (master == 0 || dof2 < 0 || dof2 > 9) continue;
      const NodeSet* set = nullptr;
      if (!setname.empty()) {
        for (const NodeSet& s : g_nsets)
          if (s.name == setname) {
            set = &s;
            break;
          }
        if (!set) continue;
      } else if (node_index(node1) == 0) {
        continue;
      }
      if (master != prev_master || setname != prev_name) {
        body_first = NELEM + 1;
        body_last = NELEM;
        if (set) {
          std::vector<int> members;
          for (int id : set->ids)
            if (node_index(id)) members.push_back(node_index(id));
          const int nrec = (static_cast<int>(members.size()) + 5) / 6;
          if (NELEM + nrec > std::min(ELEMCAP, ELEM_SLOTS)) return;
          if (nrec > 0) ++MAXEID;
          for (int r = 0; r < nrec; ++r) {
            const int n = ++NELEM;
            int* w = ELEMREC[n];
            std::fill(w, w + ELEMREC_WORDS, 0);
            w[0] = MAXEID;
            w[1] = (static_cast<int>(members.size()) - 1) / 6;
            w[2] = master;
            int filled = 0;
            for (int m = 0; m < 6 && r * 6 + m < static_cast<int>(members.size()); ++m, ++filled)
              w[3 + m] = members[static_cast<std::size_t>(r * 6 + m)];
            SETELCODE(ELCODE[n], 2, part, filled + 1, r, 0, 0);
          }
          body_last = NELEM;
        } else {
          if (!room_for_element()) return;
          const int n = ++NELEM;
          int* w = ELEMREC[n];
          std::fill(w, w + ELEMREC_WORDS, 0);
          w[0] = ++MAXEID;
          w[2] = master;
          w[3] = node_index(node1);
          SETELCODE(ELCODE[n], 2, part, 2, 0, 0, 0);
          body_last = n;
        }
        prev_master = master;
        prev_name = setname;
      }
      for (int n = body_first; n <= body_last; ++n) {
        int& code = ELEMREC[n][9];
        if (code < 100000000) code = code * 10 + dof2;
      }
    }
  }
}

}  // namespace

void read_abaqus_stream(std::FILE* f, int& status) {
  status = 1;
  TextFile file;
  file.load(f);
  // The import starts a new model; parts, sections and materials are kept
  // while lines or surfaces of the model still belong to them.
  MAXNID = MAXEID = NNODE = NELEM = 0;
  NSPCSET = 0;
  if (NLINE == 0 && NSURF == 0) {
    MAXPID = PSERCNT = NPROP = NPART = NMAT = 0;
    MATTAB.row1[0] = 0;
  }
  std::fill(std::begin(IWORK), std::end(IWORK), 0);
  SRCFMT = 3;
  print_msg(104200, "");
  Reader r(file);
  std::string_view first;
  if (r.in.read(first)) {
    r.in.rewind();
    r.node_pass();
    r.section_pass();
    r.material_pass();
    r.element_pass();
    r.boundary_pass();
  }
  r.load_pass();
  r.nset_pass();
  r.equation_pass();
}

void RDABAQUS(int& status) {
  status = -1;
  FILEKIND = 17;  // ABAQUS input, "*.inp"
  int mode = 1;
  FEFILEOPEN(LUNWRK, mode);
  if (mode != 1) return;
  read_abaqus_stream(trans_channel(LUNWRK), status);
  trans_channel_close(LUNWRK);
}

int abaqus_nset_count() { return static_cast<int>(g_nsets.size()); }
const char* abaqus_nset_name(int k) { return g_nsets[static_cast<std::size_t>(k - 1)].name.c_str(); }
int abaqus_nset_size(int k) { return static_cast<int>(g_nsets[static_cast<std::size_t>(k - 1)].ids.size()); }
int abaqus_nset_member(int k, int m) {
  return g_nsets[static_cast<std::size_t>(k - 1)].ids[static_cast<std::size_t>(m - 1)];
}

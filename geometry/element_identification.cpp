#include "geometry/element_identification.h"

#include <cmath>
#include <cstring>
#include <string>

#include "edit/kernel_messages.h"
#include "edit/kernel_neighbours.h"
#include "edit/name_stubs.h"
#include "geometry/fixed_fields.h"
#include "geometry/interface_conversion.h"
#include "graphics/node_draw.h"
#include "graphics/overlays.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "model/picking.h"

namespace {

constexpr int MSG_NO_ELEMENTS = 100247;
constexpr int MSG_PICK = 102148;
constexpr int MSG_NONE_FOUND = 102149;
constexpr int MSG_RBE3_FIRST = 102150;
constexpr int MSG_RBE3_NODE = 102151;
constexpr int MSG_WEIGHT = 102153;
constexpr int MSG_LINE = 102154;
constexpr int MSG_FIRST = 102155;
constexpr int CHOICE_MENU = 20027;
constexpr int PICK_MENU = 39;
constexpr int PAGE_MENU = 20030;

const char* const NAMES[42] = {
    "        ", "CBAR    ", "RBE2    ", "PLOTEL  ", "PLATE   ", "SOLID   ", "CELAS2  ",
    "CELAS1  ", "RBAR    ", "CONM2   ", "CORD2R  ", "CBEAM   ", "CROD    ", "CTUBE   ",
    "SURFACE ", "ISO-SHL ", "RBE3    ", "        ", "        ", "        ", "        ",
    "P.RUNNER", "C.RUNNER", "H.RUNNER", "CONNECTR", "CHANNEL ", "        ", "        ",
    "        ", "        ", "        ", "T_SHELL ", "JOINT   ", "BEAM    ", "NODAL RB",
    "PLOTEL  ", "SHELL   ", "SOLID   ", "SPRING  ", "SPRING  ", "SPOTWELD", "MASS    "};
const char* const JOINTS[7] = {"            ", "SPHERICAL   ", "REVOLUTE    ", "CYLINDRICAL ",
                               "PLANAR      ", "UNIVERSAL   ", "TRANSLATION "};
const char* const DOFS[7] = {"  ", " X", " Y", " Z", "RX", "RY", "RZ"};

std::string part_name(int part) {
  if (part < 1 || part > PART_SLOTS) return std::string(8, ' ');
  return std::string(PARTNAME[part], PARTNAME_LEN);
}
int part_id(int part) { return part >= 1 && part <= PART_SLOTS ? PARTID[part] : 0; }

void show(int number, const std::string& line) {
  std::string t = line;
  while (!t.empty() && t.back() == ' ') t.pop_back();
  kernel_msg(number, t.c_str());
}

struct Lister {
  const int* nodeid;
  const float (*xyz)[3];
  const int (*rec)[ELEMREC_WORDS];
  std::string name;
  char slots[8][9] = {};

  int w(int e, int k) const { return rec[e][k - 1]; }

  // Node slots, labels and the element number; the mean of the nodes.
  void nodes(int e, int type, int m, int count) {
    float sum[3] = {0, 0, 0};
    int used = 0;
    for (int k = 1; k <= count && k <= 8; ++k) {
      const int n = w(e, 2 + k);
      const int id = n >= 1 && n <= NODE_SLOTS ? IDIV100(nodeid[n]) : 0;
      std::memcpy(slots[k - 1], field_i(id, 8).c_str(), 9);
      if (n >= 1 && n <= NNODE) {
        LABELNODE(nodeid, xyz, n);
        for (int c = 0; c < 3; ++c) sum[c] += xyz[n][c];
        ++used;
      }
    }
    if (used > 0 && !(m > 0 && (type == 2 || type == 16))) {
      const float d = float(used);
      DRAWNUMBER(sum[0] / d, sum[1] / d, sum[2] / d, w(e, 1));
    }
  }

  std::string node_line(int count, int from = 1, int at = 0) const {
    std::string t(60, ' ');
    for (int k = from; k <= count && k <= 8; ++k) {
      const std::size_t pos = std::size_t(at + 7 * (k - from));
      if (pos + 7 <= t.size()) t.replace(pos, 7, slots[k - 1] + 1, 7);
    }
    return t;
  }

  std::string first_line(int e, int type, int part) const {
    const std::string pn = part_name(part);
    const std::string id = field_i(w(e, 1), 8);
    auto dofs = [&](int d1, int d2) {
      return std::string(DOFNAME(d1)) + "-" + DOFNAME(d2 > 0 ? d2 : d1);
    };
    switch (type) {
      case 2: return name + id + " IN " + pn + " NODES SET AT";
      case 6: {
        const double f = w(e, 9) / 1e6;
        float k = float(double(w(e, 6)) * 1e12 + double(w(e, 7)) * 1e6 + w(e, 8) + f);
        if (f > 1) k /= 1000.0f;
        if (w(e, 5) > 0)
          return name + id + " IN " + pn + "  " + dofs(w(e, 5), w(e, 10)) + " DIR., K = " +
                 field_e(k, 11, 5);
        return name + id + " IN " + pn + ", K = " + field_e(k, 11, 5);
      }
      case 7:
        if (w(e, 5) > 0)
          return name + id + " IN " + pn + "  " + dofs(w(e, 5), w(e, 10)) + " DIR., PRID = " +
                 field_i(w(e, 6), 8);
        return name + id + " IN " + pn + " PRID = " + field_i(w(e, 6), 8);
      case 8: return name + id + " IN " + pn;
      case 9: {
        float mass = 0;
        const int in[1] = {w(e, 4)};
        UNPACKSCALED(&mass, in, w(e, 5), 1);
        const int node = w(e, 3);
        const int nid = node >= 1 && node <= NODE_SLOTS ? IDIV100(nodeid[node]) : 0;
        const std::string m =
            mass >= 100000.0f || mass <= 0.001f ? field_e(mass, 9, 2) : field_f(mass, 9, 3);
        return name + id + " IN " + pn + "  MASS AT NODE" + field_i(nid, 8) + "=" + m;
      }
      case 21: case 22: case 23: case 24: case 25:
        return name + id + " IN " + pn + "  PROP ID = " + field_i(w(e, 5), 8);
      case 32:
        return std::string(JOINTNAME(w(e, 9))) + name + id + " IN " + pn + " RPS=" +
               field_f(w(e, 10) / 1000.0, 8, 5);
      default: return name + "," + id + "," + pn + "," + field_i(part_id(part), 8);
    }
  }
};

// The next pick of the paging menu: 3 new identification, 4 end, anything
// else the next record.
int page_pick() {
  DRAWMENU1();
  IPICKST[1] = IPICKST[2] = 0;
  int item = 1;
  draw_menu_f(PAGE_MENU, item);
  IPICKST[1] = IPICKST[2] = 1;
  return item;
}

// The paging pick between the records of one element: false when it asks
// for a new identification (prompt) or ends the command (end).
bool page_on(bool& prompt, bool& end) {
  const int item = page_pick();
  if (item == 3) prompt = true;
  if (item == 4) end = true;
  return item != 3 && item != 4;
}

}  // namespace

const char* ELEMNAME(int code) { return code >= 1 && code <= 41 ? NAMES[code] : NAMES[0]; }
const char* JOINTNAME(int kind) { return kind >= 1 && kind <= 6 ? JOINTS[kind] : JOINTS[0]; }
const char* DOFNAME(int dof) { return dof >= 1 && dof <= 6 ? DOFS[dof] : DOFS[0]; }

int UNPACKSCALED(float* out, const int* in, int code, int n) {
  static const float scales[5] = {0.001f, 1e-12f, 1e-6f, 1.0f, 1000.0f};
  float scale = 0.0f;
  int digit = 0;
  long long rest = code;
  for (int i = 1; i <= n; ++i) {
    long long p = 1;
    for (int k = 0; k < n - i; ++k) p *= 10;
    digit = int(rest / p);
    rest %= p;
    if (digit >= 0 && digit <= 4) scale = scales[digit];
    out[i - 1] = float(in[i - 1]) * scale;
  }
  return digit;
}

void IDENTELEM(const int*, const float (*)[3], const int* nodeid, const float (*nodxyz)[3],
               const int (*elemrec)[ELEMREC_WORDS]) {
  if (NELEM < 1) {
    kernel_bell();
    kernel_msg(MSG_NO_ELEMENTS);
    return;
  }
  begin_check_marks();
  ICHKMARK = 1;
  Lister L{nodeid, nodxyz, elemrec, ""};
  bool prompt = true;
  for (;;) {
    if (prompt) kernel_msg(MSG_PICK);
    prompt = false;
    PICKXY[0] = PICKXY[1] = 0.0f;
    IPICKST[1] = IPICKST[2] = 0;
    int answer = 0;
    draw_menu_f(CHOICE_MENU, answer);
    IPICKST[1] = IPICKST[2] = 1;
    if (answer <= 0) break;
    if (answer == 1 && PICKXY[0] == 0.0f && PICKXY[1] == 0.0f) {
      IPICKST[1] = IPICKST[2] = 0;
      draw_menu_f(PICK_MENU, answer);
      IPICKST[1] = IPICKST[2] = 1;
      if (answer <= 0) break;
    }
    IDRAW = 1;
    const int highlight = 1;
    int e = PICKELEM(nodxyz, elemrec, PICKXY[0], PICKXY[1], highlight);
    IDRAW = -1;
    if (e < 1 || e > NELEM) {
      kernel_bell();
      kernel_msg(MSG_NONE_FOUND);
      break;
    }
    const int type0 = ELTYPE(ELCODE[e]);
    L.name = ELEMNAME(ANALCODE != 1 && type0 <= 9 ? type0 + 32 : type0);
    bool end = false;
    // The records of the element, one after another.
    for (;;) {
      const int type = ELTYPE(ELCODE[e]);
      const int count = ELNNODE(ELCODE[e]);
      const int m = ELBYTE4(ELCODE[e]);
      const int part = ELPART(ELCODE[e]);
      L.nodes(e, type, m, count);
      const bool next_same =
          e + 1 <= NELEM && elemrec[e + 1][0] == elemrec[e][0];
      if (type == 16) {
        if (m == 0) {
          show(MSG_RBE3_FIRST, L.name + "," + field_i(L.w(e, 1), 8) + "," + part_name(part) +
                                   "," + field_i(L.w(e, 10), 6));
          show(MSG_RBE3_NODE, std::string(L.slots[0] + 1, 7));
          redraw_graphics();
          if (!page_on(prompt, end)) break;
          if (e + 1 > NELEM) break;
          ++e;
          continue;
        }
        // A weight record: weight m of the first record.
        int first = e;
        while (first > 1 && elemrec[first - 1][0] == elemrec[e][0]) --first;
        const float weight = m >= 1 && m <= 6 ? L.w(first, 3 + m) / 1000.0f : 0.0f;
        show(MSG_WEIGHT, field_i(m % 10, 1) + "," + field_e(weight, 8, 3) + "," +
                             field_i(L.w(e, 10), 6));
        std::string line = L.node_line(count, 2, 7);
        line.replace(0, 7, "WT.node");
        show(MSG_LINE, line);
        redraw_graphics();
        if (m != L.w(e, 2) && e + 1 <= NELEM) {
          ++e;
          continue;
        }
        break;
      }
      const std::string first = L.first_line(e, type, part);
      if (!(type == 2 && m > 0)) show(MSG_FIRST, first);
      std::string line = L.node_line(count);
      if (type == 1 || type == 11) {
        const int g = L.w(e, 6);
        if (g > 0) {
          if (g <= NNODE) LABELNODE(nodeid, nodxyz, g);
          const int gid = g <= NODE_SLOTS ? IDIV100(nodeid[g]) : 0;
          line.replace(30, 12, "GO =" + field_i(gid, 8));
        } else {
          line.replace(30, 28, " V =" + field_f(L.w(e, 8) / 1000.0, 8, 3) +
                                   field_f(L.w(e, 9) / 1000.0, 8, 3) +
                                   field_f(L.w(e, 10) / 1000.0, 8, 3));
        }
      }
      redraw_graphics();
      if (type == 9) {
        std::string last;
        if (L.w(e, 6) != 0)
          last = "[OFFSET X Y Z]=" + field_f(L.w(e, 7) / 1000.0, 9, 3) +
                 field_f(L.w(e, 8) / 1000.0, 9, 3) + field_f(L.w(e, 9) / 1000.0, 9, 3);
        if (L.w(e, 2) != 0 && e + 1 <= NELEM) {
          if (!last.empty()) show(MSG_LINE, last);
          float inertia[6];
          int in[6];
          for (int k = 0; k < 6; ++k) in[k] = elemrec[e + 1][3 + k];
          UNPACKSCALED(inertia, in, elemrec[e + 1][9], 6);
          last = "[IXY]=";
          for (float v : inertia) last += " " + field_e(v, 8, 2);
        }
        if (!last.empty()) show(MSG_LINE, last);
        break;
      }
      if (type == 2 && L.w(e, 2) != 0) {
        if (m > 0) line.replace(0, 7, "Cont:  ");
        if (m != L.w(e, 2) && next_same) {
          show(MSG_LINE, line);
          if (!page_on(prompt, end)) break;
          ++e;
          continue;
        }
      }
      show(MSG_LINE, line);
      break;
    }
    if (end) break;
  }
  close_struct();
  redraw_graphics();
  ICHKMARK = 0;
}

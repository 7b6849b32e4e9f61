#include "model/part_ops.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "base/defaults.h"
#include "base/messages.h"
#include "base/questions.h"
#include "base/menus.h"
#include "edit/kernel_neighbours.h"
#include "edit/node_compaction.h"
#include "geometry/line_surface.h"
#include "graphics/graphics.h"
#include "graphics/model_display.h"
#include "model/compaction.h"
#include "model/kernel_utils.h"
#include "model/parts.h"
#include "model/picking.h"
#include "model/store.h"

// ---------------------------------------------------------------------------
// Services of the graphics layer and the tool set-up: the current-part
// label, the Tools menu entries that need results, and the coordinate
// space of the open structure.
void show_current_label();
void update_tools_menu();
void set_struct_space(const int& space);

int PARTPICKST = -1;

const PartOpsServices PART_OPS_DEFAULTS = {count_drawbeads, parts_lack_results, select_blank_material,
                                           select_property_dlg, run_create_part_dlg};
PartOpsServices PARTOPSSERVICES = PART_OPS_DEFAULTS;

// ---------------------------------------------------------------------------

namespace {

int nparts() { return std::clamp(NPART, 0, PART_SLOTS); }
int nelems() { return std::clamp(NELEM, 0, ELEM_SLOTS); }
int nlines() { return std::clamp(NLINE, 0, LINE_SLOTS); }
int nsurfs() { return std::clamp(NSURF, 0, SURF_SLOTS); }
int partcap() { return std::clamp(PARTCAP, 1, PART_SLOTS); }

// A stored name without trailing blanks (zero bytes count as blanks).
std::string name_of(int p) {
  std::string s;
  if (p < 1 || p > PART_SLOTS) return s;
  for (int k = 0; k < PARTNAME_LEN; ++k) s += PARTNAME[p][k] ? PARTNAME[p][k] : ' ';
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

bool is_drawbead_part(int p) {
  return std::memcmp(PARTNAME[p], "DRAWBEAD", PARTNAME_LEN) == 0 ||
         std::memcmp(PARTNAME[p], "drawbead", PARTNAME_LEN) == 0;
}

// The refusal of a draw-bead part while draw beads exist.
bool refuse_drawbead_part(int p) {
  if (!is_drawbead_part(p)) return false;
  int beads = 0;
  PARTOPSSERVICES.count_drawbeads(beads);
  if (beads < 1) return false;
  ring_bell();
  store_msg(104376, "");
  return true;
}

// Marks the entities of part p deleted and moves the part references of
// later parts down by one. Byte 6 of the element code is carried like the
// other bytes: every element keeps its own value.
void mark_and_renumber(int p) {
  for (int e = 1; e <= nelems(); ++e) {
    unsigned char* c = ELCODE[e];
    const int part = ELPART(c);
    if (part == p) {
      ELEMREC[e][0] = 0;
      SETELCODE(c, 0, 0, 0, 0, 0, 0);
    } else if (part > p) {
      SETELCODE(c, ELTYPE(c), part - 1, ELNNODE(c), ELBYTE4(c), ELBYTE5(c), ELBYTE6(c));
    }
  }
  for (int i = 1; i <= nlines(); ++i) {
    const int part = IMOD1000(LINEPK[i]);
    int last = IDIV1000(LINEPK[i]);
    if (part == p)
      LINEPK[i] = IPACK1000(last, 0);
    else if (part > p)
      LINEPK[i] = IPACK1000(last, part - 1);
  }
  for (int s = 1; s <= nsurfs(); ++s) {
    int& part = SURFREC[s][1];
    if (part == p)
      part = 0;
    else if (part > p)
      --part;
  }
}

// The stopper of part p leaves the list; stoppers of later parts follow
// their rows down, so that each still names its own part.
void remove_stopper(int p) {
  int count = std::clamp(STOPPERS.count, 0, 10);
  for (int k = 0; k < count; ++k) {
    if (STOPPERS.part[k] != p) continue;
    for (int j = k; j + 1 < count; ++j) {
      STOPPERS.part[j] = STOPPERS.part[j + 1];
      for (auto& row : STOPPERS.param) row[j] = row[j + 1];
      STOPPERS.vecflag[j] = STOPPERS.vecflag[j + 1];
      for (int c = 0; c < 3; ++c) STOPPERS.vec[j][c] = STOPPERS.vec[j + 1][c];
    }
    STOPPERS.part[count - 1] = 0;
    --count;
    STOPPERS.count = count;
    break;
  }
  for (int k = 0; k < count; ++k)
    if (STOPPERS.part[k] > p) --STOPPERS.part[k];
}

// The tool table loses the entry of part p (all six rows move); later part
// indices in it move down with their rows.
void remove_tool_entry(int p) {
  const int count = std::clamp(TOOLTAB[0], 0, 9);
  for (int i = 1; i <= count; ++i) {
    if (TOOLTAB[i] != p) continue;
    for (int r = 0; r < 6; ++r) {
      int* row = &TOOLTAB[1 + 10 * r];
      for (int k = i; k < 10; ++k) row[k - 1] = row[k];
      row[9] = 0;
    }
    TOOLTAB[0] = count - 1;
    break;
  }
  for (int i = 1; i <= 9; ++i)
    if (TOOLTAB[i] > p) --TOOLTAB[i];
}

// Colour slots NPART..PARTCAP-2 move down one place (the rows moved the
// slots p..NPART-1 already, so the whole tail from p moves); the last part
// slot follows the +4 rule. NPART is still the count before the deletion.
void shift_colour_slots() {
  const int cap = partcap();
  if (cap < 3) return;
  for (int i = std::max(nparts(), 1); i <= cap - 2; ++i) GATTR[i] = GATTR[i + 1];
  const int c = GATTR[cap - 2] + 4;
  GATTR[cap - 1] = c > 13 ? 1 : c;
}

void dynain_check(int removed_id) {
  if (DYNAINCNT > 0 && DYNAINPID == removed_id) {
    DYNAINCNT = 0;
    DYNAINPID = 0;
    update_tools_menu();
  }
}

// IDs never go down: MAXPID covers every remaining ID, MAXPRID and every ID
// handed out before.
void settle_max_ids() {
  int largest = 0;
  for (int i = 1; i <= nparts(); ++i) largest = std::max(largest, PARTID[i]);
  MAXPID = std::max({MAXPID, largest, MAXPRID});
  MAXPRID = std::max(MAXPRID, largest);
}

void compact_all() {
  COMPACTLINES(LINEPK, LINEXYZ, LINEID);
  COMPACTEL(ELEMREC);
  COMPACTSURFS(ELEMREC);
}

// Unreferenced nodes go when the setting says so; otherwise the used-node
// marks and the node drawing are refreshed.
void settle_nodes() {
  int state = -1;
  char value[DEFAULT_VALUE_SIZE] = "";
  get_default_str("delete unreference nodes with part", 34, state, value);
  if (state >= 0 && std::strncmp(value, "yes", 3) == 0) {
    if (NNODE > 0) DELUNREFNODE();
  } else {
    FLAGUSEDNODE(NODEID, ELEMREC);
    DRAWNODES();
  }
}

// The row work of one deletion, shared by DELPART and DELFLAGPARTS.
// Returns the ID the part had.
int remove_part_row(int p) {
  const int removed_id = PARTID[p];
  mark_and_renumber(p);
  PARTROLE[p] = 0;
  QSDELPART(p);
  shift_part_rows(p);
  remove_stopper(p);
  remove_tool_entry(p);
  return removed_id;
}

}  // namespace

// ---------------------------------------------------------------------------

void DELPART(const int& p_in) {
  const int p = p_in;
  if (p < 1 || p > nparts()) return;
  if (refuse_drawbead_part(p)) return;
  delete_struct(part_structure_number(p));
  const int removed_id = remove_part_row(p);
  compact_all();
  settle_nodes();
  shift_colour_slots();
  DRAWDEFER = 1;
  REDRAWMODEL();
  DRAWDEFER = -1;
  dynain_check(removed_id);
  if (CURPART == p) {
    CURPART = 0;
    show_current_label();
  }
  if (CURPART > p) {
    --CURPART;
    show_current_label();
  }
  MENUREDRAW = 1;
  --NPART;
  if (CURPART == 0 && NPART > 0) {
    CURPART = NPART;
    show_current_label();
  }
  settle_max_ids();
}

void DELFLAGPARTS() {
  if (NPARTSEL <= 0) return;
  delete_part_structs();
  for (int q = std::min(nparts(), PARTSEL_SLOTS); q >= 1; --q) {
    if (PARTSELFLAG[q] == 0) continue;
    if (refuse_drawbead_part(q)) continue;
    const int removed_id = remove_part_row(q);
    shift_colour_slots();
    dynain_check(removed_id);
    if (CURPART == q)
      CURPART = 0;
    else if (CURPART > q)
      --CURPART;
    MENUREDRAW = 1;
    --NPART;
    settle_max_ids();
  }
  REDRAWMODEL();
  if (CURPART == 0 && NPART > 0) CURPART = NPART;
  show_current_label();
  compact_all();
  settle_nodes();
}

void DELSELPARTS() {
  DELFLAGPARTS();
  REDRAWMODEL();
}

// ---------------------------------------------------------------------------

void SHOWPART(const int& p, int& mode) {
  const int asked = mode;
  if (mode == 10) mode = 1;
  DRAWDEFER = 1;
  if (asked == 0) {
    IHILPRT = 1;
    begin_highlight();
  }
  const int draw_mode = mode;
  REDRAWPART(p, draw_mode);
  if (asked == 0) {
    IHILPRT = -1;
    close_highlight();
  }
  DRAWDEFER = -1;
  const std::string name = name_of(p);
  if (asked == 1)
    store_msg(102043, name.c_str());
  else if (asked == -1)
    store_msg(101958, name.c_str());
  else if (asked == 2)
    store_msg(103572, name.c_str());
}

void PICKPARTOFF(const int& mode, const int& keep, const float& x, const float& y, int& part) {
  part = 0;
  if (mode < 1 || mode > 4) {
    ring_bell();
    store_msg(101931, "");
    return;
  }
  PICKNOHIL = 1;
  auto part_of_line = [&] {
    int line = 0;
    PICKLINE(line, LINEPK, LINEXYZ, x, y);
    return line >= 1 && line <= nlines() ? IMOD1000(LINEPK[line]) : 0;
  };
  auto part_of_elem = [&] {
    const int flag = 0;
    const int e = PICKELEM(NODXYZ, ELEMREC, x, y, flag);
    return e >= 1 && e <= nelems() ? ELPART(ELCODE[e]) : 0;
  };

  auto part_of_surf = [&] {
    int s = 0;
    const int flag = 0;
    PICKSURF(s, x, y, flag);
    return s >= 1 && s <= nsurfs() ? SURFREC[s][1] : 0;
  };
  if (mode == 2) {
    part = part_of_line();
  } else if (mode == 3) {
    part = part_of_elem();
  } else if (mode == 4) {
    part = part_of_surf();
  } else {
    for (int found : {part_of_line(), part_of_elem(), part_of_surf()})
      if (found > 0 && (part == 0 || found < part)) part = found;
  }
  PICKNOHIL = 0;
  if (part >= 1 && part <= nparts() && keep != 1) {
    PARTON[part] = 0;
    const int erase = -1;
    REDRAWPART(part, erase);
    store_msg(101958, name_of(part).c_str());
  }
}

void REDRAWMDL() {
  if (RESFRAMEON == 1 && PARTOPSSERVICES.parts_lack_results() == 1) {
    FLAGUSEDNODE(NODEID, ELEMREC);
    return;
  }
  FLAGUSEDNODE(NODEID, ELEMREC);
  DRAWNODES();
  redraw_graphics();
}

// ---------------------------------------------------------------------------

void PARTSTATS(const int& p, int* out) {
  if (p < 1 || !out) return;
  PARTPICKST = -1;
  for (int k = 0; k < PST_COUNT; ++k) out[k] = 0;
  out[PST_MINEID] = PST_NONE_MIN;
  out[PST_MINNID] = PST_NONE_MIN;

  for (int i = 1; i <= nlines(); ++i)
    if (IMOD1000(LINEPK[i]) == p) ++out[PST_LINES];
  for (int s = 1; s <= nsurfs(); ++s)
    if (SURFREC[s][1] == p) ++out[PST_SURFACES];

  // Node marks of its own, so that a selection kept in the shared work
  // arrays by the caller survives the count.
  const int nn = std::clamp(NNODE, 0, NODE_SLOTS);
  std::vector<unsigned char> marked(std::size_t(nn) + 1, 0);

  for (int e = 1; e <= nelems(); ++e) {
    if (ELEMREC[e][0] == 0) continue;
    const unsigned char* c = ELCODE[e];
    if (ELPART(c) != p) continue;
    const int id = ELEMREC[e][0];
    out[PST_MINEID] = std::min(out[PST_MINEID], id);
    out[PST_MAXEID] = std::max(out[PST_MAXEID], id);
    const int type = ELTYPE(c);
    const int nodes = ELNNODE(c);
    for (int k = 0; k < std::min(nodes, 8); ++k) {
      const int node = ELEMREC[e][2 + k];
      if (node < 1 || node > nn) continue;
      marked[std::size_t(node)] = 1;
      const int nid = IDIV100(NODEID[node]);
      out[PST_MINNID] = std::min(out[PST_MINNID], nid);
      out[PST_MAXNID] = std::max(out[PST_MAXNID], nid);
    }
    const bool spread = type == ELT_NODALRB || type == ELT_MASS || type == ELT_RBE3 ||
                        type == ELT_DRAWBEAD;
    if (spread && ELBYTE4(c) != 0) continue;  // a further record of one element
    ++out[PST_ELEMENTS];
    switch (type) {
      case ELT_BEAM: case ELT_BAR: ++out[PST_BEAMS]; break;
      case ELT_NODALRB: ++out[PST_NODALRB]; break;
      case ELT_RBE3: ++out[PST_RBE3]; break;
      case ELT_PLOTEL: ++out[PST_PLOTELS]; break;
      case ELT_SHELL: ++out[nodes == 4 ? PST_QUADS : PST_TRIAS]; break;
      case ELT_SPRING: case ELT_SPRING2: ++out[PST_SPRINGS]; break;
      case ELT_SPOTWELD: ++out[PST_SPOTWELDS]; break;
      case ELT_MASS: ++out[PST_MASSES]; break;
      case ELT_CSYS: ++out[PST_CSYS]; break;
      case ELT_SOLID:
        ++out[nodes == 8 ? PST_HEXAS : nodes == 6 ? PST_WEDGES : PST_TETRAS];
        break;
      case ELT_ROD: ++out[PST_RODS]; break;
      case ELT_TUBE: ++out[PST_TUBES]; break;
      case ELT_QSHELL: ++out[nodes == 8 ? PST_SHELL8 : PST_SHELL6]; break;
      case ELT_RUNNER1: ++out[PST_PARTRUNNERS]; break;
      case ELT_RUNNER2: ++out[PST_COLDRUNNERS]; break;
      case ELT_RUNNER3: ++out[PST_HOTRUNNERS]; break;
      case ELT_CONNECTOR: ++out[PST_CONNECTORS]; break;
      case ELT_DRAWBEAD: ++out[PST_DRAWBEADS]; break;
      case ELT_TSHELL: ++out[PST_TSHELLS]; break;
      default:
        if (type < 1 || type > 33) ++out[PST_BEAMS];
        break;  // the other known codes count in the total only
    }
  }
  for (int i = 1; i <= nn; ++i)
    if (marked[std::size_t(i)]) ++out[PST_NODES];
  PARTPICKST = -1;
}

// ---------------------------------------------------------------------------

void GETMATNAME(const int& m, char* field, int) {
  if (m < 1 || m > MATPROP_SLOTS)
    std::memcpy(field, "None    ", 8);
  else
    std::memcpy(field, MATNAME[m], 8);
}

void GETPROPINFO(const int& s, char* field, float& thickness, int) {
  if (s < 1 || s > MATPROP_SLOTS) {
    std::memcpy(field, "Not Defined ", 8);
    thickness = -1.0f;
    return;
  }
  std::memcpy(field, PROPNAME[s], 8);
  switch (PROPTYPE[s]) {
    case 3: thickness = PROPREC[s][5]; break;
    case 13: thickness = PROPREC[s][0]; break;
    case 21: thickness = PROPREC[s][1]; break;
    default: thickness = -1.0f; break;
  }
}

// ---------------------------------------------------------------------------

void CREATEPARTDLG(int& result) {
  result = -1;
  int material = 0, property = 0;
  for (;;) {
    int msg = 0;
    const int entry = 37;
    GETMSGNO(entry, msg);
    store_msg(msg > 0 ? msg : 100558, "");
    char name[PARTNAME_LEN + 1];
    std::memset(name, ' ', PARTNAME_LEN);
    name[PARTNAME_LEN] = '\0';
    std::memset(name, ' ', PARTNAME_LEN);
    const int code = PARTOPSSERVICES.create_part_dlg(name);
    if (code == 2) {
      result = -2;
      return;
    }
    if (code == 3) {
      result = -3;
      return;
    }
    if (code >= 5 && code <= 7) {
      PARTOPSSERVICES.select_blank_material(material);
      continue;
    }
    if (code >= 8 && code <= 10) {
      store_msg(101936, "");
      const int mode = 1;
      PARTOPSSERVICES.select_property_dlg(mode, property);
      continue;
    }
    for (int k = 0; k < PARTNAME_LEN; ++k)
      if (name[k] == '\0') name[k] = ' ';
    if (std::memcmp(name, "        ", 8) == 0 || std::memcmp(name, "EX      ", 8) == 0) {
      ring_bell();
      store_msg(101934, "");
      continue;
    }
    int index = 0, flag = -1;
    FINDADDPART(name, index, flag, PARTNAME_LEN);
    if (flag == 1) {
      ring_bell();
      int dup = 0;
      const int dup_entry = 107;
      GETMSGNO(dup_entry, dup);
      store_msg(dup > 0 ? dup : 100636, "");
      continue;
    }
    if (NPART >= partcap()) {
      result = -2;
      ring_bell();
      store_msg(101265, "");
      return;
    }
    flag = 1;
    FINDADDPART(name, index, flag, PARTNAME_LEN);
    if (flag != -1) {  // the table filled up in between: reported there
      result = -2;
      return;
    }
    CURPART = index;
    result = 1;
    PARTON[index] = 1;
    if (material > 0) PARTMAT[index] = material;
    if (property > 0) PARTPROP[index] = property;
    const int type = property >= 1 && property <= MATPROP_SLOTS ? PROPTYPE[property] : 0;
    switch (type) {
      case 1: case 11: case 42: case 56: case 64:
        PARTR3[index] = 5;
        store_msg(101937, "");
        break;
      case 3: case 13: case 21: case 37: case 38: case 39: case 40: case 41:
      case 51: case 59: case 60: case 61:
        PARTR3[index] = 4;
        store_msg(101938, "");
        break;
      default:
        PARTR3[index] = 0;
        break;
    }
    const int s = part_structure_number(CURPART);
    open_struct(s);
    const int model_space = 1;
    set_struct_space(model_space);
    close_struct();
    post_struct(s);
    show_current_label();
    redraw_graphics();
    return;
  }
}

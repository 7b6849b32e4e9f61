// The kernel's part operations on small models: finding and creating parts
// by name, deleting one part or the selected parts with every reference
// renumbered, showing and turning off parts, the per-part counts, material
// and property names, and the interactive creation loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "call_logs.h"
#include "base/command_standins.h"
#include "app/defaults.h"
#include "app/screen_menus.h"
#include "app/startup.h"
#include "dieface/nurbs_records.h"
#include "edit/active_window.h"
#include "edit/kernel_neighbours.h"
#include "graphics/graphics.h"
#include "graphics/model_display.h"
#include "model/lines.h"
#include "model/model_files.h"
#include "model/part_ops.h"
#include "model/parts.h"
#include "model/picking.h"
#include "model/compaction.h"
#include "model/store.h"
#include "model/surfaces.h"
#include "bilinear_surface.h"

namespace {

std::string name_of(int a) { return std::string(PARTNAME[a], PARTNAME_LEN); }

class PartOps : public ::testing::Test {
 protected:
  void SetUp() override {
    set_model_workspace_values();
    DBPATH[0] = 0;
    NPART = CURPART = MAXPID = MAXPRID = PSERCNT = 0;
    NNODE = MAXNID = NELEM = MAXEID = 0;
    NLINE = NLPT = MAXLID = 0;
    NSURF = MAXSID = 0;
    SIPOOL.n = SRPOOL.n = SCPXYZ.n = SLOOP.n = SLPXYZ.n = 0;
    INITSURFCAPS();
    std::memset(GATTR, 0, sizeof GATTR);
    std::memset(TOOLTAB, 0, sizeof TOOLTAB);
    std::memset(&STOPPERS, 0, sizeof STOPPERS);
    std::memset(PARTSELFLAG, 0, sizeof PARTSELFLAG);
    NPARTSEL = 0;
    PARTOPSSERVICES = PART_OPS_DEFAULTS;
    STOREMSG = 0;
    seed_defaults();
    int st = 0;
    OPENSCRSET(st);
    ASSERT_EQ(st, 0);
  }
  void TearDown() override { CLOSESCRSET(); }
};

// Five parts, each with one line, one surface, four nodes of its own and a
// 4-node shell on its surface; part 2 also has a beam, part 3 a rigid body
// over two records.
class FiveParts : public PartOps {
 protected:
  void SetUp() override {
    PartOps::SetUp();
    for (int p = 1; p <= 5; ++p) {
      ASSERT_EQ(add_part(("PART" + std::to_string(p)).c_str()), p);
      PARTROLE[p] = 10 + p;
      PARTMAT[p] = 20 + p;
      PARTPROP[p] = 30 + p;
      const std::vector<float> pts = {float(p), 0, 0, float(p), 1, 0};
      ASSERT_EQ(add_line(p, 2, pts.data(), 0), p);
      add_surf(p);
      int nodes[4];
      for (int k = 0; k < 4; ++k) {
        nodes[k] = ++NNODE;
        NODEID[NNODE] = (100 * p + k) * 100 + 1;
        NODXYZ[NNODE][0] = float(p);
        NODXYZ[NNODE][1] = float(k);
        NODXYZ[NNODE][2] = 0;
      }
      MAXNID = 504;
      elem(ELT_SHELL, p, 4, nodes, p, 0, 0);
      if (p == 2) elem(ELT_BEAM, p, 2, nodes, 0, 0, 0);
      if (p == 3) {
        elem(ELT_NODALRB, p, 4, nodes, 1, 0, 7);
        elem(ELT_NODALRB, p, 4, nodes, 0, 1, 7);
      }
    }
    for (int i = 1; i <= 999; ++i) GATTR[i] = i % 13 + 1;
  }
  void add_surf(int p) {
    double xyz[4][3];
    for (int k = 0; k < 4; ++k) xyz[k][0] = p, xyz[k][1] = k / 2, xyz[k][2] = k % 2;
    ASSERT_EQ(add_bilinear_surf(p, xyz), p);
  }
  int elem(int type, int p, int n, const int* nodes, int surf, int seq, int b5, int b6 = 9) {
    const int e = ++NELEM;
    std::memset(ELEMREC[e], 0, sizeof ELEMREC[0]);
    ELEMREC[e][0] = MAXEID = e;
    ELEMREC[e][1] = surf;
    for (int k = 0; k < n; ++k) ELEMREC[e][2 + k] = nodes[k];
    SETELCODE(ELCODE[e], type, p, n, seq, b5, b6);
    return e;
  }
  // Names of the part rows, for compact comparisons.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (int p = 1; p <= NPART; ++p) out.push_back(name_of(p));
    return out;
  }
};

}  // namespace

TEST_F(PartOps, FindByPaddedNameAndCreateWithTheNextId) {
  // A lookup-only call on an empty table adds nothing.
  int index = 7, flag = -1;
  FINDADDPART("BLANK   ", index, flag);
  EXPECT_EQ(index, 7);
  EXPECT_EQ(flag, -1);
  EXPECT_EQ(NPART, 0);

  MAXPRID = 40;  // a property ID handed out before
  GETPART(index, "BLANK", 5);
  ASSERT_EQ(index, 1);
  EXPECT_EQ(name_of(1), "BLANK   ");
  EXPECT_EQ(PARTID[1], 40);
  EXPECT_EQ(PARTR3[1], 4);
  EXPECT_EQ(GATTR[1], 1);  // first colour of the cycle
  EXPECT_EQ(CURPART, 0);   // GETPART does not change the current part

  // Blank padding: the short name, the padded name and a name with a NUL
  // inside the field find the same part.
  for (auto [text, len] : {std::pair<const char*, int>{"BLANK", 5}, {"BLANK   ", 8},
                           {"BLANK\0\0\0", 8}}) {
    index = 0;
    flag = 1;
    FINDADDPART(text, index, flag, len);
    EXPECT_EQ(flag, 1) << len;
    EXPECT_EQ(index, 1);
  }
  flag = 1;
  FINDADDPART("blank", index, flag, 5);  // case matters
  EXPECT_EQ(flag, -1);
  EXPECT_EQ(index, 2);
  EXPECT_EQ(PARTID[2], 41);
  EXPECT_EQ(PARTSER[2], 2);
}

TEST_F(FiveParts, DeletingPartTwoRenumbersEveryReference) {
  CURPART = 4;
  STOPPERS.count = 3;
  STOPPERS.part[0] = 5;
  STOPPERS.part[1] = 2;
  STOPPERS.part[2] = 1;
  STOPPERS.param[0][1] = 2.5f;
  STOPPERS.param[0][2] = 1.5f;
  DYNAINCNT = 5;
  DYNAINPID = PARTID[2];
  const int serial3 = PARTSER[3], id5 = PARTID[5];
  const int colour3 = GATTR[3], colour999 = GATTR[999];

  DELPART(2);

  ASSERT_EQ(NPART, 4);
  EXPECT_EQ(names(), (std::vector<std::string>{"PART1   ", "PART3   ", "PART4   ", "PART5   "}));
  EXPECT_EQ(PARTSER[2], serial3);
  EXPECT_EQ(PARTID[4], id5);
  EXPECT_EQ(PARTROLE[2], 13);
  EXPECT_EQ(PARTMAT[3], 24);
  EXPECT_EQ(PARTPROP[4], 35);
  EXPECT_EQ(PARTROLE[5], 0);
  EXPECT_EQ(CURPART, 3) << "the same part stays current under its new index";
  EXPECT_EQ(MENUREDRAW, 1);
  // Colour slots from 2 up moved down; slot 999 by the +4 rule.
  EXPECT_EQ(GATTR[2], colour3);
  EXPECT_EQ(GATTR[5], 6 % 13 + 1);
  EXPECT_EQ(GATTR[997], 998 % 13 + 1);
  EXPECT_EQ(GATTR[998], colour999);
  EXPECT_EQ(GATTR[999], colour999 + 4 > 13 ? 1 : colour999 + 4);
  // The stopper of part 2 left the list; the others still name their parts.
  EXPECT_EQ(STOPPERS.count, 2);
  EXPECT_EQ(STOPPERS.part[0], 4);
  EXPECT_EQ(STOPPERS.part[1], 1);
  EXPECT_EQ(STOPPERS.part[2], 0);
  EXPECT_EQ(STOPPERS.param[0][1], 1.5f);
  EXPECT_EQ(DYNAINCNT, 0);
  EXPECT_EQ(DYNAINPID, 0);

  // Lines, surfaces and elements of part 2 are gone; later ones follow.
  ASSERT_EQ(NLINE, 4);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(get_line_part(i), i) << "line " << i;
  EXPECT_EQ(LINEXYZ[4][0], 3.0f);
  ASSERT_EQ(NSURF, 4);
  for (int s = 1; s <= 4; ++s) EXPECT_EQ(get_surf_part(s), s) << "surface " << s;
  ASSERT_EQ(NELEM, 6);
  const int parts[6] = {1, 2, 2, 2, 3, 4};
  const int surfs[6] = {1, 2, 1, 0, 3, 4};
  for (int e = 1; e <= 6; ++e) {
    EXPECT_EQ(ELPART(ELCODE[e]), parts[e - 1]) << "element " << e;
    EXPECT_EQ(ELBYTE6(ELCODE[e]), 9) << "byte 6 kept, element " << e;
    if (ELTYPE(ELCODE[e]) == ELT_SHELL) {
      EXPECT_EQ(ELEMREC[e][1], surfs[e - 1]) << e;
    }
  }
  EXPECT_EQ(ELBYTE4(ELCODE[4]), 1);
  EXPECT_EQ(ELBYTE5(ELCODE[4]), 7);
  // The setting keeps unused nodes by default: part 2's nodes stay, marked
  // unused.
  EXPECT_EQ(NNODE, 20);
  EXPECT_EQ(IMOD100(NODEID[5]), 0);
  // Node 9 belongs to the rigid body of the former part 3: the redraw
  // after the deletion marks every node of a rigid connection 2.
  EXPECT_EQ(IMOD100(NODEID[9]), 2);

  // IDs never go down.
  int index = 0;
  GETPART(index, "NEW     ");
  EXPECT_EQ(PARTID[index], 6);
}

TEST_F(FiveParts, CurrentPartAfterDeletionAndTheHighestId) {
  struct Case {
    int current, deleted, current_after;
  } cases[] = {
      {3, 3, 4},  // the current part goes: the last remaining part is current
      {4, 2, 3},  // a part below the current one goes: same part, new index
      {2, 4, 2},  // a part above it goes: nothing changes
      {0, 1, 4},  // none current: the last part becomes current
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deleted);
    TearDown();
    SetUp();
    CURPART = c.current;
    DELPART(c.deleted);
    EXPECT_EQ(NPART, 4);
    EXPECT_EQ(CURPART, c.current_after);
  }
  // The part with the highest ID goes; the next part still gets a new ID.
  DELPART(4);
  EXPECT_EQ(MAXPID, 5);
  int index = 0, flag = 1;
  FINDADDPART("AGAIN", index, flag, 5);
  EXPECT_EQ(PARTID[index], 6);
}

TEST_F(FiveParts, DrawBeadPartIsRefusedWhileBeadsExist) {
  std::memcpy(PARTNAME[2], "DRAWBEAD", 8);
  std::memcpy(PARTNAME[3], "drawbead", 8);
  std::memcpy(PARTNAME[4], "DrawBead", 8);
  PARTOPSSERVICES.count_drawbeads = [](int& c) { c = 2; };
  for (int p : {2, 3}) {
    STOREMSG = 0;
    DELPART(p);
    EXPECT_EQ(STOREMSG, 104376);
    EXPECT_EQ(NPART, 5);
    EXPECT_EQ(NELEM, 8);
  }
  DELPART(4);  // mixed case is an ordinary name
  EXPECT_EQ(NPART, 4);

  // The selected-part deletion skips the draw-bead part only.
  PARTSELFLAG[1] = PARTSELFLAG[2] = 1;
  NPARTSEL = 2;
  DELSELPARTS();
  EXPECT_EQ(names(), (std::vector<std::string>{"DRAWBEAD", "drawbead", "PART5   "}));

  PARTOPSSERVICES.count_drawbeads = [](int& c) { c = 0; };  // no beads: deleted like any part
  DELPART(1);
  EXPECT_EQ(names(), (std::vector<std::string>{"drawbead", "PART5   "}));
}

TEST_F(FiveParts, SelectedPartsGoTogether) {
  NPARTSEL = 0;
  PARTSELFLAG[2] = 1;
  DELFLAGPARTS();  // an empty set does nothing, whatever the flags say
  EXPECT_EQ(NPART, 5);

  CURPART = 5;
  PARTSELFLAG[4] = 1;
  NPARTSEL = 2;
  const int colour5 = GATTR[5];
  DELFLAGPARTS();
  ASSERT_EQ(NPART, 3);
  EXPECT_EQ(names(), (std::vector<std::string>{"PART1   ", "PART3   ", "PART5   "}));
  EXPECT_EQ(GATTR[3], colour5);
  EXPECT_EQ(CURPART, 3);
  EXPECT_EQ(PARTSELFLAG[2], 1) << "the flags are left as they are";
  EXPECT_EQ(NPARTSEL, 2);
  ASSERT_EQ(NLINE, 3);
  ASSERT_EQ(NSURF, 3);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(get_line_part(i), i);
    EXPECT_EQ(get_surf_part(i), i);
  }
  ASSERT_EQ(NELEM, 5);
  const int parts[5] = {1, 2, 2, 2, 3};
  for (int e = 1; e <= 5; ++e) EXPECT_EQ(ELPART(ELCODE[e]), parts[e - 1]) << e;
}

TEST_F(FiveParts, UnusedNodesGoWhenTheSettingSaysYes) {
  DefaultSetting s{};
  std::strcpy(s.key, "delete unreference nodes with part");
  std::strcpy(s.value.text, "yes please");
  s.flags = DEFAULT_STRING;
  ASSERT_EQ(store_default(s), 1);
  DELPART(2);
  EXPECT_EQ(NNODE, 16);
  EXPECT_EQ(IDIV100(NODEID[ELEMREC[2][2]]), 300);
}

TEST_F(FiveParts, ShowPartModesAndMessages) {
  struct Case {
    int mode, mode_after, msg;
  } cases[] = {{1, 1, 102043}, {-1, -1, 101958}, {2, 2, 103572}, {0, 0, 0}, {10, 1, 0}};
  for (const Case& c : cases) {
    STOREMSG = 0;
    int mode = c.mode;
    SHOWPART(3, mode);
    EXPECT_EQ(mode, c.mode_after) << c.mode;
    EXPECT_EQ(STOREMSG, c.msg) << c.mode;
    EXPECT_EQ(DRAWDEFER, -1);
    EXPECT_EQ(IHILPRT, -1);
  }
}

TEST_F(FiveParts, PickPartOffModes) {
  // Screen axes along x and y; part p's line runs from (p, 0) to (p, 1),
  // part 2's beam has its centroid at (2, 0.5), the shells theirs at
  // (p, 1.5).
  std::memset(VIEWAXES, 0, sizeof VIEWAXES);
  VIEWAXES[0][0] = VIEWAXES[1][1] = VIEWAXES[2][2] = 1.0f;
  VIEWWIN[0] = VIEWWIN[2] = -10.0f;
  VIEWWIN[1] = VIEWWIN[3] = 10.0f;
  SHOWLN = SHOWEL = SHOWSF = SHOWNOD = 1;
  CLIPON = 0;

  STOREMSG = 0;
  int part = 9;
  PICKPARTOFF(7, 0, 0.0f, 0.0f, part);
  EXPECT_EQ(part, 0);
  EXPECT_EQ(STOREMSG, 101931);

  // At (2.7, 0.5) the nearest line is part 3's, the nearest element part
  // 2's beam; the surface pick finds nothing.
  struct Case {
    int mode, keep, part;
  } cases[] = {{2, 1, 3}, {3, 1, 2}, {4, 1, 0}, {1, 1, 2}};
  for (const Case& c : cases) {
    STOREMSG = 0;
    PICKPARTOFF(c.mode, c.keep, 2.7f, 0.5f, part);
    EXPECT_EQ(part, c.part) << "mode " << c.mode;
    EXPECT_EQ(PICKNOHIL, 0);
    EXPECT_NE(STOREMSG, 101958) << "kept on";
  }
  for (int p = 1; p <= 5; ++p) EXPECT_EQ(PARTON[p], 1);

  STOREMSG = 0;
  PICKPARTOFF(2, 0, 2.7f, 0.5f, part);
  EXPECT_EQ(part, 3);
  EXPECT_EQ(PARTON[3], 0);
  EXPECT_EQ(STOREMSG, 101958);
  // With part 3 hidden, the nearest shown line is part 2's.
  PICKPARTOFF(2, 1, 2.7f, 0.5f, part);
  EXPECT_EQ(part, 2);
}

TEST_F(FiveParts, RedrawModelNodesOnlyMarksWhilePartsLackResults) {
  RESFRAMEON = 1;
  PARTOPSSERVICES.parts_lack_results = [] { return 1; };
  clear_standin_command_log();
  NODEID[1] = 10000 + 7;  // a stale status
  glDeleteStructure(STRUCT_NODES);
  REDRAWMDL();
  EXPECT_EQ(IMOD100(NODEID[1]), 1);
  EXPECT_EQ(find_structure(STRUCT_NODES), nullptr) << "the nodes are not drawn";
  PARTOPSSERVICES.parts_lack_results = [] { return 0; };
  REDRAWMDL();
  EXPECT_NE(find_structure(STRUCT_NODES), nullptr) << "the node structure is drawn";
  RESFRAMEON = 0;
}

TEST_F(FiveParts, PartStatsCountByKind) {
  int out[PST_COUNT];
  for (int& v : out) v = -5;
  PARTSTATS(0, out);  // nothing for a part index below 1
  EXPECT_EQ(out[PST_ELEMENTS], -5);

  // The third part: a shell and a rigid body over two records (counted once).
  PARTSTATS(3, out);
  EXPECT_EQ(out[PST_ELEMENTS], 2);
  EXPECT_EQ(out[PST_QUADS], 1);
  EXPECT_EQ(out[PST_NODALRB], 1);
  EXPECT_EQ(out[PST_LINES], 1);
  EXPECT_EQ(out[PST_SURFACES], 1);
  EXPECT_EQ(out[PST_NODES], 4);
  EXPECT_EQ(out[PST_MINEID], 4);
  EXPECT_EQ(out[PST_MAXEID], 6);
  EXPECT_EQ(out[PST_MINNID], 300);
  EXPECT_EQ(out[PST_MAXNID], 303);
  EXPECT_EQ(PARTPICKST, -1);

  // A part of every kind in the table.
  const int p = add_part("MIXED");
  const int n[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  struct Kind {
    int type, nodes, entry;
  } kinds[] = {
      {ELT_BEAM, 2, PST_BEAMS},       {ELT_BAR, 2, PST_BEAMS},       {40, 2, PST_BEAMS},
      {ELT_RBE3, 3, PST_RBE3},        {ELT_PLOTEL, 2, PST_PLOTELS},  {ELT_SHELL, 3, PST_TRIAS},
      {ELT_SPRING, 2, PST_SPRINGS},   {ELT_SPRING2, 2, PST_SPRINGS}, {ELT_SPOTWELD, 2, PST_SPOTWELDS},
      {ELT_MASS, 1, PST_MASSES},      {ELT_CSYS, 3, PST_CSYS},       {ELT_SOLID, 8, PST_HEXAS},
      {ELT_SOLID, 6, PST_WEDGES},     {ELT_SOLID, 4, PST_TETRAS},    {ELT_ROD, 2, PST_RODS},
      {ELT_TUBE, 2, PST_TUBES},       {ELT_QSHELL, 8, PST_SHELL8},   {ELT_QSHELL, 6, PST_SHELL6},
      {ELT_RUNNER1, 2, PST_PARTRUNNERS}, {ELT_RUNNER2, 2, PST_COLDRUNNERS},
      {ELT_RUNNER3, 2, PST_HOTRUNNERS},  {ELT_CONNECTOR, 2, PST_CONNECTORS},
      {ELT_DRAWBEAD, 2, PST_DRAWBEADS},  {ELT_TSHELL, 8, PST_TSHELLS},
  };
  for (const Kind& k : kinds) elem(k.type, p, k.nodes, n, 0, 0, 0);
  elem(ELT_SHELL2, p, 4, n, 0, 0, 0);   // counted in the total only
  elem(ELT_DRAWBEAD, p, 2, n, 0, 1, 0);  // a further record: nowhere
  ELEMREC[elem(ELT_BEAM, p, 2, n, 0, 0, 0)][0] = 0;  // a dead record
  PARTSTATS(p, out);
  int expected[PST_COUNT] = {};
  for (const Kind& k : kinds) ++expected[k.entry];
  for (int e = PST_BEAMS; e <= PST_CONNECTORS; ++e) EXPECT_EQ(out[e], expected[e]) << "entry " << e;
  EXPECT_EQ(out[PST_DRAWBEADS], 1);
  EXPECT_EQ(out[PST_TSHELLS], 1);
  EXPECT_EQ(out[PST_ELEMENTS], int(std::size(kinds)) + 1);
  EXPECT_EQ(out[PST_NODES], 8);
  EXPECT_EQ(out[PST_LINES], 0);

  // A part without anything.
  const int empty = add_part("EMPTY");
  PARTSTATS(empty, out);
  for (int e = 0; e < PST_COUNT; ++e) {
    const int want = (e == PST_MINEID || e == PST_MINNID) ? 100000000 : 0;
    EXPECT_EQ(out[e], want) << "entry " << e;
  }
}

TEST_F(PartOps, MaterialAndPropertyNames) {
  std::memcpy(MATNAME[1000], "STEEL   ", 8);
  std::memcpy(PROPNAME[7], "SHELL1  ", 8);
  char field[9] = {};
  GETMATNAME(1000, field);
  EXPECT_EQ(std::string(field, 8), "STEEL   ");
  for (int m : {0, 1001, -3}) {
    GETMATNAME(m, field);
    EXPECT_EQ(std::string(field, 8), "None    ") << m;
  }
  struct Case {
    int type;
    float thickness;
  } cases[] = {{3, 6.0f}, {13, 1.0f}, {21, 2.0f}, {1, -1.0f}};
  for (int w = 0; w < 100; ++w) PROPREC[7][w] = float(w + 1);
  for (const Case& c : cases) {
    PROPTYPE[7] = c.type;
    float t = 0;
    GETPROPINFO(7, field, t);
    EXPECT_EQ(std::string(field, 8), "SHELL1  ");
    EXPECT_EQ(t, c.thickness) << c.type;
  }
  float t = 0;
  GETPROPINFO(1001, field, t);
  EXPECT_EQ(std::string(field, 8), "Not Defi");
  EXPECT_EQ(t, -1.0f);
}

// ---------------------------------------------------------------------------
// The creation loop, with the dialog answered from a script.

namespace {

std::deque<std::pair<int, std::string>> g_script;
int g_dialog_runs = 0;

int scripted_dialog(char* name) {
  ++g_dialog_runs;
  if (g_script.empty()) return 2;
  auto [code, text] = g_script.front();
  g_script.pop_front();
  std::memcpy(name, text.data(), std::min<std::size_t>(text.size(), 8));
  return code;
}

}  // namespace

TEST_F(PartOps, CreatePartAsksAgainUntilANameWillDo) {
  ASSERT_EQ(add_part("BLANK"), 1);
  PROPTYPE[12] = 11;  // a solid section
  PARTOPSSERVICES.create_part_dlg = scripted_dialog;
  PARTOPSSERVICES.select_property_dlg = [](const int&, int& p) { p = 12; };
  PARTOPSSERVICES.select_blank_material = [](int& m) { m = 3; };
  g_dialog_runs = 0;
  g_script = {{1, "        "}, {1, "EX      "}, {1, "BLANK   "}, {8, ""}, {6, ""}, {1, "PUNCH"}};
  int result = 0;
  CREATEPARTDLG(result);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(g_dialog_runs, 6);
  ASSERT_EQ(NPART, 2);
  EXPECT_EQ(name_of(2), "PUNCH   ");
  EXPECT_EQ(CURPART, 2);
  EXPECT_EQ(PARTPROP[2], 12);
  EXPECT_EQ(PARTMAT[2], 3);
  EXPECT_EQ(PARTR3[2], 5);
  EXPECT_EQ(STOREMSG, 101937);

  struct Case {
    int code, result;
  } ends[] = {{2, -2}, {3, -3}};
  for (const Case& c : ends) {
    g_script = {{c.code, "X"}};
    CREATEPARTDLG(result);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(NPART, 2);
  }

  // A shell section without a further message choice; no section: kind 0.
  PROPTYPE[12] = 39;
  g_script = {{9, ""}, {1, "DIE"}};
  CREATEPARTDLG(result);
  EXPECT_EQ(PARTR3[3], 4);
  PARTOPSSERVICES.select_property_dlg = [](const int&, int& p) { p = 0; };
  g_script = {{1, "BINDER"}};
  CREATEPARTDLG(result);
  EXPECT_EQ(PARTR3[4], 0) << "the property chosen in an earlier run does not carry over";
}

TEST_F(PartOps, CreatePartOnAFullTable) {
  for (int i = 0; i < 1000; ++i) ASSERT_GT(add_part(("P" + std::to_string(i)).c_str()), 0);
  PARTOPSSERVICES.create_part_dlg = scripted_dialog;
  g_script = {{1, "NEW"}};
  int result = 0;
  CREATEPARTDLG(result);
  EXPECT_EQ(result, -2);
  EXPECT_EQ(STOREMSG, 101265);
  EXPECT_EQ(NPART, 1000);
}

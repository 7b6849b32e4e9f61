// The command entry routines: model check, menu lock, kernel, closing
// message, and the variants of the frame.
#include <gtest/gtest.h>

#include <algorithm>

#include "kernel_scripts.h"
#include "call_logs.h"
#include "app/menu_state.h"
#include "base/picks.h"
#include "edit/edit_kernel.h"
#include "edit/node_compaction.h"
#include "edit_fixture.h"
#include "support/value_answers.h"

namespace {

using namespace edit_test;

struct EntryCase {
  const char* entry;
  void (*run)();
  int empty_msg;       // message with an empty model; 0 = no check
  const char* kernel;  // stand-in name the kernel is recorded under
  bool closes;         // prints 100226 at the end
};

void lpoffset() { LPOFFSET(0); }

const EntryCase kEntries[] = {
    {"NDALIGN", NDALIGN, 100484, "NDALIGNRUN", true},
    {"NDPROJECT", NDPROJECT, 100484, "PROJNODES", true},
    {"NDBETWEEN", NDBETWEEN, 0, "NODESBETWEEN", true},
    {"NDCOINCIDE", NDCOINCIDE, 100484, "COINCNODES", true},
    {"NDCHKDUP", NDCHKDUP, 100484, "CHKDUPIDS", true},
    {"NDPARTCONN", NDPARTCONN, 100484, "PARTSOFNODE", true},
    {"NDCHGNUM", NDCHGNUM, 100484, "CHGNODENUM", true},
    {"NDRENUMBER", NDRENUMBER, 100484, "RENUMNODES", true},
    {"UTFINDND", UTFINDND, 100484, "FINDNODEID", true},
    {"UTIDENTPT", UTIDENTPT, 0, "IDENTPOINTS", true},
    {"NDCOPY", NDCOPY, 100484, "COPYNODES", true},
    {"NDTRANSF", NDTRANSF, 100484, "NODETRANSF", true},
    {"NDSCALE", NDSCALE, 100484, "SCALENODES", true},
    {"ELCREATE", ELCREATE, 0, "CREATEELEM", true},
    {"ELMODIFY", ELMODIFY, 100247, "MODIFYELEM", true},
    {"ELSPLIT", ELSPLIT, 100247, "SPLITELEMS", true},
    {"ELDELETE", ELDELETE, 100247, "DELELEMS", true},
    {"ELRENUMBER", ELRENUMBER, 100247, "RENUMELEMS", true},
    {"ELCHGNUM", ELCHGNUM, 100247, "CHGELEMNUM", true},
    {"ELREVERSE", ELREVERSE, 100247, "REVELEMSEL", true},
    {"ELCOARSE", ELCOARSE, 100247, "MERGESHELLS", true},
    {"ELDRAGMESH", ELDRAGMESH, 100247, "DRAGMESH", true},
    {"ELLINEMESH", ELLINEMESH, 100412, "LINEMESH", true},
    {"EL2LPTMESH", EL2LPTMESH, 100412, "LNPTMESH2", true},
    {"EL2LNMESH", EL2LNMESH, 0, "MESH2L", true},
    {"EL3LNMESH", EL3LNMESH, 0, "MESH3L", true},
    {"EL4LNMESH", EL4LNMESH, 0, "MESH4L", true},
    {"UTFINDEL", UTFINDEL, 100247, "FINDELEM", true},
    {"UTELAREA", UTELAREA, 100247, "ELAREAWORK", true},
    {"SECTIONCUT", SECTIONCUT, 0, "SECTCUT", true},
    {"LPOFFSET", lpoffset, 100412, "LNOFFSET", false},
    {"LPSCALE", LPSCALE, 100412, "LNSCALE", false},
    {"UTLNANGLE", UTLNANGLE, 0, "ANGLE2LINES", true},
    {"SFREVNORM", SFREVNORM, 100161, "SURFREVNORM", false},
    {"SFXFORM", SFXFORM, 100161, "SURFXFORM", true},
    {"SFMESHSEL", SFMESHSEL, 100161, "SURFMESHSEL", true},
    {"MCELSIZE", MCELSIZE, 100247, "CHKELSIZE", true},
    {"MCDIELOCK", MCDIELOCK, 100247, "CHKDIELOCK", true},
    {"MCFEATLINE", MCFEATLINE, 100247, "CHKFEATLINE", true},
    {"MCWARPAGE", MCWARPAGE, 100247, "CHKWARPAGE", true},
    {"MCTAPER", MCTAPER, 100247, "CHKTAPER", true},
    {"MCPLATENORM", MCPLATENORM, 100247, "CHKPLATENORM", true},
    {"MCOVERLAP", MCOVERLAP, 100247, "CHKOVERLAP", true},
    {"MCINTANGLE", MCINTANGLE, 100247, "CHKINTANGLE", true},
    {"MCASPECT", MCASPECT, 100247, "CHKASPECT", true},
    {"MCAUTONORM", MCAUTONORM, 100247, "AUTOPLATENORM", true},
    {"MCELEMOPT", MCELEMOPT, 100247, "CHKELEMOPTS", true},
};

class Entries : public EditTest {};

TEST_F(Entries, EmptyModelRefusesOrRunsEveryEntryOnce) {
  for (const EntryCase& c : kEntries) {
    SCOPED_TRACE(c.entry);
    clear_kernel_msg_log();
    clear_standin_command_log();
    c.run();
    EXPECT_EQ(menu_lock_level(), 0);
    if (c.empty_msg != 0) {
      EXPECT_EQ(kernel_bell_count(), 1);
      EXPECT_EQ(msg_numbers(), std::vector<int>{c.empty_msg});
      EXPECT_EQ(count_in_log(c.kernel), 0);
    } else {
      // No check: the kernel runs and reports for itself.
      EXPECT_EQ(count_in_log(c.kernel), 1);
    }
  }
}

TEST_F(Entries, FilledModelRunsTheKernelOnceThenCloses) {
  NNODE = NELEM = NLINE = NSURF = 1;
  for (const EntryCase& c : kEntries) {
    SCOPED_TRACE(c.entry);
    clear_kernel_msg_log();
    clear_standin_command_log();
    FREEEDGE.flag = 5;
    c.run();
    EXPECT_EQ(menu_lock_level(), 0);
    EXPECT_EQ(kernel_bell_count(), 0);
    EXPECT_EQ(count_in_log(c.kernel), 1);
    const std::vector<int> msgs = msg_numbers();
    if (c.closes) {
      ASSERT_FALSE(msgs.empty());
      EXPECT_EQ(msgs.back(), 100226);
    } else {
      EXPECT_EQ(std::count(msgs.begin(), msgs.end(), 100226), 0);
    }
    EXPECT_EQ(work4m_holders(), 0);
    EXPECT_EQ(work6m_holders(), 0);
    EXPECT_EQ(PROGMODE, 0);
  }
}

TEST_F(Entries, ChecksWithAFreeEdgeResetLeaveTheFlagAtMinusOne) {
  NELEM = 1;
  for (void (*run)() : {MCWARPAGE, MCOVERLAP, MCINTANGLE, MCASPECT, MCAUTONORM}) {
    FREEEDGE.flag = 7;
    run();
    EXPECT_EQ(FREEEDGE.flag, -1);
  }
  FREEEDGE.flag = 7;
  MCTAPER();
  EXPECT_EQ(FREEEDGE.flag, 7);
}

TEST_F(Entries, LineMeshesTakeTheAlternativeKernelOnlyForType2) {
  const struct {
    int type;
    const char* k2;
    const char* k3;
    const char* k4;
  } cases[] = {{0, "MESH2L", "MESH3L", "MESH4L"},
               {1, "MESH2L", "MESH3L", "MESH4L"},
               {2, "MESH2LALT", "MESH3LALT", "MESH4LALT"}};
  for (const auto& c : cases) {
    clear_standin_command_log();
    MESH2DTYPE = c.type;
    EL2LNMESH();
    EL3LNMESH();
    EL4LNMESH();
    EXPECT_EQ(standin_command_log(), (std::vector<std::string>{c.k2, c.k3, c.k4})) << c.type;
  }
  MESH2DTYPE = 0;
}

TEST_F(Entries, MenuLoopsRunOneKernelPerAnswerUntilTheirEndAnswer) {
  const struct {
    void (*run)();
    std::vector<int> answers;
    std::vector<std::string> kernels;
  } cases[] = {
      // The node creation menu ends on -1 only.
      {NDCREATE, {1, 2, -2, 3, 4, 8, -1}, {"NDBYCOORD", "NDONLINE", "NDONSURF", "NODEVIAEXT"}},
  };
  for (const auto& c : cases) {
    clear_standin_command_log();
    clear_kernel_msg_log();
    script_menu_answers(c.answers);
    c.run();
    std::vector<std::string> kernels;
    for (const std::string& s : standin_command_log())
      if (s != "draw_menu_f") kernels.push_back(s);
    EXPECT_EQ(kernels, c.kernels);
    EXPECT_EQ(count_in_log("draw_menu_f"), int(c.answers.size()));
    EXPECT_EQ(msg_numbers().back(), 100226);
    EXPECT_EQ(menu_lock_level(), 0);
    EXPECT_EQ(IPICKST[1], 1);
  }
}

// The measuring and identification entries run their commands: each asks
// for its first point (cancelled here) or its first element.
void cancelled_point(int& node, float*, int& code, int&, int&) {
  node = 0;
  code = -1;
}

TEST_F(Entries, MeasuringAndIdentificationRunTheirCommands) {
  const PickService saved = PICKSVC;
  PICKSVC.pick_workplane_point = cancelled_point;
  // The distance menu ends only on -1 or -3; each worker asks its point.
  const struct {
    std::vector<int> answers;
    int workers;
  } menus[] = {{{1, -2, 2, 7, 3, -3}, 3}, {{2, -1}, 1}};
  for (const auto& c : menus) {
    clear_kernel_msg_log();
    script_menu_answers(c.answers);
    UTPTDIST();
    const std::vector<int> m = msg_numbers();
    EXPECT_EQ(std::count(m.begin(), m.end(), 100568), c.workers);
    EXPECT_EQ(m.back(), 100226);
    EXPECT_EQ(menu_lock_level(), 0);
  }
  clear_kernel_msg_log();
  UTRAD3PT();
  EXPECT_EQ(msg_numbers(), (std::vector<int>{100568, 100226}));
  // An empty model is refused; with an element the choice menu is shown.
  clear_kernel_msg_log();
  UTIDENTEL();
  EXPECT_EQ(msg_numbers(), std::vector<int>{100247});
  NELEM = 1;
  script_menu_answers({-1});
  UTIDENTEL();
  EXPECT_EQ(msg_numbers().back(), 100226);
  EXPECT_EQ(menu_lock_level(), 0);
  PICKSVC = saved;
}

TEST_F(Entries, TimeStepCheckNeedsABlankPart) {
  MCTIMESTEP();
  EXPECT_EQ(count_in_log("CHKTIMESTEP"), 0);
  EXPECT_EQ(kernel_bell_count(), 1);
  EXPECT_FALSE(kernel_msg_shown(100226));

  NPART = 2;
  PARTROLE[2] = 1;  // the blank
  clear_kernel_msg_log();
  MCTIMESTEP();
  EXPECT_EQ(count_in_log("CHKTIMESTEP"), 1);
  EXPECT_EQ(msg_numbers(), std::vector<int>{100226});
  EXPECT_EQ(menu_lock_level(), 0);
}

TEST_F(Entries, DragMeshAnnouncesItselfAndRestoresTheProgramMode) {
  NELEM = 1;
  PROGMODE = 0;
  ELDRAGMESH();
  EXPECT_EQ(msg_numbers(), (std::vector<int>{101796, 100226}));
  EXPECT_EQ(PROGMODE, 0);
}

TEST_F(Entries, NodeDeletionAbortedInItsMenuChangesNothing) {
  for (int i = 1; i <= 3; ++i) add_test_node(10 + i, float(i), 0, 0);
  add_test_elem(1, ELT_BEAM, 1, {1, 2});
  NPART = 1;
  PARTON[1] = 1;
  for (void (*run)() : {NDDELUNREF, NDCOMPACT}) {
    clear_standin_command_log();
    script_menu_answers({-1});
    script_value_answers({{1, {100}, {}}});
    run();
    EXPECT_EQ(NNODE, 3);
    EXPECT_EQ(NDABORT, 1);
    EXPECT_EQ(IDIV100(NODEID[1]), 11);  // not renumbered
    EXPECT_TRUE(kvtest::value_dialog_titles().empty()) << "no value dialog is asked";
    EXPECT_EQ(menu_lock_level(), 0);
    clear_scripts();
    kvtest::clear_value_answers();
  }
  // Answer 1: every unreferenced node goes; COMPACT then renumbers from 100.
  script_menu_answers({1});
  script_value_answers({{1, {100}, {}}});
  NDCOMPACT();
  EXPECT_EQ(NNODE, 2);
  EXPECT_EQ(IDIV100(NODEID[1]), 100);
  EXPECT_EQ(IDIV100(NODEID[2]), 101);
  EXPECT_EQ(IMOD100(NODEID[1]), 1);  // flags rebuilt: used
  EXPECT_EQ(MAXNID, 101);
  EXPECT_EQ(msg_numbers().back(), 100226);
}

}  // namespace

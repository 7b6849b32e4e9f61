// DFE > Preparation... in the running program, on a half model: a part
// meshed with quads on a plane surface, on the side y >= 0 of the XZ plane.
// The part goes into the Die set on the Define page; on the Symmetry page
// the mirror plane y = 0 makes the other half (checked in the saved file:
// elements and surfaces doubled, nodes on the plane shared, normals kept),
// Align pulls the nodes near the plane onto it, the page's Undo takes back
// what the page made, and leaving the page saves the plane with the model.
// The tool buttons reach their commands. The part sets of the Define page
// are saved with the model.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "dieface/addendum_base.h"
#include "dieface/dfe_part_sets.h"
#include "dieface/dieface_block.h"
#include "geometry/sym_plane.h"
#include "model/db_format.h"
#include "model/parts.h"
#include "model/store.h"
#include "support/kvtest.h"
#include "support/program.h"
#include "tests/geometry/surf_fixture.h"

using kvtest::count_msg;
using kvtest::first_answer;
using kvtest::has_window;
using kvtest::Program;
using kvtest::wait_state;

namespace {

constexpr int N = 4;  // quads along each side of the 10 x 10 square

// Part "HALF": N x N quads on the plane surface over [0, 10] x [0, 10], the
// row of nodes at y = 0 on the plane of symmetry; `lift` moves the second
// and third node of that row off it by the given distances.
std::string write_half(const char* file, float lift1 = 0, float lift2 = 0) {
  set_model_workspace_values();
  INITSURFCAPS();
  NSURF = MAXSID = 0;
  const int part = add_part("HALF");
  CURPART = part;
  std::vector<std::vector<int>> nodes(N + 1, std::vector<int>(N + 1));
  for (int i = 0; i <= N; ++i)
    for (int j = 0; j <= N; ++j) {
      double p[3] = {10.0 * i / N, 10.0 * j / N, 0};
      if (j == 0 && i == 1) p[1] = lift1;
      if (j == 0 && i == 2) p[1] = lift2;
      nodes[size_t(i)][size_t(j)] = append_model_node(p);
    }
  const int surf = surf_fixture::store_square_plane(10);
  for (int i = 0; i < N; ++i)
    for (int j = 0; j < N; ++j) {
      const int e = append_quad_elem(nodes[size_t(i)][size_t(j)], nodes[size_t(i + 1)][size_t(j)],
                                     nodes[size_t(i + 1)][size_t(j + 1)], nodes[size_t(i)][size_t(j + 1)], part);
      ELEMREC[e][1] = surf;
    }
  const std::string db = kvtest::home_dir() + "/" + file;
  EXPECT_EQ(save_db_file(db.c_str()), 1);
  return db;
}

void press(Program& p, const std::string& text) { ASSERT_EQ(first_answer(p, "press " + text), "ok") << text; }

std::string dump(const std::vector<std::string>& s) { return ::testing::PrintToString(s); }

void wait_window(Program& p, const std::string& title, bool shown = true) {
  auto s = wait_state(p, [&](const auto& st) { return has_window(st, title) == shown; });
  ASSERT_EQ(has_window(s, title), shown) << title << dump(s);
}

// The program ready and DFE > Preparation... open.
void open_prep(Program& p) {
  ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
  ASSERT_EQ(first_answer(p, "menu DFE/Preparation..."), "ok");
  ASSERT_NO_FATAL_FAILURE(wait_window(p, "Die Preparation"));
}

// The value and active flag of the field named `name` ("" when not shown).
std::string field(Program& p, const std::string& name) {
  for (const auto& f : kvtest::lines_with(p.send("fields"), "field "))
    if (f.rfind(name + "|", 0) == 0) return f.substr(name.size() + 1);
  return "";
}

// Every part picked in the part selection, then OK.
void pick_all_parts(Program& p) {
  wait_window(p, "Select Parts");
  press(p, "All parts");
  // "SELECT ALL PARTS?" is answered Yes; then OK.
  for (int i = 0; i < 100 && p.send("press Yes").at(0) != "ok"; ++i) kvtest::pump_sleep(0.05);
  bool ok = false;
  for (int i = 0; i < 100 && !ok; ++i) {
    ok = p.send("press OK").at(0) == "ok";
    if (!ok) kvtest::pump_sleep(0.05);
  }
  ASSERT_TRUE(ok) << dump(p.send("fields"));
  wait_window(p, "Select Parts", false);
}

// DFE > Preparation..., HALF into the Die set, then the Symmetry page with
// type 3 and the XZ plane at y1 = 0.
void define_half_model(Program& p) {
  ASSERT_EQ(first_answer(p, "menu DFE/Preparation..."), "ok");
  ASSERT_NO_FATAL_FAILURE(wait_window(p, "Die Preparation"));
  press(p, "Add");
  ASSERT_NO_FATAL_FAILURE(pick_all_parts(p));
  ASSERT_NO_FATAL_FAILURE(wait_window(p, "Die Preparation"));
  EXPECT_NE(field(p, "HALF      1"), "") << "the part's row in the Die list";
  press(p, "Symmetry/Double Attach");
  press(p, "Type 3");
  press(p, "XZ");
  for (const char* closed : {"Line point 1 x", "Line point 2 x", "Line point 2 y"})
    EXPECT_EQ(field(p, closed).back(), '0') << closed << ": only y1 is open on the XZ plane";
  // y1 is the first open field of the page.
  ASSERT_EQ(first_answer(p, "type 1 0"), "ok");
  EXPECT_EQ(field(p, "Line point 1 y"), "0|1");
}

// Element normals (z of the cross product of the diagonals) of the loaded model.
double normal_z(int e) {
  const int* n = &ELEMREC[e][2];
  const float* a = NODXYZ[n[0]];
  const float* b = NODXYZ[n[1]];
  const float* c = NODXYZ[n[2]];
  const float* d = NODXYZ[n[3]];
  return double(c[0] - a[0]) * (d[1] - b[1]) - double(c[1] - a[1]) * (d[0] - b[0]);
}

}  // namespace

TEST(DiePrepProgram, GeometryMirrorsTheHalfModelAboutThePlane) {
  Program p({write_half("half.kv")});
  ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
  ASSERT_NO_FATAL_FAILURE(define_half_model(p));

  press(p, "Geometry");
  ASSERT_NO_FATAL_FAILURE(pick_all_parts(p));
  EXPECT_TRUE(kvtest::shows_msg(p, "THE MIRRORED GEOMETRY IS MADE."));
  ASSERT_NO_FATAL_FAILURE(wait_window(p, "Die Preparation"));
  EXPECT_EQ(field(p, "Undo"), "0|1") << "the page can take it back";
  press(p, "Exit");
  ASSERT_NO_FATAL_FAILURE(wait_window(p, "Die Preparation", false));
  EXPECT_EQ(count_msg(p.send("state"), "NOT AVAILABLE YET"), 0);

  install_dieface_block();
  ASSERT_TRUE(kvtest::save_close_and_load(p, kvtest::home_dir() + "/", "mirrored.kv"));
  EXPECT_EQ(NELEM, 2 * N * N);
  EXPECT_EQ(NSURF, 2);
  EXPECT_EQ(NNODE, (N + 1) * (N + 1) + (N + 1) * N) << "the nodes on the plane are shared";
  // Every node of the new half is the mirror image of one of the first.
  std::set<std::pair<int, int>> first;
  for (int n = 1; n <= (N + 1) * (N + 1); ++n)
    first.insert({int(std::lround(NODXYZ[n][0] * 100)), int(std::lround(NODXYZ[n][1] * 100))});
  for (int n = (N + 1) * (N + 1) + 1; n <= NNODE; ++n) {
    EXPECT_LT(NODXYZ[n][1], 0.0f) << "node " << n;
    EXPECT_TRUE(first.count({int(std::lround(NODXYZ[n][0] * 100)), int(std::lround(-NODXYZ[n][1] * 100))}))
        << "node " << n;
  }
  for (int e = 1; e <= NELEM; ++e) {
    EXPECT_GT(normal_z(e), 0.0) << "element " << e << " keeps the orientation";
    EXPECT_EQ(ELEMREC[e][1], e <= N * N ? 1 : 2) << "the copies lie on the copy of the surface";
  }
  // The plane was saved with the model when the page was left.
  ASSERT_NE(SYMPLANE, nullptr);
  EXPECT_EQ(SYMPLANE->kind, 2);
  EXPECT_EQ(SYMPLANE->defined, 1);
  EXPECT_FLOAT_EQ(SYMPLANE->p1[1], 0.0f);
  EXPECT_FLOAT_EQ(SYMPLANE->p2[1], 0.0f);
  EXPECT_FLOAT_EQ(std::fabs(SYMPLANE->p2[0] - SYMPLANE->p1[0]), 200.0f);
}

TEST(DiePrepProgram, AlignPullsNearNodesOntoThePlaneAndUndoTakesTheCopiesBack) {
  // One node of the row 0.004 off the plane, one 0.02 off it.
  Program p({write_half("near.kv", 0.004f, 0.02f)});
  ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
  ASSERT_NO_FATAL_FAILURE(define_half_model(p));
  EXPECT_EQ(field(p, "Alignment tolerance"), "0.010000|1");

  press(p, "Align");
  for (int i = 0; i < 20 && p.send("press Yes", 1.0).at(0) != "ok"; ++i) kvtest::pump_sleep(0.05);
  ASSERT_NO_FATAL_FAILURE(wait_window(p, "Die Preparation"));

  press(p, "Geometry");
  ASSERT_NO_FATAL_FAILURE(pick_all_parts(p));
  EXPECT_TRUE(kvtest::shows_msg(p, "THE MIRRORED GEOMETRY IS MADE."));
  ASSERT_NO_FATAL_FAILURE(wait_window(p, "Die Preparation"));
  press(p, "Undo what this page made");
  EXPECT_EQ(field(p, "Undo"), "0|0");
  press(p, "Exit");
  ASSERT_NO_FATAL_FAILURE(wait_window(p, "Die Preparation", false));

  ASSERT_TRUE(kvtest::save_close_and_load(p, kvtest::home_dir() + "/", "aligned.kv"));
  EXPECT_EQ(NELEM, N * N) << "the copies are gone";
  EXPECT_EQ(NSURF, 1);
  EXPECT_EQ(NNODE, (N + 1) * (N + 1));
  std::map<int, float> row;  // x * 100 -> y of the nodes near y = 0
  for (int n = 1; n <= NNODE; ++n)
    if (NODXYZ[n][1] < 0.1f) row[int(std::lround(NODXYZ[n][0] * 100))] = NODXYZ[n][1];
  EXPECT_FLOAT_EQ(row[250], 0.0f) << "within the tolerance: onto the plane";
  EXPECT_FLOAT_EQ(row[500], 0.02f) << "beyond the tolerance: left alone";
}

TEST(DiePrepProgram, ToolButtonsReachTheirCommands) {
  Program p({write_half("tools.kv")});
  ASSERT_NO_FATAL_FAILURE(open_prep(p));

  // Each tool opens its window with the dialog hidden, and the dialog comes
  // back when it is closed. INNER FILL and the MODEL CHECK page are
  // commands of their own, opened while the preparation's command is open.
  const struct {
    const char *button, *window, *close;
  } tools[] = {{"Inner boundary fill", "Inner Boundary Fill", "Close"},
               {"Tool mesh", "Tool Mesh", "Exit"},
               {"Model check", "Model Check", "Close"}};
  for (const auto& t : tools) {
    press(p, t.button);
    ASSERT_NO_FATAL_FAILURE(wait_window(p, t.window));
    EXPECT_FALSE(has_window(p.send("state"), "Die Preparation")) << t.button;
    press(p, t.close);
    ASSERT_NO_FATAL_FAILURE(wait_window(p, t.window, false));
    ASSERT_NO_FATAL_FAILURE(wait_window(p, "Die Preparation"));
  }

  press(p, "Exit");
  ASSERT_NO_FATAL_FAILURE(wait_window(p, "Die Preparation", false));
  p.post("close");
  for (int i = 0; i < 20 && p.running(); ++i) p.send("press No", 1.0);
  EXPECT_EQ(p.wait_exit(), 0);
}

namespace {

// Parts "P1" and "P2" of one quad each.
std::string write_two_parts(const char* file) {
  set_model_workspace_values();
  INITSURFCAPS();
  NSURF = MAXSID = 0;
  for (int k = 0; k < 2; ++k) {
    const int part = add_part(k == 0 ? "P1" : "P2");
    CURPART = part;
    int n[4];
    for (int c = 0; c < 4; ++c) {
      const double q[3] = {20.0 * k + (c == 1 || c == 2 ? 10 : 0), c >= 2 ? 10.0 : 0.0, 0};
      n[c] = append_model_node(q);
    }
    append_quad_elem(n[0], n[1], n[2], n[3], part);
  }
  const std::string db = kvtest::home_dir() + "/" + file;
  EXPECT_EQ(save_db_file(db.c_str()), 1);
  return db;
}

// Add, then every part picked.
void add_all(Program& p) {
  press(p, "Add");
  ASSERT_NO_FATAL_FAILURE(pick_all_parts(p));
  ASSERT_NO_FATAL_FAILURE(wait_window(p, "Die Preparation"));
}

// The rename dialog with `name` typed and OK pressed.
void rename_to(Program& p, const std::string& name) {
  ASSERT_EQ(first_answer(p, "input 2 " + name), "ok");
  press(p, "OK");
}

}  // namespace

TEST(DiePrepProgram, TheDefinePageMovesRemovesAndRenamesParts) {
  Program p({write_two_parts("two.kv")});
  ASSERT_NO_FATAL_FAILURE(open_prep(p));

  ASSERT_EQ(first_answer(p, "choose Die or binder set|Binder"), "ok");
  ASSERT_NO_FATAL_FAILURE(add_all(p));
  EXPECT_NE(field(p, "P1        1"), "");
  EXPECT_NE(field(p, "P2        2"), "");
  // Into the Die set: they leave the Binder set.
  ASSERT_EQ(first_answer(p, "choose Die or binder set|Die"), "ok");
  EXPECT_EQ(field(p, "P1        1"), "") << "the Die set is empty so far";
  ASSERT_NO_FATAL_FAILURE(add_all(p));
  ASSERT_NE(field(p, "P2        2"), "");
  ASSERT_EQ(first_answer(p, "choose Die or binder set|Binder"), "ok");
  EXPECT_EQ(field(p, "P1        1"), "");
  EXPECT_EQ(field(p, "P2        2"), "");
  press(p, "Remove");
  EXPECT_TRUE(kvtest::shows_msg(p, "THE LIST IS EMPTY."));
  ASSERT_EQ(first_answer(p, "choose Die or binder set|Die"), "ok");
  // Parts already listed are skipped with a message.
  ASSERT_NO_FATAL_FAILURE(add_all(p));
  EXPECT_TRUE(kvtest::shows_msg(p, "THE PART IS ALREADY IN THE LIST."));

  // After an add the first row is selected: Remove takes P1 out, and P2
  // becomes the selected row.
  press(p, "Remove");
  EXPECT_EQ(field(p, "P1        1"), "");
  ASSERT_NE(field(p, "P2        2"), "");

  press(p, "Rename");
  ASSERT_NO_FATAL_FAILURE(wait_window(p, "Rename Part"));
  EXPECT_EQ(field(p, "Name"), "P2|1");
  rename_to(p, "abcdefghi");
  EXPECT_TRUE(kvtest::shows_msg(p, "A PART NAME HAS 1 TO 8 CHARACTERS"));
  rename_to(p, "p1");
  EXPECT_TRUE(kvtest::shows_msg(p, "PART NAME P1 IS IN USE"));
  EXPECT_TRUE(has_window(p.send("state"), "Rename Part")) << "refused names keep the dialog open";
  rename_to(p, "abc");
  ASSERT_NO_FATAL_FAILURE(wait_window(p, "Rename Part", false));
  ASSERT_NO_FATAL_FAILURE(wait_window(p, "Die Preparation"));
  EXPECT_NE(field(p, "ABC       2"), "") << "the row carries the new name";
  press(p, "Exit");
  ASSERT_NO_FATAL_FAILURE(wait_window(p, "Die Preparation", false));

  // The sets are saved with the model: the Die set holds the renamed part.
  install_dieface_block();
  clear_dfe_part_sets();
  set_dfe_binder_part(1);
  ASSERT_TRUE(kvtest::save_close_and_load(p, kvtest::home_dir() + "/", "renamed.kv"));
  ASSERT_EQ(NPART, 2);
  EXPECT_EQ(std::string(PARTNAME[2], 8), "ABC     ");
  EXPECT_EQ(std::string(PARTNAME[1], 8), "P1      ");
  ASSERT_EQ(count_dfe_die_parts(), 1);
  EXPECT_EQ(get_dfe_die_part_at(0), 2);
  EXPECT_EQ(count_dfe_binder_parts(), 0);
}

TEST(DiePrepProgram, TheLineShiftsSidewaysAndTheLastDefinitionIsSaved) {
  Program p({write_two_parts("shift.kv")});
  ASSERT_NO_FATAL_FAILURE(open_prep(p));
  press(p, "Symmetry/Double Attach");
  press(p, "Type 3");

  press(p, "XZ");
  ASSERT_EQ(first_answer(p, "type 1 50"), "ok");
  press(p, "Shift +");
  EXPECT_EQ(field(p, "Line point 1 y"), "51.000|1");
  press(p, "Shift -");
  press(p, "Shift -");
  EXPECT_EQ(field(p, "Line point 1 y"), "49.000|1");

  press(p, "YZ");
  EXPECT_EQ(field(p, "Line point 1 y").back(), '0');
  ASSERT_EQ(first_answer(p, "type 1 7"), "ok");
  press(p, "Shift +");
  EXPECT_EQ(field(p, "Line point 1 x"), "8.000|1");

  // Through two points: the line moves to its left, square to itself.
  press(p, "XY");
  for (const char* a : {"input 1 0", "input 2 0", "input 3 10", "type 4 0"}) ASSERT_EQ(first_answer(p, a), "ok");
  press(p, "Shift +");
  EXPECT_EQ(field(p, "Line point 1 x"), "0.000|1");
  EXPECT_EQ(field(p, "Line point 1 y"), "1.000|1");
  EXPECT_EQ(field(p, "Line point 2 x"), "10.000|1");
  EXPECT_EQ(field(p, "Line point 2 y"), "1.000|1");

  // Leaving the page saves the definition; changed after that on a second
  // visit, the saved definition follows.
  press(p, "Define");
  press(p, "Symmetry/Double Attach");
  EXPECT_EQ(field(p, "Line point 2 y"), "1.000|1");
  press(p, "Shift +");
  press(p, "Exit");
  ASSERT_NO_FATAL_FAILURE(wait_window(p, "Die Preparation", false));

  // The next opening lays the page out for the type chosen last and shows
  // the saved line.
  ASSERT_EQ(first_answer(p, "menu DFE/Preparation..."), "ok");
  ASSERT_NO_FATAL_FAILURE(wait_window(p, "Die Preparation"));
  press(p, "Symmetry/Double Attach");
  EXPECT_EQ(field(p, "Type 3"), "1|1");
  EXPECT_EQ(field(p, "XY"), "1|1");
  EXPECT_EQ(field(p, "Line point 1 y"), "2.00|1");
  EXPECT_EQ(field(p, "Line point 2 x"), "10.00|1");
  press(p, "Exit");
  ASSERT_NO_FATAL_FAILURE(wait_window(p, "Die Preparation", false));

  install_dieface_block();
  ASSERT_TRUE(kvtest::save_close_and_load(p, kvtest::home_dir() + "/", "shifted.kv"));
  ASSERT_NE(SYMPLANE, nullptr);
  EXPECT_EQ(SYMPLANE->kind, 2);
  EXPECT_FLOAT_EQ(SYMPLANE->p1[0], 0.0f);
  EXPECT_FLOAT_EQ(SYMPLANE->p1[1], 2.0f);
  EXPECT_FLOAT_EQ(SYMPLANE->p2[0], 10.0f);
  EXPECT_FLOAT_EQ(SYMPLANE->p2[1], 2.0f);
  EXPECT_EQ(SYMPLANE->side, 1) << "the left side, as the page opened";
}

TEST(DiePrepProgram, ThePlaneReadWithTheModelIsShownAndKept) {
  // The half model saved with its symmetry plane: one plane along x at y = 0.
  install_dieface_block();
  free_sym_plane();
  SymPlane rec{};
  rec.side = 1, rec.z = 0;
  rec.p1[0] = 5, rec.p1[1] = 0, rec.p2[0] = 205, rec.p2[1] = 0;
  rec.defined = 1, rec.kind = 2;
  const float o[8] = {-1, -1, 11, -1, 11, 11, -1, 11};
  for (int k = 0; k < 8; ++k) rec.outline[k] = o[k];
  SYMPLANE = static_cast<SymPlane*>(std::malloc(sizeof rec));
  *SYMPLANE = rec;
  const std::string db = write_half("planed.kv");
  free_sym_plane();

  Program p({db});
  ASSERT_NO_FATAL_FAILURE(open_prep(p));
  press(p, "Symmetry/Double Attach");
  EXPECT_EQ(field(p, "Type 3"), "1|1");
  EXPECT_EQ(field(p, "XZ"), "1|1");
  EXPECT_EQ(field(p, "Line point 1 y"), "0.00|1");
  // Leaving the page (and the dialog) keeps the plane as it was.
  press(p, "Define");
  press(p, "Exit");
  ASSERT_NO_FATAL_FAILURE(wait_window(p, "Die Preparation", false));

  ASSERT_TRUE(kvtest::save_close_and_load(p, kvtest::home_dir() + "/", "kept.kv"));
  ASSERT_NE(SYMPLANE, nullptr);
  EXPECT_EQ(SYMPLANE->kind, 2);
  EXPECT_FLOAT_EQ(SYMPLANE->p1[0], 5.0f);
  EXPECT_FLOAT_EQ(SYMPLANE->p1[1], 0.0f);
  EXPECT_FLOAT_EQ(SYMPLANE->p2[1], 0.0f);
  for (int k = 0; k < 8; ++k) EXPECT_FLOAT_EQ(SYMPLANE->outline[k], o[k]) << "outline " << k;
  EXPECT_EQ(NELEM, N * N) << "nothing else changed";
}

// Import into the untitled model (one empty part): the imported part takes
// the empty one's place and is named "DIEPART"; the next import's part is
// "DIEPART1"; both are in the Die set.
TEST(DiePrepProgram, ImportPutsTheNewPartsIntoTheDieSet) {
  // A copy in a folder of the test's own: Save As starts where the import
  // came from.
  const std::string cube = kvtest::work_dir() + "/cube.stl";
  kvtest::write_file(cube, kvtest::read_file(kvtest::shared_data_dir() + "/stl/other/blender_cube_binary.stl"));
  Program p;
  ASSERT_NO_FATAL_FAILURE(open_prep(p));
  for (int k = 0; k < 2; ++k) {
    ASSERT_EQ(p.send("replay " + cube).at(0), "ok");
    press(p, "Import parts into the DIE set");
    ASSERT_TRUE(kvtest::shows_msg(p, "THE FILE cube.stl IS READ."));
    ASSERT_NO_FATAL_FAILURE(wait_window(p, "Die Preparation"));
    ASSERT_EQ(p.send("replay").at(0), "ok");
  }
  EXPECT_NE(field(p, "DIEPART   1"), "");
  EXPECT_NE(field(p, "DIEPART1  2"), "");
  press(p, "Exit");
  ASSERT_NO_FATAL_FAILURE(wait_window(p, "Die Preparation", false));
  ASSERT_TRUE(kvtest::save_close_and_load(p, kvtest::work_dir() + "/", "imported.kv"));
  ASSERT_EQ(NPART, 2);
  EXPECT_EQ(std::string(PARTNAME[1], 8), "DIEPART ");
  EXPECT_EQ(std::string(PARTNAME[2], 8), "DIEPART1");
  EXPECT_EQ(CURPART, 2) << "the last die part is current";
}

// The double attach and the Tipping page say that they are not there yet;
// Cancel closes the dialog without saving the plane being edited.
TEST(DiePrepProgram, CancelDropsThePlaneBeingEdited) {
  Program p({write_half("cancel.kv")});
  ASSERT_NO_FATAL_FAILURE(open_prep(p));
  press(p, "Tipping");
  EXPECT_TRUE(kvtest::shows_msg(p, "TIPPING IS NOT AVAILABLE YET"));
  press(p, "Symmetry/Double Attach");
  press(p, "Attach 1");
  EXPECT_EQ(count_msg(p.send("state"), "DOUBLE ATTACH IS NOT AVAILABLE YET"), 0);
  press(p, "Type 3");
  press(p, "XZ");
  ASSERT_EQ(first_answer(p, "type 1 3"), "ok");
  press(p, "Cancel");
  ASSERT_NO_FATAL_FAILURE(wait_window(p, "Die Preparation", false));

  install_dieface_block();
  ASSERT_TRUE(kvtest::save_close_and_load(p, kvtest::home_dir() + "/", "cancelled.kv"));
  EXPECT_EQ(SYMPLANE, nullptr) << "no plane was saved";
}

// Add Flange runs Define Flange Part; the part it fills is listed as a
// flange part, and Remove Flange takes the selected row off again.
TEST(DiePrepProgram, FlangePartsAreAddedAndRemoved) {
  Program p({write_two_parts("flange.kv")});
  ASSERT_NO_FATAL_FAILURE(open_prep(p));
  press(p, "Add Flange");
  ASSERT_NO_FATAL_FAILURE(wait_window(p, "Define Flange Part"));
  press(p, "Elements");
  ASSERT_NO_FATAL_FAILURE(wait_window(p, "Select Elements"));
  press(p, "All elements of the model");
  press(p, "OK");
  ASSERT_NO_FATAL_FAILURE(wait_window(p, "Select Elements", false));
  ASSERT_EQ(first_answer(p, "input 1 FLANGE"), "ok");
  press(p, "Apply");
  press(p, "Close");
  ASSERT_NO_FATAL_FAILURE(wait_window(p, "Define Flange Part", false));
  ASSERT_NO_FATAL_FAILURE(wait_window(p, "Die Preparation"));
  EXPECT_NE(field(p, "FLANGE    3"), "") << dump(p.send("fields"));
  press(p, "Remove Flange");
  EXPECT_EQ(field(p, "FLANGE    3"), "");
  press(p, "Remove Flange");
  EXPECT_TRUE(kvtest::shows_msg(p, "THE LIST IS EMPTY."));
  press(p, "Exit");
  ASSERT_NO_FATAL_FAILURE(wait_window(p, "Die Preparation", false));
}

// Pick: the line's point typed into the point input.
TEST(DiePrepProgram, PickTakesTheLinePointFromThePointInput) {
  Program p({write_half("pick.kv")});
  ASSERT_NO_FATAL_FAILURE(open_prep(p));
  press(p, "Symmetry/Double Attach");
  press(p, "Type 3");
  press(p, "XZ");
  press(p, "Pick the points of the line");
  ASSERT_NO_FATAL_FAILURE(wait_window(p, "Input Point"));
  for (const char* a : {"input 1 3.5", "input 2 4.25", "input 3 0"}) ASSERT_EQ(first_answer(p, a), "ok");
  press(p, "Take the typed coordinates");
  ASSERT_NO_FATAL_FAILURE(wait_window(p, "Input Point", false));
  ASSERT_NO_FATAL_FAILURE(wait_window(p, "Die Preparation"));
  EXPECT_EQ(field(p, "Line point 1 x"), "3.500|0");
  EXPECT_EQ(field(p, "Line point 1 y"), "4.250|1");
  press(p, "Exit");
  ASSERT_NO_FATAL_FAILURE(wait_window(p, "Die Preparation", false));

  install_dieface_block();
  ASSERT_TRUE(kvtest::save_close_and_load(p, kvtest::home_dir() + "/", "picked.kv"));
  ASSERT_NE(SYMPLANE, nullptr);
  EXPECT_FLOAT_EQ(SYMPLANE->p1[0], 3.5f);
  EXPECT_FLOAT_EQ(SYMPLANE->p1[1], 4.25f);
  EXPECT_FLOAT_EQ(SYMPLANE->p2[1], 4.25f) << "the XZ plane: the line runs along x";
}

// The symmetry plane in the die-face block of the database file (both byte
// orders), the line moved with the binder, surface copies across the
// symmetry lines, the part mirroring that keeps each new shell on the copy
// of its source surface, and the binder lines from a section (checked
// against OpenCASCADE's evaluation of the same surface).
#include <gtest/gtest.h>

#include <algorithm>

#include <gp_Pnt.hxx>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <array>
#include <deque>
#include <string>
#include <vector>

#include "base/command_standins.h"
#include "base/messages.h"
#include "dieface/binder_mesh.h"
#include "dieface/binder_state.h"
#include "dieface/dieface_block.h"
#include "dieface/node_elems.h"
#include "dieface/surface_data.h"
#include "geometry/geometry_base.h"
#include "geometry/sym_copies.h"
#include "geometry/sym_plane.h"
#include "model/db_format.h"
#include "model/selection.h"
#include "model/store.h"
#include "model/surfaces.h"
#include "support/call_logs.h"
#include "tests/geometry/dieface_block_fixture.h"
#include "tests/geometry/surf_fixture.h"

namespace {

std::vector<int> g_msgs;
void keep_msg(int n, const char*) { g_msgs.push_back(n); }

SymPlane sample() {
  SymPlane r{};
  r.side = 1, r.applied = 1, r.z = 12.5f;
  r.p1[0] = 10, r.p1[1] = 20, r.p2[0] = 10, r.p2[1] = 120;
  r.defined = 1, r.kind = 3;
  const float o[8] = {-50, -50, 150, -50, 150, 150, -50, 150};
  std::memcpy(r.outline, o, sizeof o);
  return r;
}

void set_plane(int kind, float x1, float y1, float x2, float y2) {
  free_sym_plane();
  SYMPLANE = static_cast<SymPlane*>(std::calloc(1, sizeof(SymPlane)));
  SYMPLANE->p1[0] = x1, SYMPLANE->p1[1] = y1, SYMPLANE->p2[0] = x2, SYMPLANE->p2[1] = y2;
  SYMPLANE->defined = 1;
  SYMPLANE->kind = kind;
}

using dfeblock::file_bytes;
using dfeblock::read_block;
using dfeblock::reversed_words;
using dfeblock::word;

class SymParts : public ::testing::Test {
 protected:
  void SetUp() override {
    set_model_workspace_values();
    surf_fixture::reset_store();
    NNODE = NELEM = MAXNID = MAXEID = 0;
    NPART = 3;
    PARTON[1] = PARTON[2] = PARTON[3] = 1;
    free_sym_plane();
    g_msgs.clear();
    MSGSVC.print_msg = keep_msg;
    clear_standin_command_log();
  }
  void TearDown() override {
    free_sym_plane();
    reset_selection_ui();
  }
};

TEST_F(SymParts, TheDieFaceBlockCarriesTheSymmetryPlaneInBothByteOrders) {
  std::size_t n = 0;
  const char* empty = empty_dieface_block_body(n);
  const std::string body(empty, n);
  // The settings section (tag 69) is the second of the eight tagged
  // sections at the end of the body; with the record it holds 68 bytes.
  ASSERT_EQ(body.substr(n - 56, 8), word(69) + word(0));
  const SymPlane r = sample();
  const std::string record(reinterpret_cast<const char*>(&r), 68);
  const std::string with = body.substr(0, n - 52) + word(68) + record + body.substr(n - 48);

  SYMPLANE = static_cast<SymPlane*>(std::malloc(68));
  *SYMPLANE = r;
  FILE* fp = std::tmpfile();
  DbFile w = db_writer(fp);
  ASSERT_EQ(write_dieface_block(w), 1);
  const std::string written = file_bytes(fp);
  std::fclose(fp);
  EXPECT_EQ(written, word(68) + word(int(with.size())) + with);

  // The other byte order: frame words and body words reversed, the title
  // as it stands.
  const std::string other = reversed_words(word(68) + word(int(with.size()))) + with.substr(0, 18) +
                            reversed_words(with.substr(18));
  for (int swap : {0, 1}) {
    free_sym_plane();
    g_msgs.clear();
    int result = 0;
    EXPECT_EQ(read_block(swap ? other : written, swap, result), 4242) << "swap " << swap;
    EXPECT_EQ(result, 1);
    ASSERT_NE(SYMPLANE, nullptr) << "swap " << swap;
    EXPECT_EQ(std::memcmp(SYMPLANE, &r, 68), 0) << "swap " << swap;
    EXPECT_EQ(std::memcmp(SYMPLANEBACKUP, &r, 68), 0);
    EXPECT_TRUE(g_msgs.empty()) << "nothing is lost";
  }

  // A block without the record, or no block at all, leaves none.
  int result = 0;
  EXPECT_EQ(read_block(word(68) + word(int(n)) + body, 0, result), 4242);
  EXPECT_EQ(SYMPLANE, nullptr);
  *(SYMPLANE = static_cast<SymPlane*>(std::malloc(68))) = r;
  EXPECT_EQ(read_block(word(66) + word(24) + std::string(24, 'x'), 0, result), 66) << "another block follows: position kept";
  EXPECT_EQ(result, 1);
  EXPECT_EQ(SYMPLANE, nullptr);
  EXPECT_TRUE(g_msgs.empty());

  // Die-face data of the other stores cannot be kept: the user is told,
  // the symmetry plane is still read; a 12-byte record of another store
  // after it is told too.
  std::string popline = with;
  popline.replace(n + 68 - 40 + 4, 4, word(4));
  popline.insert(n + 68 - 40 + 8, word(7));
  EXPECT_EQ(read_block(word(68) + word(int(popline.size())) + popline, 0, result), 4242);
  ASSERT_NE(SYMPLANE, nullptr);
  EXPECT_EQ(g_msgs, std::vector<int>{MSG_NOT_AVAILABLE});
  g_msgs.clear();
  const std::string eighty = body.substr(0, n - 52) + word(80) + record + std::string(12, '\1') + body.substr(n - 48);
  EXPECT_EQ(read_block(word(68) + word(int(eighty.size())) + eighty, 0, result), 4242);
  ASSERT_NE(SYMPLANE, nullptr);
  EXPECT_EQ(SYMPLANE->kind, 3);
  EXPECT_EQ(g_msgs, std::vector<int>{MSG_NOT_AVAILABLE});
}

TEST_F(SymParts, TheLineMovesWithTheBinderOnlyWithBothRecords) {
  set_plane(2, 1, 2, 3, 4);
  transform_sym_line();
  EXPECT_TRUE(standin_command_log().empty()) << "no backup: nothing moves";
  SYMPLANEBACKUP = static_cast<SymPlane*>(std::malloc(68));
  *SYMPLANEBACKUP = *SYMPLANE;
  transform_sym_line();
  // Without binder moves the points stay.
  EXPECT_EQ(standin_command_log(), (std::vector<std::string>{"transform_binder_pt", "transform_binder_pt"}));
  EXPECT_EQ(SYMPLANE->p1[0], 1.0f);
  EXPECT_EQ(SYMPLANE->p2[1], 4.0f);
}

// Control points of a stored surface, as floats.
std::vector<std::array<float, 3>> net(int s) {
  SurfSnapshot* snap = snapshot_db_surf(s);
  std::vector<std::array<float, 3>> v;
  for (int k = 0; snap && k < snap->ncp; ++k) v.push_back({snap->cp[k][0], snap->cp[k][1], snap->cp[k][2]});
  free_surf_snapshot(snap);
  return v;
}

TEST_F(SymParts, SurfaceCopiesAreMirroredIntoTheirParts) {
  const int a = surf_fixture::store(surf_fixture::wavy(5, 4, 3, 2, false), 2);
  ASSERT_EQ(a, 1);
  DynArray* list = create_dyn_array(DYN_INT);
  append_dyn_array_int(list, a);
  EXPECT_EQ(mirror_surfs(list, 2), 0) << "no symmetry plane";
  set_plane(3, 0, 0, 0, 100);  // the line x = 0, the second line y = 0
  EXPECT_EQ(mirror_surfs(list, 3), 0);
  EXPECT_EQ(NSURF, 1);
  ASSERT_EQ(mirror_surfs(list, 2), 1);
  ASSERT_EQ(NSURF, 4);
  const auto src = net(a);
  // Copies: across x = 0; across y = 0; the first copy across y = 0.
  const float sx[4] = {1, -1, 1, -1}, sy[4] = {1, 1, -1, -1};
  for (int s = 2; s <= 4; ++s) {
    EXPECT_EQ(SURFREC[s][1], 2) << "in the source's part";
    const auto c = net(s);
    ASSERT_EQ(c.size(), src.size());
    for (std::size_t k = 0; k < c.size(); ++k) {
      EXPECT_NEAR(c[k][0], sx[s - 1] * src[k][0], 1e-4) << s << " " << k;
      EXPECT_NEAR(c[k][1], sy[s - 1] * src[k][1], 1e-4) << s << " " << k;
      EXPECT_EQ(c[k][2], src[k][2]);
    }
  }
  EXPECT_EQ(SYMMIRRORMODE, 0);
  clear_dyn_array(list);
  std::free(list);
}

// Scripted runs of the part-set dialog: {8, part} adds a part, {2} ends.
std::deque<std::pair<int, int>> g_runs;
void scripted_parts_dlg(int& state, int& row, int& reject, float& x, float& y) {
  state = -1, row = 0, reject = 0, x = y = 0;
  if (g_runs.empty()) return;
  state = g_runs.front().first;
  row = g_runs.front().second;
  g_runs.pop_front();
}

// A quadrant x, y in 0..2 of four quads of part 2 on surface 1 (its word
// 10 set), and a quad of part 3 that is not picked.
void quadrant_model() {
  surf_fixture::Surf s = surf_fixture::wavy(4, 4, 3, 3, false);
  for (double& x : s.x) x *= 0.2;
  for (double& y : s.y) y *= 0.25;
  ASSERT_EQ(surf_fixture::store(s, 2), 1);
  SURFREC[1][9] = 2;
  for (int j = 0; j <= 2; ++j)
    for (int i = 0; i <= 2; ++i) {
      const int k = ++NNODE;
      NODXYZ[k][0] = float(i), NODXYZ[k][1] = float(j), NODXYZ[k][2] = 0;
      NODEID[k] = (++MAXNID) * 100 + 1;
    }
  auto quad = [](int a, int b, int c, int d, int part, int surf) {
    const int e = ++NELEM;
    ELEMREC[e][0] = ++MAXEID;
    ELEMREC[e][1] = surf;
    const int q[4] = {a, b, c, d};
    for (int k = 0; k < 4; ++k) ELEMREC[e][2 + k] = q[k];
    SETELCODE(ELCODE[e], ELT_SHELL, part, 4, 0, 0, 0);
  };
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 2; ++i) {
      const int a = j * 3 + i + 1;
      quad(a, a + 1, a + 4, a + 3, 2, 1);
    }
  quad(1, 2, 5, 4, 3, 0);
}

// Sign of the centre of element e's nodes in x and y.
std::pair<int, int> quadrant_of_elem(int e) {
  double x = 0, y = 0;
  for (int k = 0; k < 4; ++k) x += NODXYZ[ELEMREC[e][2 + k]][0], y += NODXYZ[ELEMREC[e][2 + k]][1];
  return {x > 0 ? 1 : -1, y > 0 ? 1 : -1};
}
std::pair<int, int> quadrant_of_surf(int s) {
  double x = 0, y = 0;
  for (const auto& p : net(s)) x += p[0], y += p[1];
  return {x > 0 ? 1 : -1, y > 0 ? 1 : -1};
}

TEST_F(SymParts, PartMirroringPutsEachNewShellOnItsOwnSurfaceCopy) {
  quadrant_model();
  SELUI.parts_dlg = scripted_parts_dlg;
  g_runs = {{8, 2}, {2, 0}};
  EXPECT_EQ(mirror_selected_parts(), 0) << "no symmetry plane";
  set_plane(3, 0, 0, 0, 100);
  g_runs = {{2, 0}};
  EXPECT_EQ(mirror_selected_parts(), 0) << "nothing picked";
  EXPECT_EQ(NELEM, 5);

  g_runs = {{8, 2}, {2, 0}};
  DynArray* sources = create_dyn_array(DYN_INT);
  DynArray* created = create_dyn_array(DYN_INT);
  DynArray* pairs = create_dyn_array(DYN_PTR);
  ASSERT_EQ(mirror_selected_parts_lists(sources, created, pairs), 1);
  EXPECT_EQ(get_dyn_array_count(sources), 4);
  EXPECT_EQ(get_dyn_array_count(created), 12);
  EXPECT_EQ(NELEM, 17);
  EXPECT_EQ(NNODE, 25) << "nodes on the symmetry lines shared";
  EXPECT_EQ(NSURF, 4);
  EXPECT_EQ(get_dyn_array_count(pairs), 15) << "one pair list over both passes";
  for (int s = 2; s <= 4; ++s) EXPECT_EQ(SURFREC[s][9], 2) << "the copy takes the source's word";
  for (int i = 0; i < get_dyn_array_count(created); ++i) {
    const int e = get_dyn_array_int(created, i);
    EXPECT_EQ(ELPART(ELCODE[e]), 2);
    const int s = ELEMREC[e][1];
    ASSERT_GE(s, 1);
    EXPECT_EQ(quadrant_of_elem(e), quadrant_of_surf(s)) << "element " << e << " on surface " << s;
  }
  EXPECT_EQ(ELEMREC[5][1], 0) << "the part not picked is left alone";
  free_record_list(pairs);
  for (DynArray* a : {sources, created, pairs}) {
    clear_dyn_array(a);
    std::free(a);
  }

  // A half model: one copy of each; no surfaces in the part is no hindrance.
  set_plane(2, 0, -10, 0, 10);
  NSURF = 0;
  const int before = NELEM;
  g_runs = {{8, 3}, {2, 0}};
  ASSERT_EQ(mirror_selected_parts(), 1);
  EXPECT_EQ(NELEM, before + 1);
}

TEST_F(SymParts, TheElementsOfANode) {
  quadrant_model();
  DynArray* all = create_dyn_array(DYN_INT);
  DynArray* out = create_dyn_array(DYN_INT);
  for (int e = 1; e <= NELEM; ++e) append_dyn_array_int(all, e);
  EXPECT_EQ(collect_node_elems(all, 5, out), 5) << "the centre node of the quadrant";
  EXPECT_EQ(collect_node_elems(all, 9, out), 1) << "a corner";
  EXPECT_EQ(get_dyn_array_count(out), 6);
  EXPECT_EQ(get_dyn_array_int(out, 5), 4);
  EXPECT_EQ(collect_node_elems(all, 0, out), -1);
  EXPECT_EQ(collect_node_elems(nullptr, 5, out), -1);
  for (DynArray* a : {all, out}) {
    clear_dyn_array(a);
    std::free(a);
  }
}

TEST_F(SymParts, SurfaceDataCopiesAStoredSurface) {
  const int a = surf_fixture::store(surf_fixture::wavy(4, 4, 3, 3, true), 1);
  NurbsSurfaceData d;
  init_nurbs_surf_data(&d);
  EXPECT_EQ(load_model_surf_data(&d, 7), -1);
  ASSERT_EQ(load_model_surf_data(&d, a), 0);
  int index = -5;
  EXPECT_EQ(add_surf_to_model(0, &d, index), -1);
  EXPECT_EQ(index, 0);
  ASSERT_EQ(add_surf_to_model(3, &d, index), 1);
  EXPECT_EQ(index, 2);
  EXPECT_EQ(SURFREC[2][1], 3);
  EXPECT_EQ(net(2), net(1));
  free_nurbs_surf_data(&d);
  EXPECT_EQ(d.snap, nullptr);
}

TEST_F(SymParts, BinderLinesRunFromTheSectionToTheBoundOnTheSurface) {
  const surf_fixture::Surf s = surf_fixture::wavy(6, 5, 3, 3, false);  // over [0, 10] x [0, 8]
  const int a = surf_fixture::store(s, 2);
  const Handle(Geom_BSplineSurface) ref = surf_fixture::occ(s);
  // The section at u = 0.5 crosses the whole v range: lines run in u, to u
  // = 0 for side 1 and to u = 1 for side 2.
  DynArray* u = create_dyn_array(DYN_FLOAT);
  DynArray* v = create_dyn_array(DYN_FLOAT);
  for (int i = 0; i <= 30; ++i) append_dyn_array_float(u, 0.5f), append_dyn_array_float(v, float(i) / 30);
  for (int side : {1, 2}) {
    DynArray* lines = create_dyn_array(DYN_PTR);
    ASSERT_EQ(build_lines_from_section(a, u, v, 10, side, lines), 1);
    // Ten lines at every third point and one from the last.
    ASSERT_EQ(get_dyn_array_count(lines), 11);
    for (int l = 0; l < 11; ++l) {
      const auto* line = static_cast<DynArray*>(get_dyn_array_ptr(lines, l));
      const int m = get_dyn_array_count(line) / 3;
      // 10 knots x 0.5 = 5 intervals, raised to 10.
      ASSERT_EQ(m, 11);
      const double pv = l < 10 ? (3 * l) / 30.0 : 1.0;
      for (int k = 0; k < m; ++k) {
        const double pu = 0.5 + ((side == 1 ? 0.0 : 1.0) - 0.5) * k / 10.0;
        const gp_Pnt p = ref->Value(pu, pv);
        EXPECT_NEAR(get_dyn_array_float(line, 3 * k), p.X(), 1e-4);
        EXPECT_NEAR(get_dyn_array_float(line, 3 * k + 1), p.Y(), 1e-4);
        EXPECT_NEAR(get_dyn_array_float(line, 3 * k + 2), p.Z(), 1e-4);
      }
    }
    free_ptlist_list(lines);
    std::free(lines);
  }
  // A section that crosses neither range gives nothing.
  set_dyn_array_float(v, 30, 0.5f);
  DynArray* lines = create_dyn_array(DYN_PTR);
  EXPECT_EQ(build_lines_from_section(a, u, v, 10, 1, lines), 0);
  EXPECT_EQ(build_lines_from_section(99, u, v, 10, 1, lines), 0);
  EXPECT_EQ(get_dyn_array_count(lines), 0);
  for (DynArray* x : {u, v, lines}) {
    clear_dyn_array(x);
    std::free(x);
  }
}

TEST_F(SymParts, AFailedBinderRebuildKeepsTheBinder) {
  const int a = surf_fixture::store(surf_fixture::wavy(6, 5, 3, 3, false), 2);
  int out = -1;
  set_plane(2, 5, 0, 5, 100);  // x = 5 cuts the binder across v
  EXPECT_EQ(flatten_surf_at_sym_plane(out), 0) << "no binder part named";
  set_binder_part_name("BND");
  EXPECT_EQ(find_last_binder_surf(), 0) << "no part of that name yet";
  EXPECT_EQ(NPART, 3) << "looking for the binder surface makes no part";
  ensure_binder_part();
  EXPECT_EQ(find_last_binder_surf(), 0) << "the binder part is made, and has no surface";
  EXPECT_EQ(NPART, 4);
  set_binder_part_name("BND2    ");
  EXPECT_EQ(std::string(binder_part_name), "BND2");
  SURFREC[a][1] = 4;
  set_binder_part_name("BND");
  EXPECT_EQ(find_last_binder_surf(), a);
  EXPECT_EQ(flatten_surf_at_sym_plane(out), 0);
  EXPECT_EQ(out, -1);
  EXPECT_EQ(standin_command_log(), std::vector<std::string>{"build_surf_from_curves"});
  EXPECT_EQ(NSURF, 1) << "the binder surface stays";
  EXPECT_EQ(SURFREC[a][1], 4);
}

TEST_F(SymParts, MeshAndMirrorNeedsADefinedPlane) {
  EXPECT_EQ(mesh_and_mirror_surf(10, 5, 1), 0);
  EXPECT_TRUE(standin_command_log().empty());
  set_plane(2, 0, 0, 0, 10);
  EXPECT_EQ(mesh_and_mirror_surf(10, 5, 1), 1);
  const auto log = standin_command_log();
  EXPECT_EQ(std::count(log.begin(), log.end(), "mesh_binder_surf"), 0) << "the binder surface is paved";
}

}  // namespace

// The cut cells of a grid taken through polygons and triangulation
// together: the square [0.1, 0.9]^2 trimmed out of the plane x = 10u,
// y = 10v on the grid lines 0, 0.5, 1, with a triangular hole in one cell.
// The chains are laid out as the trim-loop march leaves them; the mesh is
// judged by the common mesh checker.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "mesh/element_appenders.h"
#include "mesh/tessellate/cell_polygons.h"
#include "mesh/tessellate/cell_triangulation.h"
#include "mesh/tessellate/grid_elems.h"
#include "mesh/tessellate/tess_records.h"
#include "mesh_checker.h"
#include "model/store.h"
#include "tessellate_fixture.h"

namespace {

struct Pt {
  float u, v;
  int code;
};

TEST(TessellatePipeline, TrimmedSquareWithHoleConforms) {
  tess_fixture::Plane plane;
  NELEM = MAXEID = 0;
  ELEMCAP = ELEM_SLOTS;
  std::map<std::pair<float, float>, int> nodes;  // one model node per (u, v)
  auto node_at = [&](float u, float v) {
    auto it = nodes.find({u, v});
    if (it != nodes.end()) return it->second;
    int n = 0, st = 0;
    ADDNODE(10 * u, 10 * v, 0, n, st);
    nodes[{u, v}] = n;
    return n;
  };
  const float U[3] = {0, 0.5f, 1}, V[3] = {0, 0.5f, 1};
  TessCell cells[2][2];
  TessCell* cell_rows[2] = {cells[0], cells[1]};
  int rows[3][3] = {{-1, -1, -1}, {-1, node_at(0.5f, 0.5f), -1}, {-1, -1, -1}};
  int* table[3] = {rows[0], rows[1], rows[2]};
  auto chain = [&](int i, int j, const std::vector<Pt>& pts) {
    ItsNodeChain* c = create_its_node_chain();
    for (const Pt& p : pts)
      append_chain_node(c, create_itsect_node(p.u, p.v, node_at(p.u, p.v), p.code != 0 ? 1 : 0, p.code));
    append_cell_chain(&cells[i][j], c);
  };
  // The loop counterclockwise from (0.1, 0.1), cut at the grid lines.
  chain(0, 0, {{0.1f, 0.1f, 0}, {0.5f, 0.1f, 2}});
  chain(1, 0, {{0.5f, 0.1f, 4}, {0.9f, 0.1f, 0}, {0.9f, 0.5f, 3}});
  chain(1, 1, {{0.9f, 0.5f, 1}, {0.9f, 0.9f, 0}, {0.5f, 0.9f, 4}});
  chain(0, 1, {{0.5f, 0.9f, 2}, {0.1f, 0.9f, 0}, {0.1f, 0.5f, 1}});
  chain(0, 0, {{0.1f, 0.5f, 3}, {0.1f, 0.1f, 0}});
  // The hole, clockwise.
  chain(1, 1, {{0.65f, 0.65f, 0}, {0.65f, 0.75f, 0}, {0.75f, 0.65f, 0}, {0.65f, 0.65f, 0}});

  auto out = std::make_unique<CellPolygons>();
  const int type = 4, part = 1;
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) {
      generate_cell_polygons(plane.s, plane.net, nullptr, &cells[i][j], i, j, U[i], U[i + 1], V[j], V[j + 1], U, V,
                             table, out.get());
      ASSERT_EQ(out->status, 0) << i << "," << j;
      ASSERT_GE(out->npoly, 1) << i << "," << j;
      int status = -1;
      tesellate_trimmed_cell(&type, &part, out->npoint, out->node, out->u, out->v, out->npoly, out->ends,
                             out->separate, status);
      ASSERT_EQ(status, 0) << i << "," << j;
    }
  int err = -1;
  check_cells_and_create_elems(type, part, 3, 3, cell_rows, table, err);
  EXPECT_EQ(err, 0);
  for (auto& r : cells)
    for (auto& c : r) free_cell_chains(&c);

  std::vector<mesh_check::Elem> elems;
  for (int e = 1; e <= NELEM; ++e) {
    mesh_check::Elem m;
    m.count = ELEMREC[e][4] == ELEMREC[e][5] ? 3 : 4;
    for (int k = 0; k < 4; ++k) m.n[size_t(k)] = ELEMREC[e][2 + k];
    elems.push_back(m);
  }
  auto n = [&](float u, float v) { return nodes.at({u, v}); };
  const std::vector<std::pair<int, int>> segments = {
      {n(0.1f, 0.1f), n(0.5f, 0.1f)},    {n(0.5f, 0.1f), n(0.9f, 0.1f)},    {n(0.9f, 0.1f), n(0.9f, 0.5f)},
      {n(0.9f, 0.5f), n(0.9f, 0.9f)},    {n(0.9f, 0.9f), n(0.5f, 0.9f)},    {n(0.5f, 0.9f), n(0.1f, 0.9f)},
      {n(0.1f, 0.9f), n(0.1f, 0.5f)},    {n(0.1f, 0.5f), n(0.1f, 0.1f)},    {n(0.65f, 0.65f), n(0.65f, 0.75f)},
      {n(0.65f, 0.75f), n(0.75f, 0.65f)}, {n(0.75f, 0.65f), n(0.65f, 0.65f)}};
  std::set<int> all;
  for (const auto& [uv, id] : nodes) all.insert(id);
  auto xyz = [](int k) { return std::array<double, 3>{NODXYZ[k][0], NODXYZ[k][1], NODXYZ[k][2]}; };
  mesh_check::Report r = mesh_check::check(elems, segments, all, xyz, Handle(Geom_Surface)());
  EXPECT_TRUE(r.conforming()) << r.text();
  EXPECT_NEAR(r.area, 64 - 0.5, 1e-3) << r.text();
  EXPECT_EQ(NNODE, 100 + int(nodes.size())) << "no corner node beyond the grid's";
}

}  // namespace

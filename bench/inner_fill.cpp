// The inner boundary fill on round holes of 100, 250 and 400 boundary
// nodes (spacing 1) in a flat O-grid plate, beside Gmsh 4.8
// (Frontal-Delaunay recombined into quads: Mesh.Algorithm 6,
// Mesh.RecombineAll 1) meshing the hole's polygon at the same spacing:
// time, elements, share of quads, smallest angle and the angle and aspect
// histograms. Gmsh runs at the one size 1 (clmin = clmax); set
// KV_BENCH_GMSH=0 to leave it out. Arguments: the node counts to run
// (holes of 500 nodes and more need more than the 10,000 new nodes one
// paving pass makes: the fill gives them up).
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <TopoDS.hxx>
#include <gp_Pnt.hxx>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/mesher_tally.h"
#include "dieface/addendum_base.h"
#include "dieface/inner_fill.h"
#include "mesh/surf_mesh_switches.h"
#include "model/nodes_elements.h"
#include "model/store.h"

namespace {

// The plate: n nodes on the hole of radius n / (2 pi), three rings of
// quads out to the square of half side 1.5 times that radius. The hole's
// nodes in order.
std::vector<gp_Pnt> build_plate(int n) {
  mesher_fixture::reset_one_part_model("PLATE");
  const int rings = 3;
  const double r = n / (2 * M_PI);
  std::vector<std::vector<int>> nodes(rings + 1, std::vector<int>(size_t(n)));
  std::vector<gp_Pnt> hole;
  for (int k = 0; k <= rings; ++k)
    for (int i = 0; i < n; ++i) {
      const double a = 2 * M_PI * i / n, c = std::cos(a), s = std::sin(a), t = double(k) / rings;
      const double rr = (1 - t) * r + t * 1.5 * r / std::max(std::fabs(c), std::fabs(s));
      const double p[3] = {rr * c, rr * s, 0};
      nodes[size_t(k)][size_t(i)] = append_model_node(p);
      if (k == 0) hole.emplace_back(NODXYZ[nodes[0][size_t(i)]][0], NODXYZ[nodes[0][size_t(i)]][1], 0);
    }
  for (int k = 0; k < rings; ++k)
    for (int i = 0; i < n; ++i) {
      const size_t i1 = size_t((i + 1) % n);
      append_quad_elem(nodes[size_t(k)][size_t(i)], nodes[size_t(k + 1)][size_t(i)], nodes[size_t(k + 1)][i1],
                       nodes[size_t(k)][i1], 1);
    }
  return hole;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> counts = {100, 250, 400};
  if (argc > 1) {
    counts.clear();
    for (int i = 1; i < argc; ++i) counts.push_back(std::atoi(argv[i]));
  }
  const char* want = std::getenv("KV_BENCH_GMSH");
  const bool with_gmsh = !want || std::string(want) != "0";
  const std::string dir = std::filesystem::temp_directory_path() / "kv_bench_inner_fill";
  std::filesystem::create_directories(dir);
  for (int n : counts) {
    const std::vector<gp_Pnt> hole = build_plate(n);
    const int elem0 = NELEM;
    bench::Tally ours("inner fill"), gm("gmsh 6 + recombine");
    const auto start = bench::Clock::now();
    const int result = auto_fill_all_holes(1, -1);
    ours.seconds = bench::since(start);
    ours.faces = 1;
    if (result != 1) ++ours.given_up;
    for (int e = elem0 + 1; e <= NELEM; ++e) {
      int m = 0, nodes[8] = {};
      get_elem_nodes(e, m, nodes);
      std::vector<bench::P3> p;
      for (int k = 0; k < m; ++k) p.push_back({NODXYZ[nodes[k]][0], NODXYZ[nodes[k]][1], NODXYZ[nodes[k]][2]});
      ours.add(p);
    }
    ours.per_face.push_back({double(ours.elements), ours.seconds});
    std::printf("hole of %d boundary nodes (spacing 1):\n", n);
    ours.print();
    if (with_gmsh) {
      BRepBuilderAPI_MakePolygon poly;
      for (const gp_Pnt& p : hole) poly.Add(p);
      poly.Close();
      const TopoDS_Face face = BRepBuilderAPI_MakeFace(poly.Wire(), true).Face();
      bench::gmsh(gm, face, 1.0f, dir, false, nullptr, 1.0f);
      gm.print();
    }
  }
  std::filesystem::remove_all(dir);
  return 0;
}

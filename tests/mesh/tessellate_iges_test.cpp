// The trimmed-surface tessellation on every face of marsCapsule.igs,
// nozzleAndCavity.igs and heartValve.igs, with
// boundary nodes from the boundary stage, beside OpenCASCADE: conformity,
// deviation from the exact surface, area against the exact area and
// BRepMesh_IncrementalMesh's at the same deflection, and the mesh's free
// edges on the trim curves.
#include <gtest/gtest.h>

#include <cstdio>

#include <BRepAdaptor_Curve.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include "kvtest.h"
#include "mesh/tessellate/tess_drivers.h"
#include "mesher_fixture.h"

namespace {

using namespace mesher_fixture;

// The face's trim curves as fine polylines (400 steps an edge).
std::vector<std::vector<gp_Pnt>> trim_polylines(const TopoDS_Face& face) {
  std::vector<std::vector<gp_Pnt>> out;
  for (TopExp_Explorer ex(face, TopAbs_EDGE); ex.More(); ex.Next()) {
    const TopoDS_Edge& e = TopoDS::Edge(ex.Current());
    if (BRep_Tool::Degenerated(e)) continue;
    BRepAdaptor_Curve c(e);
    std::vector<gp_Pnt> pts;
    for (int k = 0; k <= 400; ++k)
      pts.push_back(c.Value(c.FirstParameter() + (c.LastParameter() - c.FirstParameter()) * k / 400.0));
    out.push_back(pts);
  }
  return out;
}

// The distance of point p from the trim curves.
double distance_to_trims(const std::vector<std::vector<gp_Pnt>>& trims, const float* p) {
  double best = 1e30;
  const gp_Pnt x(p[0], p[1], p[2]);
  for (const auto& l : trims)
    for (size_t k = 0; k + 1 < l.size(); ++k) {
      const gp_Vec d(l[k], l[k + 1]), e(l[k], x);
      const double l2 = d.SquareMagnitude();
      const double t = l2 > 0 ? std::clamp(e.Dot(d) / l2, 0.0, 1.0) : 0;
      best = std::min(best, (e - t * d).Magnitude());
    }
  return best;
}

struct IgesCase {
  int file;
  float size, chord;  // boundary size and largest grid edge; chordal tolerance
};

class TessellateIges : public ::testing::TestWithParam<IgesCase> {};

TEST_P(TessellateIges, EveryFace) {
  const IgesCase c = GetParam();
  const std::string data = kvtest::shared_data_dir();
  if (data.empty()) GTEST_SKIP() << "the shared data folder is not beside the source tree";
  reset_model();
  const float size = c.size, chord = c.chord;
  const char* file = iges_faces::files()[size_t(c.file)].c_str();
  auto faces = iges_faces::load_file(data, c.file, 1, 1e-3);
  ASSERT_FALSE(faces.empty());
  std::vector<int> surfs;
  for (const auto& f : faces) surfs.push_back(f.surf);
  const auto bdys = place_boundaries(surfs, size, chord);
  ASSERT_EQ(bdys.size(), faces.size());
  int meshed = 0, fallbacks = 0;
  for (size_t i = 0; i < faces.size(); ++i) {
    SCOPED_TRACE("face " + std::to_string(i));
    Boundary b = bdys[i];
    LOADCURSURF(b.surf);
    const size_t room = std::max<size_t>(b.nodes.size(), 2000);
    b.nodes.resize(room), b.u.resize(room), b.v.resize(room);
    const int nloops = int(b.ends.size()), first_node = NNODE + 1, first_elem = NELEM + 1;
    int fa = -1, fatal = -1, fail = -1;
    tessellate_trimmed_surf(b.surf, 1, b.nodes.data(), nloops, b.ends.data(), b.u.data(), b.v.data(), chord,
                            2 * size, size / 5, fa, fatal, fail);
    EXPECT_EQ(fa, 0);
    EXPECT_EQ(fatal, 0);
    if (fail != 0) {
      // The callers fall back to the domain triangulation.
      ++fallbacks;
      std::printf("%s face %zu: flag %d\n", file, i, fail);
      continue;
    }
    ++meshed;
    b.nodes.resize(size_t(b.ends.back())), b.u.resize(b.nodes.size()), b.v.resize(b.nodes.size());
    MeshRun r;
    r.first_node = first_node, r.last_node = NNODE, r.first_elem = first_elem, r.last_elem = NELEM;
    const auto elems = r.elems();
    ASSERT_FALSE(elems.empty());
    // The mesh's own free edges as its boundary: they must lie on the loops.
    const std::vector<std::pair<int, int>> free = mesh_check::free_edges(elems);
    const auto trims = trim_polylines(faces[i].face);
    double off_loop = 0;
    for (const auto& e : free)
      off_loop = std::max({off_loop, distance_to_trims(trims, NODXYZ[e.first]), distance_to_trims(trims, NODXYZ[e.second])});
    std::set<int> nodes;
    for (const auto& e : elems) nodes.insert(e.n.begin(), e.n.begin() + e.count);
    const mesh_check::Report rep = mesh_check::check(
        elems, free, nodes, [](int n) { return std::array<float, 3>{NODXYZ[n][0], NODXYZ[n][1], NODXYZ[n][2]}; },
        faces[i].occ);
    const double exact = mesh_check::face_area(faces[i].face);
    int peer_tris = 0;
    const double peer = mesh_check::brepmesh_area(faces[i].face, chord, &peer_tris);
    std::printf("%s face %zu: %s; exact %.4g, BRepMesh %.4g (%d tri), free-edge nodes within %.3g of the trim curves\n",
                file, i, rep.text().c_str(), exact, peer, peer_tris, off_loop);
    EXPECT_TRUE(rep.conforming()) << rep.text();
    EXPECT_EQ(rep.normal_flips, 0) << rep.text();
    EXPECT_LE(rep.max_deviation, 3.0 * chord) << rep.text();
    // A crossing node skipped by a neighbour's whole-cell element (a crack)
    // shows as a free-edge node off the trims (heartValve.igs face 2 had
    // one beside a grid corner).
    EXPECT_LE(off_loop, 3.0 * chord);
    EXPECT_LE(std::fabs(rep.area - exact), std::fabs(peer - exact) + 0.01 * exact)
        << "exact " << exact << " ours " << rep.area << " BRepMesh " << peer;
  }
  std::printf("%s: %d faces tessellated, %d handed to the fallback\n", file, meshed, fallbacks);
  EXPECT_GT(meshed, 0);
}

INSTANTIATE_TEST_SUITE_P(Files, TessellateIges,
                         ::testing::Values(IgesCase{2, 1, 0.15f}, IgesCase{0, 10, 0.2f}, IgesCase{3, 20, 0.4f}),
                         [](const auto& info) { return "file" + std::to_string(info.param.file); });

}  // namespace

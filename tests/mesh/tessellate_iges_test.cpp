// The trimmed-surface tessellation on every face of marsCapsule.igs, with
// boundary nodes from the boundary stage, beside OpenCASCADE: conformity,
// deviation from the exact surface, area against the exact area and
// BRepMesh_IncrementalMesh's at the same deflection, and the mesh's free
// edges on the trim loops.
#include <gtest/gtest.h>

#include <cstdio>

#include "kvtest.h"
#include "mesh/tessellate/tess_drivers.h"
#include "mesher_fixture.h"

namespace {

using namespace mesher_fixture;

// The distance of point p from the polyline segments of the boundary.
double distance_to_loops(const Boundary& b, const float* p) {
  double best = 1e30;
  for (auto [a, c] : b.segments()) {
    const float* A = NODXYZ[a];
    const float* C = NODXYZ[c];
    double d[3], e[3];
    for (int k = 0; k < 3; ++k) d[k] = double(C[k]) - A[k], e[k] = double(p[k]) - A[k];
    const double l2 = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    double t = l2 > 0 ? (e[0] * d[0] + e[1] * d[1] + e[2] * d[2]) / l2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    double q = 0;
    for (int k = 0; k < 3; ++k) q += (e[k] - t * d[k]) * (e[k] - t * d[k]);
    best = std::min(best, std::sqrt(q));
  }
  return best;
}

TEST(TessellateIges, EveryFaceOfMarsCapsule) {
  const std::string data = kvtest::shared_data_dir();
  if (data.empty()) GTEST_SKIP() << "the shared data folder is not beside the source tree";
  reset_model();
  const float size = 1, chord = 0.15f;
  auto faces = iges_faces::load_file(data, 2, 1, 1e-3);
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
                            2.0f, 0.2f, fa, fatal, fail);
    EXPECT_EQ(fa, 0);
    EXPECT_EQ(fatal, 0);
    if (fail != 0) {
      // The callers fall back to the domain triangulation.
      ++fallbacks;
      std::printf("marsCapsule face %zu: flag %d\n", i, fail);
      continue;
    }
    ++meshed;
    b.nodes.resize(size_t(b.ends.back())), b.u.resize(b.nodes.size()), b.v.resize(b.nodes.size());
    MeshRun r;
    r.first_node = first_node, r.last_node = NNODE, r.first_elem = first_elem, r.last_elem = NELEM;
    const auto elems = r.elems();
    ASSERT_FALSE(elems.empty());
    // The mesh's own free edges as its boundary: they must lie on the loops.
    std::map<std::pair<int, int>, int> use;
    for (const auto& e : elems)
      for (int k = 0; k < e.count; ++k) {
        const int a = e.n[size_t(k)], c = e.n[size_t((k + 1) % e.count)];
        use[{std::min(a, c), std::max(a, c)}]++;
      }
    std::vector<std::pair<int, int>> free;
    double off_loop = 0;
    for (const auto& [e, n] : use)
      if (n == 1) {
        free.push_back(e);
        off_loop = std::max({off_loop, distance_to_loops(b, NODXYZ[e.first]), distance_to_loops(b, NODXYZ[e.second])});
      }
    std::set<int> nodes;
    for (const auto& e : elems) nodes.insert(e.n.begin(), e.n.begin() + e.count);
    const mesh_check::Report rep = mesh_check::check(
        elems, free, nodes, [](int n) { return std::array<float, 3>{NODXYZ[n][0], NODXYZ[n][1], NODXYZ[n][2]}; },
        faces[i].occ);
    const double exact = mesh_check::face_area(faces[i].face);
    int peer_tris = 0;
    const double peer = mesh_check::brepmesh_area(faces[i].face, chord, &peer_tris);
    std::printf("marsCapsule face %zu: %s; exact %.4g, BRepMesh %.4g (%d tri), free-edge nodes within %.3g of the loops\n",
                i, rep.text().c_str(), exact, peer, peer_tris, off_loop);
    EXPECT_TRUE(rep.conforming()) << rep.text();
    EXPECT_EQ(rep.normal_flips, 0) << rep.text();
    EXPECT_LE(rep.max_deviation, 3.0 * chord) << rep.text();
    EXPECT_LE(off_loop, 3.0 * chord);
    EXPECT_LE(std::fabs(rep.area - exact), std::fabs(peer - exact) + 0.01 * exact)
        << "exact " << exact << " ours " << rep.area << " BRepMesh " << peer;
  }
  std::printf("marsCapsule: %d faces tessellated, %d handed to the fallback\n", meshed, fallbacks);
  EXPECT_GT(meshed, 0);
}

}  // namespace

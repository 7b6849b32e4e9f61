// The paving driver run after run: a face paves the same whatever was paved
// or read before it, and a run that leaves a node off the surface says so
// instead of reporting a success.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "base/messages.h"
#include "kvtest.h"
#include "mesh/pave_driver_records.h"
#include "mesh/paving/paving_data.h"
#include "mesh/paving/paving_driver.h"
#include "mesher_fixture.h"

namespace {

using namespace mesher_fixture;

// What one run made: its status, and per element its nodes' coordinates.
struct Made {
  int fail = 0;
  std::vector<std::array<float, 12>> elems;
  bool operator==(const Made& o) const { return fail == o.fail && elems == o.elems; }
};

Made pave(const IgesRun& run, size_t face, float size, int adaptive) {
  const MeshRun r = run_mesher(paving_driver(adaptive), run.bdys[face], size, run.chord);
  Made m;
  m.fail = r.fail;
  for (int e = r.first_elem; e <= r.last_elem; ++e) {
    std::array<float, 12> x{};
    for (int k = 0; k < ELNNODE(ELCODE[e]) && k < 4; ++k)
      for (int c = 0; c < 3; ++c) x[size_t(3 * k + c)] = NODXYZ[ELEMREC[e][2 + k]][c];
    m.elems.push_back(x);
  }
  return m;
}

// The model as the load left it: later runs are taken back to it.
struct Mark {
  int nnode = NNODE, nelem = NELEM, maxnid = MAXNID, maxeid = MAXEID;
  void back() const { NNODE = nnode, NELEM = nelem, MAXNID = maxnid, MAXEID = maxeid; }
};

// heartValve's faces 3 and 4 at size 20 once paved differently depending
// on what ran before them in the same process: the shared IGES reader's
// continuity switch did not exist yet when the first file was read, so the
// first file of a process came in with other surfaces (and boundary nodes a
// rounding apart) than every later one. A face read afresh after another
// file, and paved after its neighbours with the model taken back in
// between, gives the mesh it gave alone, node for node, at fixed and
// adaptive size.
TEST(PavingRuns, AFaceGivesTheSameMeshAloneAndAfterOthers) {
  const std::string data = kvtest::shared_data_dir();
  if (data.empty()) GTEST_SKIP() << "the shared data folder is not beside the source tree";
  for (const int adaptive : {0, 1}) {
    SCOPED_TRACE(adaptive ? "adaptive size" : "fixed size");
    IgesRun run;
    ASSERT_TRUE(load_iges_run(data, 3, 20, run));
    ASSERT_GE(run.faces.size(), 4u);
    const Mark mark;
    const Made alone3 = pave(run, 2, 20, adaptive);
    const float mean3 = SEGMEAN;
    mark.back();
    const Made alone4 = pave(run, 3, 20, adaptive);
    mark.back();
    EXPECT_FALSE(alone3.elems.empty());
    // The mean front segment the adaptive rows are measured against is
    // this run's own, whatever an earlier run left in the word.
    SEGMEAN = 100 * mean3;
    EXPECT_TRUE(pave(run, 2, 20, adaptive) == alone3) << "face 3 after a run of longer segments";
    mark.back();
    EXPECT_EQ(SEGMEAN, mean3);
    // Every other face, then 3 and 4 again in the other order.
    for (size_t k = run.faces.size(); k-- > 0;) {
      if (k == 2 || k == 3) continue;
      pave(run, k, 20, adaptive);
      mark.back();
    }
    EXPECT_TRUE(pave(run, 3, 20, adaptive) == alone4) << "face 4 after the others";
    mark.back();
    EXPECT_TRUE(pave(run, 2, 20, adaptive) == alone3) << "face 3 after the others";
    // Another file read and paved, then the valve read again.
    IgesRun nozzle;
    ASSERT_TRUE(load_iges_run(data, 0, 10, nozzle));
    for (size_t k = 0; k < nozzle.faces.size(); ++k) pave(nozzle, k, 10, adaptive);
    IgesRun again;
    ASSERT_TRUE(load_iges_run(data, 3, 20, again));
    EXPECT_TRUE(pave(again, 2, 20, adaptive) == alone3) << "face 3 after the nozzle";
  }
}

// nozzleAndCavity at size 10 with the paving mesh driver's fixed-size
// limits (least distance 0.2 and largest size 1.5 times the size, which the
// seam closing reads): face 2 once came out 3.5 off its surface with status
// 0. Each face either passes the mesh checker with its nodes on the surface
// or ends with status 1 and a message.
TEST(PavingRuns, NozzleFacesAtTheDriversFixedSizes) {
  const std::string data = kvtest::shared_data_dir();
  if (data.empty()) GTEST_SKIP() << "the shared data folder is not beside the source tree";
  static std::vector<int> msgs;
  MSGSVC.print_msg = [](int n, const char*) { msgs.push_back(n); };
  IgesRun run;
  ASSERT_TRUE(load_iges_run(data, 0, 10, run));
  const float kept_min = smin, kept_max = sizemax;
  smin = 0.2f * 10, sizemax = 1.5f * 10;
  for (size_t k = 0; k < run.faces.size(); ++k) {
    SCOPED_TRACE("face " + std::to_string(k + 1));
    msgs.clear();
    const MeshRun r = run_mesher(paving_driver(0), run.bdys[k], 10, run.chord);
    if (r.fail != 0) {
      EXPECT_EQ(r.fail, 1);
      EXPECT_FALSE(msgs.empty());
      continue;
    }
    const mesh_check::Report rep = judge_live(r, run.bdys[k], run.faces[k].occ);
    EXPECT_TRUE(rep.conforming()) << rep.text();
    EXPECT_EQ(rep.normal_flips, 0) << rep.text();
    EXPECT_LE(rep.max_deviation, 0.5) << rep.text();
    EXPECT_EQ(pave_node_off_surface(run.bdys[k].surf, r.first_node - 1), 0);
  }
  smin = kept_min, sizemax = kept_max;
  reset_message_service();
}

// The check the driver makes before it reports a success: a node moved in
// space alone, off the point of the surface at its (u, v), is found.
TEST(PavingRuns, ANodeMovedOffTheSurfaceIsFound) {
  reset_model();
  iges_faces::Face face;
  ASSERT_TRUE(iges_faces::convert_face(saddle(), 0, face, iges_faces::EDGE_SAMPLES, 1e-3));
  auto bs = place_boundaries({face.surf}, 10, 0.5f);
  ASSERT_EQ(bs.size(), 1u);
  const MeshRun r = run_mesher(paving_driver(0), bs[0], 10, 0.5f);
  ASSERT_EQ(r.fail, 0);
  ASSERT_GT(r.last_node, r.first_node);
  EXPECT_EQ(pave_node_off_surface(face.surf, r.first_node - 1), 0);
  const int n = (r.first_node + r.last_node) / 2;
  NODXYZ[n][2] += 0.5f;
  EXPECT_EQ(pave_node_off_surface(face.surf, r.first_node - 1), n);
  NODXYZ[n][2] -= 0.5f;
  NODXYZ[n][0] += 0.001f;  // within the rounding the check allows at size 10
  EXPECT_EQ(pave_node_off_surface(face.surf, r.first_node - 1), 0);
}

}  // namespace

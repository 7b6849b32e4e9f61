// The entries that mesh a list of surfaces for other commands: the list
// reaches the mesh driver of the mesh type through the kernel's checks,
// with the geometry-kernel evaluation on during the run and off after it,
// and the mesh dialog's remesh switch kept.
#include <gtest/gtest.h>

#include <vector>

#include "base/messages.h"
#include "base/progress.h"
#include "edit/occ_surface_bridge.h"
#include "geometry/bdy_fixture.h"
#include "mesh/front3d/surf_list_entries.h"
#include "mesh/surf_mesh_switches.h"
#include "model/store.h"

namespace {

struct Msg {
  int number, alt_eval;
};
std::vector<Msg> g_msgs;

class SurfListEntries : public ::testing::Test {
 protected:
  int surfs[2] = {0, 0};
  void SetUp() override {
    set_model_workspace_values();
    surf_fixture::reset_store();
    NODECAP = NODE_SLOTS;
    ELEMCAP = ELEM_SLOTS;
    reset_progress_service();
    g_msgs.clear();
    MSGSVC.print_msg = [](int n, const char*) { g_msgs.push_back({n, ALTSURFEVAL}); };
    MSGSVC.ring_bell = [] {};
    surfs[0] = bdy_fixture::patch({0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {10, 10, 0});
    surfs[1] = bdy_fixture::patch({10, 0, 0}, {20, 0, 0}, {10, 10, 0}, {20, 10, 0});
    NSELSURF = 0;
    REMESHOLD = 0;
    IGNHOLE = 0;
  }
  void TearDown() override { reset_message_service(); }
  bool said(int n) const {
    for (const Msg& m : g_msgs)
      if (m.number == n) return true;
    return false;
  }
};

TEST_F(SurfListEntries, EmptyListIsRefusedByTheKernel) {
  mesh_surf_list_with_defaults(surfs, 0, 5);
  ASSERT_EQ(g_msgs.size(), 1u);
  EXPECT_EQ(g_msgs[0].number, 101662);
  EXPECT_EQ(g_msgs[0].alt_eval, 1) << "the kernel runs with the geometry-kernel evaluation";
  EXPECT_EQ(ALTSURFEVAL, 0);
  EXPECT_EQ(REMESHOLD, 0);
}

TEST_F(SurfListEntries, TheKernelChecksTheValuesThenRunsTheDriverOfTheType) {
  struct Case {
    float max, min, p4, angle, p6;
    int type, message;
  } cases[] = {
      {0, 0.5f, 0.15f, 20, 2.5f, 2, 102921},   {5, 6, 0.15f, 20, 2.5f, 2, 102924},
      {5, 0.5f, 0, 20, 2.5f, 2, 102953},       {5, 0.5f, 0.15f, 0, 2.5f, 2, 102927},
      {5, 0.5f, 0.15f, 20, 0, 2, 102926},
      {5, 0.5f, 0.15f, 20, 2.5f, 2, 102933},   // free-form: the boundaries were meshed
      {5, 0.5f, 0.15f, 20, 2.5f, 1, 101080},   // part mesh: no current part
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    g_msgs.clear();
    CURPART = 0;
    REMESHOLD = 1;
    mesh_surf_list_with_params(surfs, 2, c.max, c.min, c.p4, c.angle, c.p6, c.type, 0, 3);
    EXPECT_TRUE(said(c.message)) << c.message;
    if (c.message == 102933) {
      // The free-form driver meshes both flat patches and the entry accepts
      // the mesh, which ends the selection.
      EXPECT_GT(NELEM, 0);
      EXPECT_EQ(NSELSURF, 0);
    } else {
      EXPECT_EQ(NSELSURF, 2);
      EXPECT_EQ(SELSURF[0], surfs[0]);
    }
    EXPECT_EQ(ALTSURFEVAL, 0);
    EXPECT_EQ(REMESHOLD, 1) << "the dialog's switch is kept";
  }
  REMESHOLD = 0;
}

}  // namespace

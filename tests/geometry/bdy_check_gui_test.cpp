// The boundary check of the boundary meshing driver under Xvfb: with the
// check on, the edges left without a mate are drawn and the question box
// asks; Yes goes on to the nodes, Abort ends the run, No opens the value
// dialog whose OK takes a new gap tolerance and runs again.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Window.H>

#include <cstring>
#include <string>
#include <vector>

#include "app/dialog_builder.h"
#include "app/questions.h"
#include "base/progress.h"
#include "edit/edit_kernel_hooks.h"
#include "geometry/bdy_drivers.h"
#include "mesh/surf_mesh_switches.h"
#include "model/store.h"
#include "support/kvtest.h"
#include "bdy_fixture.h"
#include "surf_fixture.h"

namespace {

Fl_Window* value_window() {
  for (Fl_Window* w = Fl::first_window(); w; w = Fl::next_window(w))
    for (int i = 0; i < w->children(); ++i) {
      auto* b = dynamic_cast<Fl_Button*>(w->child(i));
      if (b && b->visible() && b->label() && std::strcmp(b->label(), "Back") == 0) return w;
    }
  return nullptr;
}

// Presses the question box's button.
kvtest::Step answer_question(const char* id) {
  return kvtest::Step([] { return open_question_layout() != nullptr; },
                      [id] { find_layout_control(open_question_layout(), id)->do_callback(); });
}

// Types the tolerance into the value dialog and presses the button.
kvtest::Step answer_value(std::string typed, const char* press) {
  return kvtest::Step([] { return value_window() != nullptr; }, [typed, press] {
    Fl_Window* w = value_window();
    for (int i = 0; i < w->children(); ++i) {
      if (auto* in = dynamic_cast<Fl_Input*>(w->child(i)); in && in->visible()) in->value(typed.c_str());
      auto* b = dynamic_cast<Fl_Button*>(w->child(i));
      if (b && b->label() && std::strcmp(b->label(), press) == 0) b->do_callback();
    }
  });
}

struct Result {
  int error = -9, cancel = -9, count = 0, shared = 0;
};

// Two unit squares 0.3 apart, gap tolerance 0.1: the facing sides are free.
Result run() {
  surf_fixture::reset_store();
  int status = 0;
  if (!WORK6M) ALLOCWORK6M(status);
  NODECAP = NODE_SLOTS;
  std::vector<int> surfs{bdy_fixture::patch({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}),
                         bdy_fixture::patch({1.3f, 0, 0}, {2.3f, 0, 0}, {1.3f, 1, 0}, {2.3f, 1, 0})};
  std::vector<ModelBox> boxes{bdy_fixture::surf_box(surfs[0]), bdy_fixture::surf_box(surfs[1])};
  const ModelBox all = bdy_fixture::union_box(boxes);
  std::vector<int> ends(2), counts(8000), nodes(10000);
  std::vector<float> u(10000), v(10000);
  Result r;
  r.count = 2;
  mesh_surf_boundaries(counts.data(), 8000, u.data(), v.data(), nodes.data(), 10000, surfs.data(), boxes.data(),
                       r.count, all, ends.data(), 0.25f, 0.025f, 0.005f, 0.9f, 0.1f, 0, 0, 0, 0, r.cancel, r.error);
  if (r.error == 0 && r.cancel == 0)
    for (int a = 0; a < counts[0]; ++a)
      for (int b = counts[0]; b < counts[1]; ++b) r.shared += nodes[a] == nodes[b];
  return r;
}

class BdyCheckGui : public testing::Test {
 protected:
  void SetUp() override {
    kvtest::show_frame();
    BDYCHECKMODE = 1;
  }
  void TearDown() override { BDYCHECKMODE = 0; }
};

}  // namespace

TEST_F(BdyCheckGui, YesGoesOnToTheNodes) {
  kvtest::script({answer_question("ID_YES")});
  const Result r = run();
  EXPECT_EQ(r.error, 0);
  EXPECT_EQ(r.cancel, 0);
  EXPECT_GT(NNODE, 0);
  EXPECT_EQ(r.shared, 0) << "the facing sides stayed apart";
}

TEST_F(BdyCheckGui, AbortEndsTheRunWithoutNodes) {
  kvtest::script({answer_question("ID_ABORT")});
  const int before = NNODE;
  const Result r = run();
  EXPECT_EQ(r.error, 0);
  EXPECT_EQ(r.cancel, 1);
  EXPECT_EQ(NNODE, before);
}

TEST_F(BdyCheckGui, NoTakesANewToleranceAndRunsAgain) {
  // 0.5 pairs the facing sides; the second check finds only outer edges.
  kvtest::script({answer_question("ID_NO"), answer_value("0.5", "OK"), answer_question("ID_YES")});
  const Result r = run();
  EXPECT_EQ(r.error, 0);
  EXPECT_EQ(r.cancel, 0);
  EXPECT_GT(r.shared, 2) << "the facing sides share their nodes";
}

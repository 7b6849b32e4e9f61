// The boundary check of the boundary meshing driver under Xvfb: with the
// check on, the edges left without a mate are drawn and the question box
// asks; Yes goes on to the nodes, Abort ends the run, No opens the
// boundary-check dialog: its OK goes on, Cancel ends the run, Redo takes
// the typed gap tolerance and runs again; "Hide all parts" hides the model
// while it is open.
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

Fl_Window* check_window() {
  for (Fl_Window* w = Fl::first_window(); w; w = Fl::next_window(w))
    if (w->shown() && w->label() && std::strcmp(w->label(), "Boundary Check") == 0) return w;
  return nullptr;
}

Fl_Widget* check_control(const char* id) {
  auto* form = dynamic_cast<DialogForm*>(check_window());
  return form ? find_form_control(form, id) : nullptr;
}

// Presses the question box's button.
kvtest::Step answer_question(const char* id) {
  return kvtest::Step([] { return open_question_layout() != nullptr; },
                      [id] { find_layout_control(open_question_layout(), id)->do_callback(); });
}

// Types the tolerance into the boundary-check dialog and presses the button
// (ID_OK, ID_REDO, ID_CANCEL); seen receives the text it showed and whether
// each of the three buttons was active.
struct Seen {
  std::string text;
  bool active[3] = {};
};
kvtest::Step answer_check(std::string typed, const char* press, Seen* seen = nullptr) {
  return kvtest::Step([] { return check_window() != nullptr; }, [typed, press, seen] {
    auto* in = dynamic_cast<Fl_Input*>(check_control("ID_INPUT1"));
    if (seen) {
      seen->text = in->value();
      const char* ids[3] = {"ID_OK", "ID_REDO", "ID_CANCEL"};
      for (int i = 0; i < 3; ++i) seen->active[i] = check_control(ids[i])->active();
    }
    if (!typed.empty()) in->value(typed.c_str());
    check_control(press)->do_callback();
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

TEST_F(BdyCheckGui, NoThenOkGoesOnAndCancelEndsTheRun) {
  Seen seen;
  kvtest::script({answer_question("ID_NO"), answer_check("", "ID_OK", &seen)});
  Result r = run();
  EXPECT_EQ(r.error, 0);
  EXPECT_EQ(r.cancel, 0);
  EXPECT_EQ(seen.text, "0.10");
  EXPECT_TRUE(seen.active[0] && seen.active[1] && seen.active[2]);
  EXPECT_GT(NNODE, 0);

  kvtest::script({answer_question("ID_NO"), answer_check("", "ID_CANCEL")});
  const int before = NNODE;
  r = run();
  EXPECT_EQ(r.error, 0);
  EXPECT_EQ(r.cancel, 1);
  EXPECT_EQ(NNODE, before);
  EXPECT_EQ(check_window(), nullptr);
}

TEST_F(BdyCheckGui, RedoTakesTheTypedToleranceAndRunsAgain) {
  // 0.5 pairs the facing sides; the second check finds only outer edges.
  kvtest::script({answer_question("ID_NO"), answer_check("0.5", "ID_REDO"), answer_question("ID_YES")});
  const Result r = run();
  EXPECT_EQ(r.error, 0);
  EXPECT_EQ(r.cancel, 0);
  EXPECT_GT(r.shared, 2) << "the facing sides share their nodes";
}

TEST_F(BdyCheckGui, RedoWithTheSameToleranceAsksAgainWithoutOk) {
  Seen again;
  kvtest::script({answer_question("ID_NO"), answer_check("", "ID_REDO"), answer_check("0", "ID_REDO", &again),
                  answer_check("", "ID_CANCEL")});
  const Result r = run();
  EXPECT_EQ(r.cancel, 1);
  EXPECT_FALSE(again.active[0]) << "the tolerance question offers no OK";
  EXPECT_TRUE(again.active[1]);
  EXPECT_EQ(again.text, "0.10");
}

TEST_F(BdyCheckGui, HidingAllPartsIsUndoneWhenTheDialogCloses) {
  std::vector<int> during;
  kvtest::script({answer_question("ID_NO"), kvtest::Step([] { return check_window() != nullptr; }, [] {
                    NPART = 2;  // one part shown, one hidden
                    PARTON[1] = 1, PARTON[2] = 0;
                    auto* box = dynamic_cast<Fl_Button*>(check_control("ID_CHECKBOX1"));
                    box->value(1);
                    box->do_callback();
                  }),
                  kvtest::Step([] { return PARTON[1] == 0; }, [&during] {
                    during = {PARTON[1], PARTON[2]};
                    check_control("ID_OK")->do_callback();
                  })});
  const Result r = run();
  EXPECT_EQ(r.cancel, 0);
  EXPECT_EQ(during, (std::vector<int>{0, 0}));
  EXPECT_EQ(PARTON[1], 1);
  EXPECT_EQ(PARTON[2], 0);
}

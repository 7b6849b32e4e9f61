// The page "MESH QUALITY CRITERIA" of the paving mesh driver under Xvfb:
// its rows by sizing mode, an edit reaching the limits, and a cancel.
#include <gtest/gtest.h>

#include <FL/Fl_Input.H>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/dialog_window.h"
#include "app/messages.h"
#include "app/param_table.h"
#include "app/resources.h"
#include "mesh/pave_driver_records.h"
#include "mesh/quality_criteria.h"
#include "support/kvtest.h"

namespace {

void collect(Fl_Group* g, std::vector<Fl_Widget*>& out) {
  for (int i = 0; i < g->children(); ++i) {
    out.push_back(g->child(i));
    if (Fl_Group* c = g->child(i)->as_group()) collect(c, out);
  }
}
std::vector<Fl_Widget*> widgets() {
  std::vector<Fl_Widget*> out;
  if (DialogWindow* w = table_dialog_window()) collect(w, out);
  return out;
}
std::vector<Fl_Input*> inputs() {
  std::vector<Fl_Input*> out;
  for (Fl_Widget* w : widgets())
    if (auto* in = dynamic_cast<Fl_Input*>(w)) out.push_back(in);
  return out;
}
bool has_label(const char* text) {
  for (Fl_Widget* w : widgets())
    if (w->label() && std::strstr(w->label(), text)) return true;
  return false;
}
void press(const char* label) {
  for (Fl_Widget* w : widgets())
    if (w->label() && std::strcmp(w->label(), label) == 0) return w->do_callback();
  ADD_FAILURE() << label;
}

TEST(QualityPage, EditedTriangleAngleReachesTheLimits) {
  open_msg_catalogue();
  ADAPTSIZE = 0, smin = 2, sizemax = 15;
  fill_quality_criteria();
  int answer = -1;
  kvtest::script({[] {
    ASSERT_NE(table_dialog_window(), nullptr);
    EXPECT_TRUE(has_label("MAX ELEMENT SIZE"));
    auto in = inputs();
    ASSERT_EQ(in.size(), 8u);
    EXPECT_FLOAT_EQ(float(std::atof(in[2]->value())), 25);
    in[2]->value("6");
    press("OK");
  }});
  QUALCRITPAGE(QLIMIT, QCRIT, answer);
  EXPECT_EQ(answer, 1);
  EXPECT_FLOAT_EQ(QCRIT[2], 6);
  EXPECT_FLOAT_EQ(QCRIT[9], 3);
  EXPECT_NEAR(QLIMIT[9], std::cos(3 * 3.1415927f / 180), 1e-7f);
  EXPECT_FLOAT_EQ(QLIMIT[7], 15);
}

TEST(QualityPage, AdaptivePageHasNoSizeRowsAndCancelKeepsTheRecords) {
  open_msg_catalogue();
  ADAPTSIZE = 1, smin = 2, sizemax = 40;
  fill_quality_criteria();
  derive_quality_limits();
  float crit[10], limit[10];
  std::memcpy(crit, QCRIT, sizeof crit);
  std::memcpy(limit, QLIMIT, sizeof limit);
  int answer = -1;
  kvtest::script({[] {
    ASSERT_NE(table_dialog_window(), nullptr);
    EXPECT_FALSE(has_label("MIN ELEMENT SIZE"));
    auto in = inputs();
    ASSERT_EQ(in.size(), 6u);
    in[0]->value("99");
    press("Cancel");
  }});
  QUALCRITPAGE(QLIMIT, QCRIT, answer);
  EXPECT_EQ(answer, 0);
  EXPECT_EQ(std::memcmp(crit, QCRIT, sizeof crit), 0);
  EXPECT_EQ(std::memcmp(limit, QLIMIT, sizeof limit), 0);
  ADAPTSIZE = 0;
}

}  // namespace

// The mesh quality summary under Xvfb: the counts and shares it shows, its
// criterion rows, and one summary at a time.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Group.H>

#include <cstring>
#include <string>

#include "app/dialog_builder.h"
#include "app/mesh_quality.h"
#include "support/kvtest.h"

namespace {

std::string label_of(const char* id) {
  Fl_Widget* w = find_layout_control(mesh_quality_layout(), id);
  return w && w->label() ? w->label() : "<none>";
}

// The box to the right of a criterion caption (same y, at x 200).
std::string count_of(const char* caption) {
  Fl_Group* win = mesh_quality_layout()->window();
  for (int i = 0; i < win->children(); ++i) {
    Fl_Widget* c = win->child(i);
    if (!c->label() || std::strcmp(c->label(), caption) != 0) continue;
    for (int k = 0; k < win->children(); ++k) {
      Fl_Widget* n = win->child(k);
      if (n->x() == 200 && n->y() == c->y() && n->label()) return n->label();
    }
  }
  return "<none>";
}

}  // namespace

TEST(MeshQuality, CountsSharesAndCriteria) {
  struct Case {
    MeshQualityCounts counts;
    const char *total, *first, *second, *failing;
  } cases[] = {
      {{{200, 150, 50, 7, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}}, "200", "150 ( 75.0%)", "50 ( 25.0%)",
       "7 (  3.5%)"},
      // Shares that round: the two classes still add up to 100.0.
      {{{3, 1, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}, "3", "1 ( 33.3%)", "2 ( 66.7%)", "1 ( 33.3%)"},
      // Nothing checked: every share is 0.0.
      {{{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}, "0", "0 (  0.0%)", "0 (  0.0%)", "0 (  0.0%)"},
  };
  for (const Case& c : cases) {
    bool checked = false;
    kvtest::when([] { return mesh_quality_layout() != nullptr; }, [&] {
      ASSERT_NE(mesh_quality_layout(), nullptr);
      Fl_Group* win = mesh_quality_layout()->window();
      EXPECT_LE(win->x(), 1);  // placed at 0; shown windows may report 1 at the left edge
      EXPECT_EQ(win->y(), 110);
      EXPECT_EQ(win->w(), 300);
      EXPECT_EQ(win->h(), 575);
      EXPECT_TRUE(win->as_window()->modal());
      EXPECT_EQ(label_of("ID_LABEL3"), c.total);
      EXPECT_EQ(label_of("ID_LABEL5"), c.first);
      EXPECT_EQ(label_of("ID_LABEL7"), c.second);
      EXPECT_EQ(label_of("ID_LABEL10"), c.failing);
      for (int i = 0; i < 12; ++i)
        EXPECT_EQ(count_of(MESH_QUALITY_CRITERIA[i]), std::to_string(c.counts.words[4 + i]))
            << MESH_QUALITY_CRITERIA[i];
      // A second summary while this one is open does nothing.
      MeshQualityCounts other{};
      mesh_quality_summary_dlg(other);
      EXPECT_EQ(label_of("ID_LABEL3"), c.total);
      checked = true;
      find_layout_control(mesh_quality_layout(), "ID_OK")->do_callback();
    });
    mesh_quality_summary_dlg(c.counts);
    EXPECT_TRUE(checked);
    EXPECT_EQ(mesh_quality_layout(), nullptr);
  }
}

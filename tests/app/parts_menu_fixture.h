// Shared by the Parts menu dialog tests: a small model of three parts with
// lines, a surface, shells and a rigid body over two slots, the scratch
// files and undo levels the commands need, and helpers that find the open
// dialogs and press their controls from timers.
#pragma once

#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Window.H>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/utilities/dialog_placement.h"
#include "app/button_list.h"
#include "app/dialog_builder.h"
#include "app/messages.h"
#include "app/resources.h"
#include "model/db_format_fixture.h"
#include "dieface/nurbs_records.h"
#include "model/compaction.h"
#include "model/model_files.h"
#include "app/part_list.h"
#include "model/scratch_files.h"
#include "model/store.h"
#include "model/surfaces.h"
#include "model/undo.h"
#include "model/bilinear_surface.h"
#include "support/kvtest.h"

namespace partstest {

inline std::string name_of(int p) { return std::string(PARTNAME[p], PARTNAME_LEN); }

// The first shown window of type T, null when none.
template <class T>
T* open_window() {
  for (Fl_Window* w = Fl::first_window(); w; w = Fl::next_window(w))
    if (auto* t = dynamic_cast<T*>(w)) return t;
  return nullptr;
}

// A click on a control as the toolkit gives it (callback, or read queue).
inline void press(Fl_Widget* w) {
  EXPECT_NE(w, nullptr);
  if (w) w->do_callback();
}

// A click on row r of the open part list panel.
inline void click_row(int r) {
  ButtonListItem* item = PARTLIST ? button_list_item_at(PARTLIST, r) : nullptr;
  EXPECT_NE(item, nullptr) << "row " << r;
  if (item) item->button->do_callback();
}

// The model without the display state kept in the node IDs (the status
// digit that marks nodes of shown parts, which every redraw sets again).
inline std::uint64_t model_state() {
  dbtest::Digest d;
  d.word(dbtest::lines_digest());
  d.word(dbtest::parts_digest());
  d.word(dbtest::elems_digest());
  d.word(NNODE);
  for (int i = 1; i <= NNODE; ++i) d.word(NODEID[i] / 100);
  d.add(&NODXYZ[1], 12 * static_cast<std::size_t>(NNODE));
  d.word(NSURF);
  for (int p = 1; p <= NPART; ++p) d.word(GATTR[p]);
  return d.h;
}

inline std::vector<std::string> messages() { return dbtest::shown_lines(); }

// True when some message line equals `text`.
inline bool said(const std::string& text) {
  for (const std::string& l : messages())
    if (l == text) return true;
  return false;
}

inline int count_said(const std::string& text) {
  int n = 0;
  for (const std::string& l : messages()) n += l == text;
  return n;
}

// Model: BLANK (4 shells on a 3 x 3 grid, 1 line), DIE (2 lines, 1 surface,
// 1 shell, 1 beam), PUNCH (1 shell and a nodal rigid body over 2 slots).
class PartsModel : public ::testing::Test {
 protected:
  void SetUp() override {
    dbtest::fresh_model();
    INITSURFCAPS();
    init_temp_files();
    open_msg_catalogue();
    ASSERT_EQ(init_undo(), 0);
    int st = 0;
    OPENSCRSET(st);
    ASSERT_EQ(st, 0);
    init_dialog_placement();
    std::memset(GATTR, 0, sizeof GATTR);
  }
  void TearDown() override {
    CLOSESCRSET();
    close_undo();
    remove_temp_files();
  }

  void build() {
    const int p1 = add_part("BLANK"), p2 = add_part("DIE"), p3 = add_part("PUNCH");
    GATTR[p1] = 1;
    GATTR[p2] = 5;
    GATTR[p3] = 9;
    int grid[9];
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) {
        float xyz[3] = {10.0f * i, 10.0f * j, 0};
        grid[3 * j + i] = add_node(xyz);
      }
    for (int j = 0; j < 2; ++j)
      for (int i = 0; i < 2; ++i) {
        int quad[4] = {grid[3 * j + i], grid[3 * j + i + 1], grid[3 * j + i + 4], grid[3 * j + i + 3]};
        add_elem(p1, 4, quad);
      }
    float pts1[6] = {0, 0, 0, 20, 0, 0};
    add_line(p1, 2, pts1, 0);
    // DIE
    int die_nodes[4];
    for (int k = 0; k < 4; ++k) {
      float xyz[3] = {30.0f + 10 * (k % 2), 10.0f * (k / 2), 5};
      die_nodes[k] = add_node(xyz);
    }
    int q[4] = {die_nodes[0], die_nodes[1], die_nodes[3], die_nodes[2]};
    add_elem(p2, 4, q);
    int beam[2] = {die_nodes[0], die_nodes[3]};
    add_elem(p2, 2, beam);
    float pts2[6] = {30, 0, 5, 40, 0, 5};
    float pts3[9] = {30, 10, 5, 35, 12, 5, 40, 10, 5};
    add_line(p2, 2, pts2, 0);
    add_line(p2, 3, pts3, 0);
    add_surface(p2);
    // PUNCH: a shell, then a rigid body stored over two slots.
    int punch[4];
    for (int k = 0; k < 4; ++k) {
      float xyz[3] = {60.0f + 10 * (k % 2), 10.0f * (k / 2), 9};
      punch[k] = add_node(xyz);
    }
    int pq[4] = {punch[0], punch[1], punch[3], punch[2]};
    add_elem(p3, 4, pq);
    rigid_body(p3, punch);
    VIEWWIN[0] = -5;
    VIEWWIN[1] = 75;
    VIEWWIN[2] = -5;
    VIEWWIN[3] = 25;
  }

  void add_surface(int p) {
    double xyz[4][3];
    for (int k = 0; k < 4; ++k) xyz[k][0] = 30 + 10 * (k / 2), xyz[k][1] = 10 * (k % 2), xyz[k][2] = 5;
    ASSERT_GT(add_bilinear_surf(p, xyz), 0);
  }

  // A nodal rigid body over two consecutive slots (8 nodes: the 4 given
  // twice); both slots carry its ID, the first the count of further slots.
  void rigid_body(int p, const int* nodes) {
    const int id = ++MAXEID;
    for (int seq = 0; seq < 2; ++seq) {
      const int e = ++NELEM;
      std::memset(ELEMREC[e], 0, sizeof ELEMREC[0]);
      ELEMREC[e][0] = id;
      ELEMREC[e][1] = seq == 0 ? 1 : 0;
      for (int k = 0; k < 4; ++k) ELEMREC[e][2 + k] = nodes[k];
      SETELCODE(ELCODE[e], ELT_NODALRB, p, 4, seq, 0, 0);
    }
  }
};

}  // namespace partstest

// The table widget's row operations on its cells (no window shown), and a
// table that runs out of memory: message 100040, the operation refused,
// the table as it was.
#include <gtest/gtest.h>

#include <FL/Fl_Scroll.H>

#include <cstddef>
#include <new>
#include <string>
#include <vector>

#include "app/utilities/cell_table.h"
#include "base/messages.h"

namespace {

// Non-throwing allocations fail once this many more have been made (-1:
// never); the table makes every record and widget that way.
int g_allocations_left = -1;

}  // namespace

void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  if (g_allocations_left == 0) return nullptr;
  if (g_allocations_left > 0) --g_allocations_left;
  try {
    return ::operator new(n);
  } catch (...) {
    return nullptr;
  }
}

namespace {

std::vector<int> g_messages;
void record_msg(int number, const char*) { g_messages.push_back(number); }

// A two-column table of 90-pixel columns with the given data rows (column
// 0 holds the text, column 1 its row number).
struct Table {
  CellTable t{0, 0, 200, 300};
  explicit Table(std::vector<std::string> rows) {
    t.add_columns(2);
    t.set_column_width(0, 90);
    t.set_column_width(1, 90);
    t.set_editable(1);
    for (const std::string& r : rows) {
      const int n = t.append_row();
      t.set_cell_text(n, 0, r.c_str());
      t.set_cell_text(n, 1, std::to_string(n).c_str());
    }
  }
  std::vector<std::string> column0() const {
    std::vector<std::string> out;
    for (int r = 1; r < t.row_count(); ++r) out.push_back(t.cell_text(r, 0));
    return out;
  }
};

TEST(CellTable, ColumnsAreAddedOnceWithinTheirCapacity) {
  CellTable t(0, 0, 200, 300);
  EXPECT_EQ(t.append_row(), -1) << "no columns yet";
  EXPECT_EQ(t.add_columns(0), 0);
  EXPECT_EQ(t.add_columns(33), 0);
  EXPECT_EQ(t.row_count(), 0);
  EXPECT_EQ(t.scroll_area()->children(), 2) << "only the scroll bars";
  EXPECT_EQ(t.add_columns(2), 1);
  EXPECT_EQ(t.add_columns(2), 0);
  EXPECT_EQ(t.column_count(), 2);
  EXPECT_EQ(t.row_count(), 1);
  EXPECT_EQ(t.cell_text(1, 0), nullptr);
  EXPECT_EQ(t.set_column_width(0, 0), 0);
  EXPECT_EQ(t.set_column_title(1, "Y"), 1);
  EXPECT_STREQ(t.cell_widget(0, 1)->label(), "Y");
  EXPECT_EQ(t.append_row(), 1);
  EXPECT_EQ(t.selected_row(), 1);
  EXPECT_EQ(t.set_column_title(2, "Z"), 0);
  EXPECT_EQ(t.set_cell_text(0, 0, "title"), 0) << "titles are not data cells";
}

TEST(CellTable, RowOperations) {
  {  // insert after the last row: the appended row, selected as appended
    Table a({"a", "b", "c"});
    a.t.select_row(2);
    EXPECT_EQ(a.t.insert_row_after(3), 1);
    EXPECT_EQ(a.column0(), (std::vector<std::string>{"a", "b", "c", ""}));
    EXPECT_EQ(a.t.selected_row(), 4);
  }
  {  // insert after row 1: an empty row 2, the rest moved down and row 2 selected
    Table a({"a", "b", "c"});
    EXPECT_EQ(a.t.insert_row_after(1), 1);
    EXPECT_EQ(a.column0(), (std::vector<std::string>{"a", "", "b", "c"}));
    EXPECT_STREQ(a.t.cell_text(4, 1), "3") << "whole rows move";
    EXPECT_EQ(a.t.selected_row(), 2);
  }
  {  // delete row 2 of 4: the rows below move up, row 2 stays selected
    Table a({"a", "b", "c", "d"});
    a.t.select_row(2);
    EXPECT_EQ(a.t.delete_row(2), 1);
    EXPECT_EQ(a.column0(), (std::vector<std::string>{"a", "c", "d"}));
    EXPECT_EQ(a.t.row_count(), 4);
    EXPECT_EQ(a.t.selected_row(), 2);
    // The selected last row: the selection moves to the row before it.
    a.t.select_row(3);
    EXPECT_EQ(a.t.delete_row(3), 1);
    EXPECT_EQ(a.t.selected_row(), 2);
    EXPECT_EQ(a.t.delete_row(0), 0);
    EXPECT_EQ(a.t.delete_row(3), 0);
  }
  {  // the only data row: selection number 1, nothing left to highlight
    Table a({"a"});
    EXPECT_EQ(a.t.delete_row(1), 1);
    EXPECT_EQ(a.t.row_count(), 1);
    EXPECT_EQ(a.t.selected_row(), 1);
    EXPECT_EQ(a.t.cell_text(1, 0), nullptr);
  }
  {  // swaps stay among the data rows
    Table a({"a", "b"});
    EXPECT_EQ(a.t.swap_with_next_row(2), 0);
    EXPECT_EQ(a.t.swap_with_previous_row(1), 0);
    EXPECT_EQ(a.t.swap_with_previous_row(2), 1);
    EXPECT_EQ(a.column0(), (std::vector<std::string>{"b", "a"}));
  }
}

TEST(CellTable, RunningOutOfMemoryRefusesAndLeavesTheTableAsItWas) {
  MSGSVC.print_msg = record_msg;
  Table a({"a", "b"});
  // Appending makes the row record, then a cell record and an input per
  // column: fail each of the five in turn.
  for (int k = 0; k < 5; ++k) {
    g_messages.clear();
    g_allocations_left = k;
    EXPECT_EQ(a.t.append_row(), 0) << k;
    EXPECT_EQ(a.t.insert_row_after(1), 0) << k;
    g_allocations_left = -1;
    EXPECT_EQ(g_messages, (std::vector<int>{100040, 100040})) << k;
    EXPECT_EQ(a.t.row_count(), 3) << k;
    EXPECT_EQ(a.column0(), (std::vector<std::string>{"a", "b"})) << k;
    EXPECT_EQ(a.t.scroll_area()->children(), 2 + 6) << k;
  }
  {
    CellTable t(0, 0, 200, 300);
    g_allocations_left = 1;
    EXPECT_EQ(t.add_columns(3), 0);
    g_allocations_left = -1;
    EXPECT_EQ(t.column_count(), 0);
    EXPECT_EQ(t.add_columns(3), 1) << "a later try can still succeed";
  }
  EXPECT_EQ(a.t.append_row(), 3);
  reset_message_service();
}

}  // namespace

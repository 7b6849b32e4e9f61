// The type filter dialog under Xvfb, built from the real description: its
// rows, the check buttons writing the table, Select All and Clear All, the
// run loop ended by OK, and the message when it closes.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Pack.H>
#include <FL/Fl_Scroll.H>

#include <memory>
#include <string>

#include "app/utilities/dialog_placement.h"
#include "app/element_filter.h"
#include "app/messages.h"
#include "app/resources.h"
#include "support/kvtest.h"
#include "support/message_window.h"

namespace {

class TypeFilter : public testing::Test {
 protected:
  void SetUp() override {
    open_msg_catalogue();
    kvtest::open_message_window(win_, browser_);
    init_dialog_placement();
    reset_elem_type_filter();
  }
  void TearDown() override { MSGBROWS = nullptr; }

  int closed_messages() const {
    char ready[1024] = "";
    get_msg_text(100226, ready);
    int n = 0;
    for (int i = 1; i <= browser_->size(); ++i) n += std::string(browser_->text(i)) == ready;
    return n;
  }
  static Fl_Check_Button* row_button(TypeFilterDlg* d, int row) {
    for (TypeFilterItem* it = d->items; it; it = it->next)
      if (it->row == row) return it->button;
    return nullptr;
  }

  std::unique_ptr<Fl_Double_Window> win_;
  Fl_Browser* browser_ = nullptr;
};

}  // namespace

TEST_F(TypeFilter, RowsFollowTheTableAndTheControlsAreMoved) {
  TypeFilterDlg* d = init_type_filter_dlg("gui_element_filter.dlg", 0, 110);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->box(), FL_EMBOSSED_BOX);
  ASSERT_NE(d->scroll, nullptr);
  EXPECT_EQ(d->scroll->type(), Fl_Scroll::VERTICAL_ALWAYS);
  EXPECT_EQ(d->scroll->box(), FL_DOWN_BOX);
  EXPECT_EQ(d->pack->children(), 9);
  int rows = 0;
  for (TypeFilterItem* it = d->items; it; it = it->next, ++rows) {
    EXPECT_EQ(it->row, rows);
    EXPECT_EQ(it->button->label(), ELEMTYPEFILTER[rows].label) << "the table's own text";
    EXPECT_EQ(it->button->value(), ELEMTYPEFILTER[rows].enabled);
    EXPECT_EQ(it->button->w(), 180);
    EXPECT_EQ(it->button->h(), 30);
  }
  EXPECT_EQ(rows, 9);
  struct Placed {
    const char* id;
    int x, y;
  } placed[] = {{"ID_LABEL1", 1, 194}, {"ID_LABEL2", 1, 231}, {"ID_BUTTON1", 10, 201},
                {"ID_BUTTON2", 106, 201}, {"ID_OK", 6, 238}};
  for (const Placed& p : placed) {
    Fl_Widget* w = find_form_control(d, p.id);
    ASSERT_NE(w, nullptr) << p.id;
    EXPECT_EQ(w->x(), p.x) << p.id;
    EXPECT_EQ(w->y(), p.y) << p.id;
  }
  EXPECT_EQ(find_form_control(d, "ID_LABEL1")->box(), FL_DOWN_BOX);
  EXPECT_EQ(find_form_control(d, "ID_OK")->labelsize(), 12);

  // A check button writes its row at once.
  ELEMFILTERON = 1;
  Fl_Check_Button* mass = row_button(d, 4);
  mass->value(1);
  mass->do_callback();
  EXPECT_EQ(ELEMTYPEFILTER[4].enabled, 1);
  EXPECT_EQ(elem_type_filtered(9), 0);
  Fl_Check_Button* shell = row_button(d, 0);
  shell->value(0);
  shell->do_callback();
  EXPECT_EQ(elem_type_filtered(4), 1);
  delete_type_filter_dlg(d);
  EXPECT_EQ(closed_messages(), 1);
}

TEST_F(TypeFilter, ClearAllThenOkFiltersEveryTypeAndReopensCleared) {
  DLGPLACE.y[0] = 150;
  TypeFilterDlg* d = init_type_filter_dlg("gui_element_filter.dlg", 0, 110);
  ASSERT_NE(d, nullptr);
  kvtest::script({{[d] { return d->shown() != 0; },
                   [d] {
                     EXPECT_TRUE(d->shown());
                     EXPECT_EQ(d->y(), 150) << "opens at the placement origin";
                     EXPECT_EQ(DLGPLACE.depth, 1);
                     EXPECT_EQ(DLGPLACE.y[1], 150 + d->h() + 20);
                     find_form_control(d, "ID_BUTTON2")->do_callback();
                   }},
                  [d] { find_form_control(d, "ID_OK")->do_callback(); }});
  run_type_filter_dlg(d);
  for (int r = 0; r < 9; ++r) EXPECT_EQ(ELEMTYPEFILTER[r].enabled, 0) << r;
  delete_type_filter_dlg(d);
  EXPECT_EQ(DLGPLACE.depth, 0);
  EXPECT_EQ(closed_messages(), 1);

  ELEMFILTERON = 1;
  for (int type : {4, 5, 1, 2, 9, 8, 7, 31, 3}) EXPECT_EQ(elem_type_filtered(type), 1) << type;
  EXPECT_EQ(elem_type_filtered(6), 0);

  // Reopened: every box is clear; Select All ticks them all again.
  d = init_type_filter_dlg("gui_element_filter.dlg", 0, 110);
  ASSERT_NE(d, nullptr);
  for (TypeFilterItem* it = d->items; it; it = it->next) EXPECT_EQ(it->button->value(), 0);
  kvtest::script({{[d] { return d->shown() != 0; },
                   [d] {
                     find_form_control(d, "ID_BUTTON1")->do_callback();
                     find_form_control(d, "ID_OK")->do_callback();
                   }}});
  run_type_filter_dlg(d);
  for (TypeFilterItem* it = d->items; it; it = it->next) EXPECT_EQ(it->button->value(), 1);
  for (int r = 0; r < 9; ++r) EXPECT_EQ(ELEMTYPEFILTER[r].enabled, 1) << r;
  delete_type_filter_dlg(d);
  EXPECT_EQ(closed_messages(), 2) << "every close shows it";
}

TEST_F(TypeFilter, MissingDescriptionBuildsNothing) {
  EXPECT_EQ(init_type_filter_dlg("no_such_dialog.dlg", 0, 110), nullptr);
}

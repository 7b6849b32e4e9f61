// The part list dialog under Xvfb, built from the real descriptions: the
// Current Part use (rows, the status-line label, a hidden part), the
// Transparent use (the opacity threshold, the slider) and picks in the view.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Slider.H>
#include <FL/Fl_Window.H>

#include <cstring>
#include <memory>
#include <string>

#include "app/utilities/dialog_placement.h"
#include "app/button_list.h"
#include "app/graphics_view.h"
#include "app/messages.h"
#include "app/resources.h"
#include "app/side_panel.h"
#include "model/db_format_fixture.h"
#include "graphics/graphics.h"
#include "app/part_current.h"
#include "app/part_list.h"
#include "app/part_summary.h"
#include "model/parts.h"
#include "model/store.h"
#include "support/kvtest.h"
#include "support/message_window.h"

namespace {

class PartListGui : public testing::Test {
 protected:
  void SetUp() override {
    open_msg_catalogue();
    kvtest::open_message_window(win_, browser_);
    init_dialog_placement();
    dbtest::fresh_model();
    dbtest::build_model();  // BLANK (four shells), DIE (a beam)
    std::memcpy(PARTNAME[1], "AB CD   ", PARTNAME_LEN);
    add_part("BINDER");
    for (int p = 1; p <= 3; ++p) PARTON[p] = 1;
    CURPART = 2;
    DEFTRANSP = 0.75f;
    PICKKIND2 = 2;
  }
  void TearDown() override {
    MSGBROWS = nullptr;
    free_part_list();
  }

  // True when a line of message `number` (with its argument) was shown.
  bool shown(int number, const char* argument = "") const {
    char text[1024] = "";
    get_msg_text(number, text);
    std::string want = text;
    const size_t v = want.find("%V");
    if (v != std::string::npos) want.replace(v, 2, argument);
    for (int i = 1; i <= browser_->size(); ++i)
      if (want == browser_->text(i)) return true;
    return false;
  }
  static Fl_Button* row(int r) { return button_list_item_at(PARTLIST, r)->button; }

  std::unique_ptr<Fl_Double_Window> win_;
  Fl_Browser* browser_ = nullptr;
};

TEST_F(PartListGui, CurrentPartFromRowsWithLabelAndHiddenPart) {
  PARTON[3] = 0;
  PartListDlg* d = init_part_list_dlg("part_currentpart.dlg", 0, 115, "Current Part");
  ASSERT_NE(d, nullptr);
  EXPECT_STREQ(d->label(), "Current Part");
  EXPECT_EQ(LISTMODE, 1);
  EXPECT_EQ(LISTPICK, 1);
  ASSERT_NE(PARTLIST, nullptr);
  EXPECT_EQ(button_list_count(PARTLIST), 3);
  // Three parts: the panel is 75 high, the slider hidden, OK below.
  EXPECT_EQ(d->panel_height, 75);
  ASSERT_NE(d->slider, nullptr);
  EXPECT_FALSE(d->slider->visible());
  EXPECT_EQ(d->ok->y(), 75 + 120);
  EXPECT_EQ(d->h(), 75 + 149);
  EXPECT_EQ(d->w(), 196);
  EXPECT_EQ(SUMMARYPOS[1], 75 + 115 + 160) << "from the position asked for";

  kvtest::script({{[d] { return d->shown() != 0; }, [] { click_button_list_item(PARTLIST, 0); }},
                  [this, d] {
                    EXPECT_EQ(CURPART, 1);
                    EXPECT_STREQ(CURPARTTEXT, "AB") << "the name up to its first blank";
                    EXPECT_EQ(row(0)->labelcolor(), Fl_Color(TOOLKIT_BLACK));
                    EXPECT_EQ(row(1)->color(), Fl_Color(TOOLKIT_BLACK));
                    EXPECT_FALSE(shown(100288));
                    click_button_list_item(PARTLIST, 2);  // the hidden BINDER
                  },
                  [this, d] {
                    EXPECT_EQ(CURPART, 3) << "a hidden part still becomes current";
                    EXPECT_TRUE(shown(100288));
                    d->ok->do_callback();
                  }});
  d->set_non_modal();
  run_part_list_dlg(d);
  EXPECT_EQ(LISTPICK, 0);
  EXPECT_EQ(LISTMODE, 0);
  delete_part_list_dlg(d);
  EXPECT_EQ(PARTLIST, nullptr);
}

TEST_F(PartListGui, TransparencyThresholdTogglesAndSlider) {
  PARTTRANSP[1] = 0.0005f;  // counts as opaque
  PARTTRANSP[2] = 0;
  PARTTRANSP[3] = 0;
  PartListDlg* d = init_part_list_dlg("part_transparent.dlg", 0, 115, "Transparent");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(LISTMODE, 2);
  EXPECT_EQ(TRANSPMODE, 1);
  ASSERT_NE(d->slider, nullptr);
  EXPECT_TRUE(d->slider->visible());
  EXPECT_EQ(d->slider->y(), 75 + 137);
  EXPECT_DOUBLE_EQ(d->slider->value(), 0.75);
  EXPECT_EQ(d->h(), 75 + 164 + 29);

  // The slider with no transparent part changes nothing, not even DEFTRANSP.
  kvtest::script({{[d] { return d->shown() != 0; },
                   [d] {
                     d->slider->value(0.3);
                     d->slider->do_callback();
                     EXPECT_FLOAT_EQ(DEFTRANSP, 0.75f);
                     EXPECT_FLOAT_EQ(PARTTRANSP[1], 0.0005f);
                     click_button_list_item(PARTLIST, 0);
                   }},
                  [this, d] {
                    EXPECT_FLOAT_EQ(PARTTRANSP[1], 0.75f);
                    EXPECT_TRUE(shown(102061, "AB CD"));
                    EXPECT_EQ(row(0)->color(), Fl_Color(TOOLKIT_WHITE));
                    EXPECT_EQ(row(0)->labelcolor(), Fl_Color(TOOLKIT_BLACK));
                    // Now one part is transparent: the slider sets it and DEFTRANSP.
                    d->slider->value(0.4);
                    d->slider->do_callback();
                    EXPECT_FLOAT_EQ(PARTTRANSP[1], 0.4f);
                    EXPECT_FLOAT_EQ(DEFTRANSP, 0.4f);
                    EXPECT_FLOAT_EQ(PARTTRANSP[2], 0.0f);
                    click_button_list_item(PARTLIST, 0);
                  },
                  [this, d] {
                    EXPECT_FLOAT_EQ(PARTTRANSP[1], 0.0f);
                    EXPECT_TRUE(shown(100893, "AB CD"));
                    click_button_list_item(PARTLIST, 0);
                  },
                  [d] {
                    EXPECT_FLOAT_EQ(PARTTRANSP[1], 0.4f) << "made transparent again with DEFTRANSP";
                    d->do_callback();  // the close box
                  }});
  run_part_list_dlg(d);
  EXPECT_EQ(TRANSPMODE, 0);
  EXPECT_EQ(LISTMODE, 0);
  delete_part_list_dlg(d);

  // A row outside the table rings and says so.
  toggle_part_transparency(7);
  EXPECT_TRUE(shown(100287));
}

TEST_F(PartListGui, PartListOpensTheSummaryOfTheClickedPart) {
  PartListDlg* d = init_part_list_dlg("part_partlist.dlg", 0, 115, "Part List");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(LISTMODE, 3);
  kvtest::script(
      {{[d] { return d->shown() != 0; }, [] { click_button_list_item(PARTLIST, 1); }}, [this, d] {
         EXPECT_EQ(SUMMARYOPEN, 1);
         ASSERT_NE(SUMMARYWIN, nullptr);
         EXPECT_STREQ(SUMMARYWIN->label(), "DIE Summary");
         EXPECT_EQ(LISTROWSEL, 1);
         EXPECT_EQ(row(1)->labelcolor(), Fl_Color(TOOLKIT_BLACK));
         d->ok->do_callback();
       }});
  run_part_list_dlg(d);
  EXPECT_EQ(SUMMARYOPEN, 0) << "the close step clears the mark";
  close_part_summary();
  delete_part_list_dlg(d);
}

TEST_F(PartListGui, PickInTheViewChoosesThePartOfTheElement) {
  WINPIXW[0] = 300;
  WINPIXW[1] = 270;
  PartListDlg* d = init_part_list_dlg("part_currentpart.dlg", 0, 115, "Current Part");
  ASSERT_NE(d, nullptr);
  // View pixels over VIEWWIN (-5..25, -5..22): (100, 170) is the model
  // point (5, 5), inside the first shell of BLANK. By surface the pick
  // finds nothing (the model has no surfaces).
  PICKKIND2 = 3;
  kvtest::script({{[d] { return d->shown() != 0; },
                   [] {
                     VIEWCURXY[0] = 100;
                     VIEWCURXY[1] = 170;
                     VIEWLPRESS = 1;
                   }},
                  [] {
                    EXPECT_EQ(CURPART, 2) << "a pick that hits nothing changes nothing";
                    PICKKIND2 = 2;
                    VIEWCURXY[0] = 100;
                    VIEWCURXY[1] = 170;
                    VIEWLPRESS = 1;
                  },
                  [this] {
                    EXPECT_EQ(CURPART, 1);
                    EXPECT_EQ(LISTROWSEL, 0);
                    EXPECT_EQ(row(0)->labelcolor(), Fl_Color(TOOLKIT_BLACK));
                    EXPECT_TRUE(shown(100226));
                    VIEWBTN2 = 1;  // a middle click ends the dialog
                  }});
  run_part_list_dlg(d);
  EXPECT_EQ(LISTPICK, 0);
  EXPECT_EQ(PARTON[1], 1) << "the picked part is not hidden";
  delete_part_list_dlg(d);
}

}  // namespace

// The message box under Xvfb: its size and buttons by type and text, and
// the answer of each button.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Input.H>

#include <cstdio>
#include <string>
#include <vector>

#include "app/chooser_widgets.h"
#include "app/dialog_window.h"
#include "app/file_unix_dialog.h"
#include "app/msg_dialog.h"
#include "app/sfile_dialog.h"
#include "support/kvtest.h"
#include "tests/app/chooser_fixture.h"

using chooser_test::click;
using chooser_test::fixture;
using chooser_test::press_key;

namespace {


// Message box

struct BoxCase {
  int type;
  const char* text;
  int w, h;
  int ok_x, cancel_x, about_x;  // -1 hidden
};

TEST(MsgBoxGui, SizeAndButtonsFollowTypeAndText) {
  const BoxCase cases[] = {
      {2, "Short", 178, 94, 17, 91, -1},
      {3, "Short", 250, 94, 18, 162, 90},
      {1, "a\nb\nc\nd", 178, 104, 54, -1, -1},
      {7, "Short", 178, 94, 54, -1, -1},
  };
  for (const BoxCase& c : cases) {
    MsgDialog d(c.type, "Caption", c.text, 252, 258);
    EXPECT_EQ(d.w(), c.w) << c.type;
    EXPECT_EQ(d.h(), c.h) << c.type;
    EXPECT_EQ(d.ok->x(), c.ok_x) << c.type;
    EXPECT_EQ(d.ok->y(), c.h - 30);
    EXPECT_EQ(d.ok->w(), 70);
    EXPECT_EQ(d.cancel->visible() ? d.cancel->x() : -1, c.cancel_x) << c.type;
    EXPECT_EQ(d.about->visible() ? d.about->x() : -1, c.about_x) << c.type;
    EXPECT_STREQ(d.label(), "Caption");
    if (c.type == 1) {
      EXPECT_STREQ(d.ok->label(), "OK");
      EXPECT_EQ(d.text_box->x(), 30);  // three line feeds move the text
      EXPECT_EQ(d.text_box->y(), 20);
    } else {
      EXPECT_STRNE(d.ok->label(), "OK");  // the description's label
      EXPECT_EQ(d.text_box->x(), 25);
    }
  }
  // A long line widens the box.
  MsgDialog wide(2, "", std::string(80, 'W').c_str(), 0, 0);
  EXPECT_GT(wide.w(), 400);
}

TEST(MsgBoxGui, EachButtonEndsTheWaitWithItsAnswer) {
  for (int want : {1, 0, 2}) {
    kvtest::script({
        {[] { return open_msg_dialog() && open_msg_dialog()->shown(); },
         [want] {
           MsgDialog* d = open_msg_dialog();
           // The window's own close box does not end the wait.
           d->do_callback();
           click(want == 1 ? d->ok : want == 0 ? d->cancel : d->about);
         }},
    });
    EXPECT_EQ(show_msg_dialog("Go on?", "Question", 3, 252, 258), want);
    EXPECT_EQ(open_msg_dialog(), nullptr);
  }
}

}  // namespace

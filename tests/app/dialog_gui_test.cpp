// Dialogs driven under Xvfb: modal loops answered from timeouts, the
// placement of a dialog opened from another, the close box, the focus.
#include <FL/Fl.H>
#include <FL/Fl_Input.H>
#include <gtest/gtest.h>

#include <string>

#include "app/utilities/dialog_placement.h"
#include "app/dialog_builder.h"
#include "app/dialog_window.h"
#include "app/graphics_view_widget.h"
#include "app/startup.h"
#include "support/kvtest.h"
#include "tests/app/dialog_fixture.h"

namespace {

// A dialog as the system's dialogs are written: OK and Cancel carry command
// values that on-command dispatches; it opens at the placement origin and
// pushes the stack while it is open.
class OkCancelDlg : public ModalDlg {
 public:
  OkCancelDlg() : ModalDlg("Ok or cancel") { page_set_dlg_name("kvt_modal.dlg"); }

  int on_create() override {
    int x = 0, y = 0;
    get_dialog_origin(&x, &y);
    page_move(x, y);
    push_dialog_origin(0, page_window()->h() + 20, page_window()->as_window());
    slots[0].value = CMD_OK;
    slots[1].value = CMD_CANCEL;
    if (Fl_Widget* ok = page_find_control("ID_OK")) ok->callback(page_tab_callback, &slots[0]);
    if (Fl_Widget* cancel = page_find_control("ID_CANCEL")) cancel->callback(page_tab_callback, &slots[1]);
    return 1;
  }
  void update_controls(int, int, int) override {
    if (auto* in = static_cast<Fl_Input*>(page_find_control("ID_INPUT1"))) in->value(text.c_str());
  }
  void on_command() override {
    if (last_command == CMD_OK) modal_ok();
    if (last_command == CMD_CANCEL) modal_cancel();
  }
  void on_close() override {
    if (auto* in = static_cast<Fl_Input*>(page_find_control("ID_INPUT1"))) text = in->value();
    pop_dialog_origin(this);
  }

  std::string text = "start";
};

class DialogGui : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(kvdlg::install_fixture_archive(), 0);
    init_dialog_placement();
  }
};

// The page's dialog is open and shown.
bool up(DlgPage& page) {
  return page.page_is_created() && page.page_window()->as_window()->shown();
}

// Presses a control of the page's dialog by id, as a click would.
void press(DlgPage& page, const char* id) {
  Fl_Widget* w = page.page_find_control(id);
  ASSERT_NE(w, nullptr) << id;
  w->do_callback();
}

TEST_F(DialogGui, ModalAnswersOkAndCancelFromItsButtons) {
  struct Case {
    const char* button;
    int result;
    const char* text;
  };
  for (const Case& c : {Case{"ID_OK", 1, "typed"}, Case{"ID_CANCEL", 0, "typed"}}) {
    OkCancelDlg dlg;
    bool seen = false;
    kvtest::when([&] { return up(dlg); },
                 [&] {
                   Fl_Window* win = dlg.page_window()->as_window();
                   ASSERT_NE(win, nullptr);
                   seen = win->shown() && Fl::modal() == win;
                   EXPECT_STREQ(win->label(), "Modal Test");
                   // What refresh put in, then what the user types.
                   auto* in = static_cast<Fl_Input*>(dlg.page_find_control("ID_INPUT1"));
                   EXPECT_STREQ(in->value(), "start");
                   in->value("typed");
                   page_tab_callback(in, nullptr);  // no slot: nothing happens
                   EXPECT_EQ(dlg.last_command, 0);
                   press(dlg, c.button);
                   EXPECT_EQ(Fl::focus(), dlg.page_find_control(c.button));
                 });
    EXPECT_EQ(dlg.modal_run(1), c.result) << c.button;
    EXPECT_EQ(dlg.last_command, c.result ? CMD_OK : CMD_CANCEL);
    EXPECT_TRUE(seen) << c.button;
    EXPECT_EQ(dlg.text, c.text);
    EXPECT_EQ(dlg.page_is_created(), 0);  // the window is gone after the run
    EXPECT_EQ(DLGPLACE.depth, 0);
  }
}

TEST_F(DialogGui, CloseBoxIsIgnoredAndResultTwoNeedsTheFlagCleared) {
  OkCancelDlg dlg;
  kvtest::when([&] { return up(dlg); },
               [&] {
                 Fl_Window* win = dlg.page_window()->as_window();
                 win->do_callback();            // what the window manager's close box does
                 kvtest::script({[&dlg, win] {  // on the dialog's next turn
                   EXPECT_TRUE(win->shown());
                   EXPECT_EQ(dlg.running, 1);
                   dlg.modal_set_result2();
                   dlg.running = 0;
                 }});
               });
  EXPECT_EQ(dlg.modal_run(0), 2);

  // Result 2 followed by OK ends with 1.
  OkCancelDlg again;
  kvtest::when([&] { return up(again); },
               [&] {
                 again.modal_set_result2();
                 press(again, "ID_OK");
               });
  EXPECT_EQ(again.modal_run(0), 1);
}

TEST_F(DialogGui, DialogOpenedFromADialogOpensBelowIt) {
  DLGPLACE.x[0] = 300;
  DLGPLACE.y[0] = 100;
  OkCancelDlg outer, inner;
  int outer_y = -1, inner_x = -1, inner_y = -1, depth_inside = -1;
  kvtest::when([&] { return up(outer); },
               [&] {
                 outer_y = outer.page_window()->y();
                 // A button of the first dialog opens the second one in its own loop.
                 kvtest::when([&] { return up(inner); },
                              [&] {
                                inner_x = inner.page_window()->x();
                                inner_y = inner.page_window()->y();
                                depth_inside = DLGPLACE.depth;
                                press(inner, "ID_OK");
                              });
                 EXPECT_EQ(inner.modal_run(1), 1);
                 press(outer, "ID_CANCEL");
               });
  EXPECT_EQ(outer.modal_run(1), 0);
  EXPECT_EQ(outer_y, 100);
  EXPECT_EQ(inner_x, 300);
  EXPECT_EQ(inner_y, 100 + 100 + 20);  // the first dialog is 100 high
  EXPECT_EQ(depth_inside, 2);
  EXPECT_EQ(DLGPLACE.depth, 0);
}

TEST_F(DialogGui, ShownFormRestoresItsActiveChildrenAndFocusGoesBackToTheView) {
  GraphicsView* view = new GraphicsView(0, 0, 50, 50);
  graphics_view = view;

  DialogForm* form = new DialogForm("kvt_modal.dlg", 40, 60);
  form->end();
  form->show();
  kvtest::settle();
  EXPECT_EQ(form->x(), 40);
  EXPECT_EQ(form->y(), 60);
  Fl_Widget* ok = find_form_control(form, "ID_OK");
  Fl_Widget* input = find_form_control(form, "ID_INPUT1");
  ok->deactivate();
  form->deactivate();  // another dialog locks this one
  kvtest::settle();
  EXPECT_FALSE(input->active());
  form->activate();
  EXPECT_TRUE(input->active());
  EXPECT_FALSE(ok->active());  // stays as the dialog left it

  Fl::focus(input);
  ASSERT_EQ(Fl::focus(), input);
  delete form;
  EXPECT_EQ(Fl::focus(), view);

  graphics_view = nullptr;
  delete view;
}

}  // namespace

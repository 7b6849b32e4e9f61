// The question boxes under Xvfb: geometry from the text, answers from the
// buttons and from clicks in other windows, the dialog lock around them, and
// the answers when a description is missing.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <functional>
#include <string>

#include "app/utilities/dialog_placement.h"
#include "app/boxes.h"
#include "app/dialog_builder.h"
#include "app/graphics_view_widget.h"
#include "app/startup.h"
#include "app/menu.h"
#include "app/menu_state.h"
#include "app/messages.h"
#include "app/questions.h"
#include "base/questions.h"
#include "app/resources.h"
#include "app/screen_menus.h"
#include "support/kvtest.h"
#include "tests/app/dialog_fixture.h"

namespace {

enum Box { YES_NO, ALWAYS, ABORT };

int ask(Box box, const std::string& text) {
  int answer = -7;
  const int n = static_cast<int>(text.size());
  if (box == YES_NO) ask_yes_no(answer, text.c_str(), n);
  if (box == ALWAYS) ask_yes_no_always(answer, text.c_str(), n);
  if (box == ABORT) ask_yes_no_abort(answer, text.c_str(), n);
  return answer;
}

Fl_Widget* control(const char* id) {
  DialogLayout* layout = open_question_layout();
  return layout ? find_layout_control(layout, id) : nullptr;
}

void press(const char* id) {
  Fl_Widget* w = control(id);
  ASSERT_NE(w, nullptr) << id;
  w->do_callback();
}

// Runs `fn` from the question box's loop once the box is open.
void on_question(std::function<void()> fn) {
  kvtest::when([] { return open_question_layout() != nullptr; }, std::move(fn));
}

struct Rect {
  int x, y, w, h;
  bool operator==(const Rect&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Rect& r) {
  return o << "(" << r.x << "," << r.y << " " << r.w << "x" << r.h << ")";
}
Rect rect_of(const Fl_Widget* w) { return w ? Rect{w->x(), w->y(), w->w(), w->h()} : Rect{-1, -1, -1, -1}; }

// Width of the widest line as the boxes measure it.
int box_width(const std::string& text, int minimum) {
  fl_font(FL_HELVETICA, 12);
  int widest = 0;
  std::size_t start = 0;
  for (;;) {
    std::size_t end = text.find('\n', start);
    std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    widest = std::max(widest, static_cast<int>(fl_width(line.c_str()) + 0.5));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return std::max(widest + 20, minimum);
}

class Questions : public testing::Test {
 protected:
  void SetUp() override {
    open_msg_catalogue();
    init_dialog_placement();
  }
  void TearDown() override {
    Fl::e_state = 0;
    Fl::e_is_click = 0;
    free_menu();
    close_msg_catalogue();
  }
  static bool queued_contains(const std::string& part) {
    for (MsgQueueItem* q = MSGQUEUE; q; q = q->next)
      if (std::string(q->text).find(part) != std::string::npos) return true;
    return false;
  }
};

TEST_F(Questions, GeometryFollowsTheText) {
  const std::string wide(60, 'W');
  struct Case {
    Box box;
    std::string text;
    std::string shown;  // the text as the box shows it
    int lines;
  };
  const Case cases[] = {
      {YES_NO, "Delete it?", "Delete it?", 1},
      {ABORT, "Delete it?", "Delete it?", 1},
      {YES_NO, "First line\\nsecond line", "First line\nsecond line", 2},
      {ALWAYS, "First line\\nsecond line", "First line\\nsecond line", 1},
      {ALWAYS, "First line\nsecond line   ", "First line\nsecond line", 2},
      {YES_NO, "\n\nword", "word", 1},
      {ABORT, "\n\nword", "\n\nword", 3},
      {YES_NO, wide, wide, 1},
      {ABORT, wide + "\\n" + wide, wide + "\n" + wide, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const int L = c.lines;
    const int W = box_width(c.shown, 196);
    bool seen = false;
    on_question([&] {
      DialogLayout* layout = open_question_layout();
      ASSERT_NE(layout, nullptr);
      Fl_Window* win = layout->window()->as_window();
      seen = win->shown();
      EXPECT_STREQ(win->label(), "Kestrova Question");
      EXPECT_EQ(std::string(control("ID_LABEL1")->label()), c.shown);
      if (c.box == ABORT) {
        EXPECT_EQ(rect_of(win), (Rect{200, 110, W, 24 * L + 40}));
        EXPECT_EQ(rect_of(control("ID_LABEL1")), (Rect{5, 5, W - 10, 24 * L}));
        EXPECT_EQ(rect_of(control("ID_LABEL2")), (Rect{0, 24 * L + 5, W + 20, 2}));
        const int y = 24 * L + 11;
        if (W == 196) {
          EXPECT_EQ(rect_of(control("ID_YES")), (Rect{5, y, 60, 24}));
          EXPECT_EQ(rect_of(control("ID_NO")), (Rect{68, y, 60, 24}));
          EXPECT_EQ(rect_of(control("ID_ABORT")), (Rect{131, y, 60, 24}));
        } else {
          EXPECT_EQ(rect_of(control("ID_YES")), (Rect{W / 13, y, 3 * W / 13, 24}));
          EXPECT_EQ(rect_of(control("ID_NO")), (Rect{5 * W / 13, y, 3 * W / 13, 24}));
          EXPECT_EQ(rect_of(control("ID_ABORT")), (Rect{9 * W / 13, y, 3 * W / 13, 24}));
        }
        press("ID_ABORT");
      } else {
        EXPECT_EQ(rect_of(win), (Rect{200, 110, W, 24 * L + 45}));
        EXPECT_EQ(rect_of(control("ID_LABEL1")), (Rect{5, 10, W - 10, 24 * L}));
        EXPECT_EQ(rect_of(control("ID_LABEL2")), (Rect{0, 24 * L + 10, W + 20, 2}));
        EXPECT_EQ(rect_of(control("ID_YES")), (Rect{W / 7, 24 * L + 16, 2 * W / 7, 24}));
        EXPECT_EQ(rect_of(control("ID_NO")), (Rect{4 * W / 7, 24 * L + 16, 2 * W / 7, 24}));
        press("ID_NO");
      }
    });
    EXPECT_EQ(ask(c.box, c.text), c.box == ABORT ? 3 : 2);
    EXPECT_TRUE(seen);
    EXPECT_EQ(open_question_layout(), nullptr);
  }
  // The short text gives the narrowest boxes.
  EXPECT_EQ(box_width("Delete it?", 196), 196);
}

TEST_F(Questions, ButtonsAnswer) {
  struct Case {
    Box box;
    const char* button;
    int answer;
  };
  for (const Case& c : {Case{YES_NO, "ID_YES", 1}, Case{YES_NO, "ID_NO", 2}, Case{ALWAYS, "ID_YES", 1},
                        Case{ABORT, "ID_YES", 1}, Case{ABORT, "ID_NO", 2}, Case{ABORT, "ID_ABORT", 3}}) {
    SCOPED_TRACE(c.button);
    on_question([&] { press(c.button); });
    EXPECT_EQ(ask(c.box, "Go on?"), c.answer);
  }
  // Nothing is asked without a text, or with a text that is too long.
  int answer = -7;
  ask_yes_no(answer, nullptr, 3);
  EXPECT_EQ(answer, 0);
  answer = -7;
  ask_yes_no(answer, "x", 1025);
  EXPECT_EQ(answer, 0);
  answer = -7;
  ask_yes_no_abort(answer, nullptr, 3);
  EXPECT_EQ(answer, 0);
}

TEST_F(Questions, ClicksInTheViewAnswerOnlyTheYesNoBox) {
  Fl_Double_Window view(0, 0, 300, 200, "view");
  view.end();
  view.show();
  kvtest::settle();
  auto click = [&view](int button) {
    Fl::e_keysym = FL_Button + button;
    Fl::e_is_click = FL_Button + button;
    Fl::e_state = button == 2 ? FL_BUTTON2 : FL_BUTTON3;
    Fl::e_x = Fl::e_y = 50;
    Fl::e_x_root = Fl::e_y_root = 50;
    Fl::handle(FL_PUSH, &view);
  };
  on_question([&] { click(2); });
  EXPECT_EQ(ask(YES_NO, "Middle click?"), 1);
  on_question([&] { click(3); });
  EXPECT_EQ(ask(YES_NO, "Right click?"), 2);

  // The Yes / No / Abort box waits for its buttons.
  bool still_open = false;
  kvtest::script({{[] { return open_question_layout() != nullptr; }, [&] { click(2); }},
                  [&] {
                    still_open = open_question_layout() != nullptr;
                    press("ID_ABORT");
                  }});
  EXPECT_EQ(ask(ABORT, "Middle click?"), 3);
  EXPECT_TRUE(still_open);
}

TEST_F(Questions, MenusAndOtherWindowsAreLockedWhileABoxIsOpen) {
  ASSERT_EQ(read_menu_file((kvtest::source_dir() + "/resources/English/kestrova.mnu").c_str()), 1);
  Fl_Double_Window other(400, 400, 200, 100, "other");
  other.end();
  other.show();
  kvtest::settle();
  bool checked = false;
  on_question([&] {
    checked = true;
    EXPECT_EQ(dialog_lock_state(), 0);
    EXPECT_FALSE(other.active());
    EXPECT_EQ(is_menu_item_inactive("file"), 1);
    EXPECT_EQ(is_menu_item_inactive("dsa"), 1);
    EXPECT_FALSE(open_question_layout()->window()->as_window()->modal());
    press("ID_YES");
  });
  EXPECT_EQ(ask_yes_no_msg(104133, ""), 1);
  EXPECT_TRUE(checked);
  EXPECT_EQ(dialog_lock_state(), -1);
  EXPECT_TRUE(other.active());
  EXPECT_EQ(is_menu_item_inactive("file"), 0);

  // Asked while another modal window is open: the box is modal itself, the
  // lock is refused and its release changes nothing.
  other.set_modal();
  other.hide();
  other.show();
  kvtest::settle();
  on_question([&] {
    EXPECT_TRUE(open_question_layout()->window()->as_window()->modal());
    EXPECT_EQ(dialog_lock_state(), -1);
    EXPECT_EQ(is_menu_item_inactive("file"), 0);
    press("ID_NO");
  });
  int answer = 0;
  ask_yes_no_abort_msg(104133, answer, "");
  EXPECT_EQ(answer, 2);
  EXPECT_TRUE(other.active());
}

TEST_F(Questions, NumberedFormsShowTheMessageAndCopyItBack) {
  std::string shown;
  on_question([&] {
    shown = control("ID_LABEL1")->label();
    press("ID_YES");
  });
  char text[40];
  std::snprintf(text, sizeof text, "%-39s", "part.kv");
  int answer = 0;
  ask_yes_no_msg_f(100131, answer, text, 39);
  EXPECT_EQ(answer, 1);
  EXPECT_EQ(shown, "CAN NOT FIND THE FILE: part.kv");
  EXPECT_STREQ(text, "CAN NOT FIND THE FILE: part.kv");

  // A formatted text that does not fit stays out of the argument text.
  char small[12];
  std::snprintf(small, sizeof small, "%-11s", "part.kv");
  on_question([&] { press("ID_ABORT"); });
  ask_yes_no_abort_msg_f(100131, answer, small, 11);
  EXPECT_EQ(answer, 3);
  EXPECT_STREQ(small, "part.kv    ");

  // An "@" is shown as it is.
  on_question([&] {
    shown = control("ID_LABEL1")->label();
    press("ID_NO");
  });
  EXPECT_EQ(ask(YES_NO, "mail@host?"), 2);
  EXPECT_EQ(shown, "mail@@host?");
}

TEST_F(Questions, MissingDescriptionsAnswerNoOrAbort) {
  ASSERT_EQ(kvdlg::install_fixture_archive(), 0);  // an archive without them
  close_msg_catalogue();
  open_msg_catalogue();
  ASSERT_EQ(read_menu_file((kvtest::source_dir() + "/resources/English/kestrova.mnu").c_str()), 1);
  int answer = -7;
  ask_yes_no(answer, "Anything?", 9);
  EXPECT_EQ(answer, 2);
  EXPECT_EQ(ask_yes_no_abort_msg(104133, ""), 3);
  ask_accept_surface(answer);
  EXPECT_EQ(answer, 3);
  answer = -7;
  ask_accept_check(answer);
  EXPECT_EQ(answer, 3);
  EXPECT_TRUE(queued_contains("kestrovaquestion_maincxx.dlg CANNOT BE BUILT; THE QUESTION IS ANSWERED NO"));
  EXPECT_TRUE(queued_contains("kestrovaquestion_promptuser.dlg CANNOT BE BUILT; THE QUESTION IS ANSWERED ABORT"));
  EXPECT_EQ(dialog_lock_state(), -1);
  EXPECT_EQ(is_menu_item_inactive("file"), 0);
  EXPECT_EQ(get_busy_flag(), 0);
}

Fl_Window* question_window() {
  for (Fl_Window* w = Fl::first_window(); w; w = Fl::next_window(w))
    if (w->label() && std::string(w->label()) == "Kestrova Question") return w;
  return nullptr;
}

void press_label(Fl_Window* win, const char* label) {
  for (int i = 0; i < win->children(); ++i)
    if (win->child(i)->label() && std::string(win->child(i)->label()) == label) {
      win->child(i)->do_callback();
      return;
    }
  ADD_FAILURE() << "no button " << label;
}

TEST_F(Questions, AcceptBoxes) {
  // A main window with the view at (200, 62) inside.
  Fl_Double_Window main_window(20, 30, 600, 400, "main");
  auto* view = new GraphicsView(200, 62, 300, 200);
  main_window.end();
  main_window.show();
  graphics_view = view;
  kvtest::settle();
  const int vx = view->x_root(), vy = view->y_root();

  // The surface box: 40 pixels below the view's corner; OK, Cancel, Abort
  // and the close box.
  struct Case {
    const char* label;  // null: the close box
    int answer;
  };
  for (const Case& c : {Case{"OK", 1}, Case{"Cancel", 2}, Case{"Abort", 3}, Case{nullptr, 2}}) {
    SCOPED_TRACE(c.label ? c.label : "close");
    kvtest::when([] { return question_window() != nullptr; }, [&] {
      Fl_Window* win = question_window();
      ASSERT_NE(win, nullptr);
      EXPECT_EQ(rect_of(win), (Rect{vx, vy + 40, 300, 76}));
      if (c.label) press_label(win, c.label);
      else win->do_callback();
    });
    int answer = 0;
    ask_accept_surface(answer);
    EXPECT_EQ(answer, c.answer);
  }
  graphics_view = nullptr;

  // The check box opens at the placement origin and pushes it while open.
  push_dialog_origin(30, 50, nullptr);
  int ox = 0, oy = 0;
  get_dialog_origin(&ox, &oy);
  int pushed_y = 0;
  kvtest::when([] { return question_window() != nullptr; }, [&] {
    Fl_Window* win = question_window();
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(rect_of(win), (Rect{ox, oy, 300, 76}));
    int x = 0;
    get_dialog_origin(&x, &pushed_y);
    press_label(win, "Delete");
  });
  int answer = 0;
  ask_accept_check(answer);
  EXPECT_EQ(answer, 2);
  EXPECT_EQ(pushed_y, oy + 96);
  int x = 0, y = 0;
  get_dialog_origin(&x, &y);
  EXPECT_EQ(y, oy);
  pop_dialog_origin(this);
}

TEST_F(Questions, NoticeBoxHeightFollowsItsLines) {
  MSGBOX_INTERACTIVE = 1;
  struct Case {
    const char* text;
    int lines;
  };
  for (const Case& c : {Case{"one line", 1}, Case{"one\ntwo\nthree", 3}, Case{nullptr, 2}}) {
    SCOPED_TRACE(c.text ? c.text : "message 104250");
    std::string text = c.text ? c.text : "";
    if (!c.text) {
      char buffer[1024] = "";
      ASSERT_GT(format_msg(104250, buffer), 0);
      text = buffer;
      text.replace(text.find("\\n"), 2, "\n");
    }
    const int W = box_width(text, 300);
    bool seen = false;
    kvtest::when([] { return kvtest::shown_window("KESTROVA Message") != nullptr; }, [&] {
      for (Fl_Window* w = Fl::first_window(); w; w = Fl::next_window(w)) {
        if (!w->label() || std::string(w->label()) != "KESTROVA Message") continue;
        seen = true;
        EXPECT_EQ(rect_of(w), (Rect{30, 30, W, 24 * c.lines + 47}));
        for (int i = 0; i < w->children(); ++i) {
          Fl_Widget* child = w->child(i);
          if (child->label() && std::string(child->label()) == "OK") {
            EXPECT_EQ(rect_of(child), (Rect{5, 24 * c.lines + 17, W - 10, 24}));
            child->do_callback();
          }
        }
      }
    });
    if (c.text) msg_box(c.text);
    else msg_box_msg_f(104250, "");  // its "\n" becomes a line break: two lines
    EXPECT_TRUE(seen);
  }
  MSGBOX_INTERACTIVE = 0;
}

}  // namespace

// The main window's icon bars, lamp, browser and panel, built from the
// installed toolbar description as the program builds them at start-up,
// and driven with clicks through the toolkit's event dispatch.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Valuator.H>

#include <filesystem>
#include <string>
#include <vector>

#include "call_logs.h"
#include "base/command_standins.h"
#include "base/view_events.h"
#include "app/file_unix_dialog.h"
#include "app/sfile_dialog.h"
#include "app/dialog_builder.h"
#include "app/graphics_view.h"
#include "app/graphics_view_widget.h"
#include "app/icon_bar.h"
#include "app/main_window.h"
#include "graphics/primitives.h"
#include "app/menu.h"
#include "app/menu_state.h"
#include "app/messages.h"
#include "app/resources.h"
#include "app/side_panel.h"
#include "app/startup.h"
#include "app/window_state.h"
#include "dialog_fixture.h"
#include "graphics/graphics.h"
#include "model/store.h"
#include "support/kvtest.h"
#include "support/view_clicks.h"
#include "support/view_clicks.h"
#include "support/program.h"

namespace {

// The 1280 x 1024 screen of the test server, without a window manager.
constexpr int SW = 1280, SH = 1024;

// The Parts buttons run real commands whose dialogs wait for the user:
// once one is open, its OK closes it.
DialogForm* open_part_dialog() {
  for (Fl_Window* w = Fl::first_window(); w; w = Fl::next_window(w))
    if (auto* d = dynamic_cast<DialogForm*>(w))
      if (find_form_control(d, "ID_OK")) return d;
  return nullptr;
}

void close_part_dialog_soon() {
  kvtest::when([] { return open_part_dialog() != nullptr; },
               [] { find_form_control(open_part_dialog(), "ID_OK")->do_callback(); });
}

void click(Fl_Widget* w) {
  Fl_Window* win = w->window();
  Fl::e_x = w->x() + w->w() / 2;
  Fl::e_y = w->y() + w->h() / 2;
  Fl::e_x_root = win->x_root() + Fl::e_x;
  Fl::e_y_root = win->y_root() + Fl::e_y;
  Fl::e_keysym = FL_Button + FL_LEFT_MOUSE;
  Fl::e_state = FL_BUTTON1;
  Fl::e_is_click = 1;
  Fl::handle(FL_PUSH, win);
  Fl::e_state = 0;
  Fl::handle(FL_RELEASE, win);
}

Fl_Button* icon_button(int bar, int row) {
  IconBar* b = main_icon_bar(bar);
  return b && row < b->rows ? b->items[row].button : nullptr;
}

int tick(const char* path) { return get_menu_item_value(path) > 0 ? 1 : 0; }

struct Rect {
  int x, y, w, h;
};
void expect_rect(const Fl_Widget* w, Rect r, const std::string& what) {
  ASSERT_NE(w, nullptr) << what;
  EXPECT_EQ(w->x(), r.x) << what;
  EXPECT_EQ(w->y(), r.y) << what;
  EXPECT_EQ(w->w(), r.w) << what;
  EXPECT_EQ(w->h(), r.h) << what;
}

}  // namespace

TEST(SidePanelGui, AfterStartUp) {
  kvtest::show_frame();
  ASSERT_EQ(FIRSTDRAWDONE, 1);

  // Undo and redo wait for the first undoable command; meshing is usable.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(is_icon_active(main_icon_bar(BAR_UNDO), i), 0) << i;
    EXPECT_EQ(is_icon_active(main_icon_bar(BAR_MESH), i), 1) << i;
  }
  for (int which : {PANEL_ELEMENT, PANEL_NODE, PANEL_SURFACE, PANEL_LINE})
    EXPECT_EQ(get_panel_toggle(which), 1) << which;
  for (int which : {PANEL_SHRINK, PANEL_HIDDEN, PANEL_NORMAL, PANEL_FILL, PANEL_SHADE})
    EXPECT_EQ(get_panel_toggle(which), 0) << which;
  EXPECT_EQ(get_panel_toggle(PANEL_RESET), -1) << "RESET is no toggle";
  EXPECT_EQ(is_busy(), 0);

  // The lamp is no dial: a drag over it moves nothing.
  auto* lamp = dynamic_cast<Fl_Valuator*>(BUSYLAMP);
  ASSERT_NE(lamp, nullptr);
  const double before = lamp->value();
  Fl_Window* win = lamp->window();
  Fl::e_x = lamp->x() + 3;
  Fl::e_y = lamp->y() + 15;
  Fl::e_state = FL_BUTTON1;
  Fl::handle(FL_PUSH, win);
  EXPECT_EQ(lamp->value(), before);
  Fl::e_x = lamp->x() + 10;  // a dial would turn half way here
  Fl::e_y = lamp->y() + 2;
  Fl::handle(FL_DRAG, win);
  Fl::e_state = 0;
  Fl::handle(FL_RELEASE, win);
  EXPECT_EQ(lamp->value(), before);
}

TEST(SidePanelGui, PlacesOfBarsLampBrowserAndPanel) {
  kvtest::show_frame();
  expect_rect(BUSYLAMP, {SW - 31, 39, 20, 20}, "lamp");
  expect_rect(MSGBROWS, {200, SH - 123, SW - 506, 100}, "browser");
  expect_rect(side_panel_group(), {SW - 306, SH - 123, 300, 100}, "panel");
  expect_rect(panel_widget(PANEL_PART_BUTTON), {SW - 296, SH - 118, 95, 20}, "part button");
  expect_rect(CURPARTLABEL, {SW - 201, SH - 118, 100, 20}, "part name");
  expect_rect(panel_widget(PANEL_RESET), {SW - 96, SH - 118, 70, 20}, "RESET");
  EXPECT_EQ(CURPARTLABEL->parent(), side_panel_group());
  EXPECT_EQ(MSGBROWS->type(), FL_HOLD_BROWSER);

  struct {
    int which;
    const char* label;
    int column, row;
  } toggles[] = {{PANEL_LINE, "LINE", 0, 0},       {PANEL_SHRINK, "SHRINK", 1, 0},
                 {PANEL_HIDDEN, "HIDDEN", 2, 0},   {PANEL_SURFACE, "SURFACE", 0, 1},
                 {PANEL_NORMAL, "NORMAL", 1, 1},   {PANEL_FILL, "FILL", 2, 1},
                 {PANEL_ELEMENT, "ELEMENT", 0, 2}, {PANEL_NODE, "NODE", 1, 2},
                 {PANEL_SHADE, "SHADE", 2, 2}};
  const int xs[] = {SW - 296, SW - 196, SW - 96}, ys[] = {SH - 98, SH - 73, SH - 48};
  for (const auto& t : toggles) {
    Fl_Widget* w = panel_widget(t.which);
    ASSERT_NE(w, nullptr) << t.label;
    EXPECT_STREQ(w->label(), t.label);
    int lw = 0, lh = 0;
    w->measure_label(lw, lh);
    expect_rect(w, {xs[t.column], ys[t.row], lw + 25, 24}, t.label);
    EXPECT_EQ(w->parent(), side_panel_group()) << t.label;
    EXPECT_EQ(LOCKFURNITURE.panel[t.which], w) << t.label;
  }

  // The bars in a row below the menu bar, with their pictures and tips.
  struct {
    int bar, x, w;
    std::vector<const char*> tips;
  } bars[] = {
      {BAR_FILE, 0, 166, {"New database", "Open database", "Import", "Save database", "Print"}},
      {BAR_PARTS, 166, 67, {"Turn parts on/off", "Delete all unreferenced nodes"}},
      {BAR_ROTATE, 233, 199,
       {"Rotate model about virtual X", "Rotate model about virtual Y", "Rotate model about virtual Z",
        "Rotate model about screen X", "Rotate model about screen Y", "Rotate model about screen Z"}},
      {BAR_VIEW_TOOLS, 432, 232,
       {"Free rotation", "Pan model", "Cursor zoom", "Window zoom", "Free hand zoom", "Active Window",
        "Fill screen"}},
      {BAR_STANDARD_VIEWS, 664, 133, {"Top view", "Left view", "Right view", "Isometric view"}},
      {BAR_MESH, 797, 66, {"Surface mesh", "Blank Generator"}},
      {BAR_REDRAW, 863, 66, {"Clear highlight", "Redraw"}},
      {BAR_UNDO, 929, 66, {"Undo last", "Redo"}},
  };
  for (const auto& b : bars) {
    IconBar* bar = main_icon_bar(b.bar);
    ASSERT_NE(bar, nullptr) << b.bar;
    expect_rect(bar->group, {b.x, 30, b.w, 32}, "bar " + std::to_string(b.bar));
    ASSERT_EQ(bar->rows, int(b.tips.size())) << b.bar;
    EXPECT_EQ(bar->sticky, 0);
    EXPECT_EQ(LOCKFURNITURE.bar_group[b.bar], bar->group);
    for (int i = 0; i < bar->rows; ++i) {
      Fl_Button* button = bar->items[i].button;
      ASSERT_NE(button, nullptr) << b.bar << "/" << i;
      EXPECT_STREQ(button->tooltip(), b.tips[i]);
      EXPECT_STREQ(bar->items[i].text, b.tips[i]);
      EXPECT_EQ(button->parent(), bar->group) << b.bar << "/" << i;
      ASSERT_NE(button->image(), nullptr);
      EXPECT_EQ(button->image()->w(), 28);
      EXPECT_EQ(button->type(), FL_TOGGLE_BUTTON);
      EXPECT_EQ(button->visible_focus(), 0u);
      EXPECT_EQ(LOCKFURNITURE.bar_button[b.bar][i], button);
    }
  }
  EXPECT_NE(icon_button(BAR_UNDO, 0)->deimage(), nullptr);
  EXPECT_NE(icon_button(BAR_UNDO, 1)->deimage(), nullptr);
  EXPECT_EQ(main_icon_bar(8), nullptr);
  EXPECT_EQ(main_icon_bar(-1), nullptr);
}

TEST(SidePanelGui, EveryButtonRunsItsCommand) {
  kvtest::show_frame();
  for (int i = 0; i < 2; ++i) set_icon_active(main_icon_bar(BAR_UNDO), i, 1);
  struct {
    int bar;
    std::vector<const char*> logged;
  } bars[] = {
      // New, Open, Import, Save and Print are real commands: Open and
      // Import ask through the file chooser (cancelled here), Save of the
      // empty untitled model does nothing, Print finds no printer named.
      {BAR_FILE, {nullptr, nullptr, nullptr, nullptr, nullptr}},
      // Turn parts on/off and the free-node deletion are real commands: the
      // dialog opens and is closed; with no nodes the deletion only says so.
      {BAR_PARTS, {nullptr, nullptr}},
      // The rotations, free rotation, pan and cursor zoom are real: with no
      // view events scripted each ends at its first event.
      {BAR_ROTATE, {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr}},
      {BAR_VIEW_TOOLS,
       {nullptr, nullptr, nullptr, "icon_window_zoom", "icon_free_hand_zoom", nullptr, nullptr}},
      // The active window is real: without a rectangle it is cancelled.
      // Fill screen, the standard views and redraw are real commands.
      {BAR_STANDARD_VIEWS, {nullptr, nullptr, nullptr, nullptr}},
      // The surface mesh command is real: with no surfaces it only says so.
      {BAR_MESH, {nullptr, "icon_blank_generator"}},
      {BAR_REDRAW, {"icon_clear_highlight", nullptr}},
      {BAR_UNDO, {nullptr, nullptr}},  // undo and redo are real: no stand-in runs
  };
  reset_view_event_service();
  for (const auto& b : bars) {
    for (size_t i = 0; i < b.logged.size(); ++i) {
      clear_standin_command_log();
      if (b.bar == BAR_PARTS && !b.logged[i]) close_part_dialog_soon();
      if (b.bar == BAR_FILE && (i == 1 || i == 2))  // the file chooser: cancel it
        kvtest::when([] { return open_sfile_dialog() || open_file_unix_dialog(); }, [] {
          if (open_sfile_dialog()) open_sfile_dialog()->hide();
          if (open_file_unix_dialog()) open_file_unix_dialog()->hide();
        });
      // The active window: a click without a drag gives a rectangle of no
      // area, which cancels it.
      if (b.bar == BAR_VIEW_TOOLS && i == 5)
        kvtest::when([] { return true; }, [] { kvtest::click_view(FL_LEFT_MOUSE, 100, 100); });
      click(icon_button(b.bar, int(i)));
      std::vector<std::string> expected;
      if (b.logged[i]) expected.push_back(b.logged[i]);
      EXPECT_EQ(standin_command_log(), expected) << b.bar << "/" << i;
      EXPECT_EQ(pressed_icon(main_icon_bar(b.bar)), -1) << "the main bars are not sticky";
    }
  }

  struct {
    int which;
    const char* logged;
  } panel[] = {{PANEL_PART_BUTTON, nullptr},                 {PANEL_RESET, "reset_display"},
               {PANEL_LINE, "toggle_line_display"},        {PANEL_SHRINK, "toggle_shrink"},
               {PANEL_SURFACE, "toggle_surface_display"},   {PANEL_NORMAL, "toggle_plate_normal"},
               {PANEL_ELEMENT, "toggle_element_display"},   {PANEL_NODE, "toggle_node_display"}};
  for (const auto& p : panel) {
    clear_standin_command_log();
    // The current-part button runs the real Current command (a dialog).
    if (!p.logged) close_part_dialog_soon();
    click(panel_widget(p.which));
    EXPECT_EQ(standin_command_log(),
              p.logged ? std::vector<std::string>{p.logged} : std::vector<std::string>{})
        << (p.logged ? p.logged : "current part");
  }
  // The display switches did not change, so the display toggles still
  // show them.
  for (int which : {PANEL_ELEMENT, PANEL_NODE, PANEL_SURFACE, PANEL_LINE})
    EXPECT_EQ(get_panel_toggle(which), 1) << which;
  EXPECT_EQ(get_panel_toggle(PANEL_SHRINK), 0);
  EXPECT_EQ(get_panel_toggle(PANEL_SHADE), 0);

  // The commands said so in the message window.
  const char* last = MSGBROWS->text(MSGBROWS->size());
  ASSERT_NE(last, nullptr);
  EXPECT_STREQ(last, "toggle_node_display IS NOT AVAILABLE YET");
  // SHADE turns the shaded display on and off, its switch following.
  clear_standin_command_log();
  click(panel_widget(PANEL_SHADE));
  EXPECT_EQ(ISHADE[0], 1);
  EXPECT_EQ(get_panel_toggle(PANEL_SHADE), 1);
  EXPECT_EQ(get_panel_toggle(PANEL_FILL), 0);
  EXPECT_EQ(get_panel_toggle(PANEL_HIDDEN), 0);
  click(panel_widget(PANEL_SHADE));
  EXPECT_EQ(ISHADE[0], -1);
  EXPECT_EQ(get_panel_toggle(PANEL_SHADE), 0);
  EXPECT_TRUE(standin_command_log().empty());
  // Hidden lines and fill run their commands: on turns NORMAL inactive,
  // off gives it back.
  for (int which : {PANEL_HIDDEN, PANEL_FILL}) {
    clear_standin_command_log();
    click(panel_widget(which));
    EXPECT_EQ(is_panel_widget_active(PANEL_NORMAL), 0) << which;
    click(panel_widget(which));
    EXPECT_EQ(is_panel_widget_active(PANEL_NORMAL), 1) << which;
    EXPECT_TRUE(standin_command_log().empty()) << which;
  }

  // An inactive button runs nothing.
  set_icon_active(main_icon_bar(BAR_UNDO), 0, 0);
  clear_standin_command_log();
  click(icon_button(BAR_UNDO, 0));
  EXPECT_TRUE(standin_command_log().empty());
}

TEST(SidePanelGui, TogglesFollowTheDisplaySwitches) {
  kvtest::show_frame();
  struct {
    int line, surface, element, node, plnorm, node_labels, element_labels;
  } cases[] = {
      {0, 1, 0, 1, 2, 1, 0},
      {1, 0, 1, 0, 3, 0, 1},
      {1, 1, 1, 1, -1, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.plnorm);
    SHOWLN = c.line;
    SHOWSF = c.surface;
    SHOWEL = c.element;
    SHOWNOD = c.node;
    PLNORM = c.plnorm;
    DISPOPT[1] = c.node_labels;
    DISPOPT[2] = c.element_labels;
    sync_view_toggles();
    EXPECT_EQ(get_panel_toggle(PANEL_LINE), c.line);
    EXPECT_EQ(get_panel_toggle(PANEL_SURFACE), c.surface);
    EXPECT_EQ(get_panel_toggle(PANEL_ELEMENT), c.element);
    EXPECT_EQ(get_panel_toggle(PANEL_NODE), c.node);
    EXPECT_EQ(get_panel_toggle(PANEL_NORMAL), c.plnorm > 0 ? 1 : 0);
    EXPECT_EQ(get_panel_toggle(PANEL_SHRINK), 0);
    EXPECT_EQ(tick("view#Plate Normal(Vector)"), c.plnorm == 2 ? 1 : 0);
    EXPECT_EQ(tick("view#Plate Normal(Color)"), c.plnorm == 3 ? 1 : 0);
    EXPECT_EQ(tick("view#labelnodes"), c.node_labels);
    EXPECT_EQ(tick("view#Label Elements"), c.element_labels);

    enable_display_toggles();
    EXPECT_EQ(is_panel_widget_active(PANEL_LINE), c.line);
    EXPECT_EQ(is_panel_widget_active(PANEL_SURFACE), c.surface);
    EXPECT_EQ(is_panel_widget_active(PANEL_ELEMENT), 1) << "only LINE and SURFACE follow";
  }
}

TEST(SidePanelGui, ANewModelResetsThePanel) {
  kvtest::show_frame();
  // What a session may leave behind.
  for (int which : {PANEL_SHADE, PANEL_FILL, PANEL_HIDDEN, PANEL_SHRINK}) set_panel_toggle(which, 1);
  set_panel_widget_active(PANEL_RESET, 0);
  side_panel_group()->deactivate();
  CURPARTLABEL->deactivate();
  set_toolbar_active(BAR_PARTS, 0);
  set_menu_item_active("parts#turnon", 0);
  set_menu_item_active("parts#current", 0);
  set_menu_item_active("view#scaleactivewindow", 1);
  show_undo_buttons(1, 0);
  EXPECT_EQ(is_icon_active(main_icon_bar(BAR_UNDO), 0), 1);
  EXPECT_EQ(is_icon_active(main_icon_bar(BAR_UNDO), 1), 0);
  show_undo_buttons(1, 1);
  ASSERT_EQ(is_toolbar_active(BAR_PARTS), 0);
  SHOWLN = 0;
  PLNORM = 3;

  reset_view_toggles();
  for (int which : {PANEL_SHADE, PANEL_FILL, PANEL_HIDDEN, PANEL_SHRINK})
    EXPECT_EQ(get_panel_toggle(which), 0) << which;
  EXPECT_EQ(get_panel_toggle(PANEL_LINE), 0) << "LINE shows the switch";
  EXPECT_EQ(get_panel_toggle(PANEL_NORMAL), 1);
  EXPECT_EQ(tick("view#Plate Normal(Color)"), 1);
  EXPECT_EQ(is_panel_widget_active(PANEL_RESET), 1);
  EXPECT_TRUE(side_panel_group()->active());
  EXPECT_TRUE(CURPARTLABEL->active());
  EXPECT_EQ(is_toolbar_active(BAR_PARTS), 1);
  ASSERT_GE(find_menu_item("parts#turnon"), 0);
  ASSERT_GE(find_menu_item("parts#current"), 0);
  EXPECT_EQ(is_menu_item_inactive("parts#turnon"), 0);
  EXPECT_EQ(is_menu_item_inactive("parts#current"), 0);
  EXPECT_EQ(is_menu_item_inactive("view#scaleactivewindow"), 1);
  EXPECT_EQ(is_icon_active(main_icon_bar(BAR_UNDO), 0), 0);
  EXPECT_EQ(is_icon_active(main_icon_bar(BAR_UNDO), 1), 0);

  set_toolbar_active(BAR_PARTS, 0);
  EXPECT_EQ(is_toolbar_active(BAR_PARTS), 0);
  EXPECT_FALSE(main_icon_bar(BAR_PARTS)->frame->active());
  set_toolbar_active(9, 0);  // no such bar: ignored
  EXPECT_EQ(is_toolbar_active(9), -1);
}

TEST(SidePanelGui, WithoutTheDescriptionOnlyTheBrowserIsMade) {
  // An archive that holds other dialogs only.
  ASSERT_EQ(kvdlg::install_fixture_archive(), 0);
  Fl_Double_Window win(SW - 6, SH - 23, "main");
  build_main_toolbars();
  win.end();

  ASSERT_NE(MSGBROWS, nullptr);
  EXPECT_EQ(MSGBROWS->parent(), &win);
  expect_rect(MSGBROWS, {200, SH - 123, SW - 506, 100}, "browser");
  EXPECT_EQ(win.children(), 1);
  EXPECT_EQ(BUSYLAMP, nullptr);
  EXPECT_EQ(is_busy(), 1) << "no lamp counts as busy";
  EXPECT_EQ(CURPARTLABEL, nullptr);
  EXPECT_EQ(side_panel_group(), nullptr);
  for (int n = 0; n < MAIN_ICON_BARS; ++n) {
    EXPECT_EQ(main_icon_bar(n), nullptr);
    EXPECT_EQ(is_toolbar_active(n), -1);
    EXPECT_EQ(LOCKFURNITURE.bar_group[n], nullptr);
  }
  for (int w = 0; w < PANEL_WIDGETS; ++w) {
    EXPECT_EQ(panel_widget(w), nullptr);
    EXPECT_EQ(get_panel_toggle(w), -1);
    EXPECT_EQ(is_panel_widget_active(w), -1);
  }

  // Everything that reaches for the furniture does nothing.
  set_toolbar_active(BAR_UNDO, 1);
  set_panel_toggle(PANEL_LINE, 1);
  set_panel_widget_active(PANEL_RESET, 1);
  enable_display_toggles();
  sync_view_toggles();
  reset_view_toggles();
  set_busy_lamp();
  set_ready_lamp();
  print_msg(119001, "x");
  EXPECT_GT(MSGBROWS->size(), 0);
  free_side_panel_widgets();
  free_side_panel_widgets();
  EXPECT_EQ(MSGBROWS, nullptr);
}

TEST(SidePanelGui, FreeingWorksBeforeAndAfterTheWindowGoes) {
  for (int window_first : {0, 1}) {
    SCOPED_TRACE(window_first);
    auto* win = new Fl_Double_Window(SW - 6, SH - 23, "main");
    build_main_toolbars();
    win->end();
    ASSERT_NE(main_icon_bar(BAR_FILE), nullptr);
    ASSERT_NE(LOCKFURNITURE.panel[PANEL_LINE], nullptr);
    if (window_first) {
      delete win;
      EXPECT_EQ(main_icon_bar(BAR_FILE), nullptr) << "the bars went with the window";
      EXPECT_EQ(panel_widget(PANEL_LINE), nullptr);
      free_side_panel_widgets();
    } else {
      free_side_panel_widgets();
      EXPECT_EQ(win->children(), 2) << "lamp and browser stay with the window";
      delete win;
    }
    EXPECT_EQ(main_icon_bar(BAR_FILE), nullptr);
    EXPECT_EQ(BUSYLAMP, nullptr);
    EXPECT_EQ(MSGBROWS, nullptr);
    EXPECT_EQ(CURPARTLABEL, nullptr);
    EXPECT_EQ(LOCKFURNITURE.panel[PANEL_LINE], nullptr);
    EXPECT_EQ(LOCKFURNITURE.bar_button[BAR_FILE][0], nullptr);
  }
}

TEST(SidePanelGui, ASecondBuildReplacesTheFirst) {
  Fl_Double_Window win(SW - 6, SH - 23, "main");
  build_main_toolbars();
  const int children = win.children();
  build_main_toolbars();
  win.end();
  EXPECT_EQ(win.children(), children);
  ASSERT_NE(main_icon_bar(BAR_UNDO), nullptr);
  EXPECT_EQ(main_icon_bar(BAR_UNDO)->group->window(), &win);
  free_side_panel_widgets();
}

// Without the dialog archive the program cannot build its side panel: it
// names the file and ends with status 4.
TEST(SidePanelProgram, MissingDialogArchiveEndsWithStatus4) {
  const std::string inst = kvtest::private_install_copy();
  std::filesystem::remove(inst + "/English/kestrova.cdf");
  kvtest::Program p;
  EXPECT_EQ(p.wait_exit(), 4);
  EXPECT_NE(p.stderr_text().find("kestrova.cdf"), std::string::npos) << p.stderr_text();
}

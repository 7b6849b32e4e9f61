// Menu state and locking: the command lock stack, the dialog lock, the
// page-mode switch, the Parts menu locks and the two accept questions.
#include "app/menu_state.h"

#include <FL/Fl.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Window.H>

#include <cstdio>
#include <cstring>

#include "app/utilities/dialog_placement.h"
#include "app/dialog_builder.h"
#include "app/frame_services.h"
#include "app/graphics_view_widget.h"
#include "app/main_window.h"
#include "app/menu.h"
#include "app/messages.h"
#include "app/startup.h"
#include "app/view_flush.h"

int MODSTATE = 0;
int CMDMODE = 0;
LockFurniture LOCKFURNITURE = {};

namespace {

constexpr int MSG_QUESTION_NOT_BUILT = 109140;

// The top menus of the command lock, in the order of its saved rows.
constexpr const char* COMMAND_TOP_MENUS[LOCK_TOP_MENUS] = {
    "File", "Parts", "Preprocess", "DFE", "BSE", "postprocess", "SCP", "DSA",
    "quicksetup", "Analysis", "tools", "Option", "View", "Utilities"};

// The top menus of the dialog lock, in the order of its saved flags.
constexpr const char* DIALOG_TOP_MENUS[LOCK_TOP_MENUS] = {
    "File", "Parts", "Tools", "Preprocess", "Analysis", "Option", "Utilities",
    "view", "bse", "dfe", "Quicksetup", "PostProcess", "scp", "dsa"};

// The icon bars and side-panel widgets that the dialog lock saves.
constexpr int DIALOG_BARS[5] = {0, 1, 5, 6, 7};
constexpr PanelWidget DIALOG_PANEL[6] = {PANEL_PART_BUTTON, PANEL_SHADE,  PANEL_FILL,
                                         PANEL_HIDDEN,      PANEL_NORMAL, PANEL_SHRINK};

// ---- Widgets ---------------------------------------------------------------

void set_widget_active(Fl_Widget* w, int flag) {
  if (!w) return;
  if (flag) w->activate();
  else w->deactivate();
}

int widget_active(const Fl_Widget* w) { return w && w->active() ? 1 : 0; }

Fl_Widget* bar_button(int bar, int button) {
  if (bar < 0 || bar >= LOCK_BARS || button < 0 || button >= LOCK_BAR_BUTTONS) return nullptr;
  return LOCKFURNITURE.bar_button[bar][button];
}

// A bar as a whole: its frame and its group.
void set_bar_active(int bar, int flag) {
  if (bar < 0 || bar >= LOCK_BARS) return;
  set_widget_active(LOCKFURNITURE.bar_frame[bar], flag);
  set_widget_active(LOCKFURNITURE.bar_group[bar], flag);
}

int bar_active(int bar) {
  if (bar < 0 || bar >= LOCK_BARS) return 0;
  return widget_active(LOCKFURNITURE.bar_group[bar]);
}

Fl_Widget* panel(PanelWidget which) { return LOCKFURNITURE.panel[which]; }

bool is_inactive(const char* path) { return is_menu_item_inactive(path) == 1; }

// ---- Other windows ---------------------------------------------------------

// Remembered windows; the toolkit clears an entry when its window is deleted.
struct WindowList {
  Fl_Widget* window[LOCK_WINDOWS] = {};
  int count = 0;

  // Remembers and deactivates the shown windows other than the main window,
  // the view and those already inactive; beyond the list's room they are
  // left alone.
  void lock_others() {
    for (Fl_Window* w = Fl::first_window(); w; w = Fl::next_window(w)) {
      if (w == static_cast<Fl_Window*>(MAINWIN) || w == static_cast<Fl_Window*>(graphics_view))
        continue;
      if (!w->active()) continue;
      if (count >= LOCK_WINDOWS) break;
      window[count] = w;
      Fl::watch_widget_pointer(window[count]);
      ++count;
      w->deactivate();
    }
  }

  // Activates the remembered windows that still exist, the last first.
  void unlock_all() {
    for (int i = count - 1; i >= 0; --i) {
      if (window[i]) {
        Fl_Window* w = window[i]->as_window();
        if (w && w->shown()) w->activate();
        Fl::release_widget_pointer(window[i]);
      }
      window[i] = nullptr;
    }
    count = 0;
  }
};

// ---- The command lock ------------------------------------------------------

struct CommandLock {
  int level = 0;
  int top_active[LOCK_LEVELS][LOCK_TOP_MENUS] = {};  // 1: the menu was not inactive
  WindowList windows[LOCK_LEVELS];
} g_command;

bool mode_menu(int i) { return i >= 8 && i <= 10; }  // quicksetup, Analysis, tools

// ---- The dialog lock -------------------------------------------------------

struct DialogLock {
  int state = -1;  // -1 free or refused, 0 held
  WindowList windows;
  int top_inactive[LOCK_TOP_MENUS] = {};
  int bar_active[5] = {};
  int panel_active[6] = {};
} g_dialog;

// ---- The Parts menu lock ---------------------------------------------------

constexpr const char* PARTS_LOCK_MENUS[4] = {"Parts", "Utilities", "View", "Option"};

struct PartsLock {
  int menu_inactive[4] = {};
  int part_button_active = 1;
  int window_button_active = 1;
} g_parts;

// ---- The side-panel stack --------------------------------------------------

struct SidePanelLock {
  int level = 0;
  int window_button[LOCK_LEVELS] = {};
  int active[LOCK_LEVELS][PANEL_WIDGETS] = {};
} g_side;

}  // namespace

void redraw_main_and_flush() {
  if (MENUBAR) MENUBAR->redraw();
  if (MAINWIN) MAINWIN->redraw();
  flush_unless_held();
}

void frame::lock_menus(int mode) {
  if (mode == 0 || mode == -1) {
    const int level = g_command.level;
    if (level >= 0 && level < LOCK_LEVELS) {
      g_command.windows[level].lock_others();
      for (int i = 0; i < LOCK_TOP_MENUS; ++i)
        g_command.top_active[level][i] = is_inactive(COMMAND_TOP_MENUS[i]) ? 0 : 1;
      for (const char* m : {"File", "Parts", "Preprocess", "DFE", "BSE", "postprocess", "SCP", "DSA"})
        set_menu_item_active(m, 0);
      if (CMDMODE != 1)
        for (const char* m : {"quicksetup", "Analysis", "tools"}) set_menu_item_active(m, 0);
      for (const char* m : {"Utilities", "Option", "View"}) set_menu_item_active(m, 0);
    }
    // Beyond the saving levels the counter still records the lock, so that
    // the unlocks count down through it.
    ++g_command.level;

    set_widget_active(bar_button(1, 0), mode == 0 ? 1 : 0);
    set_widget_active(bar_button(1, 1), 0);
    for (int b = 0; b < 3; ++b) set_widget_active(bar_button(0, b), 0);
    for (int b = 3; b < 5; ++b) set_widget_active(bar_button(0, b), 1);
    set_bar_active(5, 0);
    set_bar_active(7, 0);
    lock_side_panel(0);
    redraw_main_and_flush();
    return;
  }

  // An unlock without a lock does nothing: the level never goes below 0.
  if (g_command.level <= 0) return;
  const int level = --g_command.level;
  if (level < LOCK_LEVELS) {
    for (int i = 0; i < LOCK_TOP_MENUS; ++i) {
      if (CMDMODE == 1 && mode_menu(i)) continue;
      set_menu_item_active(COMMAND_TOP_MENUS[i], g_command.top_active[level][i]);
    }
    g_command.windows[level].unlock_all();
  }
  for (int b = 0; b < 2; ++b) set_widget_active(bar_button(1, b), 1);
  for (int b = 0; b < 5; ++b) set_widget_active(bar_button(0, b), 1);
  set_bar_active(5, 1);
  set_bar_active(7, 1);
  lock_side_panel(1);
  redraw_main_and_flush();
}

void frame::lock_menus_f(const int& mode) { lock_menus(mode); }

int menu_lock_level() { return g_command.level; }

int lock_menus_for_dialog(int flag) {
  if (flag == 0) {
    if (Fl::modal()) {
      g_dialog.state = -1;
      return -1;
    }
    // A second lock while one is held would save the greyed state as the
    // state to restore; it is refused instead.
    if (g_dialog.state == 0) return -1;
    g_dialog.state = 0;
    g_dialog.windows.lock_others();
    for (int i = 0; i < LOCK_TOP_MENUS; ++i)
      g_dialog.top_inactive[i] = is_inactive(DIALOG_TOP_MENUS[i]) ? 1 : 0;
    for (int i = 0; i < 5; ++i) {
      g_dialog.bar_active[i] = bar_active(DIALOG_BARS[i]);
      set_bar_active(DIALOG_BARS[i], 0);
    }
    for (int i = 0; i < 6; ++i) {
      g_dialog.panel_active[i] = widget_active(panel(DIALOG_PANEL[i]));
      set_widget_active(panel(DIALOG_PANEL[i]), 0);
    }
    for (const char* m : {"file", "parts", "tools", "preprocess", "postprocess", "Analysis",
                          "Option", "Utilities", "view", "DFE", "BSE", "QuickSetup", "scp", "dsa"})
      set_menu_item_active(m, 0);
    redraw_main_and_flush();
    return 0;
  }

  if (g_dialog.state != 0) return -1;
  g_dialog.state = -1;
  g_dialog.windows.unlock_all();
  for (int i = 0; i < LOCK_TOP_MENUS; ++i)
    if (!g_dialog.top_inactive[i]) set_menu_item_active(DIALOG_TOP_MENUS[i], 1);
  for (int i = 0; i < 5; ++i) set_bar_active(DIALOG_BARS[i], g_dialog.bar_active[i]);
  for (int i = 0; i < 6; ++i)
    if (g_dialog.panel_active[i]) set_widget_active(panel(DIALOG_PANEL[i]), 1);
  redraw_main_and_flush();
  return 0;
}

int dialog_lock_state() { return g_dialog.state; }

void update_menus_for_mode(int flag) {
  if (CMDMODE == 1 || MODSTATE == 0) return;
  static const char* const preprocess_pages[] = {
      "Preprocess#Line/Points", "Preprocess#Surface", "Preprocess#Boundary Condition",
      "Preprocess#Nodes/Elements Set", "Preprocess#Element", "Preprocess#Node"};
  for (const char* m : {"Tools", "PostProcess", "DSA", "SCP", "DFE", "BSE", "Analysis", "Quicksetup"})
    set_menu_item_active(m, flag);
  for (const char* m : preprocess_pages) set_menu_item_active(m, flag);
  for (const char* m : {"Parts#Create", "Parts#Edit", "Parts#Delete", "Parts#Add...To Part",
                        PARTS_SEPARATOR_PATH, "Parts#Transparent", "Parts#Summary"})
    set_menu_item_active(m, flag);

  switch (MODSTATE) {
    case 1: case 2: case 3: case 4: case 6: case 7:
      // The user may move between the Preprocess pages.
      for (const char* m : preprocess_pages) set_menu_item_active(m, 1);
      break;
    case 8: case 11: case 12: case 16: case 17: case 19: case 20: case 21:
      set_menu_item_active("Preprocess", flag);
      set_menu_item_active("File", flag);
      set_bar_active(0, flag);
      break;
    default:
      break;
  }
  redraw_main_and_flush();
}

int set_top_menus_active(int flag) {
  for (const char* m : {"file", "parts", "tools", "preprocess", "postprocess", "Option",
                        "Utilities", "View", "DFE", "BSE", "Analysis", "QuickSetup"})
    set_menu_item_active(m, flag);
  redraw_main_and_flush();
  return 1;
}

void lock_menus_for_parts(int flag) {
  for (int i = 0; i < 4; ++i) g_parts.menu_inactive[i] = is_inactive(PARTS_LOCK_MENUS[i]) ? 1 : 0;
  for (const char* m : PARTS_LOCK_MENUS) set_menu_item_active(m, flag);
  Fl_Widget* part_button = panel(PANEL_PART_BUTTON);
  Fl_Widget* window_button = bar_button(3, 5);
  if (flag == 0) {
    g_parts.part_button_active = widget_active(part_button);
    g_parts.window_button_active = widget_active(window_button);
    set_widget_active(window_button, 0);
    set_widget_active(part_button, 0);
  } else if (flag == 1) {
    set_widget_active(part_button, g_parts.part_button_active);
    set_widget_active(window_button, g_parts.window_button_active);
  }
  redraw_main_and_flush();
}

void unlock_menus_for_parts() {
  for (int i = 0; i < 4; ++i)
    if (!g_parts.menu_inactive[i]) set_menu_item_active(PARTS_LOCK_MENUS[i], 1);
  set_widget_active(panel(PANEL_PART_BUTTON), g_parts.part_button_active);
  set_widget_active(bar_button(3, 5), g_parts.window_button_active);
  redraw_main_and_flush();
}

void lock_side_panel(int flag) {
  static const PanelWidget greyed[] = {PANEL_PART_BUTTON, PANEL_SHADE,  PANEL_FILL, PANEL_HIDDEN,
                                       PANEL_RESET,       PANEL_NORMAL, PANEL_SHRINK};
  if (flag == 0) {
    const int level = g_side.level;
    if (level >= 0 && level < LOCK_LEVELS) {
      g_side.window_button[level] = widget_active(bar_button(3, 5));
      for (int i = 0; i < PANEL_WIDGETS; ++i)
        g_side.active[level][i] = widget_active(panel(static_cast<PanelWidget>(i)));
      set_widget_active(bar_button(3, 5), 0);
      for (PanelWidget w : greyed) set_widget_active(panel(w), 0);
    }
    ++g_side.level;
    return;
  }
  if (g_side.level <= 0) return;
  const int level = --g_side.level;
  if (level < LOCK_LEVELS) {
    set_widget_active(bar_button(3, 5), g_side.window_button[level]);
    for (int i = 0; i < PANEL_WIDGETS; ++i)
      if (g_side.active[level][i]) set_widget_active(panel(static_cast<PanelWidget>(i)), 1);
  }
}

// ---------------------------------------------------------------------------
// The accept questions

namespace {

DialogLayout* g_surface_box = nullptr;
DialogLayout* g_check_box = nullptr;

// Waits for one of the buttons; buttons[i] answers i + 1. closed is set by
// the window's close box (when the caller installs it).
int wait_for_button(Fl_Widget* const* buttons, int count, const int* closed) {
  bool any = false;
  for (int i = 0; i < count; ++i) any = any || buttons[i];
  if (!any) return -1;  // a description without the buttons cannot be answered
  for (;;) {
    Fl::wait(0.1);
    while (Fl_Widget* w = Fl::readqueue())
      for (int i = 0; i < count; ++i)
        if (buttons[i] && w == buttons[i]) return i + 1;
    if (closed && *closed) return -1;
  }
}

void report_missing(const char* name, const char* answer) {
  char arg[128];
  std::snprintf(arg, sizeof arg, "%s,%s", name, answer);
  print_msg(MSG_QUESTION_NOT_BUILT, arg);
}

void set_closed(Fl_Widget*, void* data) { *static_cast<int*>(data) = 1; }

}  // namespace

void frame::ask_accept_surface(int& answer) {
  if (g_surface_box) return;
  constexpr const char* name = "kestrovaquestion_acceptsurface.dlg";
  const int refused = lock_menus_for_dialog(0);
  auto* layout = new DialogLayout(name);
  if (build_dlg_layout(layout, 0, 0, 1) < 0 || !layout->window()) {
    delete layout;
    lock_menus_for_dialog(1);
    report_missing(name, "ABORT");
    answer = 3;
    return;
  }
  g_surface_box = layout;
  Fl_Window* win = layout->window()->as_window();
  win->end();
  int x = 0, y = 40;
  if (graphics_view) {
    x = graphics_view->x_root();
    y = graphics_view->y_root() + 40;
  }
  win->position(x, y);
  int closed = 0;
  win->callback(set_closed, &closed);
  win->label("Kestrova Question");
  if (refused) win->set_modal();
  else win->set_non_modal();
  win->show();
  Fl_Widget* buttons[3] = {find_layout_control(layout, "ID_OK"),
                           find_layout_control(layout, "ID_CANCEL"),
                           find_layout_control(layout, "ID_ABORT")};
  const int r = wait_for_button(buttons, 3, &closed);
  answer = r < 0 ? 2 : r;
  g_surface_box = nullptr;
  delete layout;
  lock_menus_for_dialog(1);
}

void ask_accept_check(int& answer) {
  if (g_check_box) return;
  constexpr const char* name = "kestrovaquestion_acceptmcheck.dlg";
  const int refused = lock_menus_for_dialog(0);
  int x = 0, y = 0;
  get_dialog_origin(&x, &y);
  auto* layout = new DialogLayout(name);
  if (build_dlg_layout(layout, x, y, 1) < 0 || !layout->window()) {
    delete layout;
    lock_menus_for_dialog(1);
    report_missing(name, "CANCEL");
    answer = 3;
    return;
  }
  g_check_box = layout;
  Fl_Window* win = layout->window()->as_window();
  win->end();
  win->position(x, y);
  push_dialog_origin(0, win->h() + 20, win);
  win->size(300, 76);
  win->label("Kestrova Question");
  if (refused) win->set_modal();
  else win->set_non_modal();
  win->show();
  Fl_Widget* buttons[3] = {find_layout_control(layout, "ID_OK"),
                           find_layout_control(layout, "ID_DELETE"),
                           find_layout_control(layout, "ID_CANCEL")};
  const int r = wait_for_button(buttons, 3, nullptr);
  answer = r < 0 ? 3 : r;
  g_check_box = nullptr;
  pop_dialog_origin(layout);
  delete layout;
  lock_menus_for_dialog(1);
}

const char* lookupMenuString(int) {
  std::fputs("##########lookupMenuString is NULL!!\n", stdout);
  return nullptr;
}

const char* lookupMenuStringSpecialMenu(int) {
  std::fputs("##########lookupMenuStringSpecialMenu is NULL!!\n", stdout);
  return nullptr;
}

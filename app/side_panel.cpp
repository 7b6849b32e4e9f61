// The main window's icon bars, busy lamp, message browser and panel, built
// from the toolbar description "dyna_toolbar.dlg" and the row tables below.
#include "app/side_panel.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Dial.H>
#include <FL/Fl_Group.H>

#include <cstdio>
#include <initializer_list>
#include <new>

#include "app/utilities/view_menu.h"
#include "analysis/tool_setup.h"
#include "app/frame_services.h"
#include "base/command_standins.h"
#include "app/dialog_builder.h"
#include "app/file_commands.h"
#include "app/icon_bar.h"
#include "app/icons/toolbar_icons.h"
#include "app/menu.h"
#include "app/menu_state.h"
#include "app/preprocess/mesh_commands.h"
#include "app/messages.h"
#include "app/window_state.h"
#include "edit/active_window.h"
#include "edit/node_compaction.h"
#include "edit/shade_display.h"
#include "graphics/graphics.h"
#include "model/db_format.h"
#include "model/dbfile.h"
#include "app/parts_menu.h"
#include "model/store.h"
#include "model/undo.h"

Fl_Widget* CURPARTLABEL = nullptr;
char CURPARTTEXT[9] = "        ";

namespace {

// ---------------------------------------------------------------------------
// Row tables of the eight bars

// Row callbacks run plain command handlers.
template <void (*Command)()>
void run_command(Fl_Widget*, void*) {
  Command();
}

constexpr IconBarItem row(const char* const* normal, const char* text, IconCallback callback,
                          const char* const* inactive = nullptr) {
  return IconBarItem{ICON_XPM, nullptr, normal, inactive, text, callback, nullptr, nullptr, 0};
}
constexpr IconBarItem END_ROW{ICON_END, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0};

IconBarItem FILE_ROWS[] = {
    row(icon_file_new_xpm, "New database", run_command<new_db>),
    row(icon_file_open_xpm, "Open database", run_command<open_db>),
    row(icon_file_import_xpm, "Import", run_command<import_file>),
    row(icon_file_save_xpm, "Save database", run_command<save_current_db>),
    row(icon_file_print_xpm, "Print", run_command<file_print>),
    END_ROW};

IconBarItem PARTS_ROWS[] = {
    row(icon_parts_on_off_xpm, "Turn parts on/off", run_command<parts_turn_on>),
    row(icon_delete_free_nodes_xpm, "Delete all unreferenced nodes", run_command<icon_delete_free_nodes>),
    END_ROW};

IconBarItem ROTATE_ROWS[] = {
    row(icon_rotate_virtual_x_xpm, "Rotate model about virtual X", run_command<icon_rotate_virtual_x>),
    row(icon_rotate_virtual_y_xpm, "Rotate model about virtual Y", run_command<icon_rotate_virtual_y>),
    row(icon_rotate_virtual_z_xpm, "Rotate model about virtual Z", run_command<icon_rotate_virtual_z>),
    row(icon_rotate_screen_x_xpm, "Rotate model about screen X", run_command<icon_rotate_screen_x>),
    row(icon_rotate_screen_y_xpm, "Rotate model about screen Y", run_command<icon_rotate_screen_y>),
    row(icon_rotate_screen_z_xpm, "Rotate model about screen Z", run_command<icon_rotate_screen_z>),
    END_ROW};

IconBarItem VIEW_TOOL_ROWS[] = {
    row(icon_free_rotation_xpm, "Free rotation", run_command<icon_free_rotation>),
    row(icon_pan_xpm, "Pan model", run_command<icon_pan>),
    row(icon_cursor_zoom_xpm, "Cursor zoom", run_command<icon_cursor_zoom>),
    row(icon_window_zoom_xpm, "Window zoom", run_command<icon_window_zoom>),
    row(icon_free_hand_zoom_xpm, "Free hand zoom", run_command<icon_free_hand_zoom>),
    row(icon_active_window_xpm, "Active Window", run_command<icon_active_window>),
    row(icon_fill_screen_xpm, "Fill screen", run_command<icon_fill_screen>),
    END_ROW};

IconBarItem STANDARD_VIEW_ROWS[] = {
    row(icon_top_view_xpm, "Top view", run_command<icon_top_view>),
    row(icon_left_view_xpm, "Left view", run_command<icon_left_view>),
    row(icon_right_view_xpm, "Right view", run_command<icon_right_view>),
    row(icon_isometric_view_xpm, "Isometric view", run_command<icon_isometric_view>),
    END_ROW};

IconBarItem MESH_ROWS[] = {
    row(icon_surface_mesh_xpm, "Surface mesh", run_command<SURFMESHCMD>),
    row(icon_blank_generator_xpm, "Blank Generator", run_command<icon_blank_generator>),
    END_ROW};

IconBarItem REDRAW_ROWS[] = {
    row(icon_clear_highlight_xpm, "Clear highlight", run_command<icon_clear_highlight>),
    row(icon_redraw_xpm, "Redraw", run_command<icon_redraw>),
    END_ROW};

IconBarItem UNDO_ROWS[] = {
    row(icon_undo_xpm, "Undo last", run_command<icon_undo>, icon_undo_inactive_xpm),
    row(icon_redo_xpm, "Redo", run_command<icon_redo>, icon_redo_inactive_xpm),
    END_ROW};

// Where each bar's widgets are found and where its group goes, in the
// order the bars are built.
struct BarPlan {
  int number;
  const char* group;
  const char* label;
  const char* buttons[7];
  int x, w;
  IconBarItem* rows;
};

constexpr int BAR_Y = 30;
constexpr int BAR_H = 32;

const BarPlan BAR_PLANS[MAIN_ICON_BARS] = {
    {BAR_FILE, "ID_GROUP1", "ID_LABEL1",
     {"TOOLBARFILE_1", "TOOLBARFILE_2", "TOOLBARFILE_3", "TOOLBARFILE_4", "TOOLBARFILE_5"}, 0, 166,
     FILE_ROWS},
    {BAR_PARTS, "ID_GROUP2", "ID_LABEL2", {"TOOLBARDRAW_1_1", "TOOLBARDRAW_1_2"}, 166, 67, PARTS_ROWS},
    {BAR_ROTATE, "ID_GROUP3", "ID_LABEL3",
     {"TOOLBARDRAW_2_1", "TOOLBARDRAW_2_2", "TOOLBARDRAW_2_3", "TOOLBARDRAW_2_4", "TOOLBARDRAW_2_5",
      "TOOLBARDRAW_2_6"},
     233, 199, ROTATE_ROWS},
    {BAR_VIEW_TOOLS, "ID_GROUP4", "ID_LABEL4",
     {"TOOLBARDRAW_3_1", "TOOLBARDRAW_3_2", "TOOLBARDRAW_3_3", "TOOLBARDRAW_3_4", "TOOLBARDRAW_3_5",
      "TOOLBARDRAW_3_6", "TOOLBARDRAW_3_7"},
     432, 232, VIEW_TOOL_ROWS},
    {BAR_STANDARD_VIEWS, "ID_GROUP5", "ID_LABEL5",
     {"TOOLBARDRAW_4_1", "TOOLBARDRAW_4_2", "TOOLBARDRAW_4_3", "TOOLBARDRAW_4_4"}, 664, 133,
     STANDARD_VIEW_ROWS},
    {BAR_MESH, "ID_GROUP8", "ID_LABEL8", {"ID_BUTTON_TOOLMESH", "ID_BUTTON_BLANKGEN"}, 797, 66, MESH_ROWS},
    {BAR_REDRAW, "ID_GROUP6", "ID_LABEL6", {"TOOLBARDRAW_5_1", "TOOLBARDRAW_5_2"}, 863, 66, REDRAW_ROWS},
    {BAR_UNDO, "ID_GROUP7", "ID_LABEL7", {"TOOLBARDRAW_6_1", "TOOLBARDRAW_6_2"}, 929, 66, UNDO_ROWS},
};

// The nine toggles: id, handler, column (0..2) and row (0..2) in the panel.
struct TogglePlace {
  int which;
  const char* id;
  IconCallback handler;
  int column, row;
};

const TogglePlace TOGGLES[9] = {
    {PANEL_LINE, "TOOLBAR_LINE", run_command<toggle_line_display>, 0, 0},
    {PANEL_SHRINK, "TOOLBAR_SHRINK", run_command<toggle_shrink>, 1, 0},
    {PANEL_HIDDEN, "TOOLBAR_HIDDEN", run_command<hidden_line_command>, 2, 0},
    {PANEL_SURFACE, "TOOLBAR_SURFACE", run_command<toggle_surface_display>, 0, 1},
    {PANEL_NORMAL, "TOOLBAR_NORMAL", run_command<toggle_plate_normal>, 1, 1},
    {PANEL_FILL, "TOOLBAR_FILL", run_command<fill_command>, 2, 1},
    {PANEL_ELEMENT, "TOOLBAR_ELEMENT", run_command<toggle_element_display>, 0, 2},
    {PANEL_NODE, "TOOLBAR_NODE", run_command<toggle_node_display>, 1, 2},
    {PANEL_SHADE, "TOOLBAR_SHADE", run_command<toggle_shade>, 2, 2},
};
constexpr int TOGGLE_X[3] = {296, 196, 96};  // screen width minus these
constexpr int TOGGLE_Y[3] = {98, 73, 48};    // screen height minus these

// ---------------------------------------------------------------------------
// State

DialogLayout* g_layout = nullptr;
IconBar g_bars[MAIN_ICON_BARS];
// The lamp and browser made here (watched: the main window deletes them).
Fl_Widget* g_lamp = nullptr;
Fl_Widget* g_browser = nullptr;
Fl_Widget* g_panel[PANEL_WIDGETS] = {};
Fl_Group* g_panel_group = nullptr;

// The widgets live while the built layout does; the main window deletes
// them with itself, and the layout notices (its pointer is watched).
bool panel_alive() { return g_layout && g_layout->built; }

// Display states that the display code does not keep yet: no shrunk
// elements and no shaded display.
int shrink_shown() { return 0; }
int shaded_display_on() { return 0; }

void make_message_browser(int sw, int sh) {
  auto* browser = new (std::nothrow) Fl_Browser(200, sh - 123, sw - 506, 100);
  if (!browser) {
    std::fputs("Side panel: out of memory for the message window\n", stderr);
    return;
  }
  browser->type(FL_HOLD_BROWSER);
  browser->color(FL_WHITE);
  browser->selection_color(FL_BLACK);
  browser->visible_focus(0);
  browser->format_char(0);  // lines starting with "@" are text, not format
  browser->textfont(FL_COURIER);
  browser->textsize(12);
  MSGBROWS = browser;
  g_browser = browser;
  Fl::watch_widget_pointer(g_browser);
}

void make_busy_lamp(int sw) {
  auto* lamp = new (std::nothrow) Fl_Dial(sw - 31, 39, 20, 20);
  if (!lamp) {
    std::fputs("Side panel: out of memory for the busy lamp\n", stderr);
    return;
  }
  lamp->type(FL_FILL_DIAL);
  lamp->box(FL_NO_BOX);
  lamp->color(63);
  lamp->selection_color(63);
  lamp->visible_focus(0);
  lamp->set_output();  // a lamp, not a dial: clicks and drags do not move it
  BUSYLAMP = lamp;
  g_lamp = lamp;
  Fl::watch_widget_pointer(g_lamp);
}

void build_bars() {
  for (const BarPlan& plan : BAR_PLANS) {
    Fl_Widget* buttons[7] = {};
    for (int i = 0; i < 7 && plan.buttons[i]; ++i) buttons[i] = find_layout_control(g_layout, plan.buttons[i]);
    Fl_Widget* g = find_layout_control(g_layout, plan.group);
    Fl_Group* group = g ? g->as_group() : nullptr;
    if (group) {
      group->resizable(nullptr);  // moving the bar moves its buttons along
      group->resize(plan.x, BAR_Y, plan.w, BAR_H);
    }
    Fl_Widget* frame = find_layout_control(g_layout, plan.label);
    IconBar* bar = &g_bars[plan.number];
    init_icon_bar(bar, buttons, plan.rows, group, frame);
    set_icon_bar_sticky(bar, 0);

    LOCKFURNITURE.bar_group[plan.number] = group;
    LOCKFURNITURE.bar_frame[plan.number] = frame;
    for (int i = 0; i < bar->rows && i < LOCK_BAR_BUTTONS; ++i)
      LOCKFURNITURE.bar_button[plan.number][i] = bar->items[i].button;
  }
  for (int i = 0; i < 2; ++i) {
    set_icon_active(&g_bars[BAR_MESH], i, 1);
    set_icon_active(&g_bars[BAR_UNDO], i, 0);  // the first undoable command enables them
  }
}

void place(Fl_Widget* w, int x, int y, int width, int height) {
  if (w) w->resize(x, y, width, height);
}

void build_panel(int sw, int sh) {
  Fl_Widget* g = find_layout_control(g_layout, "ID_GROUP9");
  Fl_Group* panel = g ? g->as_group() : nullptr;
  if (panel) {
    panel->resizable(nullptr);
    panel->resize(sw - 306, sh - 123, 300, 100);
  }
  g_panel_group = panel;

  Fl_Widget* part = find_layout_control(g_layout, "ID_BUTTON_PART");
  place(part, sw - 296, sh - 118, 95, 20);
  if (part) part->callback(run_command<parts_current>);
  g_panel[PANEL_PART_BUTTON] = part;

  // The current part's name; the Parts code fills the text and colour.
  auto* name = new (std::nothrow) Fl_Box(FL_THIN_DOWN_BOX, sw - 201, sh - 118, 100, 20, CURPARTTEXT);
  if (name) {
    name->color(FL_BLACK);
    name->labelcolor(FL_WHITE);
    name->labelfont(FL_COURIER);
    name->labelsize(12);
    if (panel) panel->add(name);
  } else {
    std::fputs("Side panel: out of memory for the part name\n", stderr);
  }
  CURPARTLABEL = name;

  Fl_Widget* reset = find_layout_control(g_layout, "ID_BUTTON_RESET");
  place(reset, sw - 96, sh - 118, 70, 20);
  if (reset) reset->callback(run_command<reset_display>);
  g_panel[PANEL_RESET] = reset;

  for (const TogglePlace& t : TOGGLES) {
    Fl_Widget* w = find_layout_control(g_layout, t.id);
    // Only buttons can show a state; any other widget of that id is left out.
    if (w && !dynamic_cast<Fl_Button*>(w)) w = nullptr;
    g_panel[t.which] = w;
    if (!w) continue;
    int lw = 0, lh = 0;
    w->measure_label(lw, lh);
    place(w, sw - TOGGLE_X[t.column], sh - TOGGLE_Y[t.row], lw + 25, 24);
    w->callback(t.handler);
  }
  for (Fl_Widget* w : g_panel)
    if (w) w->visible_focus(0);
  for (int i = 0; i < PANEL_WIDGETS; ++i) LOCKFURNITURE.panel[i] = g_panel[i];

  set_panel_toggle(PANEL_ELEMENT, 1);
  set_panel_toggle(PANEL_NODE, 1);
}

bool is_toggle(int which) { return which != PANEL_PART_BUTTON && which != PANEL_RESET; }

Fl_Button* panel_button(int which) { return dynamic_cast<Fl_Button*>(panel_widget(which)); }

void set_toggle_from(int which, bool on) { set_panel_toggle(which, on ? 1 : 0); }

// Toggles and ticks that follow the display switches (both after undo and
// after a new model).
void sync_switch_toggles() {
  set_toggle_from(PANEL_LINE, SHOWLN == 1);
  set_toggle_from(PANEL_SURFACE, SHOWSF == 1);
  set_toggle_from(PANEL_ELEMENT, SHOWEL == 1);
  set_toggle_from(PANEL_NODE, SHOWNOD == 1);
  set_menu_item_value("view#labelnodes", get_display_option(1) == 1);
  set_menu_item_value("view#Label Elements", get_display_option(2) == 1);
  set_toggle_from(PANEL_SHRINK, shrink_shown() > 0);
  set_toggle_from(PANEL_NORMAL, PLNORM > 0);
  set_menu_item_value("view#Plate Normal(Vector)", PLNORM == 2);
  set_menu_item_value("view#Plate Normal(Color)", PLNORM == 3);
}

}  // namespace

// ---------------------------------------------------------------------------
// Building and freeing

void build_main_toolbars() {
  // A second build replaces the first.
  free_side_panel_widgets();
  for (Fl_Widget** own : {&g_lamp, &g_browser}) {
    if (!*own) continue;
    Fl_Widget* w = *own;
    Fl::release_widget_pointer(*own);
    *own = nullptr;
    delete w;
  }
  int sx, sy, sw, sh;
  Fl::screen_work_area(sx, sy, sw, sh);
  Fl_Group* outer = Fl_Group::current();

  // 1. The description, built as a group over the whole window.
  g_layout = new (std::nothrow) DialogLayout("dyna_toolbar.dlg");
  if (!g_layout || build_dlg_layout(g_layout, 0, 0, 0) < 0) {
    delete g_layout;
    g_layout = nullptr;
    Fl_Group::current(outer);
    // Without the description there are no bars, lamp or panel; the
    // message window is still needed.
    make_message_browser(sw, sh);
    return;
  }
  if (Fl_Group* root = g_layout->window()) {
    root->end();
    root->resizable(nullptr);
    if (outer) root->resize(0, 0, outer->w(), outer->h());
  }
  Fl_Group::current(outer);

  // 2-4. Bars, lamp and panel.
  build_bars();
  make_busy_lamp(sw);
  build_panel(sw, sh);

  // 5. The message browser.
  make_message_browser(sw, sh);

  // 6. The display toggles as the display starts.
  set_toggle_from(PANEL_SHADE, shaded_display_on() != 0);
  set_panel_toggle(PANEL_SURFACE, 1);
  set_panel_toggle(PANEL_LINE, 1);
}

void free_side_panel_widgets() {
  const bool alive = panel_alive();
  for (IconBar& bar : g_bars) {
    // When the window went first, the buttons went with it: only the
    // pictures are left to free.
    for (int i = 0; !alive && bar.items && i < bar.rows; ++i) bar.items[i].button = nullptr;
    free_icon_bar(&bar);
  }
  delete g_layout;  // deletes the bars and the panel, then their texts
  g_layout = nullptr;
  for (Fl_Widget*& w : g_panel) w = nullptr;
  g_panel_group = nullptr;
  CURPARTLABEL = nullptr;
  LOCKFURNITURE = LockFurniture{};
  BUSYLAMP = nullptr;
  MSGBROWS = nullptr;
}

// ---------------------------------------------------------------------------
// Access

IconBar* main_icon_bar(int n) {
  if (n < 0 || n >= MAIN_ICON_BARS || !panel_alive() || !g_bars[n].items) return nullptr;
  return &g_bars[n];
}

void set_toolbar_active(int n, int flag) {
  if (IconBar* bar = main_icon_bar(n)) set_icon_bar_active(bar, flag);
}

int is_toolbar_active(int n) {
  IconBar* bar = main_icon_bar(n);
  if (!bar || !bar->group) return -1;
  return bar->group->active() ? 1 : 0;
}

Fl_Widget* panel_widget(int which) {
  if (which < 0 || which >= PANEL_WIDGETS || !panel_alive()) return nullptr;
  return g_panel[which];
}

Fl_Widget* side_panel_group() { return panel_alive() ? g_panel_group : nullptr; }

int get_panel_toggle(int which) {
  Fl_Button* b = is_toggle(which) ? panel_button(which) : nullptr;
  return b ? (b->value() ? 1 : 0) : -1;
}

void set_panel_toggle(int which, int on) {
  if (Fl_Button* b = is_toggle(which) ? panel_button(which) : nullptr) b->value(on ? 1 : 0);
}

int is_panel_widget_active(int which) {
  Fl_Widget* w = panel_widget(which);
  return w ? (w->active() ? 1 : 0) : -1;
}

void set_panel_widget_active(int which, int flag) {
  Fl_Widget* w = panel_widget(which);
  if (!w) return;
  if (flag)
    w->activate();
  else
    w->deactivate();
}

// ---------------------------------------------------------------------------
// Keeping the toggles in step with the display

void enable_display_toggles() {
  set_panel_widget_active(PANEL_LINE, SHOWLN == 1);
  set_panel_widget_active(PANEL_SURFACE, SHOWSF == 1);
}

void frame::sync_view_toggles() {
  sync_switch_toggles();
}

void reset_view_toggles() {
  set_menu_item_active("parts#turnon", 1);
  set_toolbar_active(BAR_PARTS, 1);
  // The menu file names the entry "Current" ("parts#currentpart" names
  // nothing and would leave the entry greyed).
  set_menu_item_active("parts#current", 1);
  if (panel_alive() && CURPARTLABEL) CURPARTLABEL->activate();
  set_panel_widget_active(PANEL_RESET, 1);
  if (Fl_Widget* group = side_panel_group()) group->activate();
  set_menu_item_active("View#Scale Active Window", 0);
  set_panel_toggle(PANEL_SHADE, 0);
  sync_switch_toggles();
  set_panel_toggle(PANEL_FILL, 0);
  set_panel_toggle(PANEL_HIDDEN, 0);
  // A new model has nothing to undo.
  show_undo_buttons(0, 0);
}

void show_undo_buttons(int undo_active, int redo_active) {
  if (IconBar* bar = main_icon_bar(BAR_UNDO)) {
    set_icon_active(bar, 0, undo_active > 0 ? 1 : 0);
    set_icon_active(bar, 1, redo_active > 0 ? 1 : 0);
  }
}

// "Delete all unreferenced nodes": an undoable command that deletes every
// node no element uses.
void icon_delete_free_nodes() {
  if (check_idle() != 1) return;
  push_undo(DBM_NODES | DBM_ELEMS | DBM_BC | DBM_SETS, "DELETE ALL UNREFERENCED NODES");
  DELUNREFNODE();
  end_command();
}

// "Active Window": a rectangle dragged on the view makes the active window;
// while it is on, the icon switches it off. The View menu's scale of the
// window is usable only while a window is on.
void icon_active_window() {
  if (check_idle() != 1) return;
  begin_command();
  if (CLIPON == 1) {
    ACTWINCLEAR();
    set_menu_item_active("View#Scale Active Window", 0);
  } else {
    int result = 0;
    SCALEACTWIN(result);
    set_menu_item_active("View#Scale Active Window", CLIPON == 1 ? 1 : 0);
  }
  end_command();
}

// SHADE: the shaded display turned over (hourglass around it, no
// message); while it is on, FILL and HIDDEN are off and NORMAL usable.
void toggle_shade() {
  set_main_cursor(0);
  int status = 0;
  shade_display_cmd(status);
  const bool on = ISHADE[0] == 1;
  set_panel_toggle(PANEL_SHADE, on ? 1 : 0);
  if (on) {
    set_panel_toggle(PANEL_HIDDEN, 0);
    set_panel_toggle(PANEL_FILL, 0);
    set_panel_widget_active(PANEL_NORMAL, 1);
  }
  set_main_cursor(1);
}

void place_side_panel(int) {
  if (!panel_alive()) return;
  for (Fl_Widget* g : LOCKFURNITURE.bar_group)
    if (g) g->redraw();
  if (g_panel_group) g_panel_group->redraw();
}

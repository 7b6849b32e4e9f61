// The Utilities menu handlers and the menu state of the tool animation.
#include "app/utilities/utilities_menu.h"

#include <cstring>
#include <initializer_list>

#include "analysis/curves/load_curve_command.h"
#include "app/command_table.h"
#include "app/main_window.h"
#include "app/menu_state.h"
#include "app/side_panel.h"
#include "app/startup.h"
#include "app/utilities/annotations.h"
#include "base/menus.h"
#include "base/messages.h"
#include "base/view.h"
#include "edit/edit_kernel.h"
#include "geometry/db_statistics.h"
#include "geometry/lcs_commands.h"
#include "model/parts_messages.h"
#include "model/undo.h"

const char* const UTILITY_ITEMS[UTILITY_ITEM_COUNT] = {
    "Utilities#Angle Between Lines",   "Utilities#Distance Between Pt./Nd.",
    "Utilities#Radius Through 3Pts/3Nds", "Utilities#Area of Seleted Elements",
    "Utilities#length of Line",        "Utilities#Draw Arrow",
    "Utilities#Define Title",          "Utilities#Identify Pt./Nd.",
    "Utilities#Identify Elements",     "Utilities#Find Element",
    "Utilities#Find Node",             "Utilities#Load Curve",
    "Utilities#Show Line",             "Utilities#Coordinate System",
    "Utilities#Database Statistics",   "Utilities#Section Cut"};

namespace {

// The help code of a command while it runs; the one found comes back when
// the command returns.
class HelpCode {
 public:
  explicit HelpCode(int code) : saved_(HELPCTX) { HELPCTX = code; }
  ~HelpCode() { HELPCTX = saved_; }
  HelpCode(const HelpCode&) = delete;
  HelpCode& operator=(const HelpCode&) = delete;

 private:
  int saved_;
};

// The command under the help code, as it stands.
void plain(int code, void (*command)()) {
  HelpCode help(code);
  command();
}

// The command under the help code and one menu lock.
void locked(int code, void (*command)()) {
  HelpCode help(code);
  lock_menus(0);
  command();
  lock_menus(1);
}

// Titles and arrows: the menus locked and the icon bars 3 and 2 off while
// the command takes its picks; the closing message once the help code is
// back.
void annotation(int code, void (*command)()) {
  {
    HelpCode help(code);
    lock_menus(0);
    set_toolbar_active(3, 0);
    set_toolbar_active(2, 0);
    command();
    set_toolbar_active(3, 1);
    set_toolbar_active(2, 1);
    lock_menus(1);
  }
  print_msg(MSG_READY, "");
}

// Load curve and coordinate system: nothing while another command runs;
// otherwise an undo snapshot first, the menus locked around the command,
// and the command ended.
void undoable(int code, int mask, const char* title, void (*command)()) {
  if (check_idle() != 1) return;
  HelpCode help(code);
  push_undo(mask, title);
  lock_menus(0);
  command();
  lock_menus(1);
  end_command();
}

void redraw_main_window() {
  if (MAINWIN) MAINWIN->redraw();
}

}  // namespace

void util_angle_between_lines() { plain(HELP_UTI_ANGLE, UTLNANGLE); }
void util_distance_between_points() { locked(HELP_UTI_DISTANCE, UTPTDIST); }
void util_radius_three_points() { plain(HELP_UTI_RADIUS, UTRAD3PT); }
void util_element_area() { plain(HELP_UTI_AREA, UTELAREA); }

void util_line_length() {
  HelpCode help(HELP_UTI_LENGTH);
  set_menu_item_active("Utilities", 0);
  redraw_frame();
  UTLNLENGTH();
  set_menu_item_active("Utilities", 1);
  redraw_frame();
}

void util_draw_arrow() { annotation(HELP_UTI_ARROW, draw_arrows); }
void util_define_title() { annotation(HELP_UTI_TITLE, define_titles); }
void util_identify_point() { plain(HELP_UTI_IDENT_POINT, UTIDENTPT); }
void util_identify_element() { plain(HELP_UTI_IDENT_ELEMENT, UTIDENTEL); }
void util_find_element() { plain(HELP_UTI_FIND_ELEMENT, UTFINDEL); }
void util_find_node() { plain(HELP_UTI_FIND_NODE, UTFINDND); }
void util_load_curve() { undoable(HELP_UTI_LOAD_CURVE, 0xFFFF, "LOAD CURVE", LOADCURVECMD); }
void util_show_line() { plain(HELP_UTI_SHOW_LINE, UTSHOWLN); }
void util_coordinate_system() { undoable(HELP_UTI_COSYS, 2048, "COORDINATION SYSTEM", COSYSCMD); }
void util_db_statistics() { locked(HELP_UTI_DB_STATISTICS, DBSTATCMD); }

// The work plane is reached through the point input.
void util_work_plane() {}

void set_animation_menus(int flag) {
  if (flag == 0) {
    for (const char* m : {"Parts", "Option", "Utilities"}) set_menu_item_active(m, 0);
    for (const char* item : UTILITY_ITEMS) set_menu_item_active(item, 0);
    set_menu_item_active(UTILITY_DISTANCE_ITEM, 1);
    set_menu_item_active("view", 0);
    MODSTATE = 8;
    update_menus_for_mode(0);
  } else {
    // Section Cut comes back with the others: nothing else would make it
    // usable again after an animation.
    for (const char* item : UTILITY_ITEMS) {
      if (std::strcmp(item, UTILITY_DISTANCE_ITEM) != 0) set_menu_item_active(item, 1);
    }
    for (const char* m : {"Parts", "Option", "Utilities", "view"}) set_menu_item_active(m, 1);
    update_menus_for_mode(1);
    MODSTATE = 0;
  }
  redraw_main_window();
}

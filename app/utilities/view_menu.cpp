#include "app/utilities/view_menu.h"

#include <FL/Fl_Menu_.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Menu_Item.H>

#include <cstring>

#include "app/command_table.h"
#include "app/menu.h"
#include "app/menu_state.h"
#include "app/side_panel.h"
#include "app/startup.h"
#include "base/busy.h"
#include "base/menus.h"
#include "base/view.h"
#include "edit/active_window.h"
#include "edit/display_switches.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "graphics/view_commands.h"
#include "graphics/view_state.h"
#include "model/undo.h"

namespace {

void shading_off() {
  if (ISHADE[0] == 1) {
    ISHADE[0] = -1;
    lighting_off();
  }
}

void busy() {
  set_busy_lamp();
  set_main_cursor(0);
}
void ready() {
  set_main_cursor(1);
  set_ready_lamp();
}

}  // namespace

void true_view_command() {
  HELPCTX = 722688;
  begin_command();
  redraw_frame();
  lock_menus(0);
  TRUEVIEWCMD();
  lock_menus(1);
  end_command();
  HELPCTX = 0;
}

void hidden_line_command() {
  HELPCTX = 0;
  const int on = get_panel_toggle(PANEL_HIDDEN) == 1;
  if (on) {
    shading_off();
    set_panel_widget_active(PANEL_NORMAL, 0);
    set_panel_toggle(PANEL_FILL, 0);
    set_panel_toggle(PANEL_SHADE, 0);
  } else {
    set_panel_widget_active(PANEL_NORMAL, 1);
  }
  redraw_frame();
  busy();
  const int mode = on ? 1 : 0;
  SETHIDEMODE(mode);
  ready();
  HELPCTX = 0;
}

void fill_command() {
  HELPCTX = 3328;
  begin_command();
  redraw_frame();
  const int on = get_panel_toggle(PANEL_FILL) == 1;
  if (on) {
    shading_off();
    set_panel_toggle(PANEL_SHADE, 0);
    set_panel_toggle(PANEL_HIDDEN, 0);
    set_panel_widget_active(PANEL_NORMAL, 0);
  } else {
    set_panel_widget_active(PANEL_HIDDEN, 1);
    if (get_panel_toggle(PANEL_HIDDEN) != 1) set_panel_widget_active(PANEL_NORMAL, 1);
  }
  busy();
  const int mode = on ? 3 : 2;
  SETHIDEMODE(mode);
  ready();
  end_command();
  HELPCTX = 0;
}

float active_window_factor(const char* label) {
  if (!label) return 1.0f;
  struct Row {
    const char* label;
    float factor;
  };
  static const Row rows[] = {{"x 1/4", 0.25f}, {"x 1/3", 0.33333f}, {"x 1/2", 0.5f},
                             {"x 2", 2.0f},    {"x 3", 3.0f},       {"x 4", 4.0f}};
  for (const Row& r : rows)
    if (std::strcmp(label, r.label) == 0) return r.factor;
  return 1.0f;
}

void scale_active_window_command(Fl_Widget* w) {
  HELPCTX = 723712;
  begin_command();
  redraw_frame();
  const char* label = nullptr;
  if (auto* menu = dynamic_cast<Fl_Menu_*>(w))
    if (const Fl_Menu_Item* item = menu->mvalue()) label = item->label();
  const float factor = active_window_factor(label);
  set_busy_lamp();
  ACTWINSCALE(factor);
  set_ready_lamp();
  end_command();
  HELPCTX = 0;
}

void view_scale_active_window() { scale_active_window_command(MENUBAR); }

void shading_high_command() { SHADEQUALITY = 2; }
void shading_normal_command() { SHADEQUALITY = 1; }
void shading_low_command() { SHADEQUALITY = 0; }

void rotation_centre_command() {
  ROTCTRMODE = get_menu_item_value("view#Define Rotation Center") == 0 ? 0 : 1;
}

void empty_command() {}

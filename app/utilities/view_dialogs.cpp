#include "app/utilities/view_dialogs.h"

#include <FL/Fl.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Slider.H>
#include <FL/Fl_Valuator.H>
#include <FL/Fl_Window.H>
#include <FL/fl_show_colormap.H>

#include <cstdio>
#include <string>

#include "app/command_table.h"
#include "app/dialog_builder.h"
#include "app/utilities/dialog_placement.h"
#include "app/utilities/layout_dialog.h"
#include "base/busy.h"
#include "base/menus.h"
#include "base/messages.h"
#include "base/view.h"
#include "edit/active_window.h"
#include "graphics/overlays.h"
#include "graphics/scene.h"
#include "graphics/view_commands.h"
#include "model/db_tables.h"
#include "model/undo.h"

int ROTATIONMODE = 1;

namespace {

constexpr int MSG_READY = 100226;
constexpr int MSG_VIEWS_FULL = 100921;
constexpr int MSG_STANDARD_VIEW = 100922;

// The pattern of the dialog commands: help code, command, locked menus.
template <class Run>
void view_dialog_command(int help, Run run) {
  HELPCTX = help;
  begin_command();
  lock_menus(0);
  run();
  lock_menus(1);
  end_command();
  HELPCTX = 0;
}

}  // namespace

// ---- Light ----------------------------------------------------------------------

int light_dialog() {
  LayoutDialog d("view_light.dlg");
  if (!d.win) return -1;
  float opened[6];
  for (int k = 0; k < 6; ++k) opened[k] = LIGHTSET[k];
  Fl_Valuator* sliders[3] = {d.as<Fl_Valuator>("ID_SLIDER1"), d.as<Fl_Valuator>("ID_SLIDER2"),
                             d.as<Fl_Valuator>("ID_SLIDER3")};
  auto show = [&] {
    for (int k = 0; k < 3; ++k)
      if (sliders[k]) {
        sliders[k]->bounds(0.0, 1.0);
        sliders[k]->step(0.01);
        sliders[k]->value(LIGHTSET[k]);
      }
  };
  show();
  Fl_Widget *left = d.get("ID_BUTTON_LEFT"), *right = d.get("ID_BUTTON_RIGHT"), *top = d.get("ID_BUTTON_TOP"),
            *bottom = d.get("ID_BUTTON_BOTTOM"), *ok = d.get("ID_OK"), *cancel = d.get("ID_CANCEL"),
            *reset = d.get("ID_RESET");
  while (Fl_Widget* w = d.next()) {
    if (w == ok) {
      print_msg(MSG_READY, "");
      return 1;
    }
    if (w == left) LIGHTSET[3] -= 0.1f;
    else if (w == right) LIGHTSET[3] += 0.1f;
    else if (w == top) LIGHTSET[4] += 0.1f;
    else if (w == bottom) LIGHTSET[4] -= 0.1f;
    else if (w == reset || w == cancel) {
      for (int k = 0; k < 6; ++k) LIGHTSET[k] = w == reset ? opened[k] : LIGHTSET_DEFAULT[k];
      show();
    } else {
      for (int k = 0; k < 3; ++k)
        if (w == sliders[k]) LIGHTSET[k] = float(sliders[k]->value());
    }
    apply_light_settings();
    redraw_graphics();
  }
  return -1;
}

void light_command() {
  view_dialog_command(721664, [] { light_dialog(); });
}

// ---- Rotation -------------------------------------------------------------------

int rotation_dialog() {
  set_menu_item_active("View#Rotation", 0);
  LayoutDialog d("view_rotation.dlg");
  if (!d.win) {
    set_menu_item_active("View#Rotation", 1);
    return -1;
  }
  auto* screen = d.as<Fl_Button>("ID_CHECKBOX1");
  auto* global = d.as<Fl_Button>("ID_CHECKBOX2");
  if (screen) screen->setonly();
  ROTATIONMODE = 1;
  Fl_Slider* sliders[3] = {d.as<Fl_Slider>("ID_SLIDER1"), d.as<Fl_Slider>("ID_SLIDER2"),
                           d.as<Fl_Slider>("ID_SLIDER3")};
  Fl_Widget* labels[3] = {d.get("ID_LABEL_X"), d.get("ID_LABEL_Y"), d.get("ID_LABEL_Z")};
  Fl_Widget* plus[3] = {d.get("ID_BUTTON1"), d.get("ID_BUTTON3"), d.get("ID_BUTTON5")};
  Fl_Widget* minus[3] = {d.get("ID_BUTTON2"), d.get("ID_BUTTON4"), d.get("ID_BUTTON6")};
  static char texts[3][5];
  int angle[3] = {0, 0, 0};
  for (int k = 0; k < 3; ++k) {
    if (sliders[k]) {
      sliders[k]->type(FL_HOR_SLIDER);
      sliders[k]->slider_size(0.2);
      sliders[k]->step(1);
      sliders[k]->bounds(-180, 180);
      sliders[k]->value(0);
    }
    if (plus[k]) plus[k]->box(FL_THIN_UP_BOX);
    if (minus[k]) minus[k]->box(FL_THIN_UP_BOX);
  }
  auto show = [&] {
    for (int k = 0; k < 3; ++k) {
      std::snprintf(texts[k], sizeof texts[k], "%d", angle[k]);
      if (labels[k]) labels[k]->label(texts[k]);
      if (sliders[k]) sliders[k]->value(angle[k]);
    }
    d.win->redraw();
  };
  show();
  Fl_Widget *apply = d.get("ID_BUTTON_APPLY"), *reverse = d.get("ID_BUTTON_REVERSE"), *ok = d.get("ID_OK");
  int result = -1;
  while (Fl_Widget* w = d.next()) {
    if (w == ok) {
      print_msg(MSG_READY, "");
      result = 1;
      break;
    }
    if (w == screen || w == global) ROTATIONMODE = screen && screen->value() ? 1 : 2;
    for (int k = 0; k < 3; ++k) {
      if (w == plus[k] && angle[k] < 180) ++angle[k];
      if (w == minus[k] && angle[k] >= -179) --angle[k];
      if (w == sliders[k]) angle[k] = int(sliders[k]->value());
    }
    if (w == apply || w == reverse) {
      const float sign = w == apply ? 1.0f : -1.0f;
      const float a[3] = {sign * float(angle[0]), sign * float(angle[1]), sign * float(angle[2])};
      set_busy_lamp();
      set_main_cursor(0);
      if (ROTATIONMODE == 1)
        ROTSCREENCMD(a);
      else
        ROTMODELCMD(a);
      set_ready_lamp();
      set_main_cursor(1);
    }
    show();
  }
  set_menu_item_active("View#Rotation", 1);
  return result;
}

void rotation_command() {
  view_dialog_command(721408, [] { rotation_dialog(); });
}

// ---- User views -----------------------------------------------------------------

int user_views_dialog() {
  LayoutDialog d("view_userviews.dlg");
  if (!d.win) return -1;
  auto* list = d.as<Fl_Browser>("ID_LIST");
  Fl_Widget *save = d.get("ID_BUTTON1"), *restore = d.get("ID_BUTTON2"), *del = d.get("ID_BUTTON3"),
            *ok = d.get("ID_OK");
  if (!list || !save || !restore || !del) return -1;
  list->type(FL_HOLD_BROWSER);
  list->box(FL_THIN_DOWN_BOX);
  list->color(49);
  list->selection_color(41);
  auto name = [](int v) {
    std::string s(VIEWNAME[v], VIEWNAME_LEN);
    while (!s.empty() && (s.back() == ' ' || s.back() == 0)) s.pop_back();
    return s;
  };
  for (int v = 1; v <= NVIEW; ++v) list->add(name(v).c_str());
  if (NVIEW < 1) restore->deactivate();
  if (NVIEW <= 4) del->deactivate();
  while (Fl_Widget* w = d.next()) {
    if (w == ok) {
      set_menu_item_active("View#User View", 1);
      print_msg(MSG_READY, "");
      return 1;
    }
    if (w == save) {
      if (NVIEW < VIEW_MAX) {
        const int before = NVIEW;
        ADDVIEW();
        if (NVIEW > before) {
          del->activate();
          restore->activate();
          list->add(name(NVIEW).c_str());
        }
      } else {
        ring_bell();
        print_msg(MSG_VIEWS_FULL, "");
        save->deactivate();
      }
    } else if (w == del) {
      const int line = list->value();
      if (line > 4) {
        list->remove(line);
        if (line == NVIEW && CLIPON == 1) {
          set_busy_lamp();
          ACTWINCLEAR();
          set_menu_item_active("View#Scale Active Window", 0);
          set_ready_lamp();
        }
        int n = line;
        DELETEVIEW(n);
        save->activate();
        if (NVIEW <= 4) del->deactivate();
      } else if (line >= 1) {
        ring_bell();
        print_msg(MSG_STANDARD_VIEW, "");
      }
    } else if (w == restore) {
      const int line = list->value();
      if (line >= 1) GOTOVIEW(line);
    }
    d.win->redraw();
  }
  return -1;
}

void user_views_command() {
  view_dialog_command(722432, [] { user_views_dialog(); });
}

// ---- Background colour ------------------------------------------------------------

namespace {

Fl_Color toolkit_colour(const unsigned char* rgb) {
  if (rgb[0] == 0 && rgb[1] == 0 && rgb[2] == 0) return Fl_Color(56);
  return fl_rgb_color(rgb[0], rgb[1], rgb[2]);
}

void rgb_of(Fl_Color c, unsigned char* rgb) {
  unsigned char r = 0, g = 0, b = 0;
  Fl::get_color(c, r, g, b);
  rgb[0] = r;
  rgb[1] = g;
  rgb[2] = b;
}

}  // namespace

void background_colour_command() {
  const int help = HELPCTX;
  HELPCTX = 721920;
  LayoutDialog d("view_background_color.dlg");
  if (!d.win) {
    HELPCTX = help;
    return;
  }
  auto* faded = d.as<Fl_Button>("ID_CHECKBOX_FADED");
  Fl_Widget *label2 = d.get("ID_LABEL2"), *top = d.get("ID_BUTTON_TOP"), *bottom = d.get("ID_BUTTON_BOTTOM"),
            *def = d.get("ID_BUTTON_DEFAULT"), *exit = d.get("ID_BUTTON_EXIT");
  auto show = [&] {
    if (faded) faded->value(FADEBG ? 1 : 0);
    if (top) top->color(toolkit_colour(BGTOP));
    if (bottom) {
      bottom->color(toolkit_colour(FADEBG ? BGBOTTOM : BGTOP));
      FADEBG ? bottom->activate() : bottom->deactivate();
    }
    if (label2) FADEBG ? label2->activate() : label2->deactivate();
    d.win->redraw();
  };
  show();
  while (Fl_Widget* w = d.next()) {
    if (w == exit) break;
    if (w == top || w == bottom) {
      const Fl_Color was = w->color();
      const Fl_Color c = fl_show_colormap(was);
      if (c == was) continue;
      w->color(c);
      unsigned char rgb[3];
      rgb_of(c, rgb);
      if (w == top) set_background_top(rgb);
      else set_background_bottom(rgb);
      if (w == bottom || !FADEBG) rebuild_banner_and_triad();
    } else if (w == faded) {
      FADEBG = faded->value() ? 1 : 0;
      update_background_contrast();
      rebuild_banner_and_triad();
    } else if (w == def) {
      const unsigned char black[3] = {0, 0, 0}, blue[3] = {24, 64, 128};
      set_background_top(black);
      if (FADEBG) set_background_bottom(blue);
      rebuild_banner_and_triad();
    }
    show();
    redraw_graphics();
  }
  HELPCTX = help;
}

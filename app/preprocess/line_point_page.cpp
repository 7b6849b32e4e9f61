// The LINE/POINT page: the window and its icon bar of command buttons.
#include "app/preprocess/line_point_page.h"

#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Widget.H>

#include <cstdio>
#include <new>

#include "analysis/tool_setup.h"
#include "app/command_table.h"
#include "app/dialog_builder.h"
#include "app/icon_bar.h"
#include "app/menu.h"
#include "app/menu_state.h"
#include "app/preprocess/surface_page.h"
#include "app/utilities/dialog_placement.h"
#include "app/utilities/point_input.h"
#include "edit/preprocess.h"
#include "model/store.h"
#include "model/undo.h"

namespace {

constexpr int PAGE_BUTTONS = 21;
constexpr int PAGE_MODSTATE = 1;

template <void (*Handler)()>
void run_row(Fl_Widget*, void*) {
  Handler();
}

#define LINE_ROW(text, handler) {ICON_XPM, nullptr, nullptr, nullptr, text, run_row<handler>, nullptr, nullptr, 0}

IconBarItem LINE_POINT_ICONS[PAGE_BUTTONS + 1] = {
    LINE_ROW("Create", line_point_create),
    LINE_ROW("Arc", line_point_arc),
    LINE_ROW("Spline", line_point_spline),
    LINE_ROW("Shortest Distance", line_point_shortest_distance),
    LINE_ROW("FE Boundary Line", line_point_fe_boundary),
    LINE_ROW("Create S-line", line_point_s_line),
    LINE_ROW("Section Cut", line_point_section_cut),
    LINE_ROW("Section Thru Line", line_point_section_thru_line),
    LINE_ROW("Bridge", line_point_bridge),
    LINE_ROW("Delete", line_point_delete),
    LINE_ROW("Modify", line_point_modify),
    LINE_ROW("Split Line", line_point_split),
    LINE_ROW("Combine Line", line_point_combine),
    LINE_ROW("Extend Line", line_point_extend),
    LINE_ROW("Edit Line", line_point_edit_line),
    LINE_ROW("Re-space Line", line_point_respace),
    LINE_ROW("Reverse Line Direction", line_point_reverse),
    LINE_ROW("Transformation", line_point_transformation),
    LINE_ROW("Offset", line_point_offset),
    LINE_ROW("Project", line_point_project),
    LINE_ROW("Show Line", line_point_show_line),
    {ICON_END, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};

#undef LINE_ROW

void close_clicked(Fl_Widget*, void*) { close_line_point_page(); }

class LinePointPage : public DialogForm {
 public:
  LinePointPage();
  ~LinePointPage() override { release(); }
  void release();

  IconBar bar;
  bool pushed = false;
};

LinePointPage* g_page = nullptr;

LinePointPage::LinePointPage() : DialogForm("preprocess_linepoint.dlg", 0, 0) {
  end();
  if (build_result < 0) return;
  Fl_Widget* buttons[PAGE_BUTTONS] = {};
  for (int i = 0; i < PAGE_BUTTONS; ++i) {
    char id[24];
    std::snprintf(id, sizeof id, "ID_BUTTON%d", i + 1);
    buttons[i] = find_form_control(this, id);
  }
  auto* group = dynamic_cast<Fl_Group*>(find_form_control(this, "ID_GROUP1"));
  init_icon_bar(&bar, buttons, LINE_POINT_ICONS, group, find_form_control(this, "ID_LABEL1"));
  set_icon_bar_sticky(&bar, 0);
  if (Fl_Widget* ok = find_form_control(this, "ID_OK")) ok->callback(close_clicked);
  int x = 0, y = 0;
  get_dialog_origin(&x, &y);
  position(x, y);
  push_dialog_origin(0, h() + 20, this);
  pushed = true;
}

void LinePointPage::release() {
  free_icon_bar(&bar);
  if (pushed) pop_dialog_origin(this);
  pushed = false;
}

}  // namespace

void open_line_point_page() {
  if (check_idle() < 0) return;
  if (g_page) return;
  if (is_menu_item_inactive("preprocess") != 0 || is_menu_item_inactive("preprocess#Line/Points") != 0) return;
  close_preprocess_pages(1);
  HELPCTX = LINE_POINT_PAGE_HELP;
  MODSTATE = PAGE_MODSTATE;
  update_menus_for_mode(0);
  reset_point_input_modes();
  ensure_line_display(1);
  auto* page = new (std::nothrow) LinePointPage();
  if (!page || page->build_result < 0) {
    std::fputs("LINE/POINT page: the page cannot be built\n", stderr);
    delete page;
    update_menus_for_mode(1);
    MODSTATE = 0;
    HELPCTX = 0;
    return;
  }
  g_page = page;
  page->set_non_modal();
  page->show();
}

void close_line_point_page() {
  LinePointPage* page = g_page;
  if (!page) return;
  g_page = nullptr;
  page->hide();
  page->release();
  Fl::delete_widget(page);
  update_menus_for_mode(1);
  MODSTATE = 0;
  HELPCTX = 0;
}

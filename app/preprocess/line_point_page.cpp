// The LINE/POINT page: the window and its icon bar of command buttons.
#include "app/preprocess/line_point_page.h"

#include <FL/Fl_Widget.H>

#include <cstdio>
#include <new>

#include "analysis/tool_setup.h"
#include "app/command_table.h"
#include "app/dialog_builder.h"
#include "app/icon_bar.h"
#include "app/preprocess/icon_page.h"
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


IconBarItem LINE_POINT_ICONS[PAGE_BUTTONS + 1] = {
    PAGE_ROW("Create", line_point_create),
    PAGE_ROW("Arc", line_point_arc),
    PAGE_ROW("Spline", line_point_spline),
    PAGE_ROW("Shortest Distance", line_point_shortest_distance),
    PAGE_ROW("FE Boundary Line", line_point_fe_boundary),
    PAGE_ROW("Create S-line", line_point_s_line),
    PAGE_ROW("Section Cut", line_point_section_cut),
    PAGE_ROW("Section Thru Line", line_point_section_thru_line),
    PAGE_ROW("Bridge", line_point_bridge),
    PAGE_ROW("Delete", line_point_delete),
    PAGE_ROW("Modify", line_point_modify),
    PAGE_ROW("Split Line", line_point_split),
    PAGE_ROW("Combine Line", line_point_combine),
    PAGE_ROW("Extend Line", line_point_extend),
    PAGE_ROW("Edit Line", line_point_edit_line),
    PAGE_ROW("Re-space Line", line_point_respace),
    PAGE_ROW("Reverse Line Direction", line_point_reverse),
    PAGE_ROW("Transformation", line_point_transformation),
    PAGE_ROW("Offset", line_point_offset),
    PAGE_ROW("Project", line_point_project),
    PAGE_ROW("Show Line", line_point_show_line),
    {ICON_END, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};


void close_clicked(Fl_Widget*, void*) { close_line_point_page(); }

class LinePointPage : public IconPage {
 public:
  LinePointPage() : IconPage("preprocess_linepoint.dlg", PAGE_BUTTONS, LINE_POINT_ICONS, close_clicked) {}
};

LinePointPage* g_page = nullptr;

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
  if (!icon_page_built(page, "LINE/POINT")) return;
  g_page = page;
  page->set_non_modal();
  page->show();
}

void close_line_point_page() {
  LinePointPage* page = g_page;
  if (!page) return;
  g_page = nullptr;
  dismiss_icon_page(page);
}

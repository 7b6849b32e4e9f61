// The SURFACE page: the window, its icon bar of command buttons, the two
// surface display switches, and the rule by which opening a preprocess page
// closes the others.
#include "app/preprocess/surface_page.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Group.H>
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
#include "app/utilities/dialog_placement.h"
#include "app/utilities/point_input.h"
#include "base/messages.h"
#include "dieface/dieface_tools.h"
#include "edit/display_switches.h"
#include "edit/preprocess.h"
#include "geometry/surface_draw.h"
#include "model/store.h"
#include "model/undo.h"

namespace {

constexpr int PAGE_BUTTONS = 23;
constexpr int PAGE_MODSTATE = 2;
constexpr int MSG_SURFACES_OFF = 100397;


// One row per button, in button order; the description gives the buttons
// their short labels and their tooltips.
IconBarItem SURFACE_ICONS[PAGE_BUTTONS + 1] = {
    PAGE_ROW("Create 2L", surface_create_2l),
    PAGE_ROW("Create 3L", surface_create_3l),
    PAGE_ROW("Create 4L", surface_create_4l),
    PAGE_ROW("Revolution", surface_revolution),
    PAGE_ROW("Sweep", surface_sweep),
    PAGE_ROW("Skin Surface", surface_skin),
    PAGE_ROW("Generate Middle Surface", surface_generate_medial),
    PAGE_ROW("Separate Surface", surface_separate),
    PAGE_ROW("Mesh to Surface", mesh_to_surface_cmd),
    PAGE_ROW("Surface Intersect", surface_intersection),
    PAGE_ROW("Surface Split", surface_split_cmd),
    PAGE_ROW("Delete", surface_delete),
    PAGE_ROW("Trim Surface", surface_trim),
    PAGE_ROW("Untrim Surface", surface_untrim),
    PAGE_ROW("Extend Surface", surface_extend),
    PAGE_ROW("Transform", surface_transform),
    PAGE_ROW("Respace U-V Line", surface_respace_uv),
    PAGE_ROW("Reverse Normal", surface_reverse_normal),
    PAGE_ROW("Remove Hole", surface_remove_hole),
    PAGE_ROW("Boundary Line", fe_boundary_line),
    PAGE_ROW("Check Duplicate Surface", surface_check_duplicate),
    PAGE_ROW("Check Surface", surface_check_cmd),
    PAGE_ROW("Show Surface", surface_show),
    {ICON_END, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};


void display_switch_clicked(Fl_Widget* box, void*);
void close_clicked(Fl_Widget*, void*) { close_surface_page(); }

class SurfacePage : public IconPage {
 public:
  SurfacePage();

  Fl_Button* surfaces = nullptr;  // ID_CHECKBOX1: surfaces drawn
  Fl_Button* normals = nullptr;   // ID_CHECKBOX2: surface normals drawn
};

SurfacePage* g_page = nullptr;

SurfacePage::SurfacePage() : IconPage("preprocess_surface.dlg", PAGE_BUTTONS, SURFACE_ICONS, close_clicked) {
  if (build_result < 0) return;
  surfaces = dynamic_cast<Fl_Button*>(find_form_control(this, "ID_CHECKBOX1"));
  normals = dynamic_cast<Fl_Button*>(find_form_control(this, "ID_CHECKBOX2"));
  if (surfaces) surfaces->callback(display_switch_clicked);
  if (normals) normals->callback(display_switch_clicked);
}

// Switching the surfaces off takes their normals along; the normals box
// is usable only while surfaces are drawn.
void display_switch_clicked(Fl_Widget* box, void*) {
  SurfacePage* page = g_page;
  if (!page || !box) return;
  if (box == page->surfaces) {
    TOGSFDRAW();
    if (!page->normals) return;
    if (page->surfaces->value()) {
      page->normals->activate();
    } else {
      if (page->normals->value()) {
        page->normals->value(0);
        TOGSFNORM();
      }
      page->normals->deactivate();
    }
  } else if (box == page->normals) {
    TOGSFNORM();
  }
}

}  // namespace

void open_surface_page() {
  if (check_idle() < 0) return;
  if (is_menu_item_inactive("preprocess") != 0 || is_menu_item_inactive("preprocess#Surface") != 0) return;
  if (g_page) return;
  HELPCTX = SURFACE_PAGE_HELP;
  close_preprocess_pages(1);
  MODSTATE = PAGE_MODSTATE;
  update_menus_for_mode(0);
  ensure_surf_display(1);
  reset_point_input_modes();

  auto* page = new (std::nothrow) SurfacePage();
  if (!icon_page_built(page, "SURFACE")) return;
  g_page = page;
  if (SHOWSF == 0) {
    ring_bell();
    print_msg(MSG_SURFACES_OFF, "");
  }
  if (page->surfaces) page->surfaces->value(SFDRAWMODE != 1 ? 1 : 0);
  if (page->normals) page->normals->value(SHOWSNORM != 0 ? 1 : 0);
  page->set_non_modal();
  page->show();
  while (g_page == page) Fl::wait(0.1);
}

void close_surface_page() {
  SurfacePage* page = g_page;
  if (!page) return;
  g_page = nullptr;
  dismiss_icon_page(page);
}

void close_preprocess_pages(int keep) {
  leave_boundary_page();
  close_line_point_page();
  close_surface_page();
  close_element_page();
  close_node_page();
  if (keep != 0)
    close_model_check_page();
  else
    pop_model_check_placement();
  close_node_element_set_page();
}

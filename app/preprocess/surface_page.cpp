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

template <void (*Handler)()>
void run_row(Fl_Widget*, void*) {
  Handler();
}

#define SURFACE_ROW(text, handler) {ICON_XPM, nullptr, nullptr, nullptr, text, run_row<handler>, nullptr, nullptr, 0}

// One row per button, in button order; the description gives the buttons
// their short labels and their tooltips.
IconBarItem SURFACE_ICONS[PAGE_BUTTONS + 1] = {
    SURFACE_ROW("Create 2L", surface_create_2l),
    SURFACE_ROW("Create 3L", surface_create_3l),
    SURFACE_ROW("Create 4L", surface_create_4l),
    SURFACE_ROW("Revolution", surface_revolution),
    SURFACE_ROW("Sweep", surface_sweep),
    SURFACE_ROW("Skin Surface", surface_skin),
    SURFACE_ROW("Generate Middle Surface", surface_generate_medial),
    SURFACE_ROW("Separate Surface", surface_separate),
    SURFACE_ROW("Mesh to Surface", mesh_to_surface_cmd),
    SURFACE_ROW("Surface Intersect", surface_intersection),
    SURFACE_ROW("Surface Split", surface_split_cmd),
    SURFACE_ROW("Delete", surface_delete),
    SURFACE_ROW("Trim Surface", surface_trim),
    SURFACE_ROW("Untrim Surface", surface_untrim),
    SURFACE_ROW("Extend Surface", surface_extend),
    SURFACE_ROW("Transform", surface_transform),
    SURFACE_ROW("Respace U-V Line", surface_respace_uv),
    SURFACE_ROW("Reverse Normal", surface_reverse_normal),
    SURFACE_ROW("Remove Hole", surface_remove_hole),
    SURFACE_ROW("Boundary Line", fe_boundary_line),
    SURFACE_ROW("Check Duplicate Surface", surface_check_duplicate),
    SURFACE_ROW("Check Surface", surface_check_cmd),
    SURFACE_ROW("Show Surface", surface_show),
    {ICON_END, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};

#undef SURFACE_ROW

void display_switch_clicked(Fl_Widget* box, void*);
void close_clicked(Fl_Widget*, void*) { close_surface_page(); }

class SurfacePage : public DialogForm {
 public:
  SurfacePage();
  ~SurfacePage() override { release(); }
  // Frees the bar and gives the placement back (once).
  void release();

  IconBar bar;
  Fl_Button* surfaces = nullptr;  // ID_CHECKBOX1: surfaces drawn
  Fl_Button* normals = nullptr;   // ID_CHECKBOX2: surface normals drawn
  bool pushed = false;
};

SurfacePage* g_page = nullptr;

SurfacePage::SurfacePage() : DialogForm("preprocess_surface.dlg", 0, 0) {
  end();
  if (build_result < 0) return;
  Fl_Widget* buttons[PAGE_BUTTONS] = {};
  for (int i = 0; i < PAGE_BUTTONS; ++i) {
    char id[24];
    std::snprintf(id, sizeof id, "ID_BUTTON%d", i + 1);
    buttons[i] = find_form_control(this, id);
  }
  auto* group = dynamic_cast<Fl_Group*>(find_form_control(this, "ID_GROUP1"));
  init_icon_bar(&bar, buttons, SURFACE_ICONS, group, find_form_control(this, "ID_LABEL1"));
  set_icon_bar_sticky(&bar, 0);
  surfaces = dynamic_cast<Fl_Button*>(find_form_control(this, "ID_CHECKBOX1"));
  normals = dynamic_cast<Fl_Button*>(find_form_control(this, "ID_CHECKBOX2"));
  if (surfaces) surfaces->callback(display_switch_clicked);
  if (normals) normals->callback(display_switch_clicked);
  if (Fl_Widget* ok = find_form_control(this, "ID_OK")) ok->callback(close_clicked);
  int x = 0, y = 0;
  get_dialog_origin(&x, &y);
  position(x, y);
  push_dialog_origin(0, h() + 20, this);
  pushed = true;
}

void SurfacePage::release() {
  free_icon_bar(&bar);
  if (pushed) pop_dialog_origin(this);
  pushed = false;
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
  if (!page || page->build_result < 0) {
    std::fputs("SURFACE page: the page cannot be built\n", stderr);
    delete page;
    update_menus_for_mode(1);
    MODSTATE = 0;
    HELPCTX = 0;
    return;
  }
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
  page->hide();
  page->release();
  // The Close button's callback may be running: the toolkit deletes the
  // window once it has returned.
  Fl::delete_widget(page);
  update_menus_for_mode(1);
  MODSTATE = 0;
  HELPCTX = 0;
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

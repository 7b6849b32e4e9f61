// The MODEL CHECK page: the window, its icon bar of check and repair
// buttons and its two element display switches.
#include "app/preprocess/model_check_page.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Widget.H>

#include <new>

#include "app/command_table.h"
#include "app/dialog_builder.h"
#include "app/icon_bar.h"
#include "app/menu.h"
#include "app/menu_state.h"
#include "app/preprocess/icon_page.h"
#include "app/preprocess/surface_page.h"
#include "app/side_panel.h"
#include "base/messages.h"
#include "edit/display_switches.h"
#include "edit/preprocess.h"
#include "graphics/primitives.h"
#include "model/store.h"
#include "model/undo.h"

namespace {

constexpr int PAGE_BUTTONS = 25;
constexpr int PAGE_MODSTATE = 18;
constexpr int MSG_ELEMENTS_OFF = 100411;

// The buttons in bar order: the checks, then the mesh repair group.
const char* const BUTTON_IDS[PAGE_BUTTONS] = {
    "ID_BUTTON1",   "ID_BUTTON2",   "ID_BUTTON3",   "ID_BUTTON4",   "ID_BUTTON5",   "ID_BUTTON6",
    "ID_BUTTON7",   "ID_BUTTON8",   "ID_BUTTON9",   "ID_BUTTON10",  "ID_BUTTON11",  "ID_BUTTON12",
    "ID_BUTTON13",  "ID_BUTTON14",  "ID_BUTTON2_1", "ID_BUTTON2_2", "ID_BUTTON2_3", "ID_BUTTON2_4",
    "ID_BUTTON2_5", "ID_BUTTON2_6", "ID_BUTTON2_7", "ID_BUTTON2_8", "ID_BUTTON2_9", "ID_BUTTON2_10",
    "ID_BUTTON2_11"};

IconBarItem MODEL_CHECK_ICONS[PAGE_BUTTONS + 1] = {
    PAGE_ROW("Auto Plate Normal", model_check_auto_plate_normal),
    PAGE_ROW("Boundary Display", model_check_boundary_display),
    PAGE_ROW("Aspect Ratio", model_check_aspect_ratio),
    PAGE_ROW("Interior Angle", model_check_interior_angle),
    PAGE_ROW("Overlap Element", model_check_overlap),
    PAGE_ROW("Plate Normal Display", model_check_plate_normal_display),
    PAGE_ROW("Element Size", model_check_element_size),
    PAGE_ROW("Taper", model_check_taper),
    PAGE_ROW("Warpage", model_check_warpage),
    PAGE_ROW("Feature Line", model_check_feature_line),
    PAGE_ROW("Die Lock", model_check_die_lock),
    PAGE_ROW("Time Step", model_check_time_step),
    PAGE_ROW("Section Cut", model_check_section_cut),
    PAGE_ROW("Mesh Surface Deviation", model_check_mesh_deviation),
    PAGE_ROW("Create Shell", mesh_repair_create_shell),
    PAGE_ROW("Modify Element", mesh_repair_modify_element),
    PAGE_ROW("Delete Element", mesh_repair_delete_element),
    PAGE_ROW("Split Element", mesh_repair_split_element),
    PAGE_ROW("Move Node", mesh_repair_move_node),
    PAGE_ROW("Coincide Nodes", mesh_repair_coincide_nodes),
    PAGE_ROW("Nodes Between Pts/Nds", mesh_repair_nodes_between),
    PAGE_ROW("Project Nodes", mesh_repair_project_nodes),
    PAGE_ROW("Gap Repair", mesh_repair_gap_repair),
    PAGE_ROW("Auto Repair", mesh_repair_auto_repair),
    PAGE_ROW("Inner Fill", mesh_repair_inner_fill),
    {ICON_END, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};

void close_clicked(Fl_Widget*, void*) { close_model_check_page(); }
void labels_clicked(Fl_Widget*, void*);
void shrink_clicked(Fl_Widget*, void*);

class ModelCheckPage : public IconPage {
 public:
  ModelCheckPage();
  // Each box shows whether its display is on.
  void show_switches();

  Fl_Button* labels = nullptr;  // ID_CHECKBOX1: element labels
  Fl_Button* shrink = nullptr;  // ID_CHECKBOX2: shrunk elements
};

ModelCheckPage* g_page = nullptr;

ModelCheckPage::ModelCheckPage()
    : IconPage("preprocess_modelcheck.dlg", PAGE_BUTTONS, MODEL_CHECK_ICONS, close_clicked, BUTTON_IDS) {
  if (build_result < 0) return;
  labels = dynamic_cast<Fl_Button*>(find_form_control(this, "ID_CHECKBOX1"));
  shrink = dynamic_cast<Fl_Button*>(find_form_control(this, "ID_CHECKBOX2"));
  if (labels) labels->callback(labels_clicked);
  if (shrink) shrink->callback(shrink_clicked);
}

void ModelCheckPage::show_switches() {
  if (labels) labels->value(get_display_option(2) == 1 ? 1 : 0);
  if (shrink) shrink->value(SHRINK != 0 ? 1 : 0);
}

void labels_clicked(Fl_Widget*, void*) {
  toggle_elem_labels();
  if (g_page) g_page->show_switches();
}

void shrink_clicked(Fl_Widget*, void*) {
  toggle_shrink();
  if (g_page) g_page->show_switches();
}

}  // namespace

bool model_check_page_open() { return g_page != nullptr; }

void open_model_check_page() {
  if (check_idle() < 0) return;
  if (is_menu_item_inactive("preprocess") != 0 || is_menu_item_inactive("preprocess#Model Check") != 0) return;
  if (g_page) return;
  close_preprocess_pages(1);
  HELPCTX = MODEL_CHECK_PAGE_HELP;
  MODSTATE = PAGE_MODSTATE;
  update_menus_for_mode(0);
  auto* page = new (std::nothrow) ModelCheckPage();
  if (!icon_page_built(page, "MODEL CHECK")) return;
  g_page = page;
  if (SHOWEL == 0) {
    ring_bell();
    print_msg(MSG_ELEMENTS_OFF, "");
  }
  page->show_switches();
  page->set_non_modal();
  page->show();
  while (g_page == page) Fl::wait(0.1);
}

void close_model_check_page() {
  ModelCheckPage* page = g_page;
  if (!page) return;
  g_page = nullptr;
  dismiss_icon_page(page);
}

void pop_model_check_placement() {
  if (g_page) g_page->give_back_placement();
}

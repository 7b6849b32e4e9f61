#include "app/toolsetup/mesh_control_dlg.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Slider.H>
#include <FL/Fl_Window.H>

#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "analysis/tool_setup.h"
#include "analysis/toolsetup/mesh_control.h"
#include "app/command_table.h"
#include "app/defaults.h"
#include "app/dialog_builder.h"
#include "app/utilities/dialog_placement.h"
#include "base/menus.h"
#include "edit/kernel_neighbours.h"
#include "mesh/pave_driver_records.h"
#include "mesh/surf_mesh_switches.h"
#include "model/undo.h"

namespace {

constexpr int HELP_MESH_CONTROL = 0x090100;
constexpr int RESULT_RUNNING = 0, RESULT_OK = 1, RESULT_CANCEL = -1;
constexpr int LABEL_X = 75, LABEL_Y = 163;  // the ratio label's place at 1.000

DialogLayout* g_layout = nullptr;
Fl_Window* g_window = nullptr;
Fl_Button* g_surf_mesh = nullptr;
Fl_Button* g_plate_normal = nullptr;
Fl_Button* g_conn_points = nullptr;
Fl_Button* g_no_bias = nullptr;
Fl_Button* g_edge_bias = nullptr;
Fl_Button* g_centre_bias = nullptr;
Fl_Slider* g_slider = nullptr;
Fl_Box* g_ratio_label = nullptr;
Fl_Button* g_quad = nullptr;
Fl_Button* g_tria = nullptr;
Fl_Button* g_beam = nullptr;
Fl_Button* g_rod = nullptr;
Fl_Button* g_plotel = nullptr;
Fl_Button* g_number = nullptr;
Fl_Button* g_size = nullptr;
int g_bias = 0, g_elem2d = 0, g_elem1d = 0, g_method = 0;
int g_result = RESULT_RUNNING;

Fl_Button* button(const char* id) { return dynamic_cast<Fl_Button*>(find_layout_control(g_layout, id)); }
void set_on(Fl_Button* b, bool on) {
  if (b) b->value(on ? 1 : 0);
}
bool is_on(const Fl_Button* b) { return b && b->value() != 0; }
// Sets the radio of `index` among `radios` and clears the others (none set
// for an index outside the list).
void set_radio(std::initializer_list<Fl_Button*> radios, int index) {
  int k = 0;
  for (Fl_Button* b : radios) set_on(b, k++ == index);
}
void set_active(std::initializer_list<Fl_Button*> radios, bool on) {
  for (Fl_Button* b : radios)
    if (b) on ? b->activate() : b->deactivate();
}
bool key_fixed(const char* key) {
  int state = -1;
  get_default_state(key, state);
  return state == 1;
}
void set_slider_active(bool on) {
  if (g_slider) on ? g_slider->activate() : g_slider->deactivate();
}

// The ratio label at its place for 1.000.
void place_label_at_one() {
  if (!g_ratio_label) return;
  g_ratio_label->copy_label("1.000");
  g_ratio_label->resize(LABEL_X, LABEL_Y, g_ratio_label->w(), g_ratio_label->h());
  if (g_ratio_label->parent()) g_ratio_label->parent()->redraw();
}

void bias_ratio_cb(Fl_Widget* w, void* data) {
  auto* slider = static_cast<Fl_Slider*>(w);
  auto* label = static_cast<Fl_Box*>(data);
  if (!slider || !label) return;
  char text[32];
  std::snprintf(text, sizeof text, "%5.3f", slider->value());
  label->copy_label(text);
  label->resize(bias_label_x(slider->value()), label->y(), label->w(), label->h());
  label->redraw();
  if (slider->parent()) slider->parent()->redraw();
}

void bias_kind_cb(Fl_Widget* w, void*) {
  g_bias = bias_kind_of(w->label());
  set_slider_active(g_bias != 0);
}
void elem2d_kind_cb(Fl_Widget* w, void*) { g_elem2d = elem2d_kind_of(w->label()); }
void elem1d_kind_cb(Fl_Widget* w, void*) { g_elem1d = elem1d_kind_of(w->label()); }
void mesh1d_method_cb(Fl_Widget* w, void*) { g_method = mesh1d_method_of(w->label()); }

void close_dialog() {
  if (g_window) {
    g_window->hide();
    pop_dialog_origin(g_window);
  }
  delete g_layout;
  g_layout = nullptr;
  g_window = nullptr;
  // The controls went with the layout.
  g_surf_mesh = g_plate_normal = g_conn_points = g_no_bias = g_edge_bias = g_centre_bias = nullptr;
  g_quad = g_tria = g_beam = g_rod = g_plotel = g_number = g_size = nullptr;
  g_slider = nullptr;
  g_ratio_label = nullptr;
  lock_menus(1);
  end_command();
  HELPCTX = 0;
}

void accept_mesh_control(Fl_Widget*, void* data) {
  *static_cast<int*>(data) = RESULT_OK;
  USECONPTS = is_on(g_conn_points) ? 1 : 0;
  AUTOSFMESH = is_on(g_surf_mesh) ? 1 : 0;
  AUTOPLNORM = is_on(g_plate_normal) ? 1 : 0;
  MESHBIAS = is_on(g_no_bias) ? 0 : is_on(g_edge_bias) ? 1 : 2;
  if (g_slider) MESHBIASRATIO = float(std::round(g_slider->value() * 1000.0) / 1000.0);
  MESH2DTYPE = g_elem2d;
  // The surface meshers split their quads by their own switch.
  if (g_elem2d == 0 || g_elem2d == 1) ELEMTYPE2D = g_elem2d;
  MESH1DTYPE = g_elem1d;
  MESH1DMETHOD = g_method;
  // The window goes once the callback has returned (the loop below).
  if (g_window) g_window->hide();
}

void reset_mesh_control(Fl_Widget*, void* data) {
  *static_cast<int*>(data) = RESULT_RUNNING;
  set_on(g_surf_mesh, false);
  set_on(g_plate_normal, true);
  set_on(g_conn_points, false);
  set_radio({g_no_bias, g_edge_bias, g_centre_bias}, 0);
  g_bias = 0;
  if (g_slider) g_slider->value(1.0);
  set_slider_active(false);
  place_label_at_one();
  set_radio({g_quad, g_tria}, 0);
  set_radio({g_beam, g_rod, g_plotel}, 0);
  set_radio({g_number, g_size}, 0);
  g_elem2d = g_elem1d = g_method = 0;
  if (g_window) g_window->redraw();
}

void cancel_mesh_control(Fl_Widget*, void* data) {
  *static_cast<int*>(data) = RESULT_CANCEL;
  if (g_window) g_window->hide();
}

void bind_group(std::initializer_list<Fl_Button*> radios, Fl_Callback* cb) {
  for (Fl_Button* b : radios)
    if (b) b->callback(cb);
}

}  // namespace

DialogLayout* mesh_control_layout() { return g_layout; }

void open_mesh_control() {
  HELPCTX = HELP_MESH_CONTROL;
  begin_command();
  int x = 0, y = 0;
  get_dialog_origin(&x, &y);
  if (g_layout) {
    end_command();
    return;
  }

  lock_menus(0);
  g_layout = new DialogLayout("setup_meshcontrol.dlg");
  Fl_Group* group = build_dlg_layout(g_layout, x, y, 1) == 1 ? g_layout->window() : nullptr;
  g_window = group ? group->as_window() : nullptr;
  if (!g_window) {
    delete g_layout;
    g_layout = nullptr;
    lock_menus(1);
    end_command();
    HELPCTX = 0;
    return;
  }
  g_window->end();

  g_surf_mesh = button("ID_CHECKBOX_AU_SURMESH");
  g_plate_normal = button("ID_CHECKBOX_AU_PANORMAL");
  g_conn_points = button("ID_CHECKBOX_USE_CONPONTS");
  set_on(g_surf_mesh, AUTOSFMESH == 1);
  set_on(g_plate_normal, AUTOPLNORM == 1);
  set_on(g_conn_points, USECONPTS == 1);

  g_no_bias = button("ID_RADIOBOX_NBMESH");
  g_edge_bias = button("ID_RADIOBOX_EBMESH");
  g_centre_bias = button("ID_RADIOBOX_CBMESH");
  g_bias = MESHBIAS;
  bind_group({g_no_bias, g_edge_bias, g_centre_bias}, bias_kind_cb);
  set_radio({g_no_bias, g_edge_bias, g_centre_bias}, g_bias);

  g_ratio_label = dynamic_cast<Fl_Box*>(find_layout_control(g_layout, "ID_BOXANGLE"));
  g_slider = dynamic_cast<Fl_Slider*>(find_layout_control(g_layout, "ID_SLIDER"));
  if (g_ratio_label) g_ratio_label->labelsize(12);
  if (g_slider) {
    g_slider->labelsize(12);
    g_slider->type(FL_HOR_NICE_SLIDER);
    g_slider->step(0.025);
    g_slider->bounds(MESHBIAS_MIN, MESHBIAS_MAX);
    g_slider->slider_size(0.12);
    g_slider->value(shown_bias_ratio(MESHBIASRATIO));
    set_slider_active(g_bias != 0);
    if (g_ratio_label) {
      if (g_slider->value() != 1.0) bias_ratio_cb(g_slider, g_ratio_label);
      g_slider->callback(bias_ratio_cb, g_ratio_label);
    }
  }

  g_quad = button("ID_RADIOBOX_QUADRANGLE");
  g_tria = button("ID_RADIOBOX_TRIANGLE");
  g_elem2d = MESH2DTYPE;
  set_radio({g_quad, g_tria}, g_elem2d);
  bind_group({g_quad, g_tria}, elem2d_kind_cb);
  if (key_fixed("2d element type")) set_active({g_quad, g_tria}, false);

  g_beam = button("ID_RADIOBOX_BEAM");
  g_rod = button("ID_RADIOBOX_ROD");
  g_plotel = button("ID_RADIOBOX_PLOTEL");
  g_elem1d = MESH1DTYPE;
  set_radio({g_beam, g_rod, g_plotel}, g_elem1d);
  bind_group({g_beam, g_rod, g_plotel}, elem1d_kind_cb);
  if (key_fixed("1d element type")) set_active({g_beam, g_rod, g_plotel}, false);

  g_number = button("ID_RADIOBOX_NUMBER");
  g_size = button("ID_RADIOBOX_SIZE");
  g_method = MESH1DMETHOD == 1 ? 1 : 0;
  set_radio({g_number, g_size}, g_method);
  bind_group({g_number, g_size}, mesh1d_method_cb);
  if (key_fixed("1d mesh method")) set_active({g_number, g_size}, false);

  if (Fl_Widget* w = find_layout_control(g_layout, "ID_OK")) w->callback(accept_mesh_control, &g_result);
  if (Fl_Widget* w = find_layout_control(g_layout, "ID_RESET")) w->callback(reset_mesh_control, &g_result);
  if (Fl_Widget* w = find_layout_control(g_layout, "ID_CANCEL")) w->callback(cancel_mesh_control, &g_result);

  g_window->set_non_modal();
  g_window->show();
  push_dialog_origin(0, g_window->h() + 20, g_window);
  g_result = RESULT_RUNNING;
  while (g_result == RESULT_RUNNING) {
    Fl::wait(0.1);
    // A window hidden from outside ends the dialog as Cancel does.
    if (g_result == RESULT_RUNNING && g_window && !g_window->shown()) g_result = RESULT_CANCEL;
  }
  close_dialog();
}

void setup_mesh_control() { open_mesh_control(); }

#include "app/preprocess/define_trim_lines.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Window.H>

#include <new>

#include "app/dialog_builder.h"
#include "app/graphics_view.h"
#include "app/menu.h"
#include "app/menu_state.h"
#include "app/screen_interaction.h"
#include "app/screen_menus.h"
#include "app/utilities/dialog_placement.h"
#include "app/window_state.h"
#include "base/menus.h"
#include "edit/kernel_neighbours.h"

namespace {

struct TrimLinesDialog {
  DialogLayout* layout = nullptr;
  Fl_Window* window = nullptr;
  Fl_Choice* choice = nullptr;
  Fl_Check_Button* mark = nullptr;
  Fl_Check_Button* open = nullptr;
  Fl_Widget* buttons[5] = {};
  int kind = 1;
  int action = 0;
};
TrimLinesDialog D;

constexpr int BUTTON_CODES[5] = {2, 7, 3, -1, -2};

void on_button(Fl_Widget*, void* code) { D.action = int(reinterpret_cast<long>(code)); }

// Buttons 1 and 3 serve lines and spline curves, button 2 circles.
void activate_for_kind() {
  for (int k : {0, 2}) {
    if (!D.buttons[k]) continue;
    if (D.kind <= 2)
      D.buttons[k]->activate();
    else
      D.buttons[k]->deactivate();
  }
  if (D.buttons[1]) {
    if (D.kind == 3)
      D.buttons[1]->activate();
    else
      D.buttons[1]->deactivate();
  }
}

void on_trim_line_kind(Fl_Widget* w, void*) {
  const int k = static_cast<Fl_Choice*>(w)->value() + 1;
  activate_for_kind();
  if (k != D.kind) {
    D.kind = k;
    activate_for_kind();
    D.action = 5;
  }
}

int build() {
  D = TrimLinesDialog{};
  D.layout = new (std::nothrow) DialogLayout("preprocess_definetrimlines.dlg");
  if (!D.layout) return -1;
  Fl_Group* saved = Fl_Group::current();
  const int built = build_dlg_layout(D.layout, 0, 110, 1);
  if (built != 1) {
    Fl_Group::current(saved);
    delete D.layout;
    D.layout = nullptr;
    return built < 0 ? built : -1;
  }
  D.window = dynamic_cast<Fl_Window*>(D.layout->window());
  if (D.window) D.window->end();
  Fl_Group::current(saved);
  D.choice = dynamic_cast<Fl_Choice*>(find_layout_control(D.layout, "ID_CHOICE1"));
  D.mark = dynamic_cast<Fl_Check_Button*>(find_layout_control(D.layout, "ID_CHECKBOX1"));
  D.open = dynamic_cast<Fl_Check_Button*>(find_layout_control(D.layout, "ID_CHECKBOX2"));
  const char* ids[5] = {"ID_BUTTON1", "ID_BUTTON2", "ID_BUTTON3", "ID_BUTTON4", "ID_BUTTON5"};
  for (int k = 0; k < 5; ++k) {
    D.buttons[k] = find_layout_control(D.layout, ids[k]);
    if (D.buttons[k]) D.buttons[k]->callback(on_button, reinterpret_cast<void*>(long(BUTTON_CODES[k])));
  }
  if (D.choice) {
    D.choice->clear();
    for (const char* item : {"Line", "Spline Curve", "Circle", "Intersection Line"}) D.choice->add(item);
    for (int i = 0; i < D.choice->size() - 1; ++i) {
      Fl_Menu_Item& m = const_cast<Fl_Menu_Item&>(D.choice->menu()[i]);
      m.labelsize(12);
      m.labelcolor(56);
    }
    D.choice->value(0);
    D.choice->callback(on_trim_line_kind);
  }
  D.kind = 1;
  if (D.mark) D.mark->value(1);
  if (D.open) D.open->value(0);
  activate_for_kind();
  if (D.window) {
    D.window->set_non_modal();
    int ox = 0, oy = 0;
    get_dialog_origin(&ox, &oy);
    D.window->position(ox, oy);
    push_dialog_origin(0, D.window->h() + 20, D.window);
  }
  return 1;
}

void close_dialog() {
  if (D.window) pop_dialog_origin(D.window);
  delete D.layout;  // the window goes with it
  D = TrimLinesDialog{};
}

}  // namespace

int run_define_trim_lines_dlg(int& action, int& kind, int& flag) {
  if (D.layout && action == -10) {
    if (D.window) {
      D.window->show();
      D.window->deactivate();
    }
    return action;
  }
  if (D.layout && action == 10) {
    if (D.window) {
      D.window->hide();
      D.window->activate();
    }
    return action;
  }
  if (!D.layout) {
    const int built = build();
    if (built != 1) return built;
  }
  D.action = 0;
  clear_view_pushes();
  begin_view_push_latch(0);
  const bool lock = MODSTATE == 1 ? is_menu_item_inactive("postprocess") != 0
                                  : is_menu_item_inactive("preprocess") != 0;
  if (lock) lock_menus(0);
  set_view_cursor(66);
  if (D.window && !D.window->shown()) D.window->show();
  while (D.action == 0) {
    Fl::wait(0.1);
    if (D.action == 0 && take_view_push(1)) {
      view_pixel_to_plane(VIEWCURXY[0], VIEWCURXY[1], PICKXY[0], PICKXY[1]);
      D.action = 1;
    }
    if (D.window && !D.window->shown() && D.action == 0) D.action = -2;  // closed by its box
  }
  end_view_push_latch();
  clear_view_pushes();
  set_view_cursor(0);
  if (D.action == 3 && D.open && D.open->value()) D.action = 4;
  action = D.action;
  kind = D.kind;
  flag = D.mark && D.mark->value() ? 1 : 2;
  if (D.window) D.window->hide();
  if (action == -1 || action == -2) close_dialog();
  if (lock) {
    lock_menus(1);
    return 0;
  }
  return action;
}
